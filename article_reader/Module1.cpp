#include "Module1.h"

#include "frmLogin.h"
#include "frmMain.h"

#include <QCoreApplication>

namespace vorelan {

QPointer<frmMain> MainWindow;

void Main()
{
    MainWindow = new frmMain;
    // The process lives as long as its main window.
    QObject::connect(MainWindow, &QObject::destroyed, qApp, &QCoreApplication::quit);
    platform::Forms::Show(MainWindow);

    auto *greeting = new frmLogin;
    platform::Forms::Show(greeting);
}

QIcon ReaderIcon()
{
    return QIcon(QStringLiteral(":/vorelan/vorelan_icon.png"));
}

} // namespace vorelan
