#include "Module1.h"

#include "platform/translation.h"

#include <QApplication>

// The command line is not read: the lesson program passes "0", which means nothing here.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vorelan"));
    platform::loadToolkitTranslation();
    vorelan::Main();
    return QApplication::exec();
}
