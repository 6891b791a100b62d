#include "rtfcodepages.h"

#include <QtCore5Compat/QTextCodec>
#include <QtCore5Compat/QTextDecoder>

#include <iconv.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <mutex>

namespace richtext {

int codePageForCharset(int charset)
{
    switch (charset) {
    case 0: return 1252;     // ANSI
    case 2: return SymbolCharset;
    case 77: return 10000;   // Mac Roman
    case 78: return 10001;   // Mac Japanese
    case 79: return 10003;   // Mac Korean
    case 80: return 10008;   // Mac Simplified Chinese
    case 81: return 10002;   // Mac Traditional Chinese
    case 83: return 10005;   // Mac Hebrew
    case 84: return 10004;   // Mac Arabic
    case 85: return 10006;   // Mac Greek
    case 86: return 10081;   // Mac Turkish
    case 87: return 10021;   // Mac Thai
    case 88: return 10029;   // Mac Central European
    case 89: return 10007;   // Mac Cyrillic
    case 128: return 932;    // Shift-JIS
    case 129: return 949;    // Hangul
    case 134: return 936;    // GB2312 / GBK
    case 136: return 950;    // Big5
    case 161: return 1253;   // Greek
    case 162: return 1254;   // Turkish
    case 163: return 1258;   // Vietnamese
    case 177: return 1255;   // Hebrew
    case 178: return 1256;   // Arabic
    case 186: return 1257;   // Baltic
    case 204: return 1251;   // Cyrillic
    case 222: return 874;    // Thai
    case 238: return 1250;   // Eastern European
    case 254: return 437;    // PC 437
    case 255: return 850;    // OEM
    default: return 0;       // 1 (default) and anything unknown: the document's code page
    }
}

namespace {

// The Symbol font's layout from 0x20 on; 0 marks unused slots.
constexpr char16_t SymbolFromSpace[224] = {
    // 0x20
    0x0020, 0x0021, 0x2200, 0x0023, 0x2203, 0x0025, 0x0026, 0x220B,
    0x0028, 0x0029, 0x2217, 0x002B, 0x002C, 0x2212, 0x002E, 0x002F,
    // 0x30
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    // 0x40
    0x2245, 0x0391, 0x0392, 0x03A7, 0x0394, 0x0395, 0x03A6, 0x0393,
    0x0397, 0x0399, 0x03D1, 0x039A, 0x039B, 0x039C, 0x039D, 0x039F,
    // 0x50
    0x03A0, 0x0398, 0x03A1, 0x03A3, 0x03A4, 0x03A5, 0x03C2, 0x03A9,
    0x039E, 0x03A8, 0x0396, 0x005B, 0x2234, 0x005D, 0x22A5, 0x005F,
    // 0x60
    0x203E, 0x03B1, 0x03B2, 0x03C7, 0x03B4, 0x03B5, 0x03C6, 0x03B3,
    0x03B7, 0x03B9, 0x03D5, 0x03BA, 0x03BB, 0x03BC, 0x03BD, 0x03BF,
    // 0x70
    0x03C0, 0x03B8, 0x03C1, 0x03C3, 0x03C4, 0x03C5, 0x03D6, 0x03C9,
    0x03BE, 0x03C8, 0x03B6, 0x007B, 0x007C, 0x007D, 0x223C, 0,
    // 0x80 - 0x9F: unused
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // 0xA0
    0x20AC, 0x03D2, 0x2032, 0x2264, 0x2044, 0x221E, 0x0192, 0x2663,
    0x2666, 0x2665, 0x2660, 0x2194, 0x2190, 0x2191, 0x2192, 0x2193,
    // 0xB0
    0x00B0, 0x00B1, 0x2033, 0x2265, 0x00D7, 0x221D, 0x2202, 0x2022,
    0x00F7, 0x2260, 0x2261, 0x2248, 0x2026, 0x23D0, 0x23AF, 0x21B5,
    // 0xC0
    0x2135, 0x2111, 0x211C, 0x2118, 0x2297, 0x2295, 0x2205, 0x2229,
    0x222A, 0x2283, 0x2287, 0x2284, 0x2282, 0x2286, 0x2208, 0x2209,
    // 0xD0
    0x2220, 0x2207, 0x00AE, 0x00A9, 0x2122, 0x220F, 0x221A, 0x22C5,
    0x00AC, 0x2227, 0x2228, 0x21D4, 0x21D0, 0x21D1, 0x21D2, 0x21D3,
    // 0xE0
    0x25CA, 0x2329, 0x00AE, 0x00A9, 0x2122, 0x2211, 0x239B, 0x239C,
    0x239D, 0x23A1, 0x23A2, 0x23A3, 0x23A7, 0x23A8, 0x23A9, 0x23AA,
    // 0xF0
    0, 0x232A, 0x222B, 0x2320, 0x23AE, 0x2321, 0x239E, 0x239F,
    0x23A0, 0x23A4, 0x23A5, 0x23A6, 0x23AB, 0x23AC, 0x23AD, 0,
};

struct WingdingsSign
{
    unsigned char byte;
    char16_t character;
};

// The Wingdings signs that word processors put in front of list items, and
// the faces of the SYMBOL fields that show a smile.
constexpr WingdingsSign WingdingsSigns[] = {
    {0x4A, 0x263A}, {0x4C, 0x2639}, {0x6C, 0x25CF}, {0x6E, 0x25A0}, {0x6F, 0x25A1}, {0x71, 0x2751}, {0x72, 0x2752},
    {0x75, 0x25C6}, {0x76, 0x2756}, {0x77, 0x2B25}, {0x9E, 0x00B7}, {0x9F, 0x2022},
    {0xA1, 0x25CB}, {0xA7, 0x25AA}, {0xA8, 0x25FB}, {0xAB, 0x2605}, {0xD8, 0x27A2},
    {0xDF, 0x2190}, {0xE0, 0x2192}, {0xE1, 0x2191}, {0xE2, 0x2193}, {0xE8, 0x2794},
    {0xEF, 0x21E6}, {0xF0, 0x21E8}, {0xF1, 0x21E7}, {0xF2, 0x21E9}, {0xFC, 0x2714},
    {0xFD, 0x2612}, {0xFE, 0x2611},
};

bool isMultiByteCodePage(int codePage)
{
    switch (codePage) {
    case 932: case 936: case 949: case 950: case 1361:
    case 10001: case 10002: case 10003: case 10008:
    case 20932: case 54936: case 65001:
        return true;
    default:
        return false;
    }
}

bool isMacCodePage(int codePage) { return codePage >= 10000 && codePage <= 10099; }

// The code pages a document may name: those of the character sets, the
// Windows, DOS and Mac pages around them, KOI8 and ISO 8859. Any other number
// is read as 1252 without asking the codec registry, so that a document
// naming thousands of invented code pages costs nothing.
bool isKnownCodePage(int codePage)
{
    switch (codePage) {
    case 437: case 737: case 775: case 850: case 852: case 855: case 857: case 858:
    case 860: case 861: case 862: case 863: case 864: case 865: case 866: case 869:
    case 874: case 932: case 936: case 949: case 950:
    case 1250: case 1251: case 1252: case 1253: case 1254: case 1255: case 1256:
    case 1257: case 1258:
    case 10000: case 10001: case 10002: case 10003: case 10006: case 10007: case 10008:
    case 10017: case 10029: case 10079: case 10081:
    case 20866: case 21866: case 65001:
        return true;
    default:
        return codePage >= 28591 && codePage <= 28606; // ISO 8859-1 ... 16
    }
}

// Mac code pages that Qt's codecs lack and the C library's iconv has.
const char *iconvNameForCodePage(int codePage)
{
    switch (codePage) {
    case 10017: return "MACUKRAINIAN";
    case 10079: return "MAC-IS";
    default: return nullptr;
    }
}

QTextCodec *codecForCodePage(int codePage)
{
    if (!isKnownCodePage(codePage) || iconvNameForCodePage(codePage))
        return nullptr;
    const char *name = nullptr;
    switch (codePage) {
    case 437: name = "IBM437"; break;
    case 850: name = "IBM850"; break;
    case 874: name = "windows-874"; break;
    case 932: name = "windows-31j"; break;
    case 936: name = "GBK"; break;
    case 949: name = "windows-949"; break;
    case 950: name = "Big5"; break;
    case 10000: name = "macintosh"; break;
    // The Mac's East Asian code pages are these with a few signs of Apple's
    // own added; the platform has no converters of their own for them.
    case 10001: name = "Shift_JIS"; break;
    case 10002: name = "Big5"; break;
    case 10003: name = "windows-949"; break;
    case 10008: name = "GBK"; break;
    case 10006: name = "x-mac-greek"; break;
    case 10007: name = "x-mac-cyrillic"; break;
    case 10029: name = "x-mac-centraleurroman"; break;
    case 10081: name = "x-mac-turkish"; break;
    case 20866: name = "KOI8-R"; break;
    case 21866: name = "KOI8-U"; break;
    case 65001: name = "UTF-8"; break;
    default: break;
    }
    if (name)
        return QTextCodec::codecForName(name);
    if (codePage <= 0)
        return nullptr;
    if (codePage >= 28591)
        return QTextCodec::codecForName("ISO-8859-" + QByteArray::number(codePage - 28590));
    const QByteArray number = QByteArray::number(codePage);
    for (const char *prefix : {"windows-", "cp", "IBM"}) {
        if (QTextCodec *codec = QTextCodec::codecForName(QByteArray(prefix) + number))
            return codec;
    }
    return nullptr;
}

// A single-byte code page's upper part through iconv; false when iconv does
// not know the page.
bool tableFromIconv(const char *name, char16_t (&table)[256])
{
    iconv_t cd = iconv_open("UTF-16LE", name);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return false;
    for (int b = 0x20; b < 256; ++b) {
        char in = static_cast<char>(b);
        unsigned char out[8];
        char *inPtr = &in;
        char *outPtr = reinterpret_cast<char *>(out);
        size_t inLeft = 1, outLeft = sizeof out;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        const size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        table[b] = (r != size_t(-1) && sizeof out - outLeft == 2) ? char16_t(out[0] | out[1] << 8) : char16_t(0xFFFD);
    }
    iconv_close(cd);
    return true;
}

// The lead and trail bytes of a double-byte code page, as its converter reads
// them: a lead byte and a trail byte make one character, any other pair two.
std::unique_ptr<RtfDoubleByteLayout> layoutOfCodec(QTextCodec *codec)
{
    auto layout = std::make_unique<RtfDoubleByteLayout>();
    auto units = [codec](unsigned char first, unsigned char second) {
        const char pair[2] = {static_cast<char>(first), static_cast<char>(second)};
        return codec->toUnicode(pair, 2).size();
    };
    int firstLead = -1;
    for (int b = 0x81; b < 0xFF; ++b) {
        // 0xA1 follows a lead byte in every double-byte code page.
        layout->lead[b] = units(static_cast<unsigned char>(b), 0xA1) == 1;
        if (layout->lead[b] && firstLead < 0)
            firstLead = b;
    }
    if (firstLead < 0)
        return {};
    // The first lead byte takes every trail byte of the code page.
    for (int t = 0x40; t < 0xFF; ++t)
        layout->trail[t] = units(static_cast<unsigned char>(firstLead), static_cast<unsigned char>(t)) == 1;
    return layout;
}

} // namespace

int supportedCodePage(int codePage)
{
    if (isKnownCodePage(codePage))
        return codePage;
    return isMacCodePage(codePage) ? 10000 : 1252;
}

char16_t symbolFontCharacter(unsigned char byte)
{
    if (byte == '\t')
        return u'\t';
    return byte < 0x20 ? 0 : SymbolFromSpace[byte - 0x20];
}

char16_t wingdingsCharacter(unsigned char byte)
{
    if (byte == '\t')
        return u'\t';
    if (byte <= 0x20)
        return byte == 0x20 ? u' ' : 0;
    for (const auto &sign : WingdingsSigns) {
        if (sign.byte == byte)
            return sign.character;
    }
    return 0xFFFD; // a picture with no character of its own
}

char16_t zapfDingbatsCharacter(unsigned char byte)
{
    // The Dingbats block follows the font's order; the signs Unicode had
    // before it stand where they were, and the slots the font leaves empty
    // stay empty.
    switch (byte) {
    case '\t': return u'\t';
    case 0x20: return u' ';
    case 0x25: return 0x260E;
    case 0x2A: return 0x261B;
    case 0x2B: return 0x261E;
    case 0x48: return 0x2605;
    case 0x6C: return 0x25CF;
    case 0x6E: return 0x25A0;
    case 0x73: return 0x25B2;
    case 0x74: return 0x25BC;
    case 0x75: return 0x25C6;
    case 0x77: return 0x25D7;
    case 0xA8: return 0x2663;
    case 0xA9: return 0x2666;
    case 0xAA: return 0x2665;
    case 0xAB: return 0x2660;
    case 0xD5: return 0x2192;
    case 0xD6: return 0x2194;
    case 0xD7: return 0x2195;
    case 0xF0: return 0;
    default: break;
    }
    if (byte >= 0x21 && byte <= 0x7E)
        return char16_t(0x2700 + (byte - 0x20));
    if (byte >= 0x80 && byte <= 0x8D)
        return char16_t(0x2768 + (byte - 0x80));
    if (byte >= 0xAC && byte <= 0xB5)
        return char16_t(0x2460 + (byte - 0xAC)); // circled digits
    if (byte >= 0xA1 && byte <= 0xFE)
        return char16_t(0x2761 + (byte - 0xA1));
    return 0;
}

ByteDecoder::~ByteDecoder() = default;

namespace {

// The tables of single-byte code pages, made once for the process: looking a
// converter up by name costs more than reading a short document.
struct SingleByteTable
{
    int codePage = 0; // the code page actually used
    char16_t table[256] = {};
};
std::mutex singleByteTablesMutex;
std::map<int, SingleByteTable> singleByteTables;

} // namespace

std::unique_ptr<ByteDecoder> ByteDecoder::forCodePage(int codePage)
{
    if (!isMultiByteCodePage(codePage)) {
        const std::lock_guard<std::mutex> lock(singleByteTablesMutex);
        auto it = singleByteTables.find(codePage);
        if (it == singleByteTables.end()) {
            const std::unique_ptr<ByteDecoder> made = makeForCodePage(codePage);
            SingleByteTable entry;
            entry.codePage = made->codePage_;
            std::copy(std::begin(made->table_), std::end(made->table_), entry.table);
            it = singleByteTables.emplace(codePage, entry).first;
        }
        std::unique_ptr<ByteDecoder> d(new ByteDecoder);
        d->codePage_ = it->second.codePage;
        std::copy(std::begin(it->second.table), std::end(it->second.table), d->table_);
        return d;
    }
    return makeForCodePage(codePage);
}

std::unique_ptr<ByteDecoder> ByteDecoder::makeForCodePage(int codePage)
{
    std::unique_ptr<ByteDecoder> d(new ByteDecoder);
    if (const char *name = iconvNameForCodePage(codePage); name && tableFromIconv(name, d->table_)) {
        d->codePage_ = codePage;
        d->table_[u'\t'] = u'\t';
        return d;
    }
    QTextCodec *codec = codecForCodePage(codePage);
    if (!codec) {
        codePage = 1252;
        codec = QTextCodec::codecForName("windows-1252");
    }
    d->codePage_ = codePage;
    if (isMultiByteCodePage(codePage)) {
        d->decoder_.reset(codec->makeDecoder());
        if (codePage != 65001)
            d->doubleByte_ = layoutOfCodec(codec);
        return d;
    }
    // A single-byte code page becomes a table, built once from the codec.
    for (int b = 0; b < 256; ++b) {
        if (b < 0x20) {
            d->table_[b] = b == '\t' ? u'\t' : 0;
            continue;
        }
        const char byte = static_cast<char>(b);
        const QString s = codec->toUnicode(&byte, 1);
        d->table_[b] = s.size() == 1 ? s.at(0).unicode() : char16_t(0xFFFD);
    }
    return d;
}

std::unique_ptr<ByteDecoder> ByteDecoder::forSymbolFont(SymbolFont font)
{
    std::unique_ptr<ByteDecoder> d(new ByteDecoder);
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        switch (font) {
        case SymbolFont::Symbol: d->table_[b] = symbolFontCharacter(byte); break;
        case SymbolFont::Wingdings: d->table_[b] = wingdingsCharacter(byte); break;
        case SymbolFont::ZapfDingbats: d->table_[b] = zapfDingbatsCharacter(byte); break;
        case SymbolFont::PrivateUse:
            d->table_[b] = byte == '\t' ? u'\t' : byte < 0x20 ? 0 : char16_t(0xF000 + byte);
            break;
        }
    }
    return d;
}

