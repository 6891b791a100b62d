/*
 * Turns pictures into indexed images and writes them as BMP or PNG bytes through Qt's image
 * writers. toPalette maps each pixel to its nearest palette entry. toIndexed256 builds an exact
 * colour table, coarsening the channels until at most 256 colours remain. bmpFile chooses the
 * conversion for the requested depth, encodes the result and keeps the file only when its header
 * records that depth.
 */
#include "imageformats.h"

#include <QBuffer>
#include <QHash>

#include <cstring>

namespace content {

QList<QRgb> windowsPalette16()
{
    return {qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
            qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
            qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
            qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
}

namespace {

// Squared distance over red, green, blue and alpha, unweighted; the largest, 4 × 255², fits an
// int.
int distance(QRgb a, QRgb b)
{
    const int dr = qRed(a) - qRed(b);
    const int dg = qGreen(a) - qGreen(b);
    const int db = qBlue(a) - qBlue(b);
    const int da = qAlpha(a) - qAlpha(b);
    return dr * dr + dg * dg + db * db + da * da;
}

// palette must not be empty. An exact match ends the search early, and on a tie the lower index
// wins.
int nearest(QRgb colour, const QList<QRgb> &palette)
{
    int best = 0;
    int bestDistance = distance(colour, palette.first());
    for (int i = 1; i < palette.size() && bestDistance > 0; ++i) {
        const int d = distance(colour, palette.at(i));
        if (d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

// Zeroes a new image whole: the BMP writer stores each line with its padding,
// which QImage::fill() leaves as it was.
void clear(QImage &image)
{
    std::memset(image.bits(), 0, size_t(image.sizeInBytes()));
}

// Opaque pictures compare without alpha; pictures with transparency keep it,
// but fully transparent pixels all count as one colour.
QRgb normalised(QRgb pixel, bool keepAlpha)
{
    // Opaque pictures: pixels differing only in alpha become one colour.
    if (!keepAlpha)
        return pixel | 0xff000000u;
    // Every fully transparent pixel becomes 0, whatever its colour channels held.
    return qAlpha(pixel) == 0 ? 0u : pixel;
}

// Keeps the top 8 − shift bits of each channel and sets the dropped bits to the middle of their
// step. For shift 2 and channel 201: 201 >> 2 = 50, 50 × 4 = 200, plus 2 gives 202. Transparent
// pixels keep alpha 0.
QRgb lowered(QRgb pixel, int shift)
{
    if (shift == 0)
        return pixel;
    const auto channel = [shift](int c) {
        const int step = 1 << shift;
        const int v = (c >> shift) * step + step / 2;
        return v > 255 ? 255 : v;
    };
    return qRgba(channel(qRed(pixel)), channel(qGreen(pixel)), channel(qBlue(pixel)),
                 qAlpha(pixel) == 0 ? 0 : channel(qAlpha(pixel)));
}

} // namespace

QImage toPalette(const QImage &picture, const QList<QRgb> &palette)
{
    const QImage source = picture.convertToFormat(QImage::Format_ARGB32);
    const bool keepAlpha = picture.hasAlphaChannel();
    QImage result(source.size(), QImage::Format_Indexed8);
    clear(result);
    result.setColorTable(palette);
    // Keyed by the normalised colour, so the nearest entry is searched once per distinct colour,
    // not once per pixel.
    QHash<QRgb, int> cache;
    for (int y = 0; y < source.height(); ++y) {
        const QRgb *in = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        uchar *out = result.scanLine(y);
        for (int x = 0; x < source.width(); ++x) {
            const QRgb colour = normalised(in[x], keepAlpha);
            auto it = cache.constFind(colour);
            if (it == cache.constEnd())
                it = cache.insert(colour, nearest(colour, palette));
            out[x] = uchar(it.value());
        }
    }
    return result;
}

QImage toIndexed256(const QImage &picture)
{
    const QImage source = picture.convertToFormat(QImage::Format_ARGB32);
    const bool keepAlpha = picture.hasAlphaChannel();
    // Lower the precision step by step until the colours fit in the table.
    for (int shift = 0; shift <= 8; ++shift) {
        QList<QRgb> table;
        QHash<QRgb, int> index;
        bool fits = true;
        // The first pass collects colours in first-seen order; the 257th distinct colour breaks
        // out of the row, and fits then ends the rows too.
        for (int y = 0; y < source.height() && fits; ++y) {
            const QRgb *in = reinterpret_cast<const QRgb *>(source.constScanLine(y));
            for (int x = 0; x < source.width(); ++x) {
                const QRgb colour = lowered(normalised(in[x], keepAlpha), shift);
                if (!index.contains(colour)) {
                    if (table.size() == 256) {
                        fits = false;
                        break;
                    }
                    index.insert(colour, int(table.size()));
                    table.append(colour);
                }
            }
        }
        if (!fits)
            continue;
        QImage result(source.size(), QImage::Format_Indexed8);
        clear(result);
        // The second pass looks each pixel up in the finished index with the same normalisation
        // and shift as the first.
        for (int y = 0; y < source.height(); ++y) {
            const QRgb *in = reinterpret_cast<const QRgb *>(source.constScanLine(y));
            uchar *out = result.scanLine(y);
            for (int x = 0; x < source.width(); ++x)
                out[x] = uchar(index.value(lowered(normalised(in[x], keepAlpha), shift)));
        }
        // A full table: with 16 entries or fewer the picture would be stored
        // with 4 bits per pixel.
        while (table.size() < 256)
            table.append(qRgb(0, 0, 0));
        result.setColorTable(table);
        return result;
    }
    return {};
}

namespace {

QByteArray encode(const QImage &image, const char *format)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format))
        return {};
    return data;
}

// Alpha is dropped. All pixels are counted, not stopping at 17; colours, when given, receives each
// distinct colour in first-seen order.
int distinctColours(const QImage &picture, QList<QRgb> *colours)
{
    const QImage source = picture.convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> seen;
    for (int y = 0; y < source.height(); ++y) {
        const QRgb *in = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        for (int x = 0; x < source.width(); ++x) {
            const QRgb colour = in[x] | 0xff000000u;
            if (!seen.contains(colour)) {
                seen.insert(colour, 0);
                if (colours)
                    colours->append(colour);
            }
        }
    }
    return int(seen.size());
}

} // namespace

QByteArray bmpFile(const QImage &picture, int bits)
{
    QImage image;
    switch (bits) {
    case 24:
        // Whether 24 bits reach the file is left to the BMP writer; the header check below rejects
        // any other depth.
        image = picture.convertToFormat(QImage::Format_RGB32);
        break;
    case 8:
        // Converted to RGB32 first, so transparency is lost before the table is built.
        image = toIndexed256(picture.convertToFormat(QImage::Format_RGB32));
        break;
    case 4: {
        QList<QRgb> colours;
        // An indexed picture with at most 16 entries is kept as is. Otherwise the picture's own
        // distinct colours become the palette, so every pixel maps to itself exactly.
        if (picture.format() == QImage::Format_Indexed8 && picture.colorCount() <= 16) {
            image = picture;
        } else if (distinctColours(picture, &colours) <= 16) {
            image = toPalette(picture.convertToFormat(QImage::Format_RGB32), colours);
        } else {
            return {};
        }
        break;
    }
    case 1: {
        // Grey 128 or above is white (index 1), 127 or below black (index 0).
        const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
        image = QImage(picture.size(), QImage::Format_Mono);
        image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
        clear(image);
        for (int y = 0; y < grey.height(); ++y) {
            const uchar *in = grey.constScanLine(y);
            for (int x = 0; x < grey.width(); ++x)
                if (in[x] >= 128)
                    image.setPixel(x, y, 1);
        }
        break;
    }
    default:
        return {};
    }
    const QByteArray file = encode(image, "BMP");
    // A file whose header records another depth is returned as empty rather than at the wrong
    // depth.
    if (bmpBitsPerPixel(file) != bits)
        return {};
    return file;
}

QByteArray pngFile(const QImage &picture)
{
    return encode(picture, "PNG");
}

int bmpBitsPerPixel(const QByteArray &file)
{
    // A BMP starts with "BM". Its bits-per-pixel field is a little-endian 16-bit value at offset
    // 28: the 14-byte file header plus 14 bytes into the info header. Hence the minimum of 30
    // bytes.
    if (file.size() < 30 || !file.startsWith("BM"))
        return 0;
    return uchar(file.at(28)) | (uchar(file.at(29)) << 8);
}

} // namespace content
