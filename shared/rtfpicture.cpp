/*
 * Turns a picture group of RTF into an image. While the group is read, word() records the format
 * and the sizes, clamped, and appendHex or appendBinary gather the bytes; afterwards decode()
 * checks the pixel count, the JPEG scans and the document's budget before any pixel is decoded,
 * and shownSize() takes the size of the image decode() gave to work out the pixels it is shown at.
 * Formats the reader cannot draw yield a null image, for which placeholder() offers a framed box.
 */
#include "rtfpicture.h"

#include "rtflimits.h"
#include "rtftokenizer.h"
#include "rtftwips.h"

#include <QBuffer>
#include <QColor>
#include <QImageReader>

#include <algorithm>

namespace richtext {

namespace {

// Little-endian read; the caller makes sure four bytes exist at the offset.
quint32 readLe32(const QByteArray &data, qsizetype at)
{
    const auto *p = reinterpret_cast<const unsigned char *>(data.constData()) + at;
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

quint16 readLe16(const QByteArray &data, qsizetype at)
{
    const auto *p = reinterpret_cast<const unsigned char *>(data.constData()) + at;
    return quint16(p[0] | p[1] << 8);
}

void appendLe32(QByteArray &out, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        out.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// A device-independent bitmap as RTF stores it lacks the file header that the
// BMP reader expects; this puts one in front.
QByteArray bmpFileFromDib(const QByteArray &dib)
{
    // Twelve bytes is the smallest header a bitmap can have.
    if (dib.size() < 12)
        return {};
    const quint32 headerSize = readLe32(dib, 0);
    // A header that fits inside the data also keeps the reads below, up to byte 36 of a 40-byte
    // header, within the data.
    if (headerSize < 12 || headerSize > quint32(dib.size()))
        return {};
    quint32 bitCount = 0, compression = 0, colorsUsed = 0, entrySize = 4;
    // The 12-byte core header keeps its bit count at offset 10 and uses 3-byte palette entries;
    // longer headers use 4-byte entries.
    if (headerSize == 12) {
        bitCount = readLe16(dib, 10);
        entrySize = 3;
    } else {
        if (headerSize < 40)
            return {};
        bitCount = readLe16(dib, 14);
        compression = readLe32(dib, 16);
        colorsUsed = readLe32(dib, 32);
    }
    // With no count of colours given, 8 bits per pixel means 256 entries and 24 bits none; the cap
    // keeps the offset bounded.
    quint64 paletteEntries = colorsUsed ? colorsUsed : (bitCount <= 8 ? (1u << bitCount) : 0);
    paletteEntries = std::min<quint64>(paletteEntries, 65536);
    // Pixel data follows the file header, the bitmap header and the palette: a 40-byte header of 8
    // bits gives 14 + 40 + 1024 = 1078.
    quint64 offset = 14 + quint64(headerSize) + paletteEntries * entrySize;
    if (headerSize == 40 && compression == 3) // BI_BITFIELDS: three masks follow
        offset += 12;
    const quint64 fileSize = 14 + quint64(dib.size());
    // A palette reaching past the data would send the reader outside the file.
    if (offset > fileSize)
        return {};
    QByteArray bmp;
    bmp.reserve(static_cast<qsizetype>(fileSize));
    bmp.append("BM", 2);
    appendLe32(bmp, static_cast<quint32>(fileSize));
    // The two reserved 16-bit fields, both zero.
    appendLe32(bmp, 0);
    appendLe32(bmp, static_cast<quint32>(offset));
    bmp.append(dib);
    return bmp;
}

// Each scan of a progressive JPEG is a pass over the whole picture. Every scan
// starts with the marker FF DA, which the coded data never contains.
bool tooManyJpegScans(const QByteArray &data)
{
    int scans = 0;
    // Counting stops at the first scan past the limit, so a file full of markers is not walked
    // through.
    for (qsizetype at = data.indexOf("\xFF\xDA"); at >= 0; at = data.indexOf("\xFF\xDA", at + 2)) {
        if (++scans > limits::MaxJpegScans)
            return true;
    }
    return false;
}

// What the decoded picture takes in memory; a format the reader does not
// name in advance is counted at the widest Qt has.
qint64 decodedBytes(QImage::Format format, QSize size)
{
    // Lines are padded to four bytes: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 * 4 = 12
    // bytes.
    const qint64 bits = format == QImage::Format_Invalid ? 128 : QImage::toPixelFormat(format).bitsPerPixel();
    const qint64 lineBytes = (qint64(size.width()) * bits + 31) / 32 * 4;
    return lineBytes * size.height();
}

} // namespace

// Clamping keeps every later product of sizes and scales small; a scale never drops below one
// percent.
void RtfPicture::word(RtfWord word, int value)
{
    switch (word) {
    case RtfWord::pngblip: format = Format::Png; break;
    case RtfWord::jpegblip: format = Format::Jpeg; break;
    case RtfWord::dibitmap: format = Format::Dib; break;
    case RtfWord::wbitmap: format = Format::Bitmap; break;
    case RtfWord::wmetafile:
    case RtfWord::emfblip:
    case RtfWord::macpict:
    case RtfWord::pmmetafile: format = Format::Metafile; break;
    case RtfWord::picw: picw = std::clamp(value, 0, 1'000'000); break;
    case RtfWord::pich: pich = std::clamp(value, 0, 1'000'000); break;
    case RtfWord::picwgoal: goalw = std::clamp(value, 0, RtfMaxTwips * 4); break;
    case RtfWord::pichgoal: goalh = std::clamp(value, 0, RtfMaxTwips * 4); break;
    case RtfWord::picscalex: scalex = std::clamp(value, 1, 1000); break;
    case RtfWord::picscaley: scaley = std::clamp(value, 1, 1000); break;
    default: break;
    }
}

void RtfPicture::appendHex(std::string_view text)
{
    // Two hexadecimal digits make one byte; the room at least doubles, so many small pieces cost
    // linear time.
    if (data.capacity() < data.size() + qsizetype(text.size() / 2))
        data.reserve(std::max(data.size() * 2, data.size() + qsizetype(text.size() / 2) + 16));
    for (char ch : text) {
        const int v = rtfHexValue(ch);
        if (v < 0)
            continue;
        // A byte may be split between two pieces of text; its first half waits in nibble.
        if (nibble < 0) {
            nibble = v;
        } else {
            data.append(static_cast<char>(nibble << 4 | v));
            nibble = -1;
        }
    }
}

QImage RtfPicture::decode(RtfBudget &budget, bool *tooLarge) const
{
    *tooLarge = false;
    QByteArray file;
    const char *fileFormat = nullptr;
    switch (format) {
    case Format::Png: file = data; fileFormat = "PNG"; break;
    case Format::Jpeg: file = data; fileFormat = "JPEG"; break;
    case Format::Dib: file = bmpFileFromDib(data); fileFormat = "BMP"; break;
    // Metafiles, old bitmaps and unknown formats are not drawn.
    default: return {};
    }
    if (file.isEmpty())
        return {};
    QBuffer buffer(&file);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, fileFormat);
    // The size comes from the header alone, before any pixel is decoded.
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return {};
    const qint64 pixels = qint64(size.width()) * size.height();
    // The memory is charged before the decode, which may fail after using it.
    if (pixels > MaxPixels || (format == Format::Jpeg && tooManyJpegScans(file))
        || !budget.takePictureBytes(decodedBytes(reader.imageFormat(), size))) {
        *tooLarge = true;
        return {};
    }
    return reader.read();
}

QSizeF RtfPicture::shownSize(QSize imageSize) const
{
    // The goal size in twips when given, else the picture's own.
    const bool metafile = format == Format::Metafile;
    auto naturalExtent = [&](int picExtent, int imageExtent) -> double {
        if (imageExtent > 0)
            return imageExtent;
        // 2540 hundredths of a millimetre are one inch, 96 pixels.
        if (picExtent > 0)
            return metafile ? picExtent * 96.0 / 2540.0 : picExtent; // metafiles: 0.01 mm
        return 32;
    };
    double width = goalw > 0 ? twipsToPixels(goalw) : naturalExtent(picw, imageSize.width());
    double height = goalh > 0 ? twipsToPixels(goalh) : naturalExtent(pich, imageSize.height());
    // Scales are percentages: a width of 200 at 50 becomes 100, and the result stays between 1 and
    // MaxExtent.
    width = std::clamp(width * scalex / 100.0, 1.0, double(MaxExtent));
    height = std::clamp(height * scaley / 100.0, 1.0, double(MaxExtent));
    return {width, height};
}

QImage RtfPicture::placeholder()
{
    // 32 by 32 pixels of light grey with a one-pixel darker frame.
    QImage box(32, 32, QImage::Format_RGB32);
    box.fill(QColor(0xE4, 0xE4, 0xE4));
    const QRgb frame = qRgb(0x90, 0x90, 0x90);
    for (int i = 0; i < 32; ++i) {
        box.setPixel(i, 0, frame);
        box.setPixel(i, 31, frame);
        box.setPixel(0, i, frame);
        box.setPixel(31, i, frame);
    }
    return box;
}

} // namespace richtext
