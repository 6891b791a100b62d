#include "rtflayoutguard.h"

#include "rtfhandover.h"
#include "rtflimits.h"

#include <QFontMetricsF>
#include <QHash>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <limits>
#include <mutex>
#include <cmath>
#include <memory>
#include <thread>
#include <unordered_map>
#include <vector>

namespace richtext {

namespace {

// Super- and subscripts, leading and rounding make a line a little higher
// than its font's line spacing; the bounds allow for that.
constexpr double LineSlack = 1.25;
// A picture of no known height is counted as high as the reader ever shows one.
constexpr double UnknownObjectHeight = 4000;
constexpr double Unlimited = 1e300;
// Kerning and the joined forms of cursive scripts make a shaped word a little
// wider or narrower than its characters' own advances; the estimate takes
// each character this much wider.
constexpr double WidthSlack = 1.15;

// Characters after which the layout may break a line inside what the
// estimate takes as one word (hyphens, slashes, ideographs and the like).
bool mayBreakAfter(char16_t c)
{
    if (c < 0x0E00) {
        const QChar ch(c);
        return !(ch.isLetterOrNumber() || ch.isMark() || c == 0x00A0);
    }
    return true;
}

// Characters before a blank that leave the line free to break after the
// blank when a letter follows: anything but opening brackets and quotes.
bool mayBreakAfterBlank(char16_t c)
{
    if (c == 0x00A1 || c == 0x00BF)
        return false; // inverted marks open a sentence
    const QChar::Category category = QChar(c).category();
    return category != QChar::Punctuation_Open && category != QChar::Punctuation_InitialQuote;
}

// The three properties above for the characters most text is written in,
// looked up once.
enum CharFlag : quint8 { Letter = 1, BreakAfter = 2, BreakAfterBlank = 4 };
struct CharFlags
{
    quint8 flags[0x500];
    CharFlags()
    {
        for (char16_t c = 0; c < 0x500; ++c)
            flags[c] = quint8((QChar(c).isLetterOrNumber() ? Letter : 0) | (mayBreakAfter(c) ? BreakAfter : 0)
                              | (mayBreakAfterBlank(c) ? BreakAfterBlank : 0));
    }
};
const CharFlags charFlagTable;

inline quint8 charFlags(char16_t c)
{
    if (c < 0x500)
        return charFlagTable.flags[c];
    return quint8((c < 0x0E00 && QChar(c).isLetterOrNumber() ? Letter : 0) | (mayBreakAfter(c) ? BreakAfter : 0)
                  | (mayBreakAfterBlank(c) ? BreakAfterBlank : 0));
}

// Widths in the estimate are whole 1/256 pixels. Sums of them are exact, so
// a paragraph's characters add up to the same widths whichever way its text
// is cut into runs, and whichever part of wrapText reads them. Every rounding
// goes towards more lines: advances and indents up, the line's width down.
using Width = qint64;
constexpr double UnitsPerPixel = 256;
// The layout measures in 26.6 fixed point: nothing it lays out is wider.
constexpr double MaxPixels = 33554432;

Width unitsUp(double pixels)
{
    return Width(std::ceil(std::clamp(std::isnan(pixels) ? 0.0 : pixels, -MaxPixels, MaxPixels) * UnitsPerPixel));
}

Width unitsDown(double pixels)
{
    return Width(std::floor(std::clamp(std::isnan(pixels) ? 0.0 : pixels, -MaxPixels, MaxPixels) * UnitsPerPixel));
}

// The fast path of wrapText adds up three things in one sum: the widths of
// a word's characters above WidthShift bits, the places inside it where the
// layout may break above CountBits, and its blanks below. A batch of its
// characters holds fewer of either than CountBits bits can count.
constexpr int CountBits = 9;
constexpr int WidthShift = 2 * CountBits;
constexpr qsizetype FastBatch = qsizetype(1) << (CountBits - 1);
// In its table: a character it leaves to the general code. Wider than any
// character can be, and small enough to add without overflow.
constexpr Width NotFast = Width(1) << 60;
// The table's entry for every character from U+0500 on.
constexpr char16_t AboveTable = 0x500;

} // namespace

// The advances and line height of one font, measured as they are asked for.
struct LayoutFont
{
    QFontMetricsF metrics;
    double lineHeight = 0;
    std::vector<Width> latin; // advances of U+0000..U+04FF, negative until asked
    // What the fast path of wrapText adds up, once measured, for
    // U+0000..U+04FF and, last, everything above; each twice: after anything
    // but a blank, and after a blank. For a letter or digit its advance
    // shifted by WidthShift; for a mark (punctuation, an accent: no letter,
    // but a break may follow blanks after it) the same plus one place to
    // break if the layout may break after it, but after a blank, where it
    // makes the blank part of the word, NotFast; 1 for U+0020; NotFast for
    // the rest (tabs, marks after which no break may follow blanks).
    std::vector<Width> fast;
    // Set for a letter after a blank, which starts a word.
    std::vector<quint8> wordStarts;
    QHash<char32_t, Width> others;

    // Without its table the fast path leaves every character to the general
    // code, which must come to the same estimate.
    bool fastTable = true;
    // A shadow stands in for a font on a thread that measures nothing: it
    // has each of its characters measured by the font it shadows, on the
    // writing thread.
    std::function<Width(char32_t)> measureElsewhere;

