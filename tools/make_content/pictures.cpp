/*
 * Draws in code every picture of the lesson program and the article reader that is not a page
 * picture. tamriskPictures and vorelanPictures encode them into named BMP or PNG files, which main
 * writes into the generated folder. Backgrounds use QRandomGenerator with fixed seeds, so each run
 * produces the same pixels and Output can leave the files untouched. Icons are reduced with
 * toPalette onto a sixteen-colour palette, while tool bar buttons keep an opaque grey ground. Each
 * drawing function owns its QPainter and ends it before returning the image.
 */
#include "drawing.h"
#include "generate.h"
#include "imageformats.h"

#include <QFontMetrics>
#include <QHash>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QtMath>

namespace content {

namespace {

// Icons of the lesson program use the classic sixteen colours, one of them
// given up for transparency.
QList<QRgb> iconPalette()
{
    QList<QRgb> palette = windowsPalette16();
    palette[13] = qRgba(0, 0, 0, 0); // fuchsia is never used in our icons
    return palette;
}

QImage blank(int w, int h, const QColor &fill)
{
    // The image is ARGB32 so a picture can start out transparent. Opaque pictures convert to RGB32
    // at the end, which drops the alpha channel.
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(fill);
    return image;
}

// A stroke of a broad pen held at a fixed angle along a cubic curve: thick
// where the curve runs across the nib, thin where it runs along it.
QPainterPath broadPenStroke(const QPointF &from, const QPointF &c1, const QPointF &c2,
                            const QPointF &to, qreal nib)
{
    QPainterPath curve(from);
    curve.cubicTo(c1, c2, to);
    // half is half the nib as a vector at −40°. With y pointing down, that vector points up and to
    // the right.
    const QPointF half(nib / 2 * qCos(qDegreesToRadians(-40.0)),
                       nib / 2 * qSin(qDegreesToRadians(-40.0)));
    QPainterPath stroke;
    // The pieces overlap where the curve bends. Winding fill merges them into one solid shape
    // instead of letting overlaps cancel out as holes.
    stroke.setFillRule(Qt::WindingFill);
    QPointF previous = curve.pointAtPercent(0);
    // The curve is sampled at 161 points. Each pair of neighbours spans a parallelogram between
    // the two ends of the nib. Where a step runs along the nib the parallelogram collapses to a
    // sliver, which gives the thin parts of the stroke.
    for (int i = 1; i <= 160; ++i) {
        const QPointF point = curve.pointAtPercent(i / 160.0);
        stroke.addPolygon(QPolygonF{previous - half, previous + half, point + half, point - half,
                                    previous - half});
        previous = point;
    }
    return stroke;
}

// --- Lesson program ---------------------------------------------------------

QImage mainBackground()
{
    const int w = 1498, h = 1041;
    QImage image = blank(w, h, QColor(200, 230, 190));
    QPainter p(&image);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // The seed is fixed, so the sweeps and dots land in the same places on every run. Adding or
    // reordering a draw from this generator moves every later one.
    QRandomGenerator random(1498);
    const qreal half = w / 2.0;

    // Lines of large script, faint, slightly tilted, down the left half.
    const QString lines[] = {QStringLiteral("بسم الله"), QStringLiteral("الرحمن الرحيم"),
                             QStringLiteral("الحمد لله")};
    for (int i = 0; i < 3; ++i) {
        p.save();
        // Lines are centred at a quarter of the width, at y 190, 490 and 790. They are turned −6°,
        // −1° and +4°, and their largest font sizes are 150, 135 and 120.
        p.translate(half / 2, 190 + i * 300);
        p.rotate(-6 + 5 * i);
        p.setPen(QColor(255, 255, 255, 95));
        // Each line fits the left half whole: a line cut at the edge reads as a fault.
        p.setFont(fittedFont(arabicFamily, lines[i], half - 120, 150 - 15 * i, true));
        p.drawText(QRectF(-half / 2, -130, half, 260), Qt::AlignCenter, lines[i]);
        p.restore();
    }

    // Long broad-pen sweeps under the lines, as the calligrapher's flourishes.
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 5; ++i) {
        // Five sweeps start about 170 px apart. Their nib widths narrow from 26 to 18, and their
        // alpha runs from 70 to 99.
        const qreal y = 300 + i * 170 + random.bounded(40.0);
        const QPointF from(40 + random.bounded(80.0), y);
        const QPointF to(half - 60 - random.bounded(80.0), y - 30 + random.bounded(60.0));
        const QPointF c1(from.x() + 160, y + 120 + random.bounded(60.0));
        const QPointF c2(to.x() - 200, y - 140 - random.bounded(60.0));
        p.setBrush(QColor(255, 255, 255, 70 + random.bounded(30)));
        p.drawPath(broadPenStroke(from, c1, c2, to, 26 - i * 2));
    }
    // The diamond dots of the script.
    for (int i = 0; i < 14; ++i) {
        // Fourteen diamonds are placed in the left half, at least 60 px from its sides and 80 px
        // from the top and bottom. Their half-diagonals run from 9 to 15 px.
        const QPointF c(60 + random.bounded(half - 120), 80 + random.bounded(h - 160.0));
        const qreal r = 9 + random.bounded(6.0);
        p.setBrush(QColor(255, 255, 255, 90));
        p.drawPolygon(QPolygonF{c + QPointF(0, -r), c + QPointF(r, 0), c + QPointF(0, r),
                                c + QPointF(-r, 0)});
    }
    p.end();
    return image.convertToFormat(QImage::Format_RGB32);
}

// An open book drawn pixel-sharp at icon size.
void drawOpenBook(QPainter &p, const QRectF &r, const QColor &cover, const QColor &pages,
                  const QColor &lines)
{
    // The cover fills the lower 80% of the rectangle. The −1 and −2 terms keep the 1-px black
    // outline inside the rectangle.
    const qreal mid = r.center().x();
    // Cover under the pages.
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(cover);
    p.drawRect(QRectF(r.left(), r.top() + r.height() * 0.2, r.width() - 1, r.height() * 0.8 - 1));
    // Two pages rising to the spine.
    p.setBrush(pages);
    QPolygonF leftPage{QPointF(r.left() + 1, r.top() + r.height() * 0.15),
                       QPointF(mid, r.top() + r.height() * 0.25),
                       QPointF(mid, r.bottom() - 2),
                       QPointF(r.left() + 1, r.bottom() - r.height() * 0.15)};
    QPolygonF rightPage{QPointF(r.right() - 2, r.top() + r.height() * 0.15),
                        QPointF(mid, r.top() + r.height() * 0.25),
                        QPointF(mid, r.bottom() - 2),
                        QPointF(r.right() - 2, r.bottom() - r.height() * 0.15)};
    p.drawPolygon(leftPage);
    p.drawPolygon(rightPage);
    // Lines of writing.
    p.setPen(QPen(lines, 1));
    // Line positions follow 0.25 + 0.55·i/(count+1) of the height. For the 28-px book in
    // aboutIcon, count is 4, so lines fall at 36%, 47%, 58% and 69% of the height.
    const int count = r.height() >= 24 ? 4 : 2;
    for (int i = 1; i <= count; ++i) {
        const qreal y = r.top() + r.height() * (0.25 + 0.55 * i / (count + 1));
        p.drawLine(QPointF(r.left() + r.width() * 0.15, y), QPointF(mid - r.width() * 0.08, y + 1));
        p.drawLine(QPointF(mid + r.width() * 0.08, y + 1), QPointF(r.right() - r.width() * 0.18, y));
    }
}

// A picture from rows of characters, one character a pixel.
QImage pixelArt(const char *const rows[], int size, const QHash<char, QRgb> &colours)
{
    // rows must hold at least size strings of at least size characters each. Any character missing
    // from the map, such as '.', becomes a transparent pixel.
    QImage image(size, size, QImage::Format_ARGB32);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            image.setPixel(x, y, colours.value(rows[y][x], qRgba(0, 0, 0, 0)));
    return image;
}

QImage tamriskIcon()
{
    // An open book: white pages with lines of writing on a green cover.
    static const char *const rows[16] = {
        "................",
        "................",
        ".KKKK......KKKK.",
        "KWWWWKK..KKWWWWK",
        "KWWWWWWKKWWWWWWK",
        "KWBBBWWKKWWBBBWK",
        "KWWWWWWKKWWWWWWK",
        "KWBBBBWKKWBBBBWK",
        "KWWWWWWKKWWWWWWK",
        "KWBBBWWKKWWBBBWK",
        "KWWWWWWKKWWWWWWK",
        "KWWWWKKWWKKWWWWK",
        "KKKKKGGKKGGKKKKK",
        "GGGGGGGGGGGGGGGG",
        ".GGGGGGGGGGGGGG.",
        "................",
    };
    const QHash<char, QRgb> colours{{'K', qRgb(0, 0, 0)},
                                    {'W', qRgb(255, 255, 255)},
                                    {'B', qRgb(0, 0, 128)},
                                    {'G', qRgb(0, 128, 0)}};
    // The 16×16 rows use only black, white, navy and green, which keeps the icon to plain colours
    // when it is reduced to the icon palette.
    return toPalette(pixelArt(rows, 16, colours), iconPalette());
}

QImage startupPicture()
{
    const int w = 678, h = 451;
    QImage image = blank(w, h, QColor(214, 240, 200));
    QPainter p(&image);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // A double border in green.
    p.setPen(QPen(QColor(0, 120, 0), 4));
    p.drawRect(QRectF(4, 4, w - 8, h - 8 - 4)); // the window hides the bottom rows
    p.setPen(QPen(QColor(0, 120, 0), 1));
    // The inner 1-px border sits 7.5 px inside the outer one and stops short of the hidden bottom
    // rows as well.
    p.drawRect(QRectF(11.5, 11.5, w - 23, h - 27));

    p.setPen(QColor(0, 90, 0));
    p.setFont(makeFont(arabicFamily, 40, true));
    p.drawText(QRectF(0, 22, w, 70), Qt::AlignCenter, QStringLiteral("بسم الله الرحمن الرحيم"));

    p.setPen(QColor(0, 0, 128));
    p.setFont(makeFont(serifFamily, 24, false, true));
    p.drawText(QRectF(0, 104, w, 34), Qt::AlignCenter,
               QStringLiteral("Издательство «Тамриск-Пресс» представляет"));
    p.drawText(QRectF(0, 138, w, 34), Qt::AlignCenter,
               QStringLiteral("обучающую программу «Тамриск»"));

    const QString courses[] = {
        QStringLiteral("Обучение чтению на арабском языке"),
        QStringLiteral("Тажвид — правила чтения Корана"),
        QStringLiteral("Основы молитвы (намаза)"),
        QStringLiteral("Заучивание наизусть коротких сур Корана"),
    };
    p.setFont(makeFont(sansFamily, 24, true));
    // The four course lines are 52 px apart, starting at y 210. Each star is centred at y + 17,
    // the vertical middle of its 34-px text row.
    for (int i = 0; i < 4; ++i) {
        const qreal y = 210 + i * 52;
        drawStar(p, QPointF(96, y + 17), 11, QColor(220, 170, 0), QColor(0, 100, 0));
        p.setPen(QColor(60, 30, 0));
        p.drawText(QRectF(124, y, w - 150, 34), Qt::AlignLeft | Qt::AlignVCenter, courses[i]);
    }
    p.end();
    return image.convertToFormat(QImage::Format_RGB32);
}

QImage aboutIcon()
{
    // A 48×48 transparent icon is drawn without antialiasing. The book takes the top 28 px and the
    // name sits on the baseline at y 42.
    QImage image = blank(48, 48, Qt::transparent);
    QPainter p(&image);
    drawOpenBook(p, QRectF(6, 2, 36, 28), QColor(0, 128, 0), Qt::white, QColor(0, 0, 128));
    // The name in uneven capitals, as if written by hand.
    p.setFont(makeFont(sansFamily, 9, true, false, false));
    const QString name = QStringLiteral("ТАМРИСК");
    const QFontMetrics metrics(p.font());
    // The start is centred on the whole word's advance. Letters are then drawn one at a time, each
    // advancing by its own width, so the colours can alternate. Even letters are navy and odd
    // letters dark red, and letters 1 and 4 drop by one pixel.
    int x = (48 - metrics.horizontalAdvance(name)) / 2;
    for (int i = 0; i < name.size(); ++i) {
        p.setPen(i % 2 ? QColor(128, 0, 0) : QColor(0, 0, 128));
        const QString letter = name.mid(i, 1);
        p.drawText(QPoint(x, 42 + (i % 3 == 1 ? 1 : 0)), letter);
        x += metrics.horizontalAdvance(letter);
    }
    p.end();
    return toPalette(image, iconPalette());
}

QImage exitBanner()
{
    // This is drawn in full colour and stored at 8 bits per pixel by tamriskPictures. The question
    // is fitted into the width less 18 px on each side.
    const int w = 270, h = 82;
    QImage image = blank(w, h, QColor(236, 233, 216));
    QPainter p(&image);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    p.setPen(QPen(QColor(128, 128, 128), 2));
    p.setBrush(QColor(212, 212, 212));
    p.drawRoundedRect(QRectF(4, 4, w - 8, h - 8), 16, 16);
    p.setPen(Qt::black);
    const QString question = QStringLiteral("هل تريد الخروج من البرنامج؟");
    p.setFont(fittedFont(arabicFamily, question, w - 36, 26, true));
    p.drawText(QRectF(0, 0, w, h), Qt::AlignCenter, question);
    p.end();
    return image;
}

// The pointer shape that the lesson players show over a page picture.
QImage helpUpArrow()
{
    QImage image = blank(25, 33, QColor(192, 192, 192));
    QPainter p(&image);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    // The arrow's tip is at (12, 2), its head spans x 3 to 22 at y 14, and its shaft runs x 10 to
    // 15 down to y 30. It is drawn on an opaque grey ground.
    p.drawPolygon(QPolygon{QPoint(12, 2), QPoint(22, 14), QPoint(15, 14), QPoint(15, 30),
                           QPoint(10, 30), QPoint(10, 14), QPoint(3, 14)});
    p.end();
    return image;
}

void drawLoudspeaker(QPainter &p, qreal s)
{
    // Body and cone, grey with a dark outline, in the upper left.
    p.setPen(QPen(QColor(64, 64, 64), s / 24));
    p.setBrush(QColor(150, 150, 150));
    p.drawRect(QRectF(s * 0.06, s * 0.22, s * 0.16, s * 0.24));
    p.setBrush(QColor(180, 180, 180));
    p.drawPolygon(QPolygonF{QPointF(s * 0.22, s * 0.22), QPointF(s * 0.46, s * 0.04),
                            QPointF(s * 0.46, s * 0.64), QPointF(s * 0.22, s * 0.46)});
    // Blue waves to the lower right.
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 3; ++i) {
        p.setPen(QPen(QColor(0, 64 + 40 * i, 230), s / 14, Qt::SolidLine, Qt::RoundCap));
        const qreal r = s * (0.22 + 0.14 * i);
        // Qt arc angles are in sixteenths of a degree, counter-clockwise from three o'clock. Each
        // wave runs from −80° to −15° around the point (0.40·s, 0.40·s), so all three lie below
        // and to the right. The radii are 0.22, 0.36 and 0.50 of s.
        p.drawArc(QRectF(s * 0.40 - r, s * 0.40 - r, 2 * r, 2 * r), -80 * 16, 65 * 16);
    }
}

