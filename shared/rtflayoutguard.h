#pragma once
#include <QList>
#include <QStringView>

#include <memory>

class QFont;
class QTextBlockFormat;
class QTextCharFormat;
class QTextCursor;
class QTextDocument;

// Keeps a document within what the text layout can lay out.
namespace richtext {

// An upper bound of a document's laid-out height at wrap widths of
// wrapWidth pixels or more, and how many of its paragraphs had to be shaped
// to find it (those whose characters' advances alone could not tell).
struct LayoutBound
{
    double height = 0;
    int shapedBlocks = 0;
};
LayoutBound layoutHeightBound(QTextDocument *document, double wrapWidth);

// Cuts the end of a document whose laid-out height at wrap widths of
// wrapWidth pixels or more could pass maxHeight pixels. Returns true when
// something was cut; bound, when given, receives the bound of what is left.
// Work grows linearly with the document.
bool limitLayoutHeight(QTextDocument *document, double wrapWidth, double maxHeight, LayoutBound *bound = nullptr);

struct LayoutFont;

// The height bound of limitLayoutHeight for a document being written at its
// end, added up paragraph by paragraph from the text as it is written, so
// that an ordinary document is not read a second time to find it. Where it
// cannot follow the document (tables; a paragraph whose indents changed
// after its first text; characters too wide for its estimate) or the height
// passes maxHeight, it gives up, and limitLayoutHeight decides.
class HeightTally
{
public:
    // onOwnThread: the text is measured here, but wrapped and added up on a
    // second thread while the document is written, for long documents.
    HeightTally(QTextDocument *document, double wrapWidth, double maxHeight, bool onOwnThread = false);
    ~HeightTally();
    HeightTally(const HeightTally &) = delete;
    HeightTally &operator=(const HeightTally &) = delete;

    bool active() const;
    void giveUp() { active_ = false; }

    // The advances of the font of a character format; valid while the tally is.
    LayoutFont *font(const QTextCharFormat &format);
    // Whether the paragraph being written has had text or a picture yet; if
    // not, the next one starts it, in the format it is expected to end with.
    bool paragraphStarted() const { return started_; }
    void startParagraph(const QTextBlockFormat &expected);
    void addText(QStringView text, LayoutFont *font);
    void addPicture(double height);
    // The paragraph the cursor is in is complete and has this format.
    void endParagraph(const QTextBlockFormat &format, const QTextCursor &cursor);
    // After the last paragraph: true when the whole document's bound was
    // found and stays within maxHeight. Ends the tally: nothing more may be
    // added.
    bool fits(int blockCount);
    // The bound of the paragraphs ended; ends the tally too.
    double height();

private:
    struct Data;
    class Follower;
    std::unique_ptr<Data> d_;
    std::unique_ptr<Follower> follower_;
    bool active_ = true;
    bool started_ = false;
};

// The estimate behind these bounds for paragraphs of text in one font and
// block format, textWidth pixels wide, one after another (later paragraphs
// find the font's advances measured), each paragraph's text handed over in
// pieces. The tally reads a paragraph in the runs the writer inserts and the
// guard in the fragments the document merged them into, so the estimate must
// not depend on where the text is cut, nor on whether the fast reading of
// letters and blanks is used (characterByCharacter: not at all); this lets
// both be checked directly.
struct ParagraphEstimate
{
    qint64 lines = 0;
    double height = 0; // negative: characters too wide for the estimate
    bool operator==(const ParagraphEstimate &) const = default;
};
QList<ParagraphEstimate> estimateParagraphs(const QFont &font, const QTextBlockFormat &format, double textWidth,
                                            const QList<QList<QStringView>> &paragraphs,
                                            bool characterByCharacter = false);

// Ends the document with a paragraph that says its end was left out.
void appendTruncationNote(QTextDocument *document);

} // namespace richtext
