#pragma once
#include <QString>

// The per-user settings store: texts addressed by application name, section and
// key, with a default for a key that is missing. Native format: the registry on
// Windows, an INI file under the user's configuration folder elsewhere.
namespace platform {

QString GetSetting(const QString &appName, const QString &section, const QString &key,
                   const QString &defaultValue = QString());
void SaveSetting(const QString &appName, const QString &section, const QString &key,
                 const QString &value);

} // namespace platform
