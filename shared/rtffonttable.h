#pragma once
#include "rtfcontrolwords.h"

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QList>
#include <QString>

#include <cstdint>
#include <string_view>

namespace richtext {

class ByteDecoder;

// Decoder keys of the symbol fonts (code pages are positive).
inline constexpr int SymbolKey = -1;
inline constexpr int WingdingsKey = -2;
inline constexpr int ZapfDingbatsKey = -3;
inline constexpr int PrivateUseKey = -4;

// The table a font of the symbol character set is read with, by its name.
int symbolKeyFor(const QString &name);

struct RtfFont
{
    QString name;
    int charset = -1;
    int codePage = 0;
    std::uint8_t family = 0; // QFont::StyleHint

    // The font's own code page, else its character set's (SymbolCharset included).
    int declaredCodePage() const;
};

// The document's font table. An entry is collected while its group is read;
// its name comes in bytes that are decoded once its code page is known.
class RtfFontTable
{
public:
    static constexpr int MaxFonts = 4096;
    static constexpr int MaxName = 256; // characters; the rest of a longer name is dropped

    const RtfFont *find(int number) const
    {
        const auto it = fonts_.constFind(number);
        return it != fonts_.cend() ? &it.value() : nullptr;
    }
    // The number of a font with this name (letter case aside), -1 none.
    int numberOf(const QString &name) const;

    bool isOpen() const { return open_; }
    // Starts an entry; the caller commits the one open before.
    void open(int number);
    // A new table starts: an entry left open is dropped.
    void dropOpen() { open_ = false; }
    // The code page the open entry's name is written in.
    int openCodePage() const { return entry_.declaredCodePage(); }
    void setCharset(int charset) { entry_.charset = charset; }
    void setCodePage(int codePage) { entry_.codePage = codePage; }
    void setFamily(std::uint8_t family) { entry_.family = family; }
    // Bytes of the open entry's name, within the name's bound.
    void appendNameByte(char byte);
    void appendNameBytes(std::string_view bytes);
    bool hasNameBytes() const { return !nameBytes_.isEmpty(); }
    // Decodes the name's bytes so far, so that a Unicode letter can follow them.
    void decodeName(ByteDecoder &decoder);
    // A Unicode letter of the open entry's name.
    void appendNameCharacter(int unit);
    // Closes the open entry; false when the table is full and it is dropped.
    bool commit();

private:
    QHash<int, RtfFont> fonts_;
    bool open_ = false;
    int number_ = 0;
    RtfFont entry_;
    QByteArray nameBytes_;
};

// The document's colour table, entry by entry as "\red \green \blue ;" come.
class RtfColorTable
{
public:
    static constexpr int MaxColors = 4096;

    // The entry's colour; invalid for "automatic" and for an index out of the table.
    QColor at(int index) const
    {
        return index >= 0 && index < colors_.size() ? colors_.at(index) : QColor();
    }
    // A new table starts.
    void reset()
    {
        red_ = green_ = blue_ = 0;
        set_ = false;
    }
    void word(RtfWord word, int value);
    bool hasComponents() const { return set_; }
    // Ends an entry; false when the table is full and it is dropped.
    bool commit();

private:
    QList<QColor> colors_;
    int red_ = 0, green_ = 0, blue_ = 0;
    bool set_ = false;
};

} // namespace richtext
