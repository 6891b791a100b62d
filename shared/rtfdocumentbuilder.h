#pragma once
#include "rtfcodepages.h"
#include "rtffonttable.h"
#include "rtflayoutguard.h"
#include "rtflimits.h"
#include "rtfpicture.h"
#include "rtftablewriter.h"
#include "rtftokenizer.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

class QTextDocument;

// Second stage of the RTF reader: listens to the tokenizer and writes the
// document through one cursor. Group states live on an explicit stack; text
// is collected into runs of one format and inserted run by run.
namespace richtext {

struct RtfControlWord;

class RtfDocumentBuilder final : public RtfListener
{
public:
    // Hard limits: what lies beyond them is dropped or simplified, never trusted.
    static constexpr int MaxFonts = RtfFontTable::MaxFonts;
    static constexpr int MaxColors = RtfColorTable::MaxColors;
    static constexpr int MaxFontName = RtfFontTable::MaxName;
    static constexpr int MaxCellsPerRow = RtfTableState::MaxCellsPerRow;
    static constexpr int MaxTableCells = limits::MaxTableCells;
    static constexpr qint64 MaxPicturePixels = RtfPicture::MaxPixels;
    static constexpr int MaxPictureExtent = RtfPicture::MaxExtent;
    // Groups deeper than this share the state of the deepest one; their ends
    // are still counted, so a destination skipped in one ends with it.
    static constexpr int MaxGroupDepth = 100000;

    // Writes into an empty document; the caller opens nothing around it.
    // tally, when given, follows the height bound of what is written.
    explicit RtfDocumentBuilder(QTextDocument *document, HeightTally *tally = nullptr);
    ~RtfDocumentBuilder() override;

    RtfTextMode textMode() override;
    RtfError groupStart() override;
    RtfError groupEnd() override;
    RtfError controlWord(std::string_view word, const RtfControlWord *cw, bool hasParameter, int parameter) override;
    RtfError text(std::string_view bytes) override;
    RtfError decodedText(std::u16string_view text) override;
    RtfError hexBytes(std::string_view bytes) override;
    RtfError binary(std::string_view bytes) override;

    // Writes what is still pending and closes the edit block. Called once,
    // after the tokenizer is done (whether or not the groups were closed).
    void finish();

    RtfWarnings warnings() const { return warnings_; }

private:
    // Drops what is left of a \u's fallback from the bytes; true when nothing is left.
    bool skipUnicodeFallback(std::string_view &bytes);
    // FieldInstruction: the instruction of a field, kept as text.
    // Footnote: recorded, and written after the document's text.
    enum class Destination : std::uint8_t { Text, Skip, FontTable, ColorTable, Picture, FieldInstruction, Footnote };

    struct CharState
    {
        int font = -1;        // -1: the document's default font (\deff)
        int fontSize = 24;    // half-points
        int assocFont = -1;   // font and size of right-to-left runs (\af, \afs)
        int assocSize = -1;
        int color = -1;       // colour table indexes; -1 none
        int background = -1;
        std::uint8_t underline = 0; // QTextCharFormat::UnderlineStyle
        std::uint8_t vertical = 0;  // 0 normal, 1 superscript, 2 subscript
        std::uint8_t caps = 0;      // 0 as written, 1 capitals, 2 small capitals
        bool bold = false;
        bool italic = false;
        bool strike = false;
        bool hidden = false;
        bool rtl = false;
        // Compared often (a run goes on while the state stays the same): as
        // bytes, which the members fill without gaps.
        bool operator==(const CharState &other) const { return std::memcmp(this, &other, sizeof *this) == 0; }
    };
    static_assert(std::has_unique_object_representations_v<CharState>);

    struct ParaState
    {
        int align = 0; // 0 left, 1 centre, 2 right, 3 justified
        int leftIndent = 0, rightIndent = 0, firstIndent = 0; // twips
        int spaceBefore = 0, spaceAfter = 0, lineSpacing = 0;
        bool lineMultiple = false;
        bool rtl = false;
        bool inTable = false;
        bool pageBreakBefore = false;
        int nestLevel = 1; // \itap: 2 and more inside a nested table
        bool operator==(const ParaState &) const = default;
    };

    struct State
    {
        CharState chr;
        ParaState para;
        int unicodeSkip = 1; // \ucN
        Destination dest = Destination::Text;
        Destination uprResume = Destination::Text; // where "\ud" inside "\upr" writes
        bool inUpr = false;
        bool starPending = false; // "\*" seen, its destination word not yet
        bool nestProps = false;   // inside "\nesttableprops": row definitions are not ours
    };

    State &state() { return stack_.back(); }
    void warn(RtfWarning w) { warnings_ = warnings_ | w; }

    RtfError textWord(const RtfControlWord &cw, bool hasParameter, int value);
    void fontTableWord(const RtfControlWord &cw, int value);
    void destinationWord(const RtfControlWord &cw);
    void fieldInstructionWord(const RtfControlWord &cw, bool hasParameter);

    // Text and characters.
    ByteDecoder *decoderFor(const CharState &chr);
    ByteDecoder *decoderForCodePage(int codePage);
    const RtfFont *fontFor(const CharState &chr);
    void startRun();
    void endBytes()
    {
        if (leadDecoder_)
            endLeadByte();
    }
    void endLeadByte();
    void nestedTableBreak();
    void appendBytes(std::string_view bytes);
    void appendCharacter(char32_t c);
    void flushText();
    void filterPending();
    void insertPending();
    const QTextCharFormat &charFormat(const CharState &chr);
    QTextCharFormat makeCharFormat(const CharState &chr);
    const QTextBlockFormat &blockFormat(const ParaState &para, bool pageBreak);

