#include "settings.h"
#include "services.h"

#include <QSettings>

#include <memory>

namespace platform {

namespace {

// The key under which the Windows runtime kept every such program's settings;
// on Windows the values land where they always did.
const QString StoreOrganization = QStringLiteral("VB and VBA Program Settings");

std::unique_ptr<QSettings> openStore(const QString &appName)
{
    // A store given a folder of its own is kept as INI files there, on every host.
    const QSettings::Format format =
        Services::current().settingsFolder.isEmpty() ? QSettings::NativeFormat : QSettings::IniFormat;
    auto store = std::make_unique<QSettings>(format, QSettings::UserScope, StoreOrganization, appName);
    // The store is per user: no machine-wide values may show through.
    store->setFallbacksEnabled(false);
    return store;
}

} // namespace

QString GetSetting(const QString &appName, const QString &section, const QString &key,
                   const QString &defaultValue)
{
    auto store = openStore(appName);
    store->beginGroup(section);
    const QVariant value = store->value(key);
    if (!value.isValid())
        return defaultValue;
    return value.toString();
}

void SaveSetting(const QString &appName, const QString &section, const QString &key,
                 const QString &value)
{
    auto store = openStore(appName);
    store->beginGroup(section);
    store->setValue(key, value);
}

} // namespace platform