    explicit LayoutFont(const QFont &font, bool fastTable = true)
        : metrics(font), latin(AboveTable, -1), fast(2 * (AboveTable + 1), NotFast),
          wordStarts(2 * (AboveTable + 1), 0), fastTable(fastTable)
    {
        lineHeight = metrics.lineSpacing() * LineSlack + 1;
    }
    LayoutFont(const LayoutFont &original, std::function<Width(char32_t)> measureElsewhere)
        : metrics(original.metrics), lineHeight(original.lineHeight), latin(AboveTable, -1),
          fast(2 * (AboveTable + 1), NotFast), wordStarts(2 * (AboveTable + 1), 0), fastTable(original.fastTable),
          measureElsewhere(std::move(measureElsewhere))
    {
    }
    Width advance(char32_t c)
    {
        if (c < AboveTable) {
            Width &a = latin[c];
            if (a < 0) {
                a = measure(c);
                const quint8 flags = charFlagTable.flags[c];
                if (fastTable && c != u'\t' && (flags & BreakAfterBlank)) {
                    if (c == u' ') {
                        fast[2 * c] = fast[2 * c + 1] = 1;
                    } else if (flags & Letter) {
                        fast[2 * c] = fast[2 * c + 1] = a << WidthShift;
                        wordStarts[2 * c + 1] = 1;
                    } else {
                        fast[2 * c] = (a << WidthShift) | (flags & BreakAfter ? Width(1) << CountBits : 0);
                    }
                }
            }
            return a;
        }
        const auto it = others.constFind(c);
        if (it != others.cend())
            return *it;
        return *others.insert(c, measure(c));
    }
    Width measure(char32_t c) const
    {
        if (measureElsewhere)
            return measureElsewhere(c);
        // Characters the font lacks come from a fallback font, which
        // the metrics find too.
        const double a = c > 0xFFFF ? metrics.horizontalAdvance(QString::fromUcs4(&c, 1))
                                    : metrics.horizontalAdvance(QChar(char16_t(c)));
        return unitsUp(std::max(0.0, a) * WidthSlack);
    }
};

namespace {

// Wraps a block's text in the estimate, line by line, from upper bounds of
// the characters' advances. Its lines never end later in the text than the
// text layout's: it breaks only where the layout may break too and takes no
// more on a line than fits with the widest character's overhang; a word
// longer than a line takes as many full lines as its width needs plus one
// for every place inside it where the layout may break.
struct Wrap
{
    Width available = 0; // the line's width
    Width widest = 0;    // widest character so far
    qint64 lines = 1;    // the line now being filled, counted from one
    Width lineWidth = 0;
    Width word = 0;      // the word being read, up to its last non-blank
    Width blanks = 0;    // blanks after it
    qint64 inner = 0;    // places inside it where the layout may break
    bool open = false;   // a word is being read
    bool breakNext = false;  // the next letter may start a new word
    bool afterLetter = false; // the last non-blank lets a break follow blanks
    // A high surrogate that ended a run of text, with the run's font: the
    // next run may begin with the rest of its character.
    char16_t high = 0;
    LayoutFont *highFont = nullptr;

    // The widest word that goes on a line.
    Width fit() const { return available - widest; }

