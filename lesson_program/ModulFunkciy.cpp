#include "ModulFunkciy.h"

#include "LessonForms.h"
#include "ModulZvuka.h"
#include "NachalnoeOkno.h"
#include "frmMain.h"

#include "platform/paths.h"

namespace tamrisk {

qint16 CurrentPage = 0;

void Main()
{
    sndPlaySoundA(platform::contentRoot() + QStringLiteral("\\bismillahi.wav"), SND_ASYNC);
    forms::frmMain().Load();
    forms::frmMain().Show();
    forms::NachalnoeOkno().Load();
    forms::NachalnoeOkno().Show();
}

// The page loaders come with the lesson players.
void LoadKuranPage() {}
void LoadTajwidPage() {}
void LoadArabPage() {}
void LoadNamazPage() {}

} // namespace tamrisk
