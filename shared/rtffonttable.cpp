/*
 * Maps font names to symbol decoder keys and collects the font and colour tables entry by entry as
 * the reader hands them over. A font entry is opened, gets name bytes that decodeName turns into
 * characters once its code page is known, may get Unicode letters between them, and is trimmed and
 * stored by commit. Colour components build up until commit appends one colour and resets them.
 */
#include "rtffonttable.h"

#include "rtfcodepages.h"

#include <algorithm>

namespace richtext {

int symbolKeyFor(const QString &name)
{
    // Names match by prefix, letter case aside, so "Wingdings 3" gives WingdingsKey; any other
    // name gives PrivateUseKey.
    auto is = [&name](const char *prefix) { return name.startsWith(QLatin1String(prefix), Qt::CaseInsensitive); };
    if (is("Symbol"))
        return SymbolKey;
    if (is("Wingdings") || is("Webdings"))
        return WingdingsKey;
    if (is("Zapf Dingbats") || is("ZapfDingbats") || is("ITC Zapf Dingbats") || is("Dingbats"))
        return ZapfDingbatsKey;
    return PrivateUseKey;
}

int RtfFont::declaredCodePage() const
{
    // Only a code page above zero wins; otherwise the character set decides.
    return codePage > 0 ? codePage : codePageForCharset(charset);
}

int RtfFontTable::numberOf(const QString &name) const
{
    // Text cannot be set in a negative font number: such entries are passed over.
    for (auto it = fonts_.cbegin(); it != fonts_.cend(); ++it) {
        if (it.key() >= 0 && it.value().name.compare(name, Qt::CaseInsensitive) == 0)
            return it.key();
    }
    return -1;
}

void RtfFontTable::open(int number)
{
    open_ = true;
    number_ = number;
    entry_ = RtfFont();
    nameBytes_.clear();
}

void RtfFontTable::appendNameByte(char byte)
{
    // The bound counts undecoded bytes and decoded characters together, so a name stays within
    // MaxName.
    if (open_ && nameBytes_.size() + entry_.name.size() < MaxName)
        nameBytes_.append(byte);
}

void RtfFontTable::appendNameBytes(std::string_view bytes)
{
    if (!open_)
        return;
    const qsizetype room = MaxName - nameBytes_.size() - entry_.name.size();
    nameBytes_.append(bytes.data(), std::clamp<qsizetype>(qsizetype(bytes.size()), 0, room));
}

void RtfFontTable::decodeName(ByteDecoder &decoder)
{
    decoder.decode(nameBytes_.constData(), nameBytes_.size(), entry_.name);
    nameBytes_.clear();
}

void RtfFontTable::appendNameCharacter(int unit)
{
    // A negative unit is the signed 16-bit form: -3 becomes 65533. Control characters below 0x20
    // are dropped.
    const int ch = unit < 0 ? unit + 65536 : unit;
    if (ch >= 0x20 && ch <= 0xFFFF && entry_.name.size() < MaxName)
        entry_.name.append(QChar(ch));
}

bool RtfFontTable::commit()
{
    open_ = false;
    entry_.name = entry_.name.trimmed();
    // A number already in the table is replaced even when the table is full.
    if (!fonts_.contains(number_) && fonts_.size() >= MaxFonts)
        return false;
    fonts_.insert(number_, entry_);
    return true;
}

void RtfColorTable::word(RtfWord word, int value)
{
    // Components are clamped, so 300 gives 255 and -5 gives 0.
    const int component = std::clamp(value, 0, 255);
    switch (word) {
    case RtfWord::red: red_ = component; set_ = true; break;
    case RtfWord::green: green_ = component; set_ = true; break;
    case RtfWord::blue: blue_ = component; set_ = true; break;
    default: break;
    }
}

bool RtfColorTable::commit()
{
    const bool added = colors_.size() < MaxColors;
    // An entry with no components is the "automatic" colour.
    if (added)
        colors_.append(set_ ? QColor(red_, green_, blue_) : QColor());
    // Components are cleared even when the entry is dropped.
    reset();
    return added;
}

} // namespace richtext