    void commit()
    {
        if (!open)
            return;
        // A line keeps room for the last character's overhang; one filled
        // inside a word also lacks the character that did not fit.
        const Width fit = available - widest, fill = available - 2 * widest;
        if (lineWidth > 0 && lineWidth + word <= fit) {
            lineWidth += word + blanks;
        } else if (word <= fit) {
            if (lineWidth > 0)
                ++lines;
            lineWidth = word + blanks;
        } else {
            if (lineWidth > 0)
                ++lines;
            // Too wide a character for the line leaves the estimate without
            // an answer (see fastBlock); the count then does not matter.
            lines += (fill > 0 ? (word + fill - 1) / fill : 0) + inner;
            lineWidth = 0;
        }
        word = blanks = 0;
        inner = 0;
        open = false;
    }
    // A high surrogate left waiting is a character of its own after all.
    void settle()
    {
        if (high) {
            const char16_t c = high;
            high = 0;
            character(highFont->advance(c), charFlags(c));
        }
    }
    void forcedBreak()
    {
        settle();
        commit();
        ++lines;
        lineWidth = 0;
        breakNext = false;
    }
    void blank(Width advance)
    {
        if (!open)
            lineWidth += advance;
        else
            blanks += advance;
        breakNext = breakNext || afterLetter;
    }
    void invisibleBreak()
    {
        commit();
        breakNext = true;
    }
    // A non-blank character. letter: a letter or digit of an alphabet, before
    // which a break after blanks is allowed.
    void character(Width advance, quint8 flags)
    {
        const bool letter = flags & Letter;
        widest = std::max(widest, advance);
        if (open && breakNext && letter) {
            commit();
        } else if (open && blanks > 0) {
            word += blanks; // the blank inside the word may yet be a break
            blanks = 0;
            ++inner;
        }
        if (!open) {
            open = true;
            word = 0;
        }
        word += advance;
        if (flags & BreakAfter)
            ++inner;
        breakNext = false;
        afterLetter = flags & BreakAfterBlank;
    }
    qint64 finish()
    {
        settle();
        commit();
        return lines;
    }
};

// Where the fast path may take over: inside a word that still fits a line,
// after a character that lets a break follow blanks. There a letter only
// widens the word or, after blanks, commits it and starts the next, a mark
// after a letter or mark only widens the word, and a blank only adds to the
// word's blanks.
bool fastReady(const Wrap &wrap)
{
    return wrap.open && wrap.afterLetter && wrap.word <= wrap.fit() && (wrap.blanks == 0 || wrap.breakNext);
}

// The fast path for what nearly all prose is: letters, plain blanks and
// the marks that follow letters. It reads from q until stop or the first
// character it leaves to the general code (anything else, a mark after a
// blank, a word growing wider than a line, or a character so wide that the
// open word no longer fits), and leaves the wrap as Wrap's own functions
// would have. Whether a word's end still fits on the line flips every few
// words, which no branch predicts, so characters are read without branches
// on their values: the words that end are noted, and put on lines after
// each batch.
Q_ALWAYS_INLINE const char16_t *readFast(Wrap &wrap, const LayoutFont &font, const char16_t *q,
                                         const char16_t *const stop)
{
    constexpr Width CountMask = (Width(1) << CountBits) - 1;
    constexpr Width CountsMask = (Width(1) << WidthShift) - 1;
    const Width *const fast = font.fast.data();
    const quint8 *const wordStarts = font.wordStarts.data();
    const Width space = font.latin[u' '];
    // Within a batch the widest, and so the fit, stays as it is: a wider
    // character ends the batch, and the next starts with it.
    Width widestRead = wrap.widest;
    Width fit = wrap.available - widestRead;
    Width widest = (widestRead << WidthShift) | CountsMask;
    Width fitWithCounts = (fit << WidthShift) | CountsMask;
    // The open word as the table adds it up. Its blanks all come after its
    // other characters: a letter after a blank starts the next word.
    Width read = wrap.word << WidthShift;
    Width firstBlanks = wrap.blanks; // the open word's, read before
    qint64 firstInner = wrap.inner;
    Width afterBlank = -Width(wrap.breakNext); // all bits set after a blank
    Width ended[FastBatch];
    Width lineWidth = wrap.lineWidth;
    qint64 lines = wrap.lines;
    for (;;) {
        const char16_t *const end = q + std::min<qsizetype>(stop - q, FastBatch);
        qsizetype words = 0;
        for (; q != end; ++q) {
            // Selections by masks, which compilers keep free of branches;
            // both of the character's entries are read, so that no load
            // waits for the character before.
            const qsizetype i = 2 * qsizetype(std::min<quint32>(*q, AboveTable));
            const Width plain = fast[i];
            const Width a = plain ^ ((fast[i + 1] ^ plain) & afterBlank);
            const Width starting = afterBlank & wordStarts[i + 1];
            const Width word = (read & (starting - 1)) + a;
            if (a > widest || word > fitWithCounts)
                break;
            // Written for every character, kept only where a word ended.
            ended[words] = read;
            words += starting;
            read = word;
            afterBlank = -(plain & 1);
        }
        // The words that ended, each no wider than fit, on the lines.
        for (qsizetype k = 0; k < words; ++k) {
            const Width word = ended[k] >> WidthShift;
            const Width blanks = firstBlanks + space * (ended[k] & CountMask);
            firstBlanks = 0;
            firstInner = 0;
            const bool newLine = lineWidth + word > fit;
            lines += newLine;
            lineWidth = (newLine ? 0 : lineWidth) + word + blanks;
        }
        // The open word's blanks and places to break so far are set aside,
        // so that the next batch counts from none.
        firstBlanks += space * (read & CountMask);
        firstInner += (read >> CountBits) & CountMask;
        read &= ~CountsMask;
        if (q == stop)
            break;
        if (q != end) {
            // A wider letter or mark goes on here, unless the open word no
            // longer fits beside it; the words before it took the old fit.
            const Width a = fast[2 * (*q < AboveTable ? *q : AboveTable) + (afterBlank & 1)];
            if (a == NotFast || a <= widest)
                break;
            const Width wider = a >> WidthShift;
            if ((read >> WidthShift) > wrap.available - wider)
                break;
            widestRead = wider;
            fit = wrap.available - wider;
            widest = (wider << WidthShift) | CountsMask;
            fitWithCounts = (fit << WidthShift) | CountsMask;
        }
    }
    wrap.widest = widestRead;
    wrap.word = read >> WidthShift;
    wrap.blanks = firstBlanks;
    wrap.inner = firstInner;
    wrap.lineWidth = lineWidth;
    wrap.lines = lines;
    wrap.breakNext = afterBlank != 0;
    return q;
}

// Feeds a run of text in one font to the estimate; returns how many object
// replacement characters it holds (each as high as an unknown picture).
qsizetype wrapText(Wrap &into, LayoutFont &font, const char16_t *chars, qsizetype n)
{
    if (n <= 0)
        return 0;
    Wrap wrap = into; // a local copy stays in registers
    qsizetype objects = 0;
    const char16_t *q = chars;
    const char16_t *const stop = chars + n;
    if (wrap.high) {
        if (QChar::isLowSurrogate(*q)) {
            wrap.character(wrap.highFont->advance(QChar::surrogateToUcs4(wrap.high, *q)), BreakAfter | BreakAfterBlank);
            wrap.high = 0;
            ++q;
        } else {
            wrap.settle();
        }
    }
    while (q != stop) {
        if (fastReady(wrap)) {
            q = readFast(wrap, font, q, stop);
            if (q == stop)
                break;
        }
        const char16_t c = *q++;
        if (c < AboveTable && c > u' ' && font.latin[c] >= 0) {
            wrap.character(font.latin[c], charFlagTable.flags[c]);
        } else if (c == u' ') {
            wrap.blank(font.advance(c));
        } else if (c == 0x200B) {
            wrap.invisibleBreak();
        } else if (c == u'\t' || c == QChar::LineSeparator || c == QChar::ObjectReplacementCharacter) {
            // A tab may reach to a stop past the line's end.
            wrap.forcedBreak();
            if (c == QChar::ObjectReplacementCharacter)
                ++objects;
        } else if (QChar::isHighSurrogate(c) && q == stop) {
            wrap.high = c;
            wrap.highFont = &font;
        } else if (QChar::isHighSurrogate(c) && QChar::isLowSurrogate(*q)) {
            wrap.character(font.advance(QChar::surrogateToUcs4(c, *q)), BreakAfter | BreakAfterBlank);
            ++q;
        } else {
            wrap.character(font.advance(c), charFlags(c));
        }
    }
    into = wrap;
    return objects;
}

// The estimate's line at the start of a block in this format, textWidth
// pixels wide less the block's margins.
void startWrapAt(Wrap &wrap, double textWidth, const QTextBlockFormat &bf)
{
    // A first-line indent is taken as text at the start of the line.
    wrap.available = unitsDown(textWidth - std::max(0.0, bf.leftMargin()) - std::max(0.0, bf.rightMargin())
                               - std::max(0.0, -bf.textIndent()));
    wrap.lineWidth = unitsUp(std::max(0.0, bf.textIndent()));
}

// Upper bounds of the height of parts of a document, at any wrap width of at
// least the given one.
class HeightBounds
{
public:
    HeightBounds(QTextDocument *document, double wrapWidth)
        : document_(document), wrapWidth_(wrapWidth), documentMargin_(document->documentMargin()),
          defaultFont_(document->defaultFont())
    {
    }

