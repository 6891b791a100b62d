#include "Module1.h"

#include "frmLogin.h"
#include "frmMain.h"

#include <QGuiApplication>

namespace vorelan {

QPointer<frmMain> MainWindow;

void Main()
{
    // The reader lives while any of its windows is loaded, and the window model
    // ends it with the last one; the toolkit's own rule would end it as soon as
    // the main window is gone, although a greeting window may still be open.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    MainWindow = new frmMain;
    platform::Forms::Show(MainWindow);

    auto *greeting = new frmLogin;
    platform::Forms::Show(greeting);
}

QIcon ReaderIcon()
{
    return QIcon(QStringLiteral(":/vorelan/vorelan_icon.png"));
}

} // namespace vorelan
