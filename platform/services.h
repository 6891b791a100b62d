#pragma once
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// Where a program's services meet: the sound service, the process starter behind
// the shell, the settings store, the print dialog, the content root, the message
// box, the warning beep and the end of the process. Each entry left unset is the
// real service, so a tool that sets nothing behaves as the program does; a
// ScopedServices sets entries for as long as it lives.
namespace platform {

class AudioDevice;
class PrintDialogBackend;
class ProcessStarter;
class SoundService;

using MsgBoxHook = std::function<int(const QString &prompt, int buttons, const QString &title)>;

struct Services
{
    // Folder that stands for the program file's own (empty: the program file's folder).
    QString contentRoot;
    // Folder holding the settings store as INI files (empty: the user's native store).
    QString settingsFolder;
    // The sound service sound() reaches (null: a silent one).
    SoundService *sound = nullptr;
    // Null: each is the real one, made when it is first needed.
    std::shared_ptr<ProcessStarter> processStarter;
    std::shared_ptr<PrintDialogBackend> printDialog;
    // Empty: the toolkit's message box, the sound device's beep, the process ends.
    MsgBoxHook messageBox;
    std::function<void()> beep;
    std::function<void()> end;

    // The services in force now.
    static const Services &current();

private:
    friend class SoundService;
    friend class ScopedServices;
    static Services &edit();
};

// Sets services for its own lifetime and puts back on destruction what was in
// force before it, entry by entry. Setting an entry again only replaces the
// value; the one restored is still the one found before the first setting.
// Overrides end in the reverse order of their making.
class ScopedServices
{
public:
    ScopedServices();
    ~ScopedServices();
    ScopedServices(const ScopedServices &) = delete;
    ScopedServices &operator=(const ScopedServices &) = delete;

    ScopedServices &contentRoot(const QString &root);
    ScopedServices &settingsFolder(const QString &folder);
    // The device plays in a sound service of this override's own.
    ScopedServices &audioDevice(std::unique_ptr<AudioDevice> device);
    ScopedServices &processStarter(std::unique_ptr<ProcessStarter> starter);
    ScopedServices &printDialog(std::unique_ptr<PrintDialogBackend> dialog);
    ScopedServices &messageBox(MsgBoxHook hook);
    ScopedServices &beep(std::function<void()> hook);
    ScopedServices &end(std::function<void()> hook);

private:
    enum class Entry { ContentRoot, SettingsFolder, ProcessStarter, PrintDialog, MessageBox, Beep, End };
    template <class T>
    void set(Entry which, T Services::*entry, T value);

    std::vector<std::function<void()>> restore_;
    std::uint32_t kept_ = 0;
    std::unique_ptr<SoundService> sound_;
};

} // namespace platform
