/*
 * Draws the sample picture for one lesson page at the size and bit depth its bitmap entry gives.
 * pagePicture takes its colours from a PageStyle, chosen by depth first and by lesson second. It
 * paints the ground, title band, frames, caption, sub-label, Arabic text, footer and corner stars,
 * and for 4-bit bitmaps maps the finished image onto a fixed eleven-colour palette. Antialiasing
 * is switched on only at 8 bits or more, so 1-bit and 4-bit pictures are drawn without in-between
 * shades.
 */
#include "drawing.h"
#include "generate.h"
#include "imageformats.h"

#include <QLinearGradient>
#include <QPainterPath>

namespace content {

namespace {

// ground and groundBottom are the top and bottom of the ground gradient. band and bandText colour
// the title strip and its text. ink colours the caption. accent colours the sub-label, the Arabic
// text, the inner frame and the star fill. faint colours the niche outline and the footer.
struct PageStyle
{
    QColor ground;
    QColor groundBottom; // equal to ground for a flat ground
    QColor band;
    QColor bandText;
    QColor ink;
    QColor accent;
    QColor faint;
};

// Depth is checked before the lesson. Every 1-bit picture is black on white, and every 4-bit
// picture shares one style whose six colours are the first six entries of elevenColours. Only at 8
// and 24 bits does the lesson choose the colours. The prayer style, the fallback, is the only one
// with two different ground colours, and its gradient shows only at 24 bits.
PageStyle styleFor(const Lesson &lesson, int bits)
{
    if (bits == 1)
        return {Qt::white, Qt::white, Qt::black, Qt::white, Qt::black, Qt::black, Qt::black};
    if (bits == 4) // eleven colours at most, see the palette below
        return {QColor(255, 255, 204), QColor(255, 255, 204), QColor(0, 102, 102), Qt::white,
                QColor(0, 0, 0), QColor(153, 51, 0), QColor(128, 128, 128)};
    if (lesson.pages == &tamrisk::kuranPages)
        return {QColor(250, 244, 222), QColor(250, 244, 222), QColor(0, 100, 0), Qt::white,
                QColor(70, 45, 10), QColor(0, 100, 0), QColor(150, 140, 110)};
    if (lesson.pages == &tamrisk::tajwidPages)
        return {QColor(226, 238, 250), QColor(226, 238, 250), QColor(0, 0, 128), Qt::white,
                QColor(20, 30, 80), QColor(0, 90, 160), QColor(120, 140, 170)};
    if (lesson.pages == &tamrisk::arabPages)
        return {QColor(255, 250, 220), QColor(255, 250, 220), QColor(128, 0, 0), Qt::white,
                QColor(60, 20, 0), QColor(150, 0, 0), QColor(160, 140, 100)};
    return {QColor(205, 232, 222), QColor(250, 250, 238), QColor(0, 110, 100), Qt::white,
            QColor(10, 50, 50), QColor(0, 120, 110), QColor(110, 150, 140)};
}

// The colours the 4-bit picture is held to: the style's colours and a few
// shades between them.
QList<QRgb> elevenColours()
{
    return {qRgb(255, 255, 204), qRgb(0, 102, 102), qRgb(255, 255, 255), qRgb(0, 0, 0),
            qRgb(153, 51, 0),    qRgb(128, 128, 128), qRgb(204, 230, 204), qRgb(102, 153, 153),
            qRgb(255, 204, 102), qRgb(51, 102, 51),   qRgb(204, 153, 102)};
}

// Only the Arabic-reading lesson gets a letter per page. Row 0 keeps the lesson's Arabic title,
// row 1 gets alif, row 2 gets ba, and row 29 gets alif again. Every other lesson shows its Arabic
// title on every page.
QString arabicFor(const Lesson &lesson, int rowIndex)
{
    if (lesson.pages == &tamrisk::arabPages && rowIndex > 0) {
        const QList<ArabicLetter> &letters = arabicAlphabet();
        return letters.at((rowIndex - 1) % letters.size()).letter;
    }
    return lesson.arabicTitle;
}

// This uses the same row-to-letter mapping as arabicFor, so the Russian name always matches the
// letter drawn. For example, row 2 gives "Буква «Ба»".
QString subLabelFor(const Lesson &lesson, int rowIndex)
{
    if (lesson.pages == &tamrisk::arabPages && rowIndex > 0) {
        const QList<ArabicLetter> &letters = arabicAlphabet();
        return QStringLiteral("Буква «%1»").arg(letters.at((rowIndex - 1) % letters.size()).name);
    }
    return QStringLiteral("Образец страницы");
}

// A pointed arch, the outline of a prayer niche.
QPainterPath archPath(const QRectF &r)
{
    // The path is left open at the bottom: the sides rise to 40% of the height, then two quadratic
    // curves meet at the top centre. It is only stroked, never filled.
    QPainterPath path;
    path.moveTo(r.bottomLeft());
    path.lineTo(r.left(), r.top() + r.height() * 0.4);
    path.quadTo(QPointF(r.left(), r.top() + r.height() * 0.1), QPointF(r.center().x(), r.top()));
    path.quadTo(QPointF(r.right(), r.top() + r.height() * 0.1),
                QPointF(r.right(), r.top() + r.height() * 0.4));
    path.lineTo(r.bottomRight());
    return path;
}

} // namespace

QImage pagePicture(const Lesson &lesson, const tamrisk::PageRow &row, int rowIndex,
                   const tamrisk::BitmapInfo &bitmap)
{
    const int w = bitmap.width;
    const int h = bitmap.height;
    const bool antialias = bitmap.bits >= 8;
    const PageStyle style = styleFor(lesson, bitmap.bits);

    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing, antialias);