    // Each character on a line of its own: holds at any width, costs no
    // layout. When the block is higher than room, *cut is set to the position
    // of the first character that does not fit.
    double looseBlock(const QTextBlock &block, double room = Unlimited, int *cut = nullptr)
    {
        const QTextBlockFormat bf = block.blockFormat();
        double height = margins(bf);
        if (block.length() <= 1)
            return height + adjusted(lineHeight(block.charFormatIndex(), block.charFormat()), bf);
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat cf = fragment.charFormat();
            double each;
            if (cf.isImageFormat()) {
                const double h = cf.toImageFormat().height();
                each = h > 0 ? h : UnknownObjectHeight;
            } else {
                each = lineHeight(fragment.charFormatIndex(), cf);
            }
            each = adjusted(each, bf);
            if (cut && height + fragment.length() * each > room) {
                *cut = fragment.position() + int(std::max(0.0, std::floor((room - height) / each)));
                return room;
            }
            height += fragment.length() * each;
        }
        return height;
    }

    // The block laid out at the narrowest wrap width: lines only get fewer as
    // the width grows. Blocks with pictures keep the loose bound, since the
    // layout of an inline object belongs to the document's layout.
    double tightBlock(const QTextBlock &block, double room, int *cut)
    {
        const QTextBlockFormat bf = block.blockFormat();
        const QString text = block.text();
        const double available = this->available(bf);
        if (text.size() <= 1 || available < 1 || text.contains(QChar::ObjectReplacementCharacter))
            return looseBlock(block, room, cut);
        QTextLayout *layout = block.layout();
        QTextOption option = document_->defaultTextOption();
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        option.setTextDirection(bf.layoutDirection());
        layout->setTextOption(option);
        double height = margins(bf);
        layout->beginLayout();
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            line.setLineWidth(available);
            const double h = adjusted((line.ascent() + line.descent() + line.leading()) * LineSlack, bf);
            if (height + h > room) {
                *cut = block.position() + line.textStart();
                height = room;
                break;
            }
            height += h;
        }
        layout->endLayout();
        // The document's own layout lays the block out again at its real width.
        layout->clearLayout();
        ++shapedBlocks;
        return height;
    }

    // An upper bound of the block's height from its characters' advances,
    // without shaping; negative when its characters are too wide for the
    // line for the estimate to tell, or when it passes room: the layout
    // itself then finds the last line that fits.
    double fastBlock(const QTextBlock &block, double room)
    {
        const QTextBlockFormat bf = block.blockFormat();
        if (block.length() <= 1)
            return emptyBlock(bf, lineHeight(block.charFormatIndex(), block.charFormat()));
        Wrap wrap;
        startWrap(wrap, bf);
        double objects = 0, line = 0;
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat cf = fragment.charFormat();
            if (cf.isImageFormat()) {
                const double h = cf.toImageFormat().height();
                objects += pictureHeight(wrap, h, bf) * fragment.length();
                continue;
            }
            LayoutFont &font = fontInfo(fragment.charFormatIndex(), cf);
            line = std::max(line, font.lineHeight);
            const QString text = fragment.text();
            objects += adjusted(UnknownObjectHeight, bf)
                       * double(wrapText(wrap, font, reinterpret_cast<const char16_t *>(text.constData()), text.size()));
            if (wrap.available <= 3 * wrap.widest)
                return -1;
            if (wrappedHeight(wrap, line, objects, bf) > room)
                return -1;
        }
        wrap.finish();
        const double h = wrappedHeight(wrap, line, objects, bf);
        return h > room ? -1 : h;
    }

    // The estimate's line at the start of a block in this format.
    void startWrap(Wrap &wrap, const QTextBlockFormat &bf) const
    {
        startWrapAt(wrap, wrapWidth_ - 2 * documentMargin_, bf);
    }

    // A picture starts a line of its own, as high as the picture on top of
    // the text's line; returns its own part of the height.
    static double pictureHeight(Wrap &wrap, double height, const QTextBlockFormat &bf)
    {
        wrap.forcedBreak();
        return adjusted(height > 0 ? height : UnknownObjectHeight, bf);
    }

    // The height of a block whose text the wrap has read (line: the highest
    // line of its fonts; objects: its pictures); negative when its characters
    // are too wide for the line for the estimate to tell.
    static double wrappedHeight(const Wrap &wrap, double line, double objects, const QTextBlockFormat &bf)
    {
        if (wrap.available <= 3 * wrap.widest)
            return -1;
        return margins(bf) + objects + double(wrap.lines) * adjusted(line, bf);
    }

    static double emptyBlock(const QTextBlockFormat &bf, double lineHeight)
    {
        return margins(bf) + adjusted(lineHeight, bf);
    }

    // The advances of a format's font, measured once for each font.
    const std::shared_ptr<LayoutFont> &fontOf(const QTextCharFormat &cf)
    {
        const QFont font = cf.font().resolve(defaultFont_);
        auto byFont = fontsByFont_.find(font);
        if (byFont == fontsByFont_.end())
            byFont = fontsByFont_.insert(font, std::make_shared<LayoutFont>(font));
        return *byFont;
    }

    // The loose height of everything in a range of positions (a table cell).
    double looseRange(int from, int to)
    {
        double height = 0;
        for (QTextBlock b = document_->findBlock(from); b.isValid() && b.position() <= to; b = b.next())
            height += looseBlock(b) + CellSlack;
        return height;
    }

    static constexpr double CellSlack = 4; // a cell's padding and border
    int shapedBlocks = 0;

    LayoutFont &fontInfo(int formatIndex, const QTextCharFormat &cf)
    {
        if (formatIndex == lastFormat_ && lastFont_)
            return *lastFont_;
        auto it = fontsByFormat_.find(formatIndex);
        if (it == fontsByFormat_.end()) {
            it = fontsByFormat_.insert(formatIndex, fontOf(cf));
        }
        lastFormat_ = formatIndex;
        lastFont_ = it->get();
        return *lastFont_;
    }

    double available(const QTextBlockFormat &bf) const
    {
        return wrapWidth_ - 2 * documentMargin_ - std::max(0.0, bf.leftMargin())
               - std::max(0.0, bf.rightMargin()) - std::abs(bf.textIndent());
    }

    static double margins(const QTextBlockFormat &bf)
    {
        return std::max(0.0, bf.topMargin()) + std::max(0.0, bf.bottomMargin());
    }

    static double adjusted(double height, const QTextBlockFormat &bf)
    {
        return adjusted(height, bf.lineHeightType(), bf.lineHeight());
    }

    static double adjusted(double height, int lineHeightType, double lineHeight)
    {
        switch (lineHeightType) {
        case QTextBlockFormat::ProportionalHeight: return height * std::max(1.0, lineHeight / 100.0);
        case QTextBlockFormat::FixedHeight:
        case QTextBlockFormat::MinimumHeight: return std::max(height, lineHeight);
        case QTextBlockFormat::LineDistanceHeight: return height + std::max(0.0, lineHeight);
        default: return height;
        }
    }

