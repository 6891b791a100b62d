#pragma once
// The programs pass Windows-style paths and the platform maps them to host paths
// itself: a suite hands it a host file's path written that way.
#include <QString>

namespace testsupport {

inline QString windowsPath(const QString &hostPath)
{
    return QString(hostPath).replace(QLatin1Char('/'), QLatin1Char('\\'));
}

} // namespace testsupport