    // Document structure.
    void beginContent(bool tableEvent);
    void endParagraph(bool pageBreak);
    void endCell();
    void endRow();
    void applyBlockFormat();
    bool startTable();
    bool startRow();
    void advanceCell();
    void enterCell(int position);
    void leaveTable();
    void trimTable();
    void disableTables();

    // Tables of the document header.
    void commitFont();
    void commitColor();
    void formatsChanged();

    // Pictures.
    void finishPicture();
    QString placeholderResource();

    // Fields.
    qsizetype contentPosition() const;
    void finishField();
    void insertSymbol(const QByteArray &instruction);

    // Footnotes.
    struct RecordedToken
    {
        enum class Kind : std::uint8_t { GroupStart, GroupEnd, Word, Text, Hex, Binary };
        Kind kind;
        bool hasParameter = false;
        int parameter = 0;
        std::string bytes;
    };
    struct Footnote
    {
        int number = 0;
        std::vector<RecordedToken> tokens;
    };
    void record(RecordedToken::Kind kind, std::string_view bytes = {}, bool hasParameter = false, int parameter = 0);
    bool takeBytes(RecordedToken::Kind kind, std::string_view &bytes);
    void appendFootnotes();

    void finalizeDocument();

    // Bounds of the document (rtflimits.h): once text or paragraphs run out,
    // the rest of the file is read but not written.
    bool stopAtLimit() { return contentCut_ && cutContent(); }
    bool cutContent();
    void takeText();
    void breakLongWords();
    bool admitCharState(const CharState &chr);
    RtfBudget budget_;
    bool contentCut_ = false;
    int wordLength_ = 0; // letters since the last break opportunity
    int wordEnd_ = -1;   // the position where they end

    QTextDocument *document_;
    QTextCursor cursor_;
    HeightTally *tally_;
    void tallyStartParagraph();
    void tallyEndParagraph();
    std::vector<State> stack_;
    RtfWarnings warnings_ = 0;
    bool documentDone_ = false; // the outermost group is closed
    bool finished_ = false;     // the edit block is closed

    // Document settings.
    int ansiCodePage_ = 1252;
    bool ansiCodePageSet_ = false;
    int defaultFont_ = 0;

    RtfFontTable fonts_;
    RtfColorTable colors_;

    // Decoders by code page (SymbolKey / WingdingsKey for the symbol fonts).
    std::map<int, std::unique_ptr<ByteDecoder>> decoders_;
    bool decoderCacheValid_ = false;
    int decoderCacheFont_ = 0;
    ByteDecoder *decoderCache_ = nullptr;

    // The run being collected and its format.
    QString pending_;
    CharState pendingChr_;
    bool pendingNeedsFilter_ = false; // characters that may not enter the document as they are
    ByteDecoder *leadDecoder_ = nullptr; // holds a lead byte waiting for its trail
    // Recent character formats: documents switch between a few again and
    // again, and a format made once keeps Qt's lookup of it cheap.
    struct CachedFormat
    {
        CharState chr;
        QTextCharFormat format;
        bool stored = false; // format is the document's own copy
        LayoutFont *layoutFont = nullptr; // its font's advances, once the tally asked
    };
    static constexpr int FormatCacheSize = 8;
    CachedFormat formatCache_[FormatCacheSize];
    int formatCacheUsed_ = 0;
    int formatCacheNext_ = 0;
    int formatCacheLast_ = 0;
    // The paragraph format the cursor's block is known to have.
    bool blockFormatApplied_ = false;
    ParaState appliedPara_;
    bool appliedPageBreak_ = false;
    QTextBlockFormat appliedBlockFormat_;
    bool blockFormatCacheValid_ = false;
    ParaState blockFormatCachePara_;
    bool blockFormatCachePageBreak_ = false;
    QTextBlockFormat blockFormatCache_;
    int unicodeSkipLeft_ = 0; // fallback units still to drop after "\u"

    // Paragraphs: a "\par" is written when the next content arrives, so that
    // the document's last paragraph mark adds no empty line.
    bool paragraphPending_ = false;
    bool blockHasContent_ = false;
    bool blockPageBreak_ = false;
    bool nextBlockPageBreak_ = false;

    // Tables.
    RtfTableState tables_;
    // Nested tables are shown inside their cell: cells apart by a tab, rows
    // and the table itself on lines of their own.
    char16_t nestSeparator_ = 0;
    int contentNestLevel_ = 1;

    // Groups beyond the depth limit.
    qint64 overflowDepth_ = 0;
    qint64 overflowSkip_ = 0; // the overflow depth whose destination is skipped, 0 none

    // Fields: the group of each open field, its instruction and where its result began.
    struct Field
    {
        size_t depth = 0;
        QByteArray instruction;
        qsizetype start = 0;
    };
    std::vector<Field> fields_;

    // Footnotes, numbered in order, written after the document's text.
    std::vector<Footnote> footnotes_;
    int footnoteCount_ = 0;
    size_t footnoteDepth_ = 0; // the group of the footnote being recorded, 0 none
    bool replaying_ = false;
    int replayNumber_ = 0;

    // Pictures.
    bool pictureActive_ = false;
    size_t pictureDepth_ = 0;
    RtfPicture picture_;
    int pictureCount_ = 0;
    QString placeholder_;
};

} // namespace richtext
