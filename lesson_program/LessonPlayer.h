#pragma once
#include "platform/forms.h"

#include <QWidget>

class QMdiArea;

namespace tamrisk {

// The one design of the four lesson players.
class LessonPlayer : public QWidget, public platform::Form
{
    Q_OBJECT
public:
    enum class Lesson { Arab, Tajwid, Namaz, Kuran };
    LessonPlayer(Lesson lesson, QMdiArea *parent);

    Lesson lesson() const { return lesson_; }

private:
    Lesson lesson_;
};

} // namespace tamrisk
