#include "shell.h"
#include "paths.h"
#include "services.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace platform {

namespace {
ProcessStarter &starter();
} // namespace

int Shell::ShellExecute(void *owner, const QString &operation, const QString &file,
                        const QString &parameters, const QString &directory, int showCommand)
{
    Q_UNUSED(owner);
    Q_UNUSED(showCommand); // a started program opens its windows as it always does
    if (operation.compare(QLatin1String("open"), Qt::CaseInsensitive) != 0 && !operation.isEmpty())
        return SE_ERR_NOASSOC;

    const QString dir = hostPath(directory);
    if (!dir.isEmpty() && !QFileInfo(dir).isDir())
        return SE_ERR_PNF;

    // A bare name is looked for in the working folder; "X.exe" is the host's program file "X".
    QString name = hostPath(file);
    QFileInfo given(name);
    if (given.isRelative() && !dir.isEmpty())
        given = QFileInfo(QDir(dir), name);
    QFileInfo program = given;
#ifndef Q_OS_WIN
    if (given.suffix().compare(QLatin1String("exe"), Qt::CaseInsensitive) == 0) {
        const QFileInfo bare(given.dir(), given.completeBaseName());
        if (bare.exists() || !given.exists())
            program = bare;
    }
#endif
    if (!program.exists())
        return program.dir().exists() ? SE_ERR_FNF : SE_ERR_PNF;
    if (program.isDir() || !program.isExecutable())
        return SE_ERR_NOASSOC;

    // The parameter text is one argument as given; it is never handed to a command interpreter.
    QStringList args;
    if (!parameters.isEmpty())
        args << parameters;
    if (!starter().startDetached(program.absoluteFilePath(), args, dir.isEmpty() ? QDir::currentPath() : dir))
        return SE_ERR_ACCESSDENIED;
    return 42;
}

namespace {

class QtProcessStarter final : public ProcessStarter
{
public:
    bool startDetached(const QString &program, const QStringList &arguments,
                       const QString &workingDirectory) override
    {
        return QProcess::startDetached(program, arguments, workingDirectory);
    }
};

ProcessStarter &starter()
{
    if (ProcessStarter *set = Services::current().processStarter.get())
        return *set;
    static const std::unique_ptr<ProcessStarter> real = makeRealProcessStarter();
    return *real;
}

} // namespace

std::unique_ptr<ProcessStarter> makeRealProcessStarter()
{
    return std::make_unique<QtProcessStarter>();
}

Shell &shell()
{
    static Shell s;
    return s;
}

} // namespace platform
