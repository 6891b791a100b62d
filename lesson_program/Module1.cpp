/*
 * Opens a file with the shell's open verb in a given folder, and tells the user only when no
 * program is associated with its type.
 */
#include "Module1.h"

#include "platform/shell.h"
#include "platform/system.h"

#include <QtGlobal>

namespace tamrisk {

void ShellOpenFile(const QString &directory, const QString &fileName)
{
    const auto answer = static_cast<qint16>(platform::shell().ShellExecute(
        nullptr, QStringLiteral("open"), fileName, QStringLiteral("0"), directory, platform::SW_SHOWNORMAL));
    if (answer == platform::SE_ERR_NOASSOC)
        platform::MsgBox(QStringLiteral("Незарегестрированный тип файла"), platform::vbOKOnly, QStringLiteral("Tamrisk"));
}

} // namespace tamrisk
