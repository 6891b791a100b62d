#include "rtftokenizer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace richtext {

RtfListener::~RtfListener() = default;

const char *rtfErrorText(RtfError error)
{
    switch (error) {
    case RtfError::None: return "no error";
    case RtfError::NotRtf: return "the file is not an RTF document";
    case RtfError::FileNotFound: return "the file does not exist";
    case RtfError::FileUnreadable: return "the file cannot be read";
    case RtfError::FileTooLarge: return "the file is too large";
    }
    return "unknown error";
}

namespace {

// Bytes that end a run of plain text.
constexpr std::array<bool, 256> makeTextStops()
{
    std::array<bool, 256> t{};
    t['\\'] = t['{'] = t['}'] = t['\r'] = t['\n'] = true;
    return t;
}
constexpr std::array<bool, 256> TextStops = makeTextStops();


// The two bytes that open a "\'hh" escape, as one load reads them.
constexpr std::uint16_t EscapeMark = std::endian::native == std::endian::little ? ('\\' | '\'' << 8) : ('\\' << 8 | '\'');

// The byte two hexadecimal digits stand for, looked up by the two digits as
// one load reads them; BadHexPair when either is not a digit.
constexpr std::uint16_t BadHexPair = 0x100;
struct HexPairTable
{
    std::uint16_t value[65536];
    constexpr HexPairTable() : value{}
    {
        for (int pair = 0; pair < 65536; ++pair) {
            const int first = std::endian::native == std::endian::little ? pair & 0xFF : pair >> 8;
            const int second = std::endian::native == std::endian::little ? pair >> 8 : pair & 0xFF;
            const int hi = detail::HexValues[first], lo = detail::HexValues[second];
            value[pair] = (hi | lo) < 0 ? BadHexPair : static_cast<std::uint16_t>(hi << 4 | lo);
        }
    }
};
constexpr HexPairTable HexPairs;

// The two halves of four bytes read in one load: the first two and the last two.
inline std::uint16_t firstPair(std::uint32_t four)
{
    return std::endian::native == std::endian::little ? std::uint16_t(four) : std::uint16_t(four >> 16);
}
inline std::uint16_t secondPair(std::uint32_t four)
{
    return std::endian::native == std::endian::little ? std::uint16_t(four >> 16) : std::uint16_t(four);
}

inline bool isLetter(unsigned char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; }
inline bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }
inline bool isBlank(unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Whether any unit from begin to end is 0, read eight units at a time where
// the processor can.
bool hasZero(const char16_t *begin, const char16_t *end)
{
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    __m128i found = zero;
    for (; end - begin >= 8; begin += 8)
        found = _mm_or_si128(found, _mm_cmpeq_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i *>(begin)), zero));
    if (_mm_movemask_epi8(found))
        return true;
#endif
    for (; begin != end; ++begin) {
        if (*begin == 0)
            return true;
    }
    return false;
}

} // namespace

bool looksLikeRtf(QByteArrayView data)
{
    qsizetype i = 0;
    if (data.size() >= 3 && static_cast<unsigned char>(data[0]) == 0xEF
        && static_cast<unsigned char>(data[1]) == 0xBB && static_cast<unsigned char>(data[2]) == 0xBF)
        i = 3;
    while (i < data.size() && isBlank(static_cast<unsigned char>(data[i])))
        ++i;
    return data.sliced(i).startsWith(QByteArrayView("{\\rtf"));
}

const char *RtfTokenizer::scanText(const char *p, const char *end, const RtfDoubleByteLayout *doubleByte)
{
    if (!doubleByte) {
        while (p < end && !TextStops[static_cast<unsigned char>(*p)])
            ++p;
        return p;
    }
    while (p < end) {
        const auto c = static_cast<unsigned char>(*p);
        if (doubleByte->lead[c] && end - p >= 2 && doubleByte->trail[static_cast<unsigned char>(p[1])]) {
            p += 2; // the trail byte is text, whatever it is
            continue;
        }
        if (TextStops[c])
            break;
        ++p;
    }
    return p;
}

