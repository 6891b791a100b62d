#include "rtftokenizer.h"

#include "rtfhandover.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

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

// The word a backslash before a line break stands for.
constexpr std::string_view LineBreakWord = "par";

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

RtfError RtfTokenizer::step(const char *&p, const char *end, RtfListener &listener, const RtfTextMode *given,
                           RtfTextMode *used, StepKind &kind)
{
    kind = StepKind::Other;
    auto textMode = [&] {
        kind = StepKind::Text;
        const RtfTextMode mode = given ? *given : listener.textMode();
        if (used)
            *used = mode;
        return mode;
    };
    const auto c = static_cast<unsigned char>(*p);
    if (c == '{' || c == '}') {
        ++p;
        kind = c == '{' ? StepKind::GroupStart : StepKind::GroupEnd;
        return RtfError::None;
    }
    if (c == '\r' || c == '\n') {
        ++p;
        return RtfError::None;
    }
    if (c != '\\') {
        const RtfTextMode mode = textMode();
        if (mode.joinEscapes)
            return joinedText(p, end, mode, listener);
        const char *start = p;
        p = scanText(p, end, mode.doubleByte);
        return listener.text({start, static_cast<size_t>(p - start)});
    }
    if (end - p < 2) {
        ++p; // a lone backslash at the very end
        return RtfError::None;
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
            return RtfError::None;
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
            return listener.binary(data);
        }
        return listener.controlWord(name, findControlWord(name), hasParameter, parameter);
    }
    if (next == '\'' || next == '\\' || next == '{' || next == '}') {
        const RtfTextMode mode = textMode();
        if (mode.joinEscapes) {
            const char *const from = p;
            if (RtfError e = joinedText(p, end, mode, listener); e != RtfError::None)
                return e;
            if (p != from)
                return RtfError::None;
        }
        if (next != '\'') {
            p += 2;
            return listener.text({p - 1, 1});
        }
        char hex[512];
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
        if (n > 0)
            return listener.hexBytes({hex, n});
        if (p == escapeStart) {
            // "\'" without two hex digits: the escape is dropped and
            // whatever follows it is read as ordinary input.
            warn(RtfWarning::BadHexEscape);
            p += 2;
        }
        return RtfError::None;
    }
    p += 2;
    // A backslash before a line break stands for a paragraph mark.
    if (next == '\r' || next == '\n')
        return listener.controlWord(LineBreakWord, findControlWord(LineBreakWord), false, 0);
    const std::string_view symbol(p - 1, 1);
    return listener.controlWord(symbol, findControlWord(symbol), false, 0);
}

// Reading ahead. Most of a long document is text in one single-byte code
// page, and tokenizing and decoding it is work of its own, apart from what the
// listener makes of it. A second thread therefore reads the input ahead, in
// steps, as if all text were in the code page of the first text the listener
// took decoded, and records what each step would hand on. The listener's
// thread takes a recorded step where one starts at its position, and for a
// stretch of text only when the listener asks for that same mode there; every
// other step it reads itself, as it would without the second thread. So the
// listener hears exactly the same, in the same order, only sooner.
class RtfTokenizer::ReadAhead
{
public:
    // What a step handed on, kept small: the listener's thread reads it
    // from memory the second thread wrote.
    struct Record
    {
        enum Kind : std::uint8_t { ControlWord, Text, Decoded, Hex, Binary };
        std::uint32_t offset; // in the input, or in the chunk's text or bytes when copied
        std::uint32_t size;
        int parameter;
        std::uint16_t entry;  // the control word's number in the table
        Kind kind;
        std::uint8_t hasParameter : 1;
        std::uint8_t copied : 1; // decoded text and bytes; a control word not in the input
    };
    struct Step
    {
        std::uint32_t begin, end; // in the input, from where the reading ahead began
        Record first;             // most steps hand on one token or none
        RtfWarnings warnings;
        std::uint32_t records;    // 0, 1, or more
        std::uint32_t more;       // further tokens, in the chunk's records from here
        StepKind kind;
    };
    // Steps are handed over in chunks, so that the threads meet rarely.
    struct Chunk
    {
        std::vector<Step> steps;
        std::vector<Record> records;
        std::vector<char16_t> text;
        std::vector<char> bytes;
        void clear()
        {
            steps.clear();
            records.clear();
            text.clear();
            bytes.clear();
        }
    };

    // Inputs it can read ahead: positions are kept in 32 bits.
    static bool canRead(qsizetype inputSize) { return inputSize < qsizetype(UINT32_MAX); }

    ReadAhead(const char *from, const char *end, const RtfTextMode &mode, bool waitForFirstChunk)
        : mode_(mode), base_(from), started_(waitForFirstChunk), worker_([this, from, end] { run(from, end); })
    {
    }
    ~ReadAhead()
    {
        chunks_.stop();
        worker_.join();
    }

