#pragma once
#include <QString>

namespace tamrisk {

// Asks the shell to open fileName in directory; only "no program associated" is reported.
void ShellOpenFile(const QString &directory, const QString &fileName);

} // namespace tamrisk
