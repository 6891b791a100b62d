#include "ModulFunkciy.h"

#include "platform/forms.h"
#include "platform/translation.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tamrisk"));
    platform::loadToolkitTranslation();
    tamrisk::Main();
    QApplication::exec();
    // The last window is gone and the program keeps no data: the process ends
    // here, as the exit confirmation ends it, without tearing down the sound
    // server's connection, whose teardown can race its own thread.
    platform::Forms::End();
    return 0;
}
