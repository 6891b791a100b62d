#include "ModulFunkciy.h"

#include "platform/sound.h"
#include "platform/translation.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tamrisk"));
    platform::loadToolkitTranslation();
    // The sound device lives inside the application's lifetime: made after it,
    // closed before it.
    platform::SoundService sound(platform::makeRealAudioDevice());
    tamrisk::Main();
    return QApplication::exec();
}
