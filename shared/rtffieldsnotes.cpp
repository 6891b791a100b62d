#include "rtfdocumentbuilder.h"

#include "rtfcontrolwords.h"

// Fields and footnotes: the parts of a document that are written apart from
// where their marks stand, or in place of them.
namespace richtext {

qsizetype RtfDocumentBuilder::contentPosition() const
{
    return cursor_.position() + pending_.size() + (paragraphPending_ ? 1 : 0);
}

void RtfDocumentBuilder::finishField()
{
    const Field field = std::move(fields_.back());
    fields_.pop_back();
    // A symbol field whose result is empty shows the symbol it names.
    if (contentPosition() == field.start && state().dest == Destination::Text && !state().chr.hidden)
        insertSymbol(field.instruction);
}

// "SYMBOL 74 \f "Wingdings" \s 12": the character number (decimal or 0x
// hexadecimal) in the named font, or a Unicode character with "\u".
void RtfDocumentBuilder::insertSymbol(const QByteArray &instruction)
{
    QList<QByteArray> words;
    for (qsizetype i = 0; i < instruction.size();) {
        const char c = instruction.at(i);
        if (c == ' ' || c == '\t') {
            ++i;
        } else if (c == '"') {
            const qsizetype close = instruction.indexOf('"', i + 1);
            const qsizetype stop = close < 0 ? instruction.size() : close;
            words.append(instruction.mid(i + 1, stop - i - 1));
            i = stop + 1;
        } else {
            qsizetype stop = i;
            while (stop < instruction.size() && instruction.at(stop) != ' ' && instruction.at(stop) != '\t')
                ++stop;
            words.append(instruction.mid(i, stop - i));
            i = stop;
        }
    }
    if (words.size() < 2 || words.at(0).toUpper() != "SYMBOL")
        return;
    bool ok = false;
    const QByteArray &number = words.at(1);
    const uint code = number.startsWith("0x") || number.startsWith("0X") ? number.mid(2).toUInt(&ok, 16)
                                                                         : number.toUInt(&ok, 10);
    if (!ok || code == 0 || code > 0x10FFFF)
        return;
    QString fontName;
    bool unicode = false;
    for (qsizetype i = 2; i < words.size(); ++i) {
        if (words.at(i) == "\\f" && i + 1 < words.size())
            fontName = QString::fromLatin1(words.at(++i)).trimmed();
        else if (words.at(i) == "\\u")
            unicode = true;
    }
    if (unicode || code > 0xFF) {
        appendCharacter(char32_t(code));
        return;
    }
    // The byte in the named font: one of the font table, or a symbol font
    // known by its name; without a name, the font of the field.
    CharState &chr = state().chr;
    const CharState saved = chr;
    int key = 0;
    if (!fontName.isEmpty()) {
        const int number = fonts_.numberOf(fontName);
        if (number >= 0) {
            chr.font = number;
            chr.rtl = false;
        } else {
            key = symbolKeyFor(fontName);
        }
    }
    const char byte = static_cast<char>(code);
    if (key == SymbolKey || key == WingdingsKey || key == ZapfDingbatsKey) {
        startRun();
        decoderForCodePage(key)->decode(&byte, 1, pending_);
        blockHasContent_ = true;
    } else {
        appendBytes(std::string_view(&byte, 1));
        endBytes();
    }
    chr = saved;
}

// Footnotes are recorded where they stand and replayed after the text.

void RtfDocumentBuilder::record(RecordedToken::Kind kind, std::string_view bytes, bool hasParameter, int parameter)
{
    footnotes_.back().tokens.push_back({kind, hasParameter, parameter, std::string(bytes)});
}

// The notes follow the document's text, each from a paragraph of its own,
// written from their recorded tokens as if they stood there, with the
// document's default formatting.
void RtfDocumentBuilder::appendFootnotes()
{
    if (footnotes_.empty() || replaying_)
        return;
    footnoteDepth_ = 0; // a note cut short by the end of the file ends here
    overflowDepth_ = overflowSkip_ = 0;
    fields_.clear();
    unicodeSkipLeft_ = 0;
    if (pictureActive_)
        finishPicture();
    if (tables_.table)
        leaveTable();
    replaying_ = true;
    const std::vector<Footnote> notes = std::move(footnotes_);
    footnotes_.clear();
    State base;
    base.unicodeSkip = stack_.front().unicodeSkip;
    for (const Footnote &note : notes) {
        if (blockHasContent_ && !paragraphPending_)
            endParagraph(false);
        stack_.assign(2, base);
        replayNumber_ = note.number;
        for (const RecordedToken &t : note.tokens) {
            switch (t.kind) {
            case RecordedToken::Kind::GroupStart: groupStart(); break;
            case RecordedToken::Kind::GroupEnd:
                if (stack_.size() > 2 || overflowDepth_ > 0)
                    groupEnd();
                break;
            case RecordedToken::Kind::Word:
                controlWord(t.bytes, findControlWord(t.bytes), t.hasParameter, t.parameter);
                break;
            case RecordedToken::Kind::Text: text(t.bytes); break;
            case RecordedToken::Kind::Hex: hexBytes(t.bytes); break;
            case RecordedToken::Kind::Binary: binary(t.bytes); break;
            }
        }
        endBytes();
        if (pictureActive_)
            finishPicture();
        if (tables_.table)
            leaveTable();
        overflowDepth_ = overflowSkip_ = 0;
        fields_.clear();
        unicodeSkipLeft_ = 0;
    }
    replaying_ = false;
}

} // namespace richtext