QImage playCursor(int size)
{
    // The same drawing serves both cursor sizes, 32 and 48, because drawLoudspeaker scales every
    // coordinate by size.
    QImage image = blank(size, size, Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawLoudspeaker(p, size);
    p.end();
    return image;
}

QImage repeatCursor()
{
    const int s = 32;
    QImage image = blank(s, s, Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF circle(6, 6, 20, 20);
    p.setPen(QPen(Qt::black, 2.5, Qt::SolidLine, Qt::FlatCap));
    // Two arcs, each ending in an arrow head, chasing each other round.
    p.drawArc(circle, 20 * 16, 140 * 16);
    p.drawArc(circle, 200 * 16, 140 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    const QPointF c = circle.center();
    for (int k = 0; k < 2; ++k) {
        const qreal angle = qDegreesToRadians(20.0 + 180.0 * k);
        // tip lies on the arc itself, because the circle's radius is 10. In y-down screen
        // coordinates, (sin a, cos a) is the clockwise tangent. Each head therefore points
        // clockwise, 5 px beyond the arc, with a 9-px base across it.
        const QPointF tip = c + QPointF(10 * qCos(angle), -10 * qSin(angle));
        const QPointF tangent(qSin(angle), qCos(angle)); // direction of travel: clockwise
        const QPointF normal(qCos(angle), -qSin(angle));
        p.drawPolygon(QPolygonF{tip + tangent * 5, tip + normal * 4.5, tip - normal * 4.5});
    }
    p.end();
    return image;
}

// --- Article reader ---------------------------------------------------------

QImage vorelanBackground()
{
    const int w = 1657, h = 1204;
    QImage image(w, h, QImage::Format_RGB32);
    // Paper-like ground: a pale tone with fine noise and horizontal fibres.
    QRandomGenerator random(1657);
    for (int y = 0; y < h; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        // Each row gets one fibre offset from −2 to +2, and each pixel adds noise from −4 to +4. A
        // channel therefore moves at most 6 from its base of 232, 244 or 240. qBound keeps every
        // value within 0..255.
        const int fibre = random.bounded(5) - 2;
        for (int x = 0; x < w; ++x) {
            const int n = random.bounded(9) - 4 + fibre;
            line[x] = qRgb(qBound(0, 232 + n, 255), qBound(0, 244 + n, 255), qBound(0, 240 + n, 255));
        }
    }
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor stroke(110, 200, 196, 150);
    // The open book spans 22% to 82% of the height and reaches 36% of the width out from the
    // centre line.
    const qreal cx = w / 2.0, top = h * 0.22, bottom = h * 0.82, half = w * 0.36;
    p.setPen(QPen(stroke, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    // side −1 draws the left page and +1 mirrors the same shapes to the right.
    for (int side = -1; side <= 1; side += 2) {
        // Several page edges, fanned, each curving up from the spine.
        for (int k = 0; k < 4; ++k) {
            // Each of the four page edges is raised 10 px more than the one before and reaches 6
            // px farther out.
            const qreal lift = k * 10;
            QPainterPath page;
            page.moveTo(cx, top + 40 - lift / 2);
            page.cubicTo(cx + side * half * 0.3, top - 40 - lift, cx + side * half * 0.7, top - 10 - lift,
                         cx + side * (half + k * 6), top + 10 - lift);
            page.lineTo(cx + side * (half + k * 6), bottom - 20 - lift);
            page.cubicTo(cx + side * half * 0.7, bottom - 50 - lift, cx + side * half * 0.3,
                         bottom - 60 - lift, cx, bottom - lift / 2);
            p.drawPath(page);
        }
        // Lines of writing on the page.
        p.save();
        p.setPen(QPen(QColor(110, 200, 196, 90), 3, Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < 14; ++i) {
            // Fourteen lines are spread evenly between the page top plus 60 and the bottom less
            // 80. Each line's length is shortened at random by up to 119 px, and the draws
            // continue from the same generator as the paper noise.
            const qreal y = top + 60 + i * (bottom - top - 140) / 14.0;
            const qreal from = cx + side * 50, to = cx + side * (half - 50 - random.bounded(120));
            QPainterPath line;
            line.moveTo(from, y);
            line.quadTo((from + to) / 2, y - 8, to, y);
            p.drawPath(line);
        }
        p.restore();
    }
    // The spine is drawn last and thicker so it covers the ends of the page edges where they meet
    // at the centre.
    p.setPen(QPen(stroke, 7, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(cx, top + 40), QPointF(cx, bottom));
    p.end();
    return image;
}

QImage greetingPicture()
{
    const int w = 213, h = 156;
    QImage image = blank(w, h, Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The fixed seed keeps the star field and the crowd the same from run to run.
    QRandomGenerator random(213);
    // Night sky with stars.
    QLinearGradient sky(0, 0, 0, h * 0.55);
    sky.setColorAt(0, QColor(5, 10, 40));
    sky.setColorAt(1, QColor(30, 45, 90));
    p.fillRect(QRectF(0, 0, w, h * 0.55), sky);
    // Forty one-pixel stars are scattered over the top 40% of the height. Their alpha runs from
    // 120 to 249.
    for (int i = 0; i < 40; ++i)
        p.fillRect(QRectF(random.bounded(w), random.bounded(int(h * 0.4)), 1, 1),
                   QColor(255, 255, 220, 120 + random.bounded(130)));
    // Arcades and minarets of the mosque around the yard, with lit windows.
    p.fillRect(QRectF(0, h * 0.40, w, h * 0.18), QColor(60, 55, 50));
    for (int i = 0; i < 14; ++i)
        p.fillRect(QRectF(4 + i * 15, h * 0.44, 8, 6), QColor(255, 220, 140));
    // Four minarets, each a shaft with a lit ball on top and a lit band at 22% of the height.
    for (const qreal x : {20.0, 70.0, 150.0, 196.0}) {
        p.fillRect(QRectF(x - 3, h * 0.12, 6, h * 0.30), QColor(80, 75, 70));
        p.setBrush(QColor(255, 230, 160));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(x, h * 0.11), 3, 3);
        p.fillRect(QRectF(x - 5, h * 0.22, 10, 2), QColor(255, 220, 140));
    }
    // The lit marble yard.
    QRadialGradient yard(QPointF(w / 2.0, h * 0.78), w * 0.7);
    yard.setColorAt(0, QColor(235, 232, 220));
    yard.setColorAt(1, QColor(150, 145, 135));
    p.fillRect(QRectF(0, h * 0.56, w, h * 0.44), yard);
    // Worshippers: rings of small figures round the centre of the yard.
    const QPointF centre(w / 2.0, h * 0.76);
    // There are six ellipses of figures, growing from 34×12 to 99×37 px radii. They hold 30, 40 …
    // 80 figures, 330 in all, each nudged by a small random angle and given one of three cloth
    // colours at random.
    for (int ring = 0; ring < 6; ++ring) {
        const qreal rx = 34 + ring * 13, ry = 12 + ring * 5;
        const int count = 30 + ring * 10;
        for (int i = 0; i < count; ++i) {
            const qreal a = 2 * M_PI * i / count + random.bounded(0.05);
            const QPointF at = centre + QPointF(rx * qCos(a), ry * qSin(a));
            const int tone = random.bounded(3);
            const QColor dress = tone == 0 ? QColor(250, 250, 250)
                                 : tone == 1 ? QColor(90, 80, 70) : QColor(200, 190, 170);
            p.fillRect(QRectF(at.x() - 0.8, at.y() - 2.2, 1.6, 2.8), dress);
        }
    }
    // The cube, black with a golden band, in slight perspective.
    const QRectF front(w / 2.0 - 20, h * 0.52, 28, 36);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(12, 12, 12));
    p.drawRect(front);
    p.setBrush(QColor(28, 28, 28));
    p.drawPolygon(QPolygonF{front.topRight(), front.topRight() + QPointF(14, -6),
                            front.bottomRight() + QPointF(14, -6), front.bottomRight()});
    p.setBrush(QColor(40, 40, 40));
    p.drawPolygon(QPolygonF{front.topLeft(), front.topLeft() + QPointF(14, -6),
                            front.topRight() + QPointF(14, -6), front.topRight()});
    p.setBrush(QColor(212, 175, 55));
    p.drawRect(QRectF(front.left(), front.top() + 8, front.width(), 3));
    p.drawPolygon(QPolygonF{front.topRight() + QPointF(0, 8), front.topRight() + QPointF(14, 2),
                            front.topRight() + QPointF(14, 5), front.topRight() + QPointF(0, 11)});
    // The image is converted to RGB32 because everything was painted opaque over the black ground.
    p.end();
    return image.convertToFormat(QImage::Format_RGB32);
}

QImage vorelanIcon()
{
    QImage image = blank(16, 16, Qt::transparent);
    QPainter p(&image);
    // A closed teal book with a yellow crescent on its cover.
    p.setPen(Qt::black);
    // The cover is a teal rectangle with a black outline. The white strip and the black lines
    // below and to the right of it stand for the pages' edges.
    p.setBrush(QColor(0, 128, 128));
    p.drawRect(2, 1, 11, 13);
    p.fillRect(QRect(3, 13, 11, 2), Qt::white);
    p.setPen(Qt::black);
    p.drawLine(3, 15, 13, 15);
    p.drawLine(14, 2, 14, 14);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 0));
    // The crescent comes from drawing the yellow disc first and then covering most of it with a
    // teal disc set 2 px right and 1 px up. Swapping the order would leave a full yellow disc.
    p.drawEllipse(QRect(5, 4, 6, 6));
    p.setBrush(QColor(0, 128, 128));
    p.drawEllipse(QRect(7, 3, 6, 6));
    p.end();
    return toPalette(image, iconPalette());
}

// Tool bar pictures: light grey ground, which the reader masks as transparent.
QImage printButton()
{
    // The ground is grey, not transparent, and the button is reduced to the plain sixteen-colour
    // palette, which has no transparent entry.
    QImage image = blank(16, 16, QColor(192, 192, 192));
    QPainter p(&image);
    p.setPen(Qt::black);
    p.setBrush(Qt::white); // the sheet standing out of the top
    p.drawRect(4, 1, 7, 6);
    p.setBrush(QColor(128, 128, 128)); // the printer's body
    p.drawRect(1, 7, 13, 6);
    p.fillRect(QRect(3, 9, 8, 1), Qt::black); // paper slot
    p.fillRect(QRect(11, 9, 2, 2), QColor(255, 255, 0)); // the lamp
    p.setPen(Qt::black);
    p.drawLine(3, 14, 12, 14);
    p.end();
    return toPalette(image, windowsPalette16());
}

QImage helpButton()
{
    QImage image = blank(16, 16, QColor(192, 192, 192));
    QPainter p(&image);
    // A question mark built from blocks: black first, yellow inside it.
    const QRect shape[] = {QRect(4, 2, 8, 2), QRect(3, 3, 3, 3), QRect(10, 3, 3, 4),
                           QRect(8, 6, 4, 2),  QRect(7, 7, 3, 3), QRect(7, 12, 3, 3)};
    // Every block is outlined in black before any yellow is drawn. The yellow then covers the
    // black seams where blocks touch, leaving one outline around the whole mark.
    for (const QRect &r : shape)
        p.fillRect(r.adjusted(-1, -1, 1, 1), Qt::black);
    for (const QRect &r : shape)
        p.fillRect(r, QColor(255, 255, 0));
    p.end();
    return toPalette(image, windowsPalette16());
}

} // namespace

QList<PictureFile> tamriskPictures()
{
    // The file extension matches the encoder: BMP files are stored at the bit depth given, either
    // 24 or 8, and PNG files keep their transparency.
    return {
        {QStringLiteral("main_background.bmp"), bmpFile(mainBackground(), 24)},
        {QStringLiteral("tamrisk_icon.png"), pngFile(tamriskIcon())},
        {QStringLiteral("startup.bmp"), bmpFile(startupPicture(), 24)},
        {QStringLiteral("about_icon.png"), pngFile(aboutIcon())},
        {QStringLiteral("exit_banner.bmp"), bmpFile(exitBanner(), 8)},
        {QStringLiteral("help_uparrow.bmp"), bmpFile(helpUpArrow(), 8)},
        {QStringLiteral("cursor_play32.png"), pngFile(playCursor(32))},
        {QStringLiteral("cursor_play48.png"), pngFile(playCursor(48))},
        {QStringLiteral("cursor_repeat32.png"), pngFile(repeatCursor())},
    };
}

QList<PictureFile> vorelanPictures()
{
    // The tool bar buttons are stored at 4 bits per pixel, the backgrounds and greeting at 24, and
    // the icon as PNG.
    return {
        {QStringLiteral("vorelan_background.bmp"), bmpFile(vorelanBackground(), 24)},
        {QStringLiteral("greeting.bmp"), bmpFile(greetingPicture(), 24)},
        {QStringLiteral("vorelan_icon.png"), pngFile(vorelanIcon())},
        {QStringLiteral("tb_print.bmp"), bmpFile(printButton(), 4)},
        {QStringLiteral("tb_help.bmp"), bmpFile(helpButton(), 4)},
    };
}

} // namespace content
