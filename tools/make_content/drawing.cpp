/*
 * Builds unhinted fonts and draws small shapes for the content pictures, including a search for
 * the largest pixel size at which a text fits a width.
 */
#include "drawing.h"

#include <QFontMetricsF>
#include <QPolygonF>
#include <QtMath>

namespace content {

QFont makeFont(const QString &family, int pixelSize, bool bold, bool italic, bool antialias)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setItalic(italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(antialias ? QFont::StyleStrategy(QFont::PreferAntialias
                                                           | QFont::NoSubpixelAntialias)
                                    : QFont::NoAntialias);
    return font;
}

QFont fittedFont(const QString &family, const QString &text, qreal width, int maxPixelSize,
                 bool bold, bool italic, bool antialias)
{
    // Tries each size from maxPixelSize down to 7. If none fits, size 6 is returned even though
    // the text is still too wide, and a maxPixelSize of 6 or less goes straight there.
    for (int size = maxPixelSize; size > 6; --size) {
        const QFont font = makeFont(family, size, bold, italic, antialias);
        if (QFontMetricsF(font).horizontalAdvance(text) <= width)
            return font;
    }
    return makeFont(family, 6, bold, italic, antialias);
}

void centredText(QPainter &painter, const QRectF &rect, const QString &text)
{
    painter.drawText(rect, Qt::AlignCenter, text);
}

void drawStar(QPainter &painter, const QPointF &centre, qreal radius, const QColor &fill,
              const QColor &outline)
{
    QPolygonF star;
    // Sixteen corners 22.5 degrees apart, alternating full radius and 0.55 of it; the first lies
    // straight above the centre, since y grows downward.
    for (int i = 0; i < 16; ++i) {
        const qreal r = (i % 2) ? radius * 0.55 : radius;
        const qreal angle = M_PI / 8 * i - M_PI / 2;
        star << centre + QPointF(r * qCos(angle), r * qSin(angle));
    }
    painter.save();
    // A sixth of the radius, at least 1: radius 12 gives a 2-pixel outline.
    painter.setPen(QPen(outline, qMax<qreal>(1.0, radius / 6)));
    painter.setBrush(fill);
    painter.drawPolygon(star);
    painter.restore();
}

} // namespace content
