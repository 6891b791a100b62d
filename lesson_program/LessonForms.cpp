/*
 * Gives each window of the lesson program one FormSlot. Each slot is held in a function-local
 * static and gets a factory lambda that builds the window when the slot needs it. The four lesson
 * players share one class and differ only in the lesson passed to it.
 */
#include "LessonForms.h"

#include "Dialog.h"
#include "Form1.h"
#include "LessonPlayer.h"
#include "NachalnoeOkno.h"
#include "OProgramme.h"
#include "frmMain.h"

namespace tamrisk::forms {

platform::FormSlot<tamrisk::frmMain> &frmMain()
{
    static platform::FormSlot<tamrisk::frmMain> slot([] { return new tamrisk::frmMain; });
    return slot;
}

namespace {
LessonPlayer *makePlayer(LessonPlayer::Lesson lesson)
{
    // Loads the main window first if it is not loaded yet, because the players are created inside
    // its MDI area.
    return new LessonPlayer(lesson, frmMain().Load().mdiArea);
}
} // namespace

platform::FormSlot<LessonPlayer> &frmArab()
{
    static platform::FormSlot<LessonPlayer> slot([] { return makePlayer(LessonPlayer::Lesson::Arab); });
    return slot;
}

platform::FormSlot<LessonPlayer> &frmTajwid()
{
    static platform::FormSlot<LessonPlayer> slot([] { return makePlayer(LessonPlayer::Lesson::Tajwid); });
    return slot;
}

platform::FormSlot<LessonPlayer> &frmNamaz()
{
    static platform::FormSlot<LessonPlayer> slot([] { return makePlayer(LessonPlayer::Lesson::Namaz); });
    return slot;
}

platform::FormSlot<LessonPlayer> &frmKuran()
{
    static platform::FormSlot<LessonPlayer> slot([] { return makePlayer(LessonPlayer::Lesson::Kuran); });
    return slot;
}

platform::FormSlot<tamrisk::NachalnoeOkno> &NachalnoeOkno()
{
    static platform::FormSlot<tamrisk::NachalnoeOkno> slot([] { return new tamrisk::NachalnoeOkno; });
    return slot;
}

platform::FormSlot<tamrisk::OProgramme> &OProgramme()
{
    static platform::FormSlot<tamrisk::OProgramme> slot([] { return new tamrisk::OProgramme; });
    return slot;
}

platform::FormSlot<tamrisk::Form1> &Form1()
{
    static platform::FormSlot<tamrisk::Form1> slot([] { return new tamrisk::Form1; });
    return slot;
}

platform::FormSlot<tamrisk::Dialog> &Dialog()
{
    static platform::FormSlot<tamrisk::Dialog> slot([] { return new tamrisk::Dialog; });
    return slot;
}

void unloadAll()
{
    // Hands the work to platform::Forms::UnloadAll, the same call the exit dialog makes before it
    // ends the program.
    platform::Forms::UnloadAll();
}

} // namespace tamrisk::forms
