#pragma once
#include <QSet>
#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <unordered_set>

// What one document may cost. Every file the programs read may be replaced by
// the user's own, so these bounds, not the file, decide how long a page or an
// article takes to open and how much memory it holds. Each bound is set well
// above what a real book-length article needs.
namespace richtext::limits {

// Characters of text written into a document (about 2,000 printed pages; a
// 10 MB article of Russian text holds under 3 million).
constexpr qint64 MaxCharacters = 4'000'000;
// Paragraphs, table cells' paragraphs included.
constexpr int MaxParagraphs = 200'000;
// Letters in a row without a place to break the line: the text layout's time
// grows with the square of a longer word, so an invisible break opportunity
// (a zero-width space) follows every this many.
constexpr int MaxWordLength = 256;
// Table cells of a document: the text layout takes about a tenth of a
// millisecond for each, so more rows are written as lines of tab-separated text.
constexpr int MaxTableCells = 10'000;
// Distinct character formats; beyond them, text keeps its weight, slant and
// lines but takes the default font, size and colours.
constexpr int MaxCharFormats = 4'096;
// Distinct font families named in the text; the font system searches for each
// unknown one, so text in any further family takes the default font.
constexpr int MaxFontFamilies = 64;
// Decoded size of one picture and of all pictures of a document, in bytes of
// image memory. A picture whose decode fails is charged all the same.
constexpr qint64 MaxPictureBytes = 64LL * 1024 * 1024;
constexpr qint64 MaxDocumentPictureBytes = 192LL * 1024 * 1024;
// Scans of a progressive JPEG: real files have about ten; each one costs a
// pass over the whole picture.
constexpr int MaxJpegScans = 100;

// The text layout keeps positions in fixed point and stops working (it spins
// for ever) once a document grows past 2^23 pixels. A document is cut so that
// an upper bound of its height (itself a fifth or more above the real height)
// stays below seven eighths of that at the narrowest wrap width the box uses.
constexpr double MaxLayoutHeight = 7'340'032; // pixels
// The narrowest wrap width (twips), two and a half inches, narrower than
// every lesson page's box: a narrower box scrolls
// sideways instead. The higher a document may be at this width, the more of
// it opens; at this width a 10 MB article opens whole.
constexpr double MinWrapWidthTwips = 3600;

// The note that ends a document whose end was left out.
inline QString truncationNote()
{
    return QStringLiteral("Документ слишком велик: его окончание здесь не показано.");
}

} // namespace richtext::limits

namespace richtext {

// Counts what a document has used of its bounds while it is written.
class RtfBudget
{
public:
    // Takes up to n characters; returns how many may still be written.
    qint64 takeCharacters(qint64 n)
    {
        const qint64 granted = std::min(n, limits::MaxCharacters - characters_);
        characters_ += granted;
        return granted;
    }
    bool takeParagraph() { return ++paragraphs_ <= limits::MaxParagraphs; }
    // A character format (by a key of its settings): true when it is one met
    // before or there is room for another.
    bool admitFormat(quint64 key)
    {
        if (formats_.size() < size_t(limits::MaxCharFormats))
            return formats_.insert(key), true;
        return formats_.count(key) != 0;
    }
    bool admitFamily(const QString &family)
    {
        if (families_.size() < limits::MaxFontFamilies)
            return families_.insert(family), true;
        return families_.contains(family);
    }
    // Charges a picture's decoded size before it is decoded.
    bool takePictureBytes(qint64 bytes)
    {
        if (bytes > limits::MaxPictureBytes || pictureBytes_ + bytes > limits::MaxDocumentPictureBytes)
            return false;
        pictureBytes_ += bytes;
        return true;
    }

private:
    qint64 characters_ = 0;
    int paragraphs_ = 0;
    std::unordered_set<quint64> formats_;
    QSet<QString> families_;
    qint64 pictureBytes_ = 0;
};

} // namespace richtext
