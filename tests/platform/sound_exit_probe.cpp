// One short life of a program with sound, as Tamrisk lives it: the application
// object, then the sound service over the real device; a sound played, looped
// and stopped; then a normal return from main, the service ending before the
// application object. The second argument varies the moment of each step, so
// that the exit meets the device in every state: opening, playing, looping,
// stopped.
#include "platform/sound.h"

#include <QCoreApplication>

#include <chrono>
#include <thread>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    const QString tone = QString::fromLocal8Bit(argv[1]);
    const int step = std::atoi(argv[2]) % 6;
    const auto pause = [step](int unit) { std::this_thread::sleep_for(std::chrono::milliseconds(unit * step)); };

    platform::SoundService sound(platform::makeRealAudioDevice());
    pause(5);
    sound.sndPlaySound(tone, platform::SND_ASYNC);
    pause(10);
    sound.sndPlaySound(tone, platform::SND_ASYNC | platform::SND_LOOP);
    pause(15);
    if (step % 2 == 0)
        sound.sndPlaySound(QString(), platform::SND_ASYNC);
    return 0;
}
