#pragma once
// The process starter the suites start programs with: nothing starts, each
// start is written to the suite's list, and the answer is the one it was made with.
#include "platform/shell.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace testsupport {

struct Start
{
    QString program;
    QStringList arguments;
    QString workingDirectory;
};

class RecordingStarter : public platform::ProcessStarter
{
public:
    explicit RecordingStarter(QList<Start> *log, bool succeed = true);
    bool startDetached(const QString &program, const QStringList &arguments,
                       const QString &workingDirectory) override;

private:
    QList<Start> *log_;
    bool succeed_;
};

} // namespace testsupport