const char *RtfTokenizer::joinText(const char *p, const char *end, const RtfDoubleByteLayout *doubleByte,
                                   char *const start)
{
    char *out = start;
    char *const full = start + MaxTextPiece;
    auto put = [&out](unsigned char byte) { *out++ = static_cast<char>(byte); };
    while (p < end && out < full) {
        const auto c = static_cast<unsigned char>(*p);
        if (!TextStops[c] && !(doubleByte && doubleByte->lead[c])) {
            put(c);
            ++p;
        } else if (c == '\\') {
            if (end - p >= 4 && p[1] == '\'') {
                // A row of escapes, as text in most code pages is written:
                // as many as are whole and have room, each writing at most one unit.
                const char *const stop = p + 4 * std::min<qsizetype>((end - p) / 4, full - out);
                for (;;) {
                    const int hi = rtfHexValue(p[2]), lo = rtfHexValue(p[3]);
                    if ((hi | lo) < 0)
                        goto done; // a bad escape: the main loop reports it
                    put(static_cast<unsigned char>(hi << 4 | lo));
                    p += 4;
                    if (p == stop)
                        break;
                    std::uint16_t mark;
                    std::memcpy(&mark, p, 2);
                    if (mark != EscapeMark)
                        break;
                }
            } else if (end - p >= 2 && (p[1] == '\\' || p[1] == '{' || p[1] == '}')) {
                put(static_cast<unsigned char>(p[1]));
                p += 2;
            } else {
                break; // a control word, or an escape cut short
            }
        } else if (c == '\r' || c == '\n') {
            ++p;
        } else if (c == '{' || c == '}') {
            break;
        } else if (end - p >= 2 && doubleByte->trail[static_cast<unsigned char>(p[1])]) {
            // A lead byte and its trail, whatever that is, go whole into a piece.
            if (full - out < 2)
                break;
            put(c);
            put(static_cast<unsigned char>(p[1]));
            p += 2;
        } else {
            put(c);
            ++p;
        }
    }
done:
    runSize_ = out - start;
    return p;
}

const char *RtfTokenizer::joinDecoded(const char *p, const char *end, const char16_t *decodeTable,
                                      char16_t *const start)
{
    // joinText for a single-byte code page, the way most documents are
    // written: every byte, escaped or not, stands for one character or none.
    // A dropped byte is written as 0 and taken out at the end, which is rarer
    // than checking each character.
    char16_t *out = start;
    char16_t *const full = start + MaxTextPiece;
    for (;;) {
        // Each step reads at least one byte and writes one unit, so while p is
        // before stop there is room, and four bytes to read at once.
        const qsizetype room = std::min<qsizetype>(end - p - 3, full - out);
        if (room > 0) {
            const char *const stop = p + room;
            do {
                std::uint32_t four;
                std::memcpy(&four, p, 4);
                char16_t u;
                if (firstPair(four) == EscapeMark) {
                    const std::uint16_t byte = HexPairs.value[secondPair(four)];
                    if (byte == BadHexPair)
                        goto done; // a bad escape: the main loop reports it
                    u = decodeTable[byte];
                    p += 4;
                } else {
                    const auto c = static_cast<unsigned char>(*p);
                    if (TextStops[c])
                        goto special;
                    u = decodeTable[c];
                    ++p;
                }
                *out++ = u;
            } while (p < stop);
            continue;
        }
        // The last bytes of the input, or a full piece.
        if (p == end || out == full)
            break;
        if (!TextStops[static_cast<unsigned char>(*p)]) {
            *out++ = decodeTable[static_cast<unsigned char>(*p)];
            ++p;
            continue;
        }
    special:
        if (*p == '\\' && end - p >= 2 && (p[1] == '\\' || p[1] == '{' || p[1] == '}')) {
            *out++ = decodeTable[static_cast<unsigned char>(p[1])];
            p += 2;
        } else if (*p == '\r' || *p == '\n') {
            ++p;
        } else {
            break; // a control word, a group, or an escape cut short
        }
    }
done:
    if (hasZero(start, out))
        out = std::remove(start, out, char16_t(0));
    runSize_ = out - start;
    return p;
}

RtfError RtfTokenizer::joinedText(const char *&p, const char *end, const RtfTextMode &mode, RtfListener &listener)
{
    if (mode.decodeTable && !mode.doubleByte) {
        if (!decoded_)
            decoded_.reset(new char16_t[MaxTextPiece]);
        p = joinDecoded(p, end, mode.decodeTable, decoded_.get());
        return runSize_ > 0 ? listener.decodedText({decoded_.get(), size_t(runSize_)}) : RtfError::None;
    }
    if (!run_)
        run_.reset(new char[MaxTextPiece]);
    p = joinText(p, end, mode.doubleByte, run_.get());
    return runSize_ > 0 ? listener.text({run_.get(), size_t(runSize_)}) : RtfError::None;
}

