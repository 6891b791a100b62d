#pragma once
#include "rtfcontrolwords.h"

#include <array>
#include <QByteArrayView>

#include <cstdint>
#include <memory>
#include <string_view>

// First stage of the RTF reader: splits the bytes of an RTF file into groups,
// control words, escaped bytes, plain text and binary data, and hands each
// token to a listener, control words with their entry in the reader's table.
// It knows nothing of documents or formatting, keeps no stack and never
// recurses, so no input can exhaust the call stack.
namespace richtext {

namespace detail {
constexpr std::array<signed char, 256> makeHexValues()
{
    std::array<signed char, 256> t{};
    for (auto &v : t)
        v = -1;
    for (int i = 0; i < 10; ++i)
        t['0' + i] = static_cast<signed char>(i);
    for (int i = 0; i < 6; ++i) {
        t['a' + i] = static_cast<signed char>(10 + i);
        t['A' + i] = static_cast<signed char>(10 + i);
    }
    return t;
}
inline constexpr std::array<signed char, 256> HexValues = makeHexValues();
} // namespace detail

// The value of a hexadecimal digit, or -1 for any other byte.
inline int rtfHexValue(char c)
{
    return detail::HexValues[static_cast<unsigned char>(c)];
}

// Fatal outcomes of a read, passed up from the listener, the tokenizer and the
// file layer unchanged.
enum class RtfError {
    None = 0,
    NotRtf,           // the data does not start with "{\rtf"
    FileNotFound,     // no file under that path
    FileUnreadable,   // the file exists but cannot be opened or read
    FileTooLarge,     // larger than the reader accepts
};

const char *rtfErrorText(RtfError error);

// Things a reader met and repaired on its own; the read still succeeds.
enum class RtfWarning : std::uint32_t {
    None = 0,
    UnclosedGroups = 1u << 0,      // the data ended inside a group (missing final "}")
    TrailingData = 1u << 1,        // bytes other than blanks after the closing "}"
    FlattenedGroups = 1u << 2,     // groups nested beyond the depth limit shared the state of the deepest one
    OverlongControlWord = 1u << 3, // a control word beyond the length limit was dropped
    BadHexEscape = 1u << 4,        // a "\'" without two hex digits
    TruncatedBinary = 1u << 5,     // "\binN" asked for more bytes than were left
    ParameterClamped = 1u << 6,    // a numeric parameter outside the accepted range
    UndeclaredFont = 1u << 7,      // "\fN" names a font the font table does not declare
    TableLimit = 1u << 8,          // the font or colour table, or the table cells, hit their limit
    PictureLimit = 1u << 9,        // a picture too large to decode was shown as a placeholder
    ContentLimit = 1u << 16,       // the document's end was left out (too long or too tall to show)
};
using RtfWarnings = std::uint32_t;

inline RtfWarnings operator|(RtfWarnings set, RtfWarning w) { return set | static_cast<std::uint32_t>(w); }
inline bool hasWarning(RtfWarnings set, RtfWarning w) { return (set & static_cast<std::uint32_t>(w)) != 0; }

// The byte structure of a double-byte code page: which bytes open a
// two-byte character, and which may follow such a byte.
struct RtfDoubleByteLayout
{
    std::array<bool, 256> lead{};
    std::array<bool, 256> trail{};
};

// How the tokenizer is to read the text that follows, as the listener's
// current destination and code page want it.
struct RtfTextMode
{
    // Plain text, "\'hh" escapes and "\{", "\}", "\\" that follow each
    // other arrive as one text() call with all their bytes, in place of a
    // text() or hexBytes() call for each.
    bool joinEscapes = false;
    // A double-byte code page: a lead byte in plain text takes the byte after
    // it as its trail, also when that byte is "{", "}" or "\". Null for
    // single-byte text.
    const RtfDoubleByteLayout *doubleByte = nullptr;
    // A single-byte code page whose bytes may be decoded here, each to its
    // character (0: the byte is dropped); joined text then arrives through
    // decodedText(). Null: bytes go to text(). A table stays as it is, where
    // it is, until tokenize() returns: text read ahead is decoded with it on
    // another thread, and known again by its address.
    const char16_t *decodeTable = nullptr;
};

// Receives the tokens in input order. Any return value other than None stops
// the tokenizer, which returns that value to its caller.
class RtfListener
{
public:
    virtual ~RtfListener();
    // Asked at the start of each stretch of text.
    virtual RtfTextMode textMode() { return {}; }
    virtual RtfError groupStart() = 0;
    virtual RtfError groupEnd() = 0;
    // A control word ("par", "fs" with 24) or a control symbol ("~", "*", "-",
    // "_", ...; never "'", "{", "}" or "\\", which arrive as bytes), with its
    // entry in the reader's table of words, or null for a word not in it.
    virtual RtfError controlWord(std::string_view word, const RtfControlWord *entry, bool hasParameter,
                                 int parameter) = 0;
    // Literal text bytes (line breaks of the file removed; "\{", "\}", "\\"
    // arrive here as their characters).
    virtual RtfError text(std::string_view bytes) = 0;
    // Joined text decoded with the mode's decode table.
    virtual RtfError decodedText(std::u16string_view text) = 0;
    // A run of consecutive "\'hh" escapes, already turned into bytes.
    virtual RtfError hexBytes(std::string_view bytes) = 0;
    // The data of a "\binN" (N bytes, or fewer when the input ends first).
    virtual RtfError binary(std::string_view bytes) = 0;
};

class RtfTokenizer
{
public:
    RtfTokenizer();
    ~RtfTokenizer();
    RtfTokenizer(const RtfTokenizer &) = delete;
    RtfTokenizer &operator=(const RtfTokenizer &) = delete;