private:
    double lineHeight(int formatIndex, const QTextCharFormat &cf)
    {
        const auto it = lineHeights_.constFind(formatIndex);
        if (it != lineHeights_.cend())
            return *it;
        const QFont font = cf.font().resolve(defaultFont_);
        const double h = QFontMetricsF(font).lineSpacing() * LineSlack + 1;
        lineHeights_.insert(formatIndex, h);
        return h;
    }

    QTextDocument *document_;
    double wrapWidth_;
    double documentMargin_;
    QFont defaultFont_;
    QHash<int, double> lineHeights_;
    QHash<int, std::shared_ptr<LayoutFont>> fontsByFormat_;
    QHash<QFont, std::shared_ptr<LayoutFont>> fontsByFont_;
    int lastFormat_ = -1;
    LayoutFont *lastFont_ = nullptr;
};

void cutFrom(QTextDocument *document, int position)
{
    QTextCursor cursor(document);
    cursor.setPosition(position);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

// Adds up the document's height bound part by part, and cuts the document
// (when cutting) at the first part that would take it past maxHeight.
// Paragraphs are shaped only where the estimate cannot tell or would pass.
// Returns true when something was cut.
// Runs of differing format that the layout is trusted to shape in one block.
constexpr int MaxShapedRuns = 64;

int fragmentCount(const QTextBlock &block)
{
    int count = 0;
    for (QTextBlock::iterator it = block.begin(); !it.atEnd() && count <= MaxShapedRuns; ++it)
        ++count;
    return count;
}

bool walk(QTextDocument *document, double wrapWidth, double maxHeight, bool cutting, LayoutBound *bound)
{
    HeightBounds bounds(document, wrapWidth);
    double height = 0;
    auto finish = [&](bool cut) {
        if (bound) {
            bound->height = height;
            bound->shapedBlocks = bounds.shapedBlocks;
        }
        return cut;
    };
    QTextFrame *root = document->rootFrame();
    for (QTextFrame::iterator it = root->begin(); !it.atEnd(); ++it) {
        if (QTextFrame *frame = it.currentFrame()) {
            QTextTable *table = qobject_cast<QTextTable *>(frame);
            if (!table) {
                const double h = bounds.looseRange(frame->firstPosition(), frame->lastPosition());
                if (cutting && height + h > maxHeight) {
                    cutFrom(document, frame->firstPosition() - 1);
                    return finish(true);
                }
                height += h;
                continue;
            }
            // A column's width is not known here: each cell's text is taken
            // one character a line.
            for (int row = 0; row < table->rows(); ++row) {
                double rowHeight = 0;
                for (int column = 0; column < table->columns(); ++column) {
                    const QTextTableCell cell = table->cellAt(row, column);
                    if (cell.row() == row && cell.column() == column)
                        rowHeight = std::max(rowHeight, bounds.looseRange(cell.firstPosition(), cell.lastPosition()));
                }
                height += rowHeight + HeightBounds::CellSlack;
                if (cutting && height > maxHeight) {
                    if (row == 0) {
                        cutFrom(document, table->firstPosition() - 1);
                    } else {
                        table->removeRows(row, table->rows() - row);
                        cutFrom(document, table->lastPosition() + 1);
                    }
                    return finish(true);
                }
            }
            continue;
        }
        const QTextBlock block = it.currentBlock();
        const double room = cutting ? maxHeight - height : Unlimited;
        double h = bounds.fastBlock(block, room);
        int cut = -1;
        if (h < 0) {
            // Each character on a line of its own holds at any width and needs
            // no shaping. Only a block too high even so is laid out, and only
            // when it has few runs: the layout loads a font engine for every
            // size it meets, again and again, and a block of thousands of sizes
            // would take minutes; such a block is cut where the loose bound says.
            int looseCut = -1;
            const double loose = bounds.looseBlock(block, room, &looseCut);
            if (looseCut < 0) {
                h = loose;
            } else if (fragmentCount(block) > MaxShapedRuns) {
                h = loose;
                cut = looseCut;
            } else {
                h = bounds.tightBlock(block, room, &cut);
            }
        }
        height += h + HeightBounds::CellSlack;
        if (cutting && (cut >= 0 || height > maxHeight)) {
            cutFrom(document, cut >= 0 ? cut : block.position());
            return finish(true);
        }
    }
    return finish(false);
}

} // namespace

