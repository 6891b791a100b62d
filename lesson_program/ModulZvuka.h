#pragma once
#include <QString>

// The sound interface of the lesson program and the paths of the page shown.
namespace tamrisk {

constexpr int SND_ASYNC = 0x0001;
constexpr int SND_LOOP = 0x0008;

// name: full path of a WAVE file, or a null string to stop what plays.
int sndPlaySoundA(const QString &name, int flags);

// Full path of the shown page's sound file; built by the page loaders only.
extern QString CurrentWavPath;
// Path of the RTF page built by the last loader that has a text step.
extern QString CurrentRtfPath;

} // namespace tamrisk
