#pragma once
// Each lesson's window and page loader, for suites that walk all four, and the
// lesson program put back as it starts between their cases.
#include "LessonForms.h"
#include "LessonPlayer.h"
#include "ModulFunkciy.h"
#include "ModulZvuka.h"

#include <QCoreApplication>
#include <QMetaType>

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

// Every window of the program unloaded, the last loaded first, and destroyed.
inline void unloadEverything()
{
    tamrisk::forms::unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// No window, and the page and files the modules remember back at their start values.
inline void resetLessonProgram()
{
    unloadEverything();
    tamrisk::CurrentPage = 0;
    tamrisk::CurrentWavPath.clear();
    tamrisk::CurrentRtfPath.clear();
}

} // namespace lessontest

Q_DECLARE_METATYPE(lessontest::Lesson)