LayoutBound layoutHeightBound(QTextDocument *document, double wrapWidth)
{
    LayoutBound bound;
    walk(document, wrapWidth, Unlimited, false, &bound);
    return bound;
}

bool limitLayoutHeight(QTextDocument *document, double wrapWidth, double maxHeight, LayoutBound *bound)
{
    return walk(document, wrapWidth, maxHeight, true, bound);
}

struct HeightTally::Data
{
    Data(QTextDocument *document, double wrapWidth, double maxHeight)
        : bounds(document, wrapWidth), maxHeight(maxHeight)
    {
    }

    void start(const QTextBlockFormat &expected);
    void text(const char16_t *chars, qsizetype n, LayoutFont *font);
    void picture(double height);
    // markLineHeight: the line of the paragraph mark's font, for a paragraph
    // that had nothing in it.
    void end(const QTextBlockFormat &format, double markLineHeight);

    // Fonts are found and measured on the writing thread only; the rest may
    // run on another.
    HeightBounds bounds;
    const double maxHeight;
    // Read by the writing thread at every step: on a line of memory of its
    // own, apart from what the second thread writes as it goes.
    alignas(64) std::atomic<bool> active{true};
    alignas(64) double height = 0;
    int paragraphs = 0;

    // The paragraph being written.
    bool started = false;
    Wrap wrap;
    double line = 0;
    qsizetype unknownObjects = 0;
    std::vector<double> pictures;
    QTextBlockFormat expected;

    // Paragraphs mostly share their format: what the estimate needs of the
    // last two formats met, read once.
    QTextBlockFormat startFormat;
    Wrap startWrap;
    bool startKnown = false;
    QTextBlockFormat endFormat;
    double endMargins = 0, endLineHeight = 0;
    int endLineHeightType = 0;
    bool endKnown = false;
    // The last pair of expected and real formats found to leave the same width.
    QTextBlockFormat widthExpected, widthActual;
    bool sameWidth = false;
};

void HeightTally::Data::start(const QTextBlockFormat &format)
{
    if (!startKnown || !(startFormat == format)) {
        startWrap = Wrap();
        bounds.startWrap(startWrap, format);
        startFormat = format;
        startKnown = true;
    }
    wrap = startWrap;
    expected = format;
    line = 0;
    unknownObjects = 0;
    pictures.clear();
    started = true;
}

void HeightTally::Data::text(const char16_t *chars, qsizetype n, LayoutFont *font)
{
    line = std::max(line, font->lineHeight);
    unknownObjects += wrapText(wrap, *font, chars, n);
}

void HeightTally::Data::picture(double height)
{
    wrap.forcedBreak();
    pictures.push_back(height > 0 ? height : UnknownObjectHeight);
}

void HeightTally::Data::end(const QTextBlockFormat &format, double markLineHeight)
{
    if (!endKnown || !(endFormat == format)) {
        endFormat = format;
        endMargins = HeightBounds::margins(format);
        endLineHeightType = format.lineHeightType();
        endLineHeight = format.lineHeight();
        endKnown = true;
    }
    auto adjusted = [this](double h) { return HeightBounds::adjusted(h, endLineHeightType, endLineHeight); };
    double h;
    if (!started) {
        // An empty paragraph is as high as its paragraph mark's font.
        h = endMargins + adjusted(markLineHeight);
    } else {
        // The lines were wrapped at the width the expected format leaves.
        if (!sameWidth || !(format == widthActual) || !(expected == widthExpected)) {
            widthActual = format;
            widthExpected = expected;
            sameWidth = format == expected
                        || (format.leftMargin() == expected.leftMargin()
                            && format.rightMargin() == expected.rightMargin()
                            && format.textIndent() == expected.textIndent());
            if (!sameWidth) {
                active = false;
                return;
            }
        }
        wrap.finish();
        if (wrap.available <= 3 * wrap.widest) {
            active = false;
            return;
        }
        double objects = double(unknownObjects) * adjusted(UnknownObjectHeight);
        for (const double picture : pictures)
            objects += adjusted(picture);
        h = endMargins + objects + double(wrap.lines) * adjusted(line);
    }
    started = false;
    ++paragraphs;
    height += h + HeightBounds::CellSlack;
    if (height > maxHeight)
        active = false;
}

// Adds the tally up on a second thread, in the order the paragraphs were
// written. Fonts measure on the writing thread only: the second thread's
// fonts are shadows, which ask the writing thread for each character they
// have not met; it answers whenever it hands something over, and while it
// waits for the end.
class HeightTally::Follower
{
public:
    explicit Follower(Data &data) : data_(data), batch_(batches_.spare()), worker_([this] { run(); }) {}
    ~Follower() { finish(); }

