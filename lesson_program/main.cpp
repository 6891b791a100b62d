#include "ModulFunkciy.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tamrisk"));
    tamrisk::Main();
    return QApplication::exec();
}