void ByteDecoder::convert(const char *bytes, qsizetype count, QString &out)
{
    if (count <= 0)
        return;
    const qsizetype start = out.size();
    out += decoder_->toUnicode(bytes, static_cast<int>(count));
    // A pair the code page leaves unassigned may come back as the SUB control
    // character, which would vanish from the text.
    if (doubleByte_) {
        for (qsizetype i = start; i < out.size(); ++i) {
            if (out.at(i).unicode() == 0x1A)
                out[i] = QChar(char16_t(0xFFFD));
        }
    }
}

void ByteDecoder::decodeMultiByte(const char *bytes, qsizetype count, QString &out)
{
    const RtfDoubleByteLayout &layout = *doubleByte_;
    const auto *b = reinterpret_cast<const unsigned char *>(bytes);
    qsizetype i = 0;
    if (pendingLead_ >= 0) {
        if (layout.trail[b[0]]) {
            const char pair[2] = {static_cast<char>(pendingLead_), static_cast<char>(b[0])};
            convert(pair, 2, out);
            i = 1;
        } else {
            out += QChar(char16_t(0xFFFD));
        }
        pendingLead_ = -1;
    }
    // Whole characters go to the converter together; a lead byte without
    // its trail is replaced here, so the converter never holds half a one.
    qsizetype from = i;
    while (i < count) {
        if (!layout.lead[b[i]]) {
            ++i;
            continue;
        }
        if (i + 1 >= count) {
            convert(bytes + from, i - from, out);
            pendingLead_ = b[i];
            return;
        }
        if (layout.trail[b[i + 1]]) {
            i += 2;
            continue;
        }
        convert(bytes + from, i - from, out);
        out += QChar(char16_t(0xFFFD));
        from = ++i;
    }
    convert(bytes + from, count - from, out);
}

void ByteDecoder::decode(const char *bytes, qsizetype count, QString &out)
{
    if (count <= 0)
        return;
    if (doubleByte_) {
        decodeMultiByte(bytes, count, out);
        return;
    }
    if (decoder_) {
        out += decoder_->toUnicode(bytes, static_cast<int>(count));
        return;
    }
    const qsizetype start = out.size();
    out.resize(start + count);
    QChar *d = out.data() + start;
    for (qsizetype i = 0; i < count; ++i) {
        const char16_t c = table_[static_cast<unsigned char>(bytes[i])];
        if (c)
            *d++ = QChar(c);
    }
    out.truncate(d - out.constData());
}

void ByteDecoder::endBytes(QString &out)
{
    if (pendingLead_ >= 0) {
        out += QChar(char16_t(0xFFFD));
        pendingLead_ = -1;
    }
}

} // namespace richtext
