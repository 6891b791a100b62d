#pragma once
#include <QString>
#include <QStringList>

#include <memory>

// The shell's open operation. Answers follow the platform's rule: above 32 is
// success; 2 file not found, 3 path not found, 5 access denied, 31 no program
// associated with the file.
namespace platform {

constexpr int SE_ERR_FNF = 2;
constexpr int SE_ERR_PNF = 3;
constexpr int SE_ERR_ACCESSDENIED = 5;
constexpr int SE_ERR_NOASSOC = 31;
constexpr int SW_SHOWNORMAL = 1;

// The outer edge: starting a process. Tests record starts here.
class ProcessStarter
{
public:
    virtual ~ProcessStarter() = default;
    virtual bool startDetached(const QString &program, const QStringList &arguments,
                               const QString &workingDirectory) = 0;
};

// Starts programs through the process starter in force (see services.h).
class Shell
{
public:
    int ShellExecute(void *owner, const QString &operation, const QString &file,
                     const QString &parameters, const QString &directory, int showCommand);
};

Shell &shell();
std::unique_ptr<ProcessStarter> makeRealProcessStarter();

} // namespace platform