RtfError RtfTokenizer::tokenize(QByteArrayView input, RtfListener &listener)
{
    warnings_ = 0;
    const char *p = input.data();
    const char *const end = p + input.size();
    // Only counted: the listener decides what a deep group costs it.
    qint64 depth = 0;
    char hex[512];

    while (p < end) {
        const auto c = static_cast<unsigned char>(*p);
        if (c == '{') {
            ++p;
            ++depth;
            if (RtfError e = listener.groupStart(); e != RtfError::None)
                return e;
        } else if (c == '}') {
            ++p;
            if (depth == 0)
                continue; // a stray brace before the document began
            --depth;
            if (RtfError e = listener.groupEnd(); e != RtfError::None)
                return e;
            if (depth == 0) {
                // The outermost group is closed: the document ends here.
                for (; p < end; ++p) {
                    if (!isBlank(static_cast<unsigned char>(*p))) {
                        warn(RtfWarning::TrailingData);
                        break;
                    }
                }
                return RtfError::None;
            }
        } else if (c == '\r' || c == '\n') {
            ++p;
        } else if (c == '\\') {
            if (end - p < 2) {
                ++p; // a lone backslash at the very end
                continue;
            }
            const auto next = static_cast<unsigned char>(p[1]);
            if (isLetter(next)) {
                const char *word = p + 1;
                const char *q = word;
                while (q < end && isLetter(static_cast<unsigned char>(*q)))
                    ++q;
                const auto wordLength = q - word;
                bool negative = false;
                bool hasParameter = false;
                std::int64_t value = 0;
                if (q + 1 < end && *q == '-' && isDigit(static_cast<unsigned char>(q[1]))) {
                    negative = true;
                    ++q;
                }
                while (q < end && isDigit(static_cast<unsigned char>(*q))) {
                    hasParameter = true;
                    if (value <= MaxParameter)
                        value = value * 10 + (*q - '0');
                    ++q;
                }
                if (value > MaxParameter) {
                    value = MaxParameter;
                    warn(RtfWarning::ParameterClamped);
                }
                if (q < end && *q == ' ')
                    ++q;
                p = q;
                if (wordLength > MaxControlWordLength) {
                    warn(RtfWarning::OverlongControlWord);
                    continue;
                }
                const std::string_view name(word, static_cast<size_t>(wordLength));
                const int parameter = static_cast<int>(negative ? -value : value);
                if (name == "bin" && hasParameter) {
                    // Raw bytes follow; they are never read as RTF.
                    qsizetype count = parameter > 0 ? parameter : 0;
                    if (count > end - p) {
                        count = end - p;
                        warn(RtfWarning::TruncatedBinary);
                    }
                    const std::string_view data(p, static_cast<size_t>(count));
                    p += count;
                    if (RtfError e = listener.binary(data); e != RtfError::None)
                        return e;
                    continue;
                }
                if (RtfError e = listener.controlWord(name, hasParameter, parameter); e != RtfError::None)
                    return e;
            } else if (next == '\'' || next == '\\' || next == '{' || next == '}') {
                const RtfTextMode mode = listener.textMode();
                if (mode.joinEscapes) {
                    const char *const from = p;
                    if (RtfError e = joinedText(p, end, mode, listener); e != RtfError::None)
                        return e;
                    if (p != from)
                        continue;
                }
                if (next != '\'') {
                    p += 2;
                    if (RtfError e = listener.text({p - 1, 1}); e != RtfError::None)
                        return e;
                    continue;
                }
                size_t n = 0;
                const char *const escapeStart = p;
                while (end - p >= 4 && p[0] == '\\' && p[1] == '\'') {
                    const int hi = rtfHexValue(p[2]);
                    const int lo = rtfHexValue(p[3]);
                    if (hi < 0 || lo < 0)
                        break;
                    hex[n++] = static_cast<char>(hi << 4 | lo);
                    p += 4;
                    if (n == sizeof hex) {
                        if (RtfError e = listener.hexBytes({hex, n}); e != RtfError::None)
                            return e;
                        n = 0;
                    }
                }
                if (n > 0) {
                    if (RtfError e = listener.hexBytes({hex, n}); e != RtfError::None)
                        return e;
                } else if (p == escapeStart) {
                    // "\'" without two hex digits: the escape is dropped and
                    // whatever follows it is read as ordinary input.
                    warn(RtfWarning::BadHexEscape);
                    p += 2;
                }
            } else if (next == '\r' || next == '\n') {
                // A backslash before a line break stands for a paragraph mark.
                p += 2;
                if (RtfError e = listener.controlWord("par", false, 0); e != RtfError::None)
                    return e;
            } else {
                p += 2;
                if (RtfError e = listener.controlWord({p - 1, 1}, false, 0); e != RtfError::None)
                    return e;
            }
        } else {
            const RtfTextMode mode = listener.textMode();
            if (mode.joinEscapes) {
                if (RtfError e = joinedText(p, end, mode, listener); e != RtfError::None)
                    return e;
                continue;
            }
            const char *start = p;
            p = scanText(p, end, mode.doubleByte);
            if (RtfError e = listener.text({start, static_cast<size_t>(p - start)}); e != RtfError::None)
                return e;
        }
    }
    if (depth > 0)
        warn(RtfWarning::UnclosedGroups);
    return RtfError::None;
}

} // namespace richtext
