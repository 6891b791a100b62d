/*
 * Locates the content root, preferring a root set in the current services over the program's
 * folder, and turns backslash paths into host and display forms.
 */
#include "paths.h"
#include "services.h"

#include <QCoreApplication>
#include <QDir>

namespace platform {

QString contentRoot()
{
    if (const QString &root = Services::current().contentRoot; !root.isEmpty())
        return root;
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
}

QString hostPath(const QString &windowsPath)
{
#ifdef Q_OS_WIN
    return windowsPath;
#else
    QString p = windowsPath;
    // For example a\b.txt becomes a/b.txt.
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return p;
#endif
}

QString displayPath(const QString &windowsPath)
{
    return QDir::toNativeSeparators(hostPath(windowsPath));
}

} // namespace platform
