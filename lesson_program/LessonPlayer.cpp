#include "LessonPlayer.h"

#include <QMdiArea>

namespace tamrisk {

LessonPlayer::LessonPlayer(Lesson lesson, QMdiArea *parent) : platform::Form(this), lesson_(lesson)
{
    setMdiParent(parent);
}

} // namespace tamrisk
