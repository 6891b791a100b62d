#pragma once
// Each lesson's window and page loader, for suites that walk all four.
#include "LessonForms.h"
#include "LessonPlayer.h"
#include "ModulFunkciy.h"

namespace lessontest {

using tamrisk::LessonPlayer;
using Lesson = tamrisk::LessonPlayer::Lesson;

inline platform::FormSlot<LessonPlayer> &slotOf(Lesson lesson)
{
    switch (lesson) {
    case Lesson::Arab: return tamrisk::forms::frmArab();
    case Lesson::Tajwid: return tamrisk::forms::frmTajwid();
    case Lesson::Namaz: return tamrisk::forms::frmNamaz();
    case Lesson::Kuran: break;
    }
    return tamrisk::forms::frmKuran();
}

inline void runLoaderOf(Lesson lesson)
{
    switch (lesson) {
    case Lesson::Arab: tamrisk::LoadArabPage(); return;
    case Lesson::Tajwid: tamrisk::LoadTajwidPage(); return;
    case Lesson::Namaz: tamrisk::LoadNamazPage(); return;
    case Lesson::Kuran: tamrisk::LoadKuranPage(); return;
    }
}

} // namespace lessontest
