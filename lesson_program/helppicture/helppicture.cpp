#include "helppicture.h"

#include "LessonForms.h"
#include "LessonPlayer.h"
#include "frmMain.h"

#include "platform/twips.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QPalette>

namespace helppicture {

QRect cutRect()
{
    return QRect(platform::twipsPoint(CutLeft, CutTop), QSize(PictureWidth, PictureHeight));
}

QImage render()
{
    using namespace tamrisk;
    forms::frmMain().Show();
    LessonPlayer &player = forms::frmArab().Show();
    // The picture shows the box unticked, whatever a previous use left in it.
    if (auto *avto = player.findChild<QAbstractButton *>(QStringLiteral("Avto")); avto && avto->isChecked())
        avto->setChecked(false);
    QCoreApplication::processEvents();

    const QPixmap shot = player.grab();
    QImage picture(PictureWidth, PictureHeight, QImage::Format_RGB888);
    picture.fill(player.palette().color(QPalette::Window));
    QPainter p(&picture);
    p.drawPixmap(QPoint(0, 0), shot, cutRect());
    p.end();
    return picture;
}

bool writeBmp24(const QImage &picture, const QString &fileName)
{
    // Qt writes a picture without an alpha channel as 24 bits per pixel.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    return rgb.save(&file, "BMP") && file.flush();
}

} // namespace helppicture
