#pragma once
#include <QString>

// The programs build their paths with backslashes, exactly as the Windows
// original did; they become host paths only at the moment a file is opened,
// a program is started or a path is shown.
namespace platform {

// Folder of the running program file, without a trailing separator (except
// for a root folder).
QString contentRoot();

// A Windows-style path as the host understands it.
QString hostPath(const QString &windowsPath);
// The form of a path that a user is shown.
QString displayPath(const QString &windowsPath);

} // namespace platform