    // Longer control words are dropped with their parameter.
    static constexpr int MaxControlWordLength = 32;
    // Parameters are clamped to this magnitude (a signed 32-bit value).
    static constexpr std::int64_t MaxParameter = 2147483647;

    // Reads the whole input. The document ends with the "}" that closes the
    // outermost group; the input may also end before it.
    RtfError tokenize(QByteArrayView input, RtfListener &listener);

    RtfWarnings warnings() const { return warnings_; }

    // Joined text is handed on in pieces of at most this many bytes.
    static constexpr qsizetype MaxTextPiece = 65536;

    // From this size of input on, a second thread reads ahead of the listener
    // (see ReadAhead); the listener hears exactly what it would hear without.
    // Until the second thread's first steps come, the listener's thread
    // reads on by itself, unless told to wait for them (tests do, so that
    // steps are surely taken from the second thread).
    static constexpr qsizetype DefaultReadAheadFrom = 256 * 1024;
    void setReadAheadFrom(qsizetype inputSize, bool waitForFirstSteps = false)
    {
        readAheadFrom_ = inputSize;
        waitForFirstChunk_ = waitForFirstSteps;
    }
    // Steps of the last reading that the second thread had read.
    qsizetype replayedSteps() const { return replayedSteps_; }

private:
    class ReadAhead;
    // What one step of the reading met; braces are left to the caller, which
    // keeps count of the groups.
    enum class StepKind : std::uint8_t { GroupStart, GroupEnd, Text, Other };

    void warn(RtfWarning w) { warnings_ = warnings_ | w; }
    // Reads one item of the input from p on (a brace, a control word, a
    // stretch of text…) and hands it to the listener. A stretch of text is
    // read in the mode given, or else in the one the listener asks for, which
    // *used receives.
    RtfError step(const char *&p, const char *end, RtfListener &listener, const RtfTextMode *given,
                  RtfTextMode *used, StepKind &kind);
    // Reads plain text from p on; returns where it stopped.
    static const char *scanText(const char *p, const char *end, const RtfDoubleByteLayout *doubleByte);
    // Reads text, escapes and escaped specials from p on into out as bytes.
    const char *joinText(const char *p, const char *end, const RtfDoubleByteLayout *doubleByte, char *out);
    // The same for single-byte text, each byte decoded with decodeTable.
    const char *joinDecoded(const char *p, const char *end, const char16_t *decodeTable, char16_t *out);
    // Reads joined text from p on and hands it to the listener.
    RtfError joinedText(const char *&p, const char *end, const RtfTextMode &mode, RtfListener &listener);

    RtfWarnings warnings_ = 0;
    std::unique_ptr<char[]> run_;
    std::unique_ptr<char16_t[]> decoded_;
    qsizetype runSize_ = 0;
    qsizetype readAheadFrom_ = DefaultReadAheadFrom;
    bool waitForFirstChunk_ = false;
    qsizetype replayedSteps_ = 0;
};

// True when the data starts like an RTF file: "{\rtf", after optional blanks
// and an optional UTF-8 byte order mark.
bool looksLikeRtf(QByteArrayView data);

} // namespace richtext
