#pragma once
#include "rtfcontrolwords.h"

#include <QByteArray>
#include <QImage>
#include <QSizeF>

#include <string_view>

namespace richtext {

class RtfBudget;

// A picture as its group describes it: the format, the sizes and the bytes
// read so far. It knows nothing of the document it goes into.
struct RtfPicture
{
    static constexpr qint64 MaxPixels = 25'000'000; // one picture
    static constexpr int MaxExtent = 4000;          // shown size, pixels

    enum class Format : std::uint8_t { Unknown, Png, Jpeg, Dib, Metafile, Bitmap };
    Format format = Format::Unknown;
    int picw = 0, pich = 0, goalw = 0, goalh = 0, scalex = 100, scaley = 100;
    QByteArray data;
    int nibble = -1; // the first half of a byte whose second is still to come

    // A control word of the picture's group.
    void word(RtfWord word, int value);
    // Hexadecimal text; what is no hexadecimal digit is passed over.
    void appendHex(std::string_view text);
    void appendBinary(std::string_view bytes) { data.append(bytes.data(), qsizetype(bytes.size())); }

    // The picture when its format is one the reader draws and it fits within
    // the limits and the budget; tooLarge tells a refusal from a failure.
    QImage decode(RtfBudget &budget, bool *tooLarge) const;
    // The size it is shown at, in pixels, for the image decode() gave.
    QSizeF shownSize(QSize imageSize) const;

    // A framed grey box that stands in for pictures the reader cannot draw.
    static QImage placeholder();
};

} // namespace richtext
