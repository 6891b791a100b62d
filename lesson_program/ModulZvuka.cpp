/*
 * Holds the paths of the page shown and forwards sound requests to the platform sound service.
 */
#include "ModulZvuka.h"

#include "platform/sound.h"

namespace tamrisk {

QString CurrentWavPath;
QString CurrentRtfPath;

int sndPlaySoundA(const QString &name, int flags)
{
    return platform::sound().sndPlaySound(name, static_cast<unsigned>(flags));
}

} // namespace tamrisk
