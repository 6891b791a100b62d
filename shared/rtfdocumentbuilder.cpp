#include "rtfdocumentbuilder.h"

#include "rtfcontrolwords.h"

#include "rtftwips.h"

#include <QFont>
#include <QImage>
#include <QTextDocument>
#include <QTextTable>
#include <QUrl>

#include <algorithm>

namespace richtext {

namespace {

int clampTwips(int twips) { return std::clamp(twips, -RtfMaxTwips, RtfMaxTwips); }

QTextCharFormat::UnderlineStyle underlineFor(RtfWord w)
{
    switch (w) {
    case RtfWord::uld: return QTextCharFormat::DotLine;
    case RtfWord::uldash:
    case RtfWord::ulldash:
    case RtfWord::ulthdash: return QTextCharFormat::DashUnderline;
    case RtfWord::uldashd: return QTextCharFormat::DashDotLine;
    case RtfWord::uldashdd: return QTextCharFormat::DashDotDotLine;
    case RtfWord::ulwave:
    case RtfWord::ulhwave: return QTextCharFormat::WaveUnderline;
    case RtfWord::ulthd: return QTextCharFormat::DotLine;
    default: return QTextCharFormat::SingleUnderline;
    }
}

} // namespace

RtfDocumentBuilder::RtfDocumentBuilder(QTextDocument *document, HeightTally *tally)
    : document_(document), cursor_(document), tally_(tally)
{
    stack_.reserve(64);
    pending_.reserve(4096);
    cursor_.beginEditBlock();
}

RtfDocumentBuilder::~RtfDocumentBuilder()
{
    finish();
}

void RtfDocumentBuilder::finish()
{
    if (finished_)
        return;
    endBytes(); // a lead byte at the very end of the file
    finalizeDocument();
    // Text cut by the budget in the file's last run is left out all the same.
    if (contentCut_)
        warn(RtfWarning::ContentLimit);
    cursor_.endEditBlock();
    tallyEndParagraph();
    finished_ = true;
}

// ---------------------------------------------------------------- groups

RtfError RtfDocumentBuilder::groupStart()
{
    if (documentDone_)
        return RtfError::None;
    endBytes();
    unicodeSkipLeft_ = 0;
    if (stack_.empty()) {
        stack_.emplace_back();
        return RtfError::None;
    }
    if (footnoteDepth_)
        record(RecordedToken::Kind::GroupStart);
    if (stack_.size() >= size_t(MaxGroupDepth)) {
        ++overflowDepth_;
        warn(RtfWarning::FlattenedGroups);
        return RtfError::None;
    }
    State s = stack_.back();
    s.starPending = false;
    stack_.push_back(s);
    return RtfError::None;
}

RtfError RtfDocumentBuilder::groupEnd()
{
    if (stack_.empty() || documentDone_ || stopAtLimit())
        return RtfError::None;
    endBytes();
    unicodeSkipLeft_ = 0;
    if (overflowDepth_ > 0) {
        if (footnoteDepth_)
            record(RecordedToken::Kind::GroupEnd);
        if (overflowSkip_ == overflowDepth_)
            overflowSkip_ = 0;
        --overflowDepth_;
        return RtfError::None;
    }
    if (footnoteDepth_) {
        if (stack_.size() == footnoteDepth_)
            footnoteDepth_ = 0; // the footnote's own group: the recording ends
        else
            record(RecordedToken::Kind::GroupEnd);
        if (stack_.size() > 1)
            stack_.pop_back();
        return RtfError::None;
    }
    if (!fields_.empty() && fields_.back().depth == stack_.size())
        finishField();
    const State &s = stack_.back();
    if (s.dest == Destination::FontTable)
        commitFont();
    else if (s.dest == Destination::ColorTable && colors_.hasComponents())
        commitColor();
    if (pictureActive_ && stack_.size() == pictureDepth_)
        finishPicture();
    if (stack_.size() == 1)
        finalizeDocument();
    stack_.pop_back();
    return RtfError::None;
}

// ---------------------------------------------------------------- control words

RtfError RtfDocumentBuilder::controlWord(std::string_view word, const RtfControlWord *cw, bool hasParameter,
                                         int parameter)
{
    if (stack_.empty() || documentDone_ || stopAtLimit())
        return RtfError::None;
    endBytes();
    if (footnoteDepth_) {
        record(RecordedToken::Kind::Word, word, hasParameter, parameter);
        return RtfError::None;
    }
    if (overflowSkip_)
        return RtfError::None;
    if (unicodeSkipLeft_ > 0) {
        --unicodeSkipLeft_; // a control word in a "\u" fallback counts as one unit
        return RtfError::None;
    }
    State &s = state();
    if (cw && cw->word == RtfWord::star) {
        s.starPending = true;
        return RtfError::None;
    }
    if (s.starPending) {
        // "\*" marks a destination a reader may ignore: one we do not read is skipped.
        s.starPending = false;
        if (!cw || cw->kind != RtfKind::Destination) {
            if (overflowDepth_ > 0)
                overflowSkip_ = overflowDepth_;
            else
                s.dest = Destination::Skip;
            return RtfError::None;
        }
    }
    if (s.dest == Destination::Skip) {
        if (cw && cw->word == RtfWord::ud && s.inUpr) {
            s.dest = s.uprResume;
            s.inUpr = false;
        }
        return RtfError::None;
    }
    if (!cw)
        return RtfError::None;

    int value = hasParameter ? parameter : cw->defaultValue;
    if (cw->kind == RtfKind::Toggle)
        value = (!hasParameter || parameter != 0) ? 1 : 0;

    if (cw->kind == RtfKind::Destination) {
        destinationWord(*cw);
        return RtfError::None;
    }
    switch (s.dest) {
    case Destination::Text: return textWord(*cw, hasParameter, value);
    case Destination::FontTable: fontTableWord(*cw, value); break;
    case Destination::ColorTable: colors_.word(cw->word, value); break;
    case Destination::Picture: picture_.word(cw->word, value); break;
    case Destination::FieldInstruction: fieldInstructionWord(*cw, hasParameter); break;
    case Destination::Skip:
    case Destination::Footnote: break;
    }
    return RtfError::None;
}

void RtfDocumentBuilder::fieldInstructionWord(const RtfControlWord &cw, bool hasParameter)
{
    // Some writers leave the backslash of a switch unescaped: "\f" reaches us
    // as a control word.
    if (cw.word == RtfWord::f && !hasParameter && !fields_.empty())
        fields_.back().instruction += " \\f ";
}

void RtfDocumentBuilder::destinationWord(const RtfControlWord &cw)
{
    State &s = state();
    if (overflowDepth_ > 0) {
        // Past the depth limit a group has no state of its own: a destination
        // that would change how its group is read is skipped with the group.
        switch (cw.word) {
        case RtfWord::field:
        case RtfWord::fldrslt:
        case RtfWord::shppict:
        case RtfWord::pntext:
        case RtfWord::listtext:
        case RtfWord::nesttableprops:
            return;
        default:
            overflowSkip_ = overflowDepth_;
            return;
        }
    }
    if (s.dest != Destination::Text) {
        // Inside a table or a picture only "\ud" (in "\upr") is a known destination.
        if (cw.word != RtfWord::fonttbl && cw.word != RtfWord::colortbl && cw.word != RtfWord::ud)
            s.dest = Destination::Skip;
        return;
    }
    switch (cw.word) {
    case RtfWord::fonttbl:
        s.dest = Destination::FontTable;
        fonts_.dropOpen();
        break;
    case RtfWord::colortbl:
        s.dest = Destination::ColorTable;
        colors_.reset();
        break;
    case RtfWord::pict:
        if (pictureActive_) {
            s.dest = Destination::Skip;
            break;
        }
        s.dest = Destination::Picture;
        pictureActive_ = true;
        pictureDepth_ = stack_.size();
        picture_ = RtfPicture();
        break;
    case RtfWord::upr:
        s.uprResume = s.dest;
        s.inUpr = true;
        s.dest = Destination::Skip;
        break;
    case RtfWord::field:
        fields_.push_back({stack_.size(), {}, contentPosition()});
        break;
    case RtfWord::fldinst:
        s.dest = !fields_.empty() && fields_.back().depth < stack_.size() ? Destination::FieldInstruction
                                                                           : Destination::Skip;
        break;
    case RtfWord::footnote:
        if (replaying_ || stack_.size() < 2) {
            s.dest = Destination::Skip; // no notes inside notes
            break;
        }
        footnotes_.push_back({++footnoteCount_, {}});
        footnoteDepth_ = stack_.size();
        s.dest = Destination::Footnote;
        break;
    case RtfWord::nesttableprops:
        // Writers put a nested row's definition here, some its text too:
        // the text shows, the definition is not the outer table's.
        s.nestProps = true;
        break;
    case RtfWord::nonshppict:
    case RtfWord::skipped:
        s.dest = Destination::Skip;
        break;
    default:
        // shppict, fldrslt, pntext, listtext, ud: their text is shown.
        break;
    }
}

RtfError RtfDocumentBuilder::textWord(const RtfControlWord &cw, bool hasParameter, int value)
{
    State &s = state();
    CharState &c = s.chr;
    ParaState &p = s.para;
    switch (cw.word) {
    // document
    case RtfWord::ansi: if (!ansiCodePageSet_) ansiCodePage_ = 1252; formatsChanged(); break;
    case RtfWord::mac: if (!ansiCodePageSet_) ansiCodePage_ = 10000; formatsChanged(); break;
    case RtfWord::pc: if (!ansiCodePageSet_) ansiCodePage_ = 437; formatsChanged(); break;
    case RtfWord::pca: if (!ansiCodePageSet_) ansiCodePage_ = 850; formatsChanged(); break;
    case RtfWord::ansicpg:
        if (value > 0) {
            ansiCodePage_ = value;
            ansiCodePageSet_ = true;
            formatsChanged();
        }
        break;
    case RtfWord::deff: defaultFont_ = value; formatsChanged(); break;
    case RtfWord::uc: s.unicodeSkip = std::clamp(value, 0, 16); break;
    case RtfWord::u: {
        if (!hasParameter)
            break;
        const int skip = s.unicodeSkip;
        if (!c.hidden) {
            char32_t ch = 0;
            if (value < 0 && value >= -32768)
                ch = static_cast<char32_t>(value + 65536);
            else if (value >= 0 && value <= 0x10FFFF)
                ch = static_cast<char32_t>(value);
            if (ch) {
                // Private-use codes of a symbol font stand for its bytes.
                if (ch >= 0xF020 && ch <= 0xF0FF) {
                    ByteDecoder *d = decoderFor(c);
                    if (d->codePage() == 0) {
                        const char byte = static_cast<char>(ch & 0xFF);
                        startRun();
                        d->decode(&byte, 1, pending_);
                        blockHasContent_ = true;
                        ch = 0;
                    }
                }
                if (ch)
                    appendCharacter(ch);
            }
        }
        unicodeSkipLeft_ = skip;
        break;
    }

    // character formatting
    case RtfWord::plain: c = CharState(); break;
    case RtfWord::f: c.font = value; break;
    case RtfWord::fs: c.fontSize = value > 0 ? std::clamp(value, 2, 3276) : 24; break;
    case RtfWord::b: c.bold = value; break;
    case RtfWord::i: c.italic = value; break;
    case RtfWord::strike:
    case RtfWord::striked: c.strike = value; break;
    case RtfWord::v: c.hidden = value; break;
    case RtfWord::ulnone: c.underline = QTextCharFormat::NoUnderline; break;
    case RtfWord::ul: case RtfWord::uld: case RtfWord::uldash: case RtfWord::uldashd:
    case RtfWord::uldashdd: case RtfWord::uldb: case RtfWord::ulhwave: case RtfWord::ulldash:
    case RtfWord::ulth: case RtfWord::ulthd: case RtfWord::ulthdash: case RtfWord::ulwave:
    case RtfWord::ulw:
        c.underline = value ? underlineFor(cw.word) : QTextCharFormat::NoUnderline;
        break;
    case RtfWord::super: c.vertical = 1; break;
    case RtfWord::sub: c.vertical = 2; break;
    case RtfWord::nosupersub: c.vertical = 0; break;
    case RtfWord::up: c.vertical = value > 0 ? 1 : 0; break;
    case RtfWord::dn: c.vertical = value > 0 ? 2 : 0; break;
    case RtfWord::cf: c.color = value; break;
    case RtfWord::cb:
    case RtfWord::highlight:
    case RtfWord::chcbpat: c.background = value > 0 ? value : -1; break;
    case RtfWord::rtlch: c.rtl = true; break;
    case RtfWord::ltrch: c.rtl = false; break;
    case RtfWord::af: c.assocFont = value; break;
    case RtfWord::afs: c.assocSize = value > 0 ? std::clamp(value, 2, 3276) : -1; break;
    case RtfWord::caps: c.caps = value ? 1 : 0; break;
    case RtfWord::scaps: c.caps = value ? 2 : 0; break;

    // paragraph formatting
    case RtfWord::pard: p = ParaState(); break;
    case RtfWord::ql: p.align = 0; break;
    case RtfWord::qc: p.align = 1; break;
    case RtfWord::qr: p.align = 2; break;
    case RtfWord::qj:
    case RtfWord::qd: p.align = 3; break;
    case RtfWord::li:
    case RtfWord::lin: p.leftIndent = clampTwips(value); break;
    case RtfWord::ri:
    case RtfWord::rin: p.rightIndent = clampTwips(value); break;
    case RtfWord::fi: p.firstIndent = clampTwips(value); break;
    case RtfWord::sb: p.spaceBefore = std::clamp(value, 0, RtfMaxTwips); break;
    case RtfWord::sa: p.spaceAfter = std::clamp(value, 0, RtfMaxTwips); break;
    case RtfWord::sl: p.lineSpacing = clampTwips(value); break;
    case RtfWord::slmult: p.lineMultiple = value != 0; break;
    case RtfWord::rtlpar: p.rtl = true; break;
    case RtfWord::ltrpar: p.rtl = false; break;
    case RtfWord::intbl: p.inTable = true; break;
    case RtfWord::pagebb: p.pageBreakBefore = value; break;
    case RtfWord::itap: p.nestLevel = std::clamp(value, 1, 64); break;

    // tables
    case RtfWord::trowd:
        if (!s.nestProps)
            tables_.cellBoundaries.clear();
        break;
    case RtfWord::cellx:
        if (!s.nestProps && tables_.cellBoundaries.size() < size_t(MaxCellsPerRow))
            tables_.cellBoundaries.push_back(std::clamp(value, 0, RtfMaxTwips));
        break;
    case RtfWord::trgaph:
        if (!s.nestProps)
            tables_.cellGap = std::clamp(value, 0, 1440);
        break;
    case RtfWord::nestcell:
        if (nestSeparator_ != u'\u2028')
            nestSeparator_ = u'\t';
        break;
    case RtfWord::nestrow: nestSeparator_ = u'\u2028'; break;
    case RtfWord::chftn:
        // The number of the footnote that follows, or in a footnote its own.
        if (!c.hidden) {
            for (const QChar digit : QString::number(replaying_ ? replayNumber_ : footnoteCount_ + 1))
                appendCharacter(digit.unicode());
        }
        break;

    // characters and breaks
    case RtfWord::par:
    case RtfWord::sect: endParagraph(false); break;
    case RtfWord::page: endParagraph(true); break;
    case RtfWord::cell: endCell(); break;
    case RtfWord::row: endRow(); break;
    default:
        if (cw.kind == RtfKind::Symbol && cw.character && !c.hidden)
            appendCharacter(cw.character);
        break;
    }
    return RtfError::None;
}

void RtfDocumentBuilder::fontTableWord(const RtfControlWord &cw, int value)
{
    switch (cw.word) {
    case RtfWord::f:
        if (fonts_.isOpen())
            commitFont();
        fonts_.open(value);
        break;
    case RtfWord::fcharset: if (fonts_.isOpen()) fonts_.setCharset(value); break;
    case RtfWord::cpg: if (fonts_.isOpen()) fonts_.setCodePage(std::max(value, 0)); break;
    case RtfWord::froman: fonts_.setFamily(QFont::Serif); break;
    case RtfWord::fswiss: fonts_.setFamily(QFont::SansSerif); break;
    case RtfWord::fmodern: fonts_.setFamily(QFont::TypeWriter); break;
    case RtfWord::fscript: fonts_.setFamily(QFont::Cursive); break;
    case RtfWord::fdecor: fonts_.setFamily(QFont::Decorative); break;
    case RtfWord::u:
        if (fonts_.isOpen()) {
            // A Unicode letter in a font name: the bytes before it are decoded first.
            fonts_.decodeName(*decoderForCodePage(fonts_.openCodePage()));
            fonts_.appendNameCharacter(value);
            unicodeSkipLeft_ = state().unicodeSkip;
        }
        break;
    default: break;
    }
}

void RtfDocumentBuilder::commitFont()
{
    if (!fonts_.isOpen())
        return;
    const int cp = fonts_.openCodePage();
    // Names in symbol fonts are still plain ANSI.
    if (fonts_.hasNameBytes())
        fonts_.decodeName(*decoderForCodePage(cp == SymbolCharset ? 1252 : cp));
    if (!fonts_.commit()) {
        warn(RtfWarning::TableLimit);
        return;
    }
    formatsChanged();
}

void RtfDocumentBuilder::commitColor()
{
    if (colors_.commit())
        formatsChanged();
    else
        warn(RtfWarning::TableLimit);
}

void RtfDocumentBuilder::formatsChanged()
{
    flushText();
    formatCacheUsed_ = 0;
    decoderCacheValid_ = false;
}

// ---------------------------------------------------------------- text

bool RtfDocumentBuilder::skipUnicodeFallback(std::string_view &bytes)
{
    // The fallback characters after a \u stand for the same character: drop them.
    if (unicodeSkipLeft_ <= 0)
        return false;
    const size_t n = std::min<size_t>(size_t(unicodeSkipLeft_), bytes.size());
    unicodeSkipLeft_ -= int(n);
    bytes.remove_prefix(n);
    return bytes.empty();
}

RtfTextMode RtfDocumentBuilder::textMode()
{
    if (stack_.empty() || documentDone_ || overflowSkip_)
        return {true, nullptr};
    const State &s = state();
    switch (s.dest) {
    case Destination::Text: {
        const ByteDecoder *d = decoderFor(s.chr);
        // Bytes that stand for a "\u"'s fallback are counted, not decoded.
        const bool decode = unicodeSkipLeft_ == 0 && !s.chr.hidden;
        return {true, d->doubleByteLayout(), decode ? d->singleByteTable() : nullptr};
    }
    case Destination::Skip:
        return {true, nullptr};
    case Destination::FontTable:
        if (fonts_.isOpen()) {
            const int cp = fonts_.openCodePage();
            if (cp != SymbolCharset)
                return {false, decoderForCodePage(cp)->doubleByteLayout()};
        }
        return {};
    default:
        // Pictures, the colour table and field instructions read their
        // bytes one kind at a time; a footnote is recorded as it comes.
        return {};
    }
}

// Bytes go elsewhere, or nowhere, past the document's end or its bounds, in a
// footnote being recorded, in a group skipped past the depth limit, or as a
// "\u"'s fallback; true when what is left is the destination's to read.
bool RtfDocumentBuilder::takeBytes(RecordedToken::Kind kind, std::string_view &bytes)
{
    if (stack_.empty() || documentDone_ || stopAtLimit())
        return false;
    if (footnoteDepth_) {
        record(kind, bytes);
        return false;
    }
    if (overflowSkip_ || skipUnicodeFallback(bytes))
        return false;
    state().starPending = false;
    return true;
}

RtfError RtfDocumentBuilder::text(std::string_view bytes)
{
    if (!takeBytes(RecordedToken::Kind::Text, bytes))
        return RtfError::None;
    State &s = state();
    switch (s.dest) {
    case Destination::Text:
        if (!s.chr.hidden)
            appendBytes(bytes);
        break;
    case Destination::FontTable:
        for (char ch : bytes) {
            if (ch == ';')
                commitFont();
            else
                fonts_.appendNameByte(ch);
        }
        break;
    case Destination::ColorTable:
        for (char ch : bytes) {
            if (ch == ';')
                commitColor();
        }
        break;
    case Destination::Picture:
        picture_.appendHex(bytes);
        break;
    case Destination::FieldInstruction:
        if (!fields_.empty() && fields_.back().instruction.size() < 1024)
            fields_.back().instruction.append(bytes.data(), qsizetype(bytes.size()));
        break;
    case Destination::Skip:
    case Destination::Footnote:
        break;
    }
    return RtfError::None;
}

RtfError RtfDocumentBuilder::decodedText(std::u16string_view text)
{
    // Asked for by textMode() only for text that is shown.
    if (stack_.empty() || documentDone_ || stopAtLimit() || footnoteDepth_ || overflowSkip_)
        return RtfError::None;
    State &s = state();
    s.starPending = false;
    if (s.dest != Destination::Text || s.chr.hidden)
        return RtfError::None;
    startRun();
    pending_.append(reinterpret_cast<const QChar *>(text.data()), qsizetype(text.size()));
    blockHasContent_ = true;
    return RtfError::None;
}

RtfError RtfDocumentBuilder::hexBytes(std::string_view bytes)
{
    if (!takeBytes(RecordedToken::Kind::Hex, bytes))
        return RtfError::None;
    const State &s = state();
    if (s.dest == Destination::Text) {
        if (!s.chr.hidden)
            appendBytes(bytes);
    } else if (s.dest == Destination::FontTable) {
        fonts_.appendNameBytes(bytes);
    }
    return RtfError::None;
}

RtfError RtfDocumentBuilder::binary(std::string_view bytes)
{
    if (stack_.empty() || documentDone_ || stopAtLimit())
        return RtfError::None;
    endBytes();
    if (footnoteDepth_) {
        record(RecordedToken::Kind::Binary, bytes);
        return RtfError::None;
    }
    if (overflowSkip_)
        return RtfError::None;
    if (unicodeSkipLeft_ > 0) {
        --unicodeSkipLeft_;
        return RtfError::None;
    }
    if (state().dest == Destination::Picture)
        picture_.appendBinary(bytes);
    return RtfError::None;
}

const RtfFont *RtfDocumentBuilder::fontFor(const CharState &chr)
{
    const int number = (chr.rtl && chr.assocFont >= 0) ? chr.assocFont : chr.font;
    if (number >= 0) {
        if (const RtfFont *font = fonts_.find(number))
            return font;
        warn(RtfWarning::UndeclaredFont);
    }
    // Text in no font, or in a font the table does not declare, takes the
    // document's default font.
    return fonts_.find(defaultFont_);
}

ByteDecoder *RtfDocumentBuilder::decoderForCodePage(int codePage)
{
    if (codePage == 0)
        codePage = ansiCodePage_;
    if (codePage > 0) // the symbol fonts' keys are negative
        codePage = supportedCodePage(codePage);
    auto &slot = decoders_[codePage];
    if (!slot) {
        if (codePage == SymbolKey)
            slot = ByteDecoder::forSymbolFont(ByteDecoder::SymbolFont::Symbol);
        else if (codePage == WingdingsKey)
            slot = ByteDecoder::forSymbolFont(ByteDecoder::SymbolFont::Wingdings);
        else if (codePage == ZapfDingbatsKey)
            slot = ByteDecoder::forSymbolFont(ByteDecoder::SymbolFont::ZapfDingbats);
        else if (codePage == PrivateUseKey)
            slot = ByteDecoder::forSymbolFont(ByteDecoder::SymbolFont::PrivateUse);
        else
            slot = ByteDecoder::forCodePage(codePage);
    }
    return slot.get();
}

ByteDecoder *RtfDocumentBuilder::decoderFor(const CharState &chr)
{
    const int fontKey = (chr.rtl && chr.assocFont >= 0) ? chr.assocFont : chr.font;
    if (decoderCacheValid_ && decoderCacheFont_ == fontKey)
        return decoderCache_;
    // Text in no font takes the default font's code page; text in a font the
    // table does not declare takes the document's.
    const RtfFont *font = nullptr;
    if (fontKey >= 0) {
        font = fonts_.find(fontKey);
        if (!font)
            warn(RtfWarning::UndeclaredFont);
    } else {
        font = fonts_.find(defaultFont_);
    }
    int codePage = 0;
    if (font) {
        // The font's own code page wins over the document's: editors write
        // "\ansicpg1252" and then Cyrillic fonts with "\fcharset204".
        codePage = font->declaredCodePage();
        if (codePage == SymbolCharset)
            codePage = symbolKeyFor(font->name);
    }
    ByteDecoder *d = decoderForCodePage(codePage);
    decoderCacheValid_ = true;
    decoderCacheFont_ = fontKey;
    decoderCache_ = d;
    return d;
}

void RtfDocumentBuilder::startRun()
{
    beginContent(false);
    if (!pending_.isEmpty() && !(pendingChr_ == state().chr))
        flushText();
    if (pending_.isEmpty())
        pendingChr_ = state().chr;
    if (nestSeparator_ || state().para.nestLevel != contentNestLevel_)
        nestedTableBreak();
}

void RtfDocumentBuilder::nestedTableBreak()
{
    const int level = state().para.nestLevel;
    if (level != contentNestLevel_) {
        // A nested table starts, or ends, inside a cell with text: on a line of its own.
        if (blockHasContent_)
            nestSeparator_ = u'\u2028';
        contentNestLevel_ = level;
    }
    if (nestSeparator_) {
        pending_.append(QChar(nestSeparator_));
        nestSeparator_ = 0;
    }
}

void RtfDocumentBuilder::endLeadByte()
{
    leadDecoder_->endBytes(pending_);
    leadDecoder_ = nullptr;
}

void RtfDocumentBuilder::appendBytes(std::string_view bytes)
{
    startRun();
    ByteDecoder *d = decoderFor(pendingChr_);
    d->decode(bytes.data(), qsizetype(bytes.size()), pending_);
    if (d->isMultiByte()) {
        pendingNeedsFilter_ = true;
        if (d->hasPendingLead())
            leadDecoder_ = d;
    }
    blockHasContent_ = true;
}

void RtfDocumentBuilder::appendCharacter(char32_t c)
{
    startRun();
    if (c < 0x20 || c == 0x2029 || c == 0xFDD0 || c == 0xFDD1 || c == 0xFFFC)
        pendingNeedsFilter_ = true;
    if (c > 0xFFFF) {
        const char16_t pair[2] = {QChar::highSurrogate(c), QChar::lowSurrogate(c)};
        pending_.append(reinterpret_cast<const QChar *>(pair), 2);
    } else {
        pending_.append(QChar(static_cast<char16_t>(c)));
    }
    blockHasContent_ = true;
}

void RtfDocumentBuilder::flushText()
{
    if (pending_.isEmpty())
        return;
    if (pendingNeedsFilter_)
        filterPending();
    // Every run is charged to the document's budget, and long words get
    // their break points, whichever way its text came.
    takeText();
    if (!pending_.isEmpty())
        insertPending();
    pending_.resize(0);
}

void RtfDocumentBuilder::filterPending()
{
    pendingNeedsFilter_ = false;
    // Characters the document model reserves for its own structure, and
    // control characters, never enter it as text.
    QChar *d = pending_.data();
    const QChar *const end = d + pending_.size();
    QChar *out = d;
    for (const QChar *in = d; in != end; ++in) {
        const char16_t u = in->unicode();
        if (u < 0x20) {
            if (u == u'\t')
                *out++ = *in;
        } else if (u == 0x2029) {
            *out++ = QChar(char16_t(0x2028));
        } else if (u == 0xFDD0 || u == 0xFDD1 || u == 0xFFFC) {
            *out++ = QChar(char16_t(0xFFFD));
        } else {
            *out++ = *in;
        }
    }
    pending_.truncate(out - d);
}

void RtfDocumentBuilder::insertPending()
{
    charFormat(pendingChr_);
    CachedFormat &entry = formatCache_[formatCacheLast_];
    cursor_.insertText(pending_, entry.format);
    if (!entry.stored) {
        // The document's own copy of the format has its hash worked out;
        // ours would be hashed again at every insertion.
        const QTextCharFormat stored = cursor_.charFormat();
        if (stored == entry.format)
            entry.format = stored;
        entry.stored = true;
    }
    if (tally_ && tally_->active()) {
        if (!entry.layoutFont)
            entry.layoutFont = tally_->font(entry.format);
        tallyStartParagraph();
        tally_->addText(pending_, entry.layoutFont);
    }
}

void RtfDocumentBuilder::tallyStartParagraph()
{
    // The paragraph's properties as they stand at its first text are mostly
    // those it ends with; the tally gives up where they are not.
    if (!tally_->paragraphStarted())
        tally_->startParagraph(blockFormat(stack_.empty() ? ParaState() : state().para, blockPageBreak_));
}

void RtfDocumentBuilder::tallyEndParagraph()
{
    // Outside tables the cursor's paragraph has the format last applied.
    if (tally_ && tally_->active())
        tally_->endParagraph(blockFormatApplied_ ? appliedBlockFormat_ : cursor_.blockFormat(), cursor_);
}

const QTextCharFormat &RtfDocumentBuilder::charFormat(const CharState &chr)
{
    if (formatCacheUsed_ > 0 && formatCache_[formatCacheLast_].chr == chr)
        return formatCache_[formatCacheLast_].format;
    for (int i = 0; i < formatCacheUsed_; ++i) {
        if (formatCache_[i].chr == chr) {
            formatCacheLast_ = i;
            return formatCache_[i].format;
        }
    }
    if (!admitCharState(chr)) {
        // Past the bound on distinct formats the text keeps its emphasis and
        // takes the default font, size and colours.
        CharState plain = chr;
        plain.font = plain.assocFont = -1;
        plain.fontSize = 24;
        plain.assocSize = -1;
        plain.color = plain.background = -1;
        return charFormat(plain);
    }
    int slot = formatCacheUsed_;
    if (formatCacheUsed_ < FormatCacheSize) {
        ++formatCacheUsed_;
    } else {
        slot = formatCacheNext_;
        formatCacheNext_ = (formatCacheNext_ + 1) % FormatCacheSize;
    }
    formatCache_[slot].chr = chr;
    formatCache_[slot].format = makeCharFormat(chr);
    formatCache_[slot].stored = false;
    formatCache_[slot].layoutFont = nullptr;
    formatCacheLast_ = slot;
    return formatCache_[slot].format;
}

QTextCharFormat RtfDocumentBuilder::makeCharFormat(const CharState &chr)
{
    QTextCharFormat f;
    if (const RtfFont *font = fontFor(chr)) {
        const int cp = font->declaredCodePage();
        // Symbol fonts with a table are read as Unicode signs, which any font
        // shows; the others keep their private-use codes and their font.
        const bool shownBySign = cp == SymbolCharset && symbolKeyFor(font->name) != PrivateUseKey;
        if (!shownBySign && !font->name.isEmpty() && budget_.admitFamily(font->name)) {
            f.setFontFamilies(QStringList{font->name});
            if (font->family)
                f.setFontStyleHint(static_cast<QFont::StyleHint>(font->family));
        }
    }
    const int halfPoints = (chr.rtl && chr.assocSize > 0) ? chr.assocSize : chr.fontSize;
    f.setFontPointSize(halfPoints / 2.0);
    f.setFontWeight(chr.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(chr.italic);
    f.setUnderlineStyle(static_cast<QTextCharFormat::UnderlineStyle>(chr.underline));
    f.setFontStrikeOut(chr.strike);
    if (chr.caps == 1)
        f.setFontCapitalization(QFont::AllUppercase);
    else if (chr.caps == 2)
        f.setFontCapitalization(QFont::SmallCaps);
    if (chr.vertical == 1)
        f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    else if (chr.vertical == 2)
        f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    if (const QColor color = colors_.at(chr.color); color.isValid())
        f.setForeground(color);
    if (chr.background > 0) {
        if (const QColor color = colors_.at(chr.background); color.isValid())
            f.setBackground(color);
    }
    return f;
}

const QTextBlockFormat &RtfDocumentBuilder::blockFormat(const ParaState &para, bool pageBreak)
{
    if (blockFormatCacheValid_ && blockFormatCachePara_ == para && blockFormatCachePageBreak_ == pageBreak)
        return blockFormatCache_;
    QTextBlockFormat f;
    static constexpr Qt::Alignment Alignments[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight,
                                                   Qt::AlignJustify};
    f.setAlignment(Alignments[para.align]);
    f.setLayoutDirection(para.rtl ? Qt::RightToLeft : Qt::LeftToRight);
    if (para.leftIndent)
        f.setLeftMargin(twipsToPixels(para.leftIndent));
    if (para.rightIndent)
        f.setRightMargin(twipsToPixels(para.rightIndent));
    if (para.firstIndent)
        f.setTextIndent(twipsToPixels(para.firstIndent));
    if (para.spaceBefore)
        f.setTopMargin(twipsToPixels(para.spaceBefore));
    if (para.spaceAfter)
        f.setBottomMargin(twipsToPixels(para.spaceAfter));
    if (para.lineSpacing > 0 && para.lineMultiple) {
        // 240 is one line.
        f.setLineHeight(para.lineSpacing * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
    } else if (para.lineSpacing > 0) {
        f.setLineHeight(twipsToPixels(para.lineSpacing), QTextBlockFormat::MinimumHeight);
    } else if (para.lineSpacing < 0) {
        f.setLineHeight(twipsToPixels(-para.lineSpacing), QTextBlockFormat::FixedHeight);
    }
    if (pageBreak || para.pageBreakBefore)
        f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    blockFormatCache_ = f;
    blockFormatCachePara_ = para;
    blockFormatCachePageBreak_ = pageBreak;
    blockFormatCacheValid_ = true;
    return blockFormatCache_;
}

// ---------------------------------------------------------------- structure

void RtfDocumentBuilder::beginContent(bool tableEvent)
{
    if (tables_.table) {
        if (tables_.rowEnded) {
            if (tableEvent || state().para.inTable)
                startRow();
            else
                leaveTable();
        } else if (tables_.cellEnded) {
            advanceCell();
        }
    } else if ((tableEvent || state().para.inTable) && !tables_.disabled) {
        startTable();
    }
    if (paragraphPending_ && !budget_.takeParagraph()) {
        paragraphPending_ = false;
        contentCut_ = true;
    }
    if (paragraphPending_) {
        // The new paragraph starts with the format of the one before it;
        // handing it over saves the cursor asking for it.
        tallyEndParagraph();
        if (blockFormatApplied_)
            cursor_.insertBlock(appliedBlockFormat_, charFormat(state().chr));
        else
            cursor_.insertBlock();
        paragraphPending_ = false;
        blockHasContent_ = false;
        blockPageBreak_ = nextBlockPageBreak_;
        nextBlockPageBreak_ = false;
    }
}


void RtfDocumentBuilder::applyBlockFormat()
{
    // A new paragraph takes on the format of the one before it, so most
    // paragraphs already have theirs.
    const ParaState &para = state().para;
    if (!blockFormatApplied_ || !(appliedPara_ == para) || appliedPageBreak_ != blockPageBreak_) {
        const QTextBlockFormat &f = blockFormat(para, blockPageBreak_);
        appliedBlockFormat_ = cursor_.blockFormat();
        if (appliedBlockFormat_ != f) {
            cursor_.setBlockFormat(f);
            appliedBlockFormat_ = cursor_.blockFormat(); // the document's copy, hashed once
        }
        blockFormatApplied_ = true;
        appliedPara_ = para;
        appliedPageBreak_ = blockPageBreak_;
    }
    if (!blockHasContent_) {
        // An empty paragraph is as high as its paragraph mark's font.
        cursor_.setBlockCharFormat(charFormat(state().chr));
    }
}

void RtfDocumentBuilder::endParagraph(bool pageBreak)
{
    beginContent(false);
    nestSeparator_ = 0;
    contentNestLevel_ = state().para.nestLevel;
    flushText();
    applyBlockFormat();
    paragraphPending_ = true;
    if (pageBreak)
        nextBlockPageBreak_ = true;
}

// ---------------------------------------------------------------- pictures

void RtfDocumentBuilder::finishPicture()
{
    pictureActive_ = false;
    if (contentCut_) {
        picture_ = RtfPicture();
        return;
    }
    bool tooLarge = false;
    const QImage image = picture_.decode(budget_, &tooLarge);
    if (tooLarge)
        warn(RtfWarning::PictureLimit);
    const QSizeF size = picture_.shownSize(image.size());

    QString name;
    if (image.isNull()) {
        name = placeholderResource();
    } else {
        name = QStringLiteral("rtfpicture:%1").arg(++pictureCount_);
        document_->addResource(QTextDocument::ImageResource, QUrl(name), image);
    }
    picture_ = RtfPicture(); // the data is no longer needed

    // The picture's group is still on the stack; it belongs to the text around it.
    const Destination dest = pictureDepth_ >= 2 ? stack_[pictureDepth_ - 2].dest : Destination::Text;
    if (dest != Destination::Text)
        return;
    beginContent(false);
    flushText();
    QTextImageFormat format;
    format.setName(name);
    format.setWidth(size.width());
    format.setHeight(size.height());
    cursor_.insertImage(format);
    if (tally_ && tally_->active()) {
        tallyStartParagraph();
        tally_->addPicture(size.height());
    }
    blockHasContent_ = true;
}

QString RtfDocumentBuilder::placeholderResource()
{
    if (placeholder_.isEmpty()) {
        placeholder_ = QStringLiteral("rtfpicture:placeholder");
        document_->addResource(QTextDocument::ImageResource, QUrl(placeholder_), RtfPicture::placeholder());
    }
    return placeholder_;
}

bool RtfDocumentBuilder::cutContent()
{
    warn(RtfWarning::ContentLimit);
    pending_.resize(0);
    finalizeDocument();
    return true;
}

void RtfDocumentBuilder::takeText()
{
    if (contentCut_) {
        pending_.resize(0);
        return;
    }
    breakLongWords();
    const qint64 granted = budget_.takeCharacters(pending_.size());
    if (granted < pending_.size()) {
        qsizetype keep = qsizetype(granted);
        if (keep > 0 && pending_.at(keep - 1).isHighSurrogate())
            --keep;
        pending_.truncate(keep);
        contentCut_ = true;
    }
}

void RtfDocumentBuilder::breakLongWords()
{
    // A word goes on only where the last text ended: not in a new paragraph or cell.
    if (cursor_.position() != wordEnd_)
        wordLength_ = 0;
    auto breaks = [](QChar ch) {
        const char16_t c = ch.unicode();
        // Most text is in the alphabets below U+1680, where the only blanks
        // are these: no call into the character tables for them.
        constexpr quint64 Below64 = 1ull << ' ' | 1ull << '-' | 1ull << '\t' | 1ull << '\n' | 1ull << '\v'
                                    | 1ull << '\f' | 1ull << '\r';
        if (c < 64)
            return ((Below64 >> c) & 1) != 0;
        if (c < 0x1680)
            return c == 0x85 || c == 0xA0;
        return ch.isSpace() || c == 0x200B || c >= 0x2E80;
    };
    // A word can first pass the limit where it would if it had no break:
    // only the stretch before that place is searched, backwards, for one.
    const QChar *const chars = pending_.constData();
    const qsizetype size = pending_.size();
    qsizetype at = 0;
    for (;;) {
        const qsizetype probe = at + std::max(0, limits::MaxWordLength - wordLength_);
        if (probe >= size) {
            qsizetype j = size - 1;
            while (j >= at && !breaks(chars[j]))
                --j;
            wordLength_ = j >= at ? int(size - 1 - j) : wordLength_ + int(size - at);
            wordEnd_ = cursor_.position() + int(size);
            return;
        }
        qsizetype j = probe;
        while (j >= at && !breaks(chars[j]))
            --j;
        if (j < at) {
            // The word passes the limit at probe.
            wordLength_ += int(probe - at) + 1;
            at = probe;
            break;
        }
        wordLength_ = int(probe - j);
        at = probe + 1;
    }
    QString text;
    text.reserve(pending_.size() + pending_.size() / limits::MaxWordLength + 1);
    text.append(QStringView(pending_).first(at));
    for (; at < pending_.size(); ++at) {
        const QChar c = pending_.at(at);
        if (breaks(c)) {
            wordLength_ = 0;
        } else if (++wordLength_ > limits::MaxWordLength && !c.isLowSurrogate()) {
            text.append(QChar(0x200B));
            wordLength_ = 1;
        }
        text.append(c);
    }
    pending_ = text;
    wordEnd_ = cursor_.position() + int(pending_.size());
}

// Plain states (default font, size and colours) are few and always admitted;
// they are what the others fall back to.
bool RtfDocumentBuilder::admitCharState(const CharState &chr)
{
    if (chr.font < 0 && chr.assocFont < 0 && chr.fontSize == 24 && chr.assocSize < 0 && chr.color < 0
        && chr.background < 0)
        return true;
    // Every member counts, as in the comparison: a new one cannot be left out.
    return budget_.admitFormat(qHashBits(&chr, sizeof chr));
}

void RtfDocumentBuilder::finalizeDocument()
{
    if (documentDone_)
        return;
    if (!stack_.empty())
        appendFootnotes();
    // Nothing after the document's end is read.
    documentDone_ = true;
    if (stack_.empty())
        return;
    if (pictureActive_)
        finishPicture();
    flushText();
    if (!paragraphPending_ && !(tables_.table && (tables_.cellEnded || tables_.rowEnded)))
        applyBlockFormat();
    if (tables_.table)
        trimTable();
}

} // namespace richtext
