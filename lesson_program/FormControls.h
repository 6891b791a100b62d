#pragma once
#include <QCursor>
#include <QString>

class QFont;
class QLabel;
class QRect;
class QWidget;

// What the lesson program's windows build their controls from.
namespace tamrisk {

// A label that wraps its text from the top left inside its rectangle.
QLabel *makeLabel(QWidget *parent, const char *name, const QString &text, const QRect &geometry, const QFont &font);

// A custom pointer from the program's pictures: the 32-pixel picture, or on
// dense screens the larger one drawn at the same size.
QCursor customPointer(const QString &normal, const QString &large, const QWidget *on);

} // namespace tamrisk