    // False when the format cannot be handed over: the tally then gives up.
    bool start(const QTextBlockFormat &format)
    {
        const QTextBlockFormat *copy = stable(format, 0);
        if (copy)
            push(Event::paragraph(Event::Start, copy, 0));
        return copy;
    }
    void text(QStringView text, LayoutFont *font)
    {
        Q_ASSERT(batch_);
        Batch &b = *batch_;
        const qsizetype offset = qsizetype(b.text.size());
        b.text.insert(b.text.end(), text.utf16(), text.utf16() + text.size());
        push(Event::text(font, std::uint32_t(offset), std::uint32_t(text.size())));
    }
    void picture(double height) { push(Event::paragraph(Event::Picture, nullptr, height)); }
    bool end(const QTextBlockFormat &format, double markLineHeight)
    {
        const QTextBlockFormat *copy = stable(format, 1);
        if (copy)
            push(Event::paragraph(Event::End, copy, markLineHeight));
        return copy;
    }
    // Waits until everything handed over is added up.
    void finish()
    {
        if (!batch_)
            return;
        // The last batch is added up here, once the second thread is done
        // with the others: handing it over would only add the wait.
        const std::unique_ptr<Batch> last = std::move(batch_);
        batches_.close();
        std::unique_lock lock(askMutex_);
        for (;;) {
            wake_.wait(lock, [this] { return asked_ || workerDone_; });
            if (!asked_)
                break;
            answer(lock);
        }
        lock.unlock();
        worker_.join();
        // The second thread's fonts are this thread's now, and measure here.
        measureHere_ = true;
        for (const Event &e : last->events)
            apply(e, *last, e.kind == Event::Text ? shadowOf(e.font) : nullptr);
    }

private:
    // Small: the second thread reads what the writing thread wrote.
    struct Event
    {
        enum Kind : std::uint8_t { Start, Text, Picture, End };
        union {
            LayoutFont *font;               // Text
            const QTextBlockFormat *format; // Start, End
        };
        struct Span
        {
            std::uint32_t offset, size;
        };
        union {
            Span span;    // Text: in the batch's text
            double value; // Picture: its height; End: the paragraph mark's line
        };
        Kind kind;

        static Event text(LayoutFont *font, std::uint32_t offset, std::uint32_t size)
        {
            Event e;
            e.kind = Text;
            e.font = font;
            e.span = {offset, size};
            return e;
        }
        static Event paragraph(Kind kind, const QTextBlockFormat *format, double value)
        {
            Event e;
            e.kind = kind;
            e.format = format;
            e.value = value;
            return e;
        }
    };
    struct Batch
    {
        std::vector<Event> events;
        std::vector<char16_t> text;
        void clear()
        {
            events.clear();
            text.clear();
        }
    };
    static constexpr size_t BatchEvents = 512;
    static constexpr size_t BatchText = 16 * 1024;
    static constexpr size_t MaxStableFormats = 4096;
    // The writing thread never waits to hand over: the second thread may be
    // waiting for it to measure a character.
    static constexpr size_t MaxWaiting = std::numeric_limits<size_t>::max();

    // A copy of a paragraph format of the second thread's own. A format
    // keeps its hash in a cache that comparing it writes, so a format the
    // writing thread goes on comparing may not be compared on the second
    // thread; the copy shares only the values of its properties, which are
    // never changed in place.
    // Paragraphs are started in the format they are expected to have and
    // ended in the one they got, which are mostly the same objects as for the
    // paragraph before: each kind is looked for first where it was last, then
    // among the formats met lately. Copies stay until the end, so a document
    // that goes through more formats than are kept at hand takes a new copy
    // again and again: past a bound the tally gives up (null), and the guard
    // decides, as for tables.
    const QTextBlockFormat *stable(const QTextBlockFormat &format, int kind)
    {
        auto &[lastOriginal, lastCopy] = lastFormats_[kind];
        if (lastCopy && lastOriginal == format)
            return lastCopy;
        for (auto it = recentFormats_.begin(); it != recentFormats_.end() && it->second; ++it) {
            if (it->first == format) {
                const QTextBlockFormat *copy = it->second;
                std::rotate(recentFormats_.begin(), it, it + 1);
                lastFormats_[kind] = {format, copy};
                return copy;
            }
        }
        if (stableFormats_.size() >= MaxStableFormats)
            return nullptr;
        QTextBlockFormat own;
        const QMap<int, QVariant> properties = format.properties();
        for (auto it = properties.cbegin(); it != properties.cend(); ++it)
            own.setProperty(it.key(), it.value());
        const QTextBlockFormat *copy = &stableFormats_.emplace_back(own);
        std::rotate(recentFormats_.rbegin(), recentFormats_.rbegin() + 1, recentFormats_.rend());
        recentFormats_.front() = {format, copy};
        lastFormats_[kind] = {format, copy};
        return copy;
    }

    void push(const Event &event)
    {
        Q_ASSERT(batch_); // nothing is added once the tally has ended
        if (asked_.load(std::memory_order_acquire)) {
            std::unique_lock lock(askMutex_);
            answer(lock);
        }
        batch_->events.push_back(event);
        if (batch_->events.size() >= BatchEvents || batch_->text.size() >= BatchText) {
            batches_.put(std::move(batch_));
            batch_ = batches_.spare();
        }
    }

    // The writing thread: measures the character asked for, if one is.
    void answer(std::unique_lock<std::mutex> &)
    {
        if (!asked_.load(std::memory_order_relaxed))
            return;
        // The font here keeps what it measured, for the last batch.
        answer_ = askedFont_->advance(askedCharacter_);
        asked_.store(false, std::memory_order_relaxed);
        answered_.notify_one();
    }

    // The second thread: has the writing thread measure a character. The
    // answer is the advance as the font keeps it, which the shadow keeps the
    // same.
    Width measureOnWritingThread(LayoutFont *font, char32_t c)
    {
        if (measureHere_)
            return font->advance(c);
        std::unique_lock lock(askMutex_);
        askedFont_ = font;
        askedCharacter_ = c;
        asked_.store(true, std::memory_order_release);
        wake_.notify_one();
        answered_.wait(lock, [this] { return !asked_.load(std::memory_order_relaxed); });
        return answer_;
    }

