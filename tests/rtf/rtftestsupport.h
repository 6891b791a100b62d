#pragma once
// Helpers of the RTF suites: read a snippet, and describe what came out in
// short text that a table row can spell out.
#include "shared/rtfreader.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFormat>

namespace rtftest {

// The CRC-32 that a PNG chunk carries, for the suites that write pictures byte by byte.
inline quint32 crc32(const QByteArray &data)
{
    quint32 crc = 0xFFFFFFFFu;
    for (char ch : data) {
        crc ^= quint8(ch);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A hostile document is mostly one piece said over and over.
inline QByteArray repeated(const QByteArray &piece, qint64 times)
{
    QByteArray out;
    out.reserve(piece.size() * times);
    for (qint64 i = 0; i < times; ++i)
        out += piece;
    return out;
}

inline richtext::RtfReadResult read(const QByteArray &rtf, QTextDocument &document)
{
    return richtext::readRtf(rtf, &document);
}

// The text of every paragraph (cells included), in document order.
inline QStringList blockTexts(const QTextDocument &document)
{
    QStringList blocks;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next())
        blocks.append(b.text());
    return blocks;
}

// The document's text with its paragraphs joined by "\n"; line breaks, tabs
// and special spaces stay as the characters they are.
inline QString text(const QTextDocument &document)
{
    return blockTexts(document).join(QLatin1Char('\n'));
}

// The character format of the first character of the first occurrence of probe.
inline QTextCharFormat formatOf(QTextDocument &document, const QString &probe)
{
    const QTextCursor found = document.find(probe, 0, QTextDocument::FindCaseSensitively);
    if (found.isNull())
        return {};
    QTextCursor at(&document);
    at.setPosition(found.selectionStart() + 1);
    return at.charFormat();
}

inline QString colorName(const QBrush &brush)
{
    return brush.color().name();
}

// "Arial 14 b i u s caps sup fg#ff0000 bg#00ff00", listing only what is set.
inline QString describe(const QTextCharFormat &f)
{
    QStringList parts;
    const QStringList families = f.fontFamilies().toStringList();
    parts << (families.isEmpty() ? QStringLiteral("-") : families.first());
    parts << QString::number(f.fontPointSize());
    if (f.fontWeight() >= QFont::Bold)
        parts << QStringLiteral("b");
    if (f.fontItalic())
        parts << QStringLiteral("i");
    switch (f.underlineStyle()) {
    case QTextCharFormat::NoUnderline: break;
    case QTextCharFormat::SingleUnderline: parts << QStringLiteral("u"); break;
    case QTextCharFormat::DotLine: parts << QStringLiteral("u.dot"); break;
    case QTextCharFormat::DashUnderline: parts << QStringLiteral("u.dash"); break;
    case QTextCharFormat::WaveUnderline: parts << QStringLiteral("u.wave"); break;
    default: parts << QStringLiteral("u.other"); break;
    }
    if (f.fontStrikeOut())
        parts << QStringLiteral("s");
    if (f.fontCapitalization() == QFont::AllUppercase)
        parts << QStringLiteral("caps");
    else if (f.fontCapitalization() == QFont::SmallCaps)
        parts << QStringLiteral("smallcaps");
    if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        parts << QStringLiteral("sup");
    else if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
        parts << QStringLiteral("sub");
    if (f.hasProperty(QTextFormat::ForegroundBrush))
        parts << QStringLiteral("fg") + colorName(f.foreground());
    if (f.hasProperty(QTextFormat::BackgroundBrush))
        parts << QStringLiteral("bg") + colorName(f.background());
    return parts.join(QLatin1Char(' '));
}

// "right rtl l20 r10 fi-5 sb4 sa8 lh150%", listing only what is set (pixels).
inline QString describe(const QTextBlockFormat &f)
{
    QStringList parts;
    const Qt::Alignment h = f.alignment() & Qt::AlignHorizontal_Mask;
    if (h & Qt::AlignHCenter)
        parts << QStringLiteral("center");
    else if (h & Qt::AlignJustify)
        parts << QStringLiteral("justify");
    else if (h & Qt::AlignRight)
        parts << QStringLiteral("right");
    else
        parts << QStringLiteral("left");
    if (f.layoutDirection() == Qt::RightToLeft)
        parts << QStringLiteral("rtl");
    auto px = [&parts](const char *name, double value) {
        if (value != 0)
            parts << QLatin1String(name) + QString::number(value);
    };
    px("l", f.leftMargin());
    px("r", f.rightMargin());
    px("fi", f.textIndent());
    px("sb", f.topMargin());
    px("sa", f.bottomMargin());
    switch (f.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight:
        parts << QStringLiteral("lh%1%").arg(f.lineHeight());
        break;
    case QTextBlockFormat::MinimumHeight:
        parts << QStringLiteral("lh>=%1").arg(f.lineHeight());
        break;
    case QTextBlockFormat::FixedHeight:
        parts << QStringLiteral("lh=%1").arg(f.lineHeight());
        break;
    default:
        break;
    }
    if (f.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
        parts << QStringLiteral("pagebreak");
    return parts.join(QLatin1Char(' '));
}

// Hex digits as RTF writes picture data: lower case, broken into lines.
inline QByteArray hexLines(const QByteArray &data)
{
    const QByteArray hex = data.toHex();
    QByteArray out;
    for (qsizetype i = 0; i < hex.size(); i += 128)
        out += hex.mid(i, 128) + "\r\n";
    return out;
}

// A small blue picture with a red top-left corner, so that a picture turned
// or mirrored on the way shows.
inline QImage samplePicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(0, 0, 255));
    for (int y = 0; y < 8 && y < height; ++y)
        for (int x = 0; x < 8 && x < width; ++x)
            image.setPixel(x, y, qRgb(255, 0, 0));
    return image;
}

inline QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

} // namespace rtftest