    // Ground: a gradient only where 24 bits can hold it.
    if (bitmap.bits == 24) {
        QLinearGradient gradient(0, 0, 0, h);
        gradient.setColorAt(0, style.ground);
        gradient.setColorAt(1, style.groundBottom);
        p.fillRect(image.rect(), gradient);
    } else {
        p.fillRect(image.rect(), style.ground);
    }

    // Frame and title band.
    const int band = h * 16 / 100;
    p.fillRect(QRect(0, 0, w, band), style.band);
    p.setPen(QPen(style.band, 3));
    p.setBrush(Qt::NoBrush);
    // The half-pixel offsets centre the 3-px outer pen and the 1-px inner pen on pixel boundaries,
    // so the lines stay sharp when antialiasing is off.
    p.drawRect(QRectF(1.5, 1.5, w - 3, h - 3));
    p.setPen(QPen(style.accent, 1));
    p.drawRect(QRectF(6.5, band + 5.5, w - 13, h - band - 12));

    p.setPen(style.bandText);
    p.setFont(fittedFont(sansFamily, lesson.title, w - 24, band * 55 / 100, true, false, antialias));
    centredText(p, QRectF(0, 0, w, band), lesson.title);

    // The prayer slides carry the outline of a niche behind their text.
    if (lesson.pages == &tamrisk::namazPages) {
        p.setPen(QPen(style.faint, 2));
        p.drawPath(archPath(QRectF(w * 0.58, band + h * 0.1, w * 0.34, h * 0.66)));
    }

    // Left: the page's caption and a line below it; right: Arabic script.
    const QString label = pageLabel(lesson, row);
    // The caption column takes the left 52% of the width and the Arabic column the span from 56%
    // to 96%. Both columns stop 48 px above the bottom edge to leave room for the footer.
    const QRectF textArea(14, band + 10, w * 0.52, h - band - 48);
    p.setPen(style.ink);
    p.setFont(fittedFont(serifFamily, label, textArea.width(), h * 18 / 100, true, false, antialias));
    p.drawText(QRectF(textArea.left(), textArea.top(), textArea.width(), textArea.height() * 0.6),
               Qt::AlignCenter, label);
    const QString subLabel = subLabelFor(lesson, rowIndex);
    p.setPen(style.accent);
    p.setFont(fittedFont(sansFamily, subLabel, textArea.width(), h * 8 / 100, false, true, antialias));
    p.drawText(QRectF(textArea.left(), textArea.top() + textArea.height() * 0.6, textArea.width(),
                      textArea.height() * 0.3),
               Qt::AlignCenter, subLabel);

    const QString arabic = arabicFor(lesson, rowIndex);
    const QRectF arabicArea(w * 0.56, band + 10, w * 0.40, h - band - 48);
    // A single letter from the alphabet is sized from 40% of the height. Longer Arabic titles
    // start from 16% so they can fit their column.
    const int arabicSize = arabic.size() == 1 ? h * 40 / 100 : h * 16 / 100;
    p.setPen(style.accent);
    p.setFont(fittedFont(arabicFamily, arabic, arabicArea.width(), arabicSize, true, false, antialias));
    p.drawText(arabicArea, Qt::AlignCenter, arabic);

    // Footer: what this is and which bitmap.
    const QString footer = QStringLiteral("Пример учебной картинки · рисунок %1").arg(row.bitmap);
    p.setPen(style.faint);
    p.setFont(makeFont(sansFamily, qMax(10, h / 28), false, false, antialias));
    p.drawText(QRectF(0, h - 30, w, 22), Qt::AlignCenter, footer);

    // Ornaments in the corners under the band.
    if (bitmap.bits != 1) {
        drawStar(p, QPointF(20, band + 18), 7, style.accent, style.ink);
        drawStar(p, QPointF(w - 20, band + 18), 7, style.accent, style.ink);
    }
    p.end();

    // 24-bit and 8-bit pictures are returned in full colour and reduced only when stored. 4-bit
    // pictures are mapped here so that only the eleven listed colours reach the file.
    if (bitmap.bits == 4)
        return toPalette(image, elevenColours());
    return image;
}

} // namespace content