    void run()
    {
        std::unique_ptr<Batch> batch;
        while ((batch = batches_.take(std::move(batch)))) {
            for (const Event &e : batch->events)
                apply(e, *batch, e.kind == Event::Text ? shadowOf(e.font) : nullptr);
        }
        std::lock_guard lock(askMutex_);
        workerDone_ = true;
        wake_.notify_one();
    }

    void apply(const Event &e, const Batch &batch, LayoutFont *font)
    {
        if (!data_.active.load(std::memory_order_relaxed))
            return;
        switch (e.kind) {
        case Event::Start: data_.start(*e.format); break;
        case Event::Text: data_.text(batch.text.data() + e.span.offset, e.span.size, font); break;
        case Event::Picture: data_.picture(e.value); break;
        case Event::End: data_.end(*e.format, e.value); break;
        }
    }

    LayoutFont *shadowOf(LayoutFont *font)
    {
        if (font == lastFont_)
            return lastShadow_;
        std::unique_ptr<LayoutFont> &shadow = shadows_[font];
        if (!shadow) {
            shadow = std::make_unique<LayoutFont>(
                *font, [this, font](char32_t c) { return measureOnWritingThread(font, c); });
        }
        lastFont_ = font;
        lastShadow_ = shadow.get();
        return lastShadow_;
    }

    Data &data_;
    HandOver<Batch> batches_{MaxWaiting};
    std::unique_ptr<Batch> batch_; // the writing thread's, being filled
    // Paragraph formats handed over, which stay until the end, and the last
    // few met with their copies.
    std::deque<QTextBlockFormat> stableFormats_;
    std::array<std::pair<QTextBlockFormat, const QTextBlockFormat *>, 16> recentFormats_{};
    std::array<std::pair<QTextBlockFormat, const QTextBlockFormat *>, 2> lastFormats_{};
    // A question of the second thread and its answer; the flag, which the
    // writing thread reads at every step, on a line of memory of its own.
    alignas(64) std::atomic<bool> asked_{false};
    alignas(64) std::mutex askMutex_;
    std::condition_variable wake_;     // a question, or the second thread is done
    std::condition_variable answered_;
    LayoutFont *askedFont_ = nullptr;
    char32_t askedCharacter_ = 0;
    Width answer_ = 0;
    bool workerDone_ = false;
    bool measureHere_ = false; // the second thread is done
    // The second thread's own.
    alignas(64) std::unordered_map<const LayoutFont *, std::unique_ptr<LayoutFont>> shadows_;
    const LayoutFont *lastFont_ = nullptr;
    LayoutFont *lastShadow_ = nullptr;
    std::thread worker_; // last: started once everything above is ready
};

HeightTally::HeightTally(QTextDocument *document, double wrapWidth, double maxHeight, bool onOwnThread)
    : d_(std::make_unique<Data>(document, wrapWidth, maxHeight))
{
    if (onOwnThread)
        follower_ = std::make_unique<Follower>(*d_);
}

HeightTally::~HeightTally() = default;

bool HeightTally::active() const
{
    return active_ && d_->active.load(std::memory_order_relaxed);
}

LayoutFont *HeightTally::font(const QTextCharFormat &format)
{
    return d_->bounds.fontOf(format).get();
}

void HeightTally::startParagraph(const QTextBlockFormat &expected)
{
    started_ = true;
    if (!follower_)
        d_->start(expected);
    else if (!follower_->start(expected))
        active_ = false;
}

void HeightTally::addText(QStringView text, LayoutFont *font)
{
    if (follower_)
        follower_->text(text, font);
    else
        d_->text(reinterpret_cast<const char16_t *>(text.utf16()), text.size(), font);
}

void HeightTally::addPicture(double height)
{
    if (follower_)
        follower_->picture(height);
    else
        d_->picture(height);
}

void HeightTally::endParagraph(const QTextBlockFormat &format, const QTextCursor &cursor)
{
    if (!active())
        return;
    const double mark = started_ ? 0 : d_->bounds.fontOf(cursor.blockCharFormat())->lineHeight;
    started_ = false;
    if (!follower_)
        d_->end(format, mark);
    else if (!follower_->end(format, mark))
        active_ = false;
}

bool HeightTally::fits(int blockCount)
{
    if (follower_)
        follower_->finish();
    return active() && !started_ && d_->paragraphs == blockCount && d_->height <= d_->maxHeight;
}

double HeightTally::height()
{
    if (follower_)
        follower_->finish();
    return d_->height;
}

QList<ParagraphEstimate> estimateParagraphs(const QFont &font, const QTextBlockFormat &format, double textWidth,
                                            const QList<QList<QStringView>> &paragraphs, bool characterByCharacter)
{
    LayoutFont layoutFont(font, !characterByCharacter);
    QList<ParagraphEstimate> estimates;
    for (const QList<QStringView> &pieces : paragraphs) {
        Wrap wrap;
        startWrapAt(wrap, textWidth, format);
        double objects = 0;
        for (const QStringView piece : pieces)
            objects += HeightBounds::adjusted(UnknownObjectHeight, format)
                       * double(wrapText(wrap, layoutFont, reinterpret_cast<const char16_t *>(piece.utf16()), piece.size()));
        wrap.finish();
        estimates.append({wrap.lines, HeightBounds::wrappedHeight(wrap, layoutFont.lineHeight, objects, format)});
    }
    return estimates;
}

void appendTruncationNote(QTextDocument *document)
{
    QTextCursor cursor(document);
    cursor.movePosition(QTextCursor::End);
    if (cursor.block().length() > 1 || cursor.currentTable())
        cursor.insertBlock();
    QTextCharFormat italic;
    italic.setFontItalic(true);
    cursor.setBlockFormat(QTextBlockFormat());
    cursor.setBlockCharFormat(italic);
    cursor.insertText(limits::truncationNote(), italic);
}

} // namespace richtext
