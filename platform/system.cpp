#include "system.h"

#include "services.h"
#include "sound.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QMessageBox>

namespace platform {

QPixmap LoadResPicture(int number)
{
    const QString name = QStringLiteral(":/bitmaps/%1.bmp").arg(number);
    if (!QFile::exists(name))
        return {};
    // Each call reads the resource afresh: the page pictures are many and
    // large, and the pixmap cache would keep every one ever shown.
    return QPixmap::fromImage(QImage(name));
}

void Beep()
{
    if (const auto &beep = Services::current().beep)
        beep();
    else
        sound().device().beep();
}

int MsgBox(const QString &prompt, int buttons, const QString &title)
{
    if (const MsgBoxHook &box = Services::current().messageBox)
        return box(prompt, buttons, title);
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (buttons & 0x70) {
    case vbCritical: icon = QMessageBox::Critical; break;
    case vbQuestion: icon = QMessageBox::Question; break;
    case vbExclamation: icon = QMessageBox::Warning; break;
    case vbInformation: icon = QMessageBox::Information; break;
    default: break;
    }
    // The programs only ever ask for OK alone.
    QMessageBox box(icon, title, prompt, QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
    return vbOK;
}

} // namespace platform