    // Whether text read in this mode is what the recorded steps hold.
    bool matches(const RtfTextMode &mode) const { return canFollow(mode) && mode.decodeTable == mode_.decodeTable; }
    // Whether text in this mode can be read ahead: joined and decoded here.
    static bool canFollow(const RtfTextMode &mode)
    {
        return mode.joinEscapes && !mode.doubleByte && mode.decodeTable;
    }

    // The recorded step that starts at p, or null when none does: the
    // listener's thread went its own way there, or is ahead of the second
    // thread before its first steps came. Steps before p are passed over.
    const Step *stepAt(const char *p)
    {
        const std::uint32_t at = std::uint32_t(p - base_);
        // Mostly the step after the last one taken.
        if (chunk_ && next_ < chunk_->steps.size() && chunk_->steps[next_].begin == at)
            return &chunk_->steps[next_++];
        return seek(at);
    }
    const char *endOf(const Step &step) const { return base_ + step.end; }

    // Hands a recorded step's tokens to the listener.
    RtfError replay(const Step &step, RtfListener &listener)
    {
        if (step.records == 0)
            return RtfError::None;
        if (RtfError e = deliver(step.first, listener); e != RtfError::None || step.records == 1)
            return e;
        for (std::uint32_t i = 0; i + 1 < step.records; ++i) {
            if (RtfError e = deliver(chunk_->records[step.more + i], listener); e != RtfError::None)
                return e;
        }
        return RtfError::None;
    }

private:
    const Step *seek(std::uint32_t at)
    {
        for (;;) {
            if (chunk_) {
                while (next_ < chunk_->steps.size() && chunk_->steps[next_].begin < at)
                    ++next_;
                if (next_ < chunk_->steps.size())
                    return chunk_->steps[next_].begin == at ? &chunk_->steps[next_++] : nullptr;
            }
            if (ended_)
                return nullptr;
            // Until the second thread is under way the listener's thread reads
            // on; after that it waits for the next chunk, which comes soon,
            // rather than race the second thread over the same input.
            if (started_) {
                chunk_ = chunks_.take(std::move(chunk_));
                ended_ = !chunk_;
            } else {
                chunk_ = chunks_.tryTake(std::move(chunk_), &ended_);
            }
            next_ = 0;
            if (!chunk_)
                return nullptr;
            started_ = true;
        }
    }

    RtfError deliver(const Record &r, RtfListener &listener)
    {
        if (r.kind == Record::Decoded)
            return listener.decodedText({chunk_->text.data() + r.offset, r.size});
        const std::string_view bytes((r.copied ? chunk_->bytes.data() : base_) + r.offset, r.size);
        switch (r.kind) {
        case Record::ControlWord:
            return listener.controlWord(bytes, controlWordWithNumber(r.entry), r.hasParameter, r.parameter);
        case Record::Binary: return listener.binary(bytes);
        case Record::Text: return listener.text(bytes);
        case Record::Hex: return listener.hexBytes(bytes);
        case Record::Decoded: break;
        }
        return RtfError::None;
    }

    // Chunks are handed over once they hold this much; the first ones soon,
    // so that the listener's thread does not wait long at the start.
    static constexpr size_t FirstChunkSteps = 64;
    static constexpr size_t ChunkSteps = 512;
    static constexpr size_t ChunkText = 32 * 1024;
    // Chunks read ahead and not yet taken: the memory read ahead is bounded,
    // and what there is stays in the processor's caches.
    static constexpr size_t MaxWaiting = 8;

    // Records the tokens of one step into a chunk.
    class Recorder : public RtfListener
    {
    public:
        Chunk *chunk = nullptr;
        Step *step = nullptr;
        const char *base = nullptr;
        RtfError groupStart() override { return RtfError::None; }
        RtfError groupEnd() override { return RtfError::None; }
        RtfError controlWord(std::string_view word, const RtfControlWord *entry, bool hasParameter,
                             int parameter) override
        {
            // A word is in the input but for the one a line break after a
            // backslash stands for.
            if (word.data() == LineBreakWord.data())
                return copyBytes(Record::ControlWord, word, controlWordNumber(entry), hasParameter, parameter);
            return add({std::uint32_t(word.data() - base), std::uint32_t(word.size()), parameter,
                        controlWordNumber(entry), Record::ControlWord, hasParameter, false});
        }
        RtfError binary(std::string_view bytes) override
        {
            return add({std::uint32_t(bytes.data() - base), std::uint32_t(bytes.size()), 0, 0, Record::Binary, false,
                        false});
        }
        RtfError text(std::string_view bytes) override { return copyBytes(Record::Text, bytes); }
        RtfError hexBytes(std::string_view bytes) override { return copyBytes(Record::Hex, bytes); }
        RtfError decodedText(std::u16string_view text) override
        {
            const Record r{std::uint32_t(chunk->text.size()), std::uint32_t(text.size()), 0, 0, Record::Decoded, false,
                           true};
            chunk->text.insert(chunk->text.end(), text.begin(), text.end());
            return add(r);
        }

