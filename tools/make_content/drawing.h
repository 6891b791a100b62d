#pragma once
#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QString>

// Small drawing helpers shared by the pictures.
namespace content {

// Families that the build machine has: metric twins of Arial and Times New
// Roman with Cyrillic, and DejaVu Sans, which shapes Arabic.
inline const QString sansFamily = QStringLiteral("Liberation Sans");
inline const QString serifFamily = QStringLiteral("Liberation Serif");
inline const QString arabicFamily = QStringLiteral("DejaVu Sans");

// A font of the family at pixel size; antialiased or not (pictures with few
// colours must not gain blended edge colours).
QFont makeFont(const QString &family, int pixelSize, bool bold = false, bool italic = false,
               bool antialias = true);

// The largest font not above maxPixelSize at which text fits into width.
QFont fittedFont(const QString &family, const QString &text, qreal width, int maxPixelSize,
                 bool bold = false, bool italic = false, bool antialias = true);

// Text centred in rect, in the painter's current font and pen.
void centredText(QPainter &painter, const QRectF &rect, const QString &text);

// A small eight-pointed star, the ornament of lists and corners.
void drawStar(QPainter &painter, const QPointF &centre, qreal radius, const QColor &fill,
              const QColor &outline);

} // namespace content
