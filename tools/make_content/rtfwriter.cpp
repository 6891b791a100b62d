#include "rtfwriter.h"

#include <QHash>
#include <QTextCodec>

namespace content {

namespace {

// Unicode → single byte of a Windows code page, for the bytes above 127.
QHash<char16_t, uchar> upperHalf(const char *codecName)
{
    QHash<char16_t, uchar> map;
    QTextCodec *codec = QTextCodec::codecForName(codecName);
    if (!codec)
        return map;
    for (int b = 0x80; b <= 0xff; ++b) {
        const char byte = char(b);
        const QString decoded = codec->toUnicode(&byte, 1);
        if (decoded.size() == 1 && decoded.at(0) != QChar::ReplacementCharacter)
            map.insert(decoded.at(0).unicode(), uchar(b));
    }
    return map;
}

const QHash<char16_t, uchar> &cp1251()
{
    static const QHash<char16_t, uchar> map = upperHalf("windows-1251");
    return map;
}

const QHash<char16_t, uchar> &cp1256()
{
    static const QHash<char16_t, uchar> map = upperHalf("windows-1256");
    return map;
}

QByteArray escape(const QString &text, const QHash<char16_t, uchar> &codePage)
{
    static const char hex[] = "0123456789abcdef";
    QByteArray out;
    out.reserve(text.size() * 4);
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        // Specials are tested first; otherwise the printable-ASCII branch would copy them
        // unescaped.
        if (c == u'\\' || c == u'{' || c == u'}') {
            out += '\\';
            out += char(c);
        } else if (c == u'\t') {
            out += "\\tab ";
        } else if (c == u'\n') {
            out += "\\line ";
        } else if (c >= 0x20 && c < 0x80) {
            out += char(c);
        } else if (c < 0x20) {
            continue; // other control characters have no place in a text
        } else if (auto it = codePage.constFind(c); it != codePage.constEnd()) {
            // Code-page bytes are written as lowercase hex, so byte 0xC0 becomes \'c0.
            out += "\\'";
            out += hex[it.value() >> 4];
            out += hex[it.value() & 15];
        } else {
            // \ucN counts one fallback character: the question mark.
            out += "\\u";
            out += QByteArray::number(qint16(c));
            out += '?';
        }
    }
    return out;
}

} // namespace

RtfWriter::RtfWriter()
{
    data_ = "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049"
             "{\\fonttbl{\\f0\\fnil\\fcharset204 Arial;}{\\f1\\fnil\\fcharset178 Arial;}}\r\n"
             "{\\colortbl ;\\red0\\green100\\blue0;\\red0\\green0\\blue128;\\red128\\green0\\blue0;}\r\n"
             "{\\*\\generator Tamrisk make_content;}"
             "\\viewkind4\\uc1\\pard\\lang1049\\f0\\fs28 ";
}

QByteArray RtfWriter::escapeCyrillic(const QString &text)
{
    return escape(text, cp1251());
}

QByteArray RtfWriter::escapeArabic(const QString &text)
{
    return escape(text, cp1256());
}

void RtfWriter::raw(const char *controls)
{
    data_ += controls;
}

void RtfWriter::heading(const QString &text, int halfPoints, Colour colour)
{
    data_ += "\\pard\\qc\\sb120\\sa120";
    if (colour != Auto)
        data_ += "\\cf" + QByteArray::number(colour);
    data_ += "\\b\\fs" + QByteArray::number(halfPoints) + ' ';
    data_ += escapeCyrillic(text);
    // Resets colour, bold and size to the body defaults from the header, so the heading's look
    // does not carry into later text.
    data_ += "\\cf0\\b0\\fs28\\par\r\n";
}

void RtfWriter::paragraph(const QString &text, Alignment alignment)
{
    beginParagraph(alignment);
    // this-> is needed because the parameter named text hides the member function.
    this->text(text);
    endParagraph();
}

void RtfWriter::beginParagraph(Alignment alignment)
{
    switch (alignment) {
    // \pard drops the previous paragraph's settings. Sizes are in twips, so fi360 indents the
    // first line by a quarter inch and sa60 adds three points of space after the paragraph.
    case Left: raw("\\pard\\fi360\\sa60 "); break;
    case Centre: raw("\\pard\\qc\\sa60 "); break;
    case Justify: raw("\\pard\\qj\\fi360\\sa60 "); break;
    }
}

void RtfWriter::text(const QString &text)
{
    data_ += escapeCyrillic(text);
}

void RtfWriter::span(const QByteArray &on, const QByteArray &escaped, const char *off)
{
    data_ += on;
    data_ += escaped;
    data_ += off;
}

void RtfWriter::bold(const QString &text)
{
    span("\\b ", escapeCyrillic(text), "\\b0 ");
}

void RtfWriter::italic(const QString &text)
{
    span("\\i ", escapeCyrillic(text), "\\i0 ");
}

void RtfWriter::coloured(const QString &text, Colour colour)
{
    span("\\cf" + QByteArray::number(colour) + ' ', escapeCyrillic(text), "\\cf0 ");
}

void RtfWriter::arabic(const QString &text, int halfPoints)
{
    // The braces form an RTF group, so the language, font and size set here end at the closing
    // brace and need no off controls.
    span("{\\lang1025\\f1\\fs" + QByteArray::number(halfPoints) + ' ', escapeArabic(text), "}");
}

void RtfWriter::unicode(const QString &text, int halfPoints)
{
    span("{\\fs" + QByteArray::number(halfPoints) + ' ', escapeCyrillic(text), "}");
}

void RtfWriter::arabicLine(const QString &text, int halfPoints)
{
    beginParagraph(Centre);
    arabic(text, halfPoints);
    endParagraph();
}

void RtfWriter::endParagraph()
{
    raw("\\par\r\n");
}

QByteArray RtfWriter::finish()
{
    // The closing brace is added only once, so later calls return the same bytes.
    if (!finished_) {
        data_ += "}\r\n";
        finished_ = true;
    }
    return data_;
}

} // namespace content
