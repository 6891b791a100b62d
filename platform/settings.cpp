#include "settings.h"

#include <QSettings>

#include <memory>

namespace platform {

namespace {

// The key under which the Windows runtime kept every such program's settings;
// on Windows the values land where they always did.
const QString StoreOrganization = QStringLiteral("VB and VBA Program Settings");

bool &testStore()
{
    static bool redirected = false;
    return redirected;
}

std::unique_ptr<QSettings> openStore(const QString &appName)
{
    const QSettings::Format format = testStore() ? QSettings::IniFormat : QSettings::NativeFormat;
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

void setSettingsPathForTesting(const QString &folder)
{
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
    testStore() = true;
}

} // namespace platform
