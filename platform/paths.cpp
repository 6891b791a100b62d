#include "paths.h"

#include <QCoreApplication>
#include <QDir>

namespace platform {

namespace {
QString &rootOverride()
{
    static QString root;
    return root;
}
} // namespace

QString contentRoot()
{
    if (!rootOverride().isEmpty())
        return rootOverride();
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
}

void setContentRootForTesting(const QString &root)
{
    rootOverride() = root;
}

QString hostPath(const QString &windowsPath)
{
#ifdef Q_OS_WIN
    return windowsPath;
#else
    QString p = windowsPath;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return p;
#endif
}

QString displayPath(const QString &windowsPath)
{
    return QDir::toNativeSeparators(hostPath(windowsPath));
}

} // namespace platform
