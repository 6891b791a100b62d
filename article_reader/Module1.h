#pragma once
#include <QIcon>
#include <QPointer>
#include <QString>

namespace vorelan {

class frmMain;

// The program's title: the name its settings are kept under.
inline const QString AppTitle = QStringLiteral("VORELAN 1.1");

// The one main window of the process, set once by Main.
extern QPointer<frmMain> MainWindow;

// The start procedure: the main window, then a greeting window in front of it.
void Main();

// The 16 x 16 icon that every window of the reader carries.
QIcon ReaderIcon();

} // namespace vorelan