    private:
        RtfError copyBytes(Record::Kind kind, std::string_view bytes, std::uint16_t entry = 0,
                           bool hasParameter = false, int parameter = 0)
        {
            const Record r{std::uint32_t(chunk->bytes.size()), std::uint32_t(bytes.size()), parameter, entry, kind,
                           hasParameter, true};
            chunk->bytes.insert(chunk->bytes.end(), bytes.begin(), bytes.end());
            return add(r);
        }
        RtfError add(const Record &r)
        {
            if (step->records == 0) {
                step->first = r;
            } else {
                if (step->records == 1)
                    step->more = std::uint32_t(chunk->records.size());
                chunk->records.push_back(r);
            }
            ++step->records;
            return RtfError::None;
        }
    };

    void run(const char *p, const char *end)
    {
        RtfTokenizer tokenizer;
        Recorder recorder;
        recorder.base = base_;
        std::unique_ptr<Chunk> chunk = chunks_.spare();
        size_t chunkSteps = FirstChunkSteps;
        while (p < end) {
            recorder.chunk = chunk.get();
            Step &step = chunk->steps.emplace_back();
            step.begin = std::uint32_t(p - base_);
            recorder.step = &step;
            tokenizer.warnings_ = 0;
            tokenizer.step(p, end, recorder, &mode_, nullptr, step.kind);
            step.end = std::uint32_t(p - base_);
            step.warnings = tokenizer.warnings_;
            if (chunk->steps.size() >= chunkSteps || chunk->text.size() >= ChunkText || chunk->bytes.size() >= ChunkText) {
                if (!chunks_.put(std::move(chunk)))
                    return;
                chunk = chunks_.spare();
                chunkSteps = std::min(2 * chunkSteps, ChunkSteps);
            }
        }
        if (chunks_.put(std::move(chunk)))
            chunks_.close();
    }

    const RtfTextMode mode_;
    const char *const base_;
    HandOver<Chunk> chunks_{MaxWaiting};
    // The listener's thread's own.
    std::unique_ptr<Chunk> chunk_;
    size_t next_ = 0;
    bool started_;         // a chunk has come, or the first is waited for
    bool ended_ = false;   // the second thread has read to the end
    std::thread worker_; // last: started once everything above is ready
};

RtfTokenizer::RtfTokenizer() = default;
RtfTokenizer::~RtfTokenizer() = default;

RtfError RtfTokenizer::tokenize(QByteArrayView input, RtfListener &listener)
{
    warnings_ = 0;
    replayedSteps_ = 0;
    const char *p = input.data();
    const char *const end = p + input.size();
    // Only counted: the listener decides what a deep group costs it.
    qint64 depth = 0;
    std::unique_ptr<ReadAhead> ahead;
    bool mayReadAhead = input.size() >= readAheadFrom_ && ReadAhead::canRead(input.size());

    while (p < end) {
        StepKind kind;
        RtfError e = RtfError::None;
        const ReadAhead::Step *recorded = ahead ? ahead->stepAt(p) : nullptr;
        RtfTextMode mode;
        const RtfTextMode *given = nullptr;
        if (recorded && recorded->kind == StepKind::Text) {
            mode = listener.textMode();
            given = &mode;
            if (!ahead->matches(mode))
                recorded = nullptr; // text in a mode of its own: read here
        }
        if (recorded) {
            kind = recorded->kind;
            ++replayedSteps_;
            e = ahead->replay(*recorded, listener);
            warnings_ |= recorded->warnings;
            p = ahead->endOf(*recorded);
        } else {
            e = step(p, end, listener, given, &mode, kind);
            if (mayReadAhead && kind == StepKind::Text && ReadAhead::canFollow(mode) && p < end) {
                ahead = std::make_unique<ReadAhead>(p, end, mode, waitForFirstChunk_);
                mayReadAhead = false;
            }
        }
        if (e != RtfError::None)
            return e;
        if (kind == StepKind::GroupStart) {
            ++depth;
            if (e = listener.groupStart(); e != RtfError::None)
                return e;
        } else if (kind == StepKind::GroupEnd) {
            if (depth == 0)
                continue; // a stray brace before the document began
            --depth;
            if (e = listener.groupEnd(); e != RtfError::None)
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
        }
    }
    if (depth > 0)
        warn(RtfWarning::UnclosedGroups);
    return RtfError::None;
}

} // namespace richtext
