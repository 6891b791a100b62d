/*
 * Keeps the program's one Services record and lets a ScopedServices change its entries for a
 * while. edit() hands out a function-local static, and current() shows the same record read-only.
 * The first time a setter sets an entry, it saves a closure holding that entry's prior value. The
 * destructor runs those closures last-first and then drops its own sound service. A settings
 * folder also repoints QSettings' INI path, with a restore closure of its own.
 */
#include "services.h"

#include "printdialog.h"
#include "shell.h"
#include "sound.h"

#include <QSettings>
#include <QStandardPaths>

namespace platform {

namespace {

// The INI files live where QSettings is told; on hosts where the native store
// is an INI file as well, the user's own folder must come back when a test
// folder is given up.
void pointSettingsAt(const QString &folder)
{
    // An empty folder falls back to the user's generic configuration folder.
    const QString path = folder.isEmpty()
                             ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                             : folder;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, path);
}

} // namespace

Services &Services::edit()
{
    static Services s;
    return s;
}

const Services &Services::current()
{
    return edit();
}

ScopedServices::ScopedServices() = default;

ScopedServices::~ScopedServices()
{
    // Last-first: for the settings folder, the entry is put back before QSettings is repointed at
    // it.
    for (auto it = restore_.rbegin(); it != restore_.rend(); ++it)
        (*it)();
    // The override's own sound service takes itself out of the registry as it ends.
    sound_.reset();
}

template <class T>
void ScopedServices::set(Entry which, T Services::*entry, T value)
{
    // One bit per entry: Beep, the sixth, is bit 0x20.
    const std::uint32_t bit = 1u << static_cast<unsigned>(which);
    Services &s = Services::edit();
    if (!(kept_ & bit)) {
        kept_ |= bit;
        // The closure owns a copy of the value found now; mutable lets it move that copy back.
        restore_.push_back([entry, previous = s.*entry]() mutable { Services::edit().*entry = std::move(previous); });
    }
    s.*entry = std::move(value);
}

ScopedServices &ScopedServices::contentRoot(const QString &root)
{
    set(Entry::ContentRoot, &Services::contentRoot, root);
    return *this;
}

ScopedServices &ScopedServices::settingsFolder(const QString &folder)
{
    // Tested before set() marks the bit, so the path closure is pushed once and sits before the
    // entry's.
    if (!(kept_ & (1u << static_cast<unsigned>(Entry::SettingsFolder))))
        restore_.push_back([previous = Services::current().settingsFolder] { pointSettingsAt(previous); });
    set(Entry::SettingsFolder, &Services::settingsFolder, folder);
    pointSettingsAt(folder);
    return *this;
}

ScopedServices &ScopedServices::audioDevice(std::unique_ptr<AudioDevice> device)
{
    // A second device goes into the same service, so the registry chain stays as it was.
    if (sound_)
        sound_->setDevice(std::move(device));
    else
        sound_ = std::make_unique<SoundService>(std::move(device));
    return *this;
}

ScopedServices &ScopedServices::processStarter(std::unique_ptr<ProcessStarter> starter)
{
    set(Entry::ProcessStarter, &Services::processStarter, std::shared_ptr<ProcessStarter>(std::move(starter)));
    return *this;
}

ScopedServices &ScopedServices::printDialog(std::unique_ptr<PrintDialogBackend> dialog)
{
    set(Entry::PrintDialog, &Services::printDialog, std::shared_ptr<PrintDialogBackend>(std::move(dialog)));
    return *this;
}

ScopedServices &ScopedServices::messageBox(MsgBoxHook hook)
{
    set(Entry::MessageBox, &Services::messageBox, std::move(hook));
    return *this;
}

ScopedServices &ScopedServices::beep(std::function<void()> hook)
{
    set(Entry::Beep, &Services::beep, std::move(hook));
    return *this;
}

ScopedServices &ScopedServices::end(std::function<void()> hook)
{
    set(Entry::End, &Services::end, std::move(hook));
    return *this;
}

} // namespace platform
