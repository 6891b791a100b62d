#pragma once
#include <QPixmap>
#include <QString>


// Small services of the platform: numbered bitmaps, the beep, the message box.
namespace platform {

// Bitmap number n compiled into the program (null when there is none).
QPixmap LoadResPicture(int number);

void Beep();

// Message box button sets and answers, as the programs pass them.
constexpr int vbOKOnly = 0;
constexpr int vbCritical = 16;
constexpr int vbQuestion = 32;
constexpr int vbExclamation = 48;
constexpr int vbInformation = 64;
constexpr int vbOK = 1;
int MsgBox(const QString &prompt, int buttons, const QString &title);

} // namespace platform
