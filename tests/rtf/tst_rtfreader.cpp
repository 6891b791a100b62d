// The RTF reader: snippets in, text and formats out.
#include "rtftestsupport.h"

#include "shared/rtfreader.h"

#include <QTest>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextImageFormat>
#include <QTextTable>
#include <QUrl>

using richtext::RtfError;
using richtext::RtfWarning;

namespace {

// The header WordPad writes for a Russian document.
const QByteArray Wordpad =
    R"({\rtf1\ansi\ansicpg1251\deff0\deflang1049{\fonttbl{\f0\fswiss\fcharset204 Arial;}{\f1\fnil\fcharset2 Symbol;}})"
    R"({\colortbl ;\red255\green0\blue0;\red0\green128\blue0;})"
    "\r\n\\viewkind4\\uc1\\pard\\f0\\fs20 ";

// Appends a closing \par and brace to the body, so each snippet becomes a whole document under the
// Wordpad header. The "last par adds no empty paragraph" row shows that the trailing \par leaves
// no empty paragraph, so the expected text needs no final line break.
QByteArray wordpad(const QByteArray &body)
{
    return Wordpad + body + "\\par\r\n}\r\n";
}

// A document whose only font is f0 with the given character set, under \ansicpg1252.
QByteArray inCharset(int charset, const QByteArray &body)
{
    // \deff0 makes f0 the font in force from the start, so the body's bytes are decoded by the
    // given \fcharset rather than by \ansicpg1252. This lets each code-page row change only the
    // charset number.
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset" + QByteArray::number(charset)
           + " Font;}}\\f0 " + body + "}";
}

} // namespace

// Each data-driven slot pairs a _data table of RTF snippets with a checker that reads one row into
// a fresh QTextDocument. QTest calls the checker once per row, under the row's name.
class TestRtfReader : public QObject
{
    Q_OBJECT

private slots:
    // ------------------------------------------------------------ text
    void text_data()
    {
        // The raw RTF bytes, kept as QByteArray so that escapes and raw non-ASCII bytes reach the
        // reader exactly as written.
        QTest::addColumn<QByteArray>("rtf");
        // The document's plain text after reading: paragraphs are joined by "\n", and \line
        // appears as U+2028.
        QTest::addColumn<QString>("expected");

        // R"(...)" raw literals keep backslashes as written, so "\b" in the row is the RTF control
        // word and not a C++ escape.
        QTest::newRow("plain") << QByteArray(R"({\rtf1\ansi Hello, world})") << QStringLiteral("Hello, world");
        // "\b0  plain" has two blanks: the first only ends the control word and is dropped, and
        // the second is text. So exactly one space remains between the words.
        QTest::newRow("blank after control word eaten")
            << QByteArray(R"({\rtf1\ansi\b Bold\b0  plain})") << QStringLiteral("Bold plain");
        QTest::newRow("escaped braces and backslash")
            << QByteArray(R"({\rtf1 \{a\}\\b})") << QStringLiteral("{a}\\b");
        // CR, LF and CRLF in the file are all dropped, so text broken across file lines joins back
        // up.
        QTest::newRow("line breaks of the file are not text")
            << QByteArray("{\\rtf1 ab\r\ncd\nef\rgh}") << QStringLiteral("abcdefgh");
        // A backslash directly before a raw LF counts as \par and gives a paragraph break.
        QTest::newRow("backslash before line break is a paragraph")
            << QByteArray("{\\rtf1 ab\\\ncd}") << QStringLiteral("ab\ncd");
        // \par gives "\n" (a new block), \line gives U+2028 (a break inside the block) and \tab
        // gives a tab character.
        QTest::newRow("par, line, tab")
            << QByteArray(R"({\rtf1 a\par b\line c\tab d})") << QStringLiteral("a\nb\u2028c\td");
        // The final \par closes the last paragraph without opening an empty one after it.
        QTest::newRow("last par adds no empty paragraph")
            << QByteArray(R"({\rtf1 a\par b\par})") << QStringLiteral("a\nb");
        // Three \par in a row give two empty paragraphs between "a" and "b".
        QTest::newRow("empty paragraphs in between stay")
            << QByteArray(R"({\rtf1 a\par\par\par b})") << QStringLiteral("a\n\n\nb");
        // \page ends the paragraph just as \par does. The blockFormat rows show that it also adds
        // a page break.
        QTest::newRow("page is a paragraph end")
            << QByteArray(R"({\rtf1 a\page b})") << QStringLiteral("a\nb");

        // Code pages.
        QTest::newRow("ansicpg1251, no font")
            << QByteArray(R"({\rtf1\ansi\ansicpg1251 \'cf\'f0\'e8\'e2\'e5\'f2})") << QStringLiteral("Привет");
        // With no \ansicpg, \'e9\'e8 decode as Windows-1252.
        QTest::newRow("no code page at all is 1252")
            << QByteArray(R"({\rtf1\ansi \'e9\'e8})") << QStringLiteral("éè");
        // The font's \fcharset204 decides over \ansicpg1252, because \deff0 makes that font
        // current from the start.
        QTest::newRow("fcharset204 wins over ansicpg1252")
            << inCharset(204, R"(\'cf\'f0\'e8\'e2\'e5\'f2)") << QStringLiteral("Привет");
        // The same byte e9 decodes differently per font. Under f0 (\fcharset0) it gives "é"; under
        // f1 (\fcharset204) it gives "й", even though the document is 1251.
        QTest::newRow("fcharset0 wins over ansicpg1251")
            << QByteArray(R"({\rtf1\ansi\ansicpg1251{\fonttbl{\f0\fcharset0 Arial;}{\f1\fcharset204 Arial;}})"
                          R"(\f0\'e9\f1\'e9})")
            << QStringLiteral("éй");
        // \fcharset1 does not name a code page of its own, so the font falls back to \ansicpg1251
        // and e9 becomes "й".
        QTest::newRow("fcharset1 takes the document code page")
            << QByteArray(R"({\rtf1\ansi\ansicpg1251{\fonttbl{\f0\fcharset1 Arial;}}\f0\'e9})")
            << QStringLiteral("й");
        QTest::newRow("font without fcharset takes the document code page")
            << QByteArray(R"({\rtf1\ansi\ansicpg1251{\fonttbl{\f0 Arial;}}\f0\'e9})") << QStringLiteral("й");
        // \cpg1251 on the font decides over its \fcharset0, so e9 is "й" and not "é".
        QTest::newRow("cpg of a font wins over its fcharset")
            << QByteArray(R"({\rtf1\ansi{\fonttbl{\f0\fcharset0\cpg1251 Arial;}}\f0\'e9})") << QStringLiteral("й");
        // \deff1 makes f1 the font before any \f appears, so its \fcharset204 decodes the leading
        // \'e9.
        QTest::newRow("deff font's charset applies before any \\f")
            << QByteArray(R"({\rtf1\ansi\ansicpg1252\deff1{\fonttbl{\f0\fcharset0 A;}{\f1\fcharset204 B;}}\'e9})")
            << QStringLiteral("й");
        // Each of these rows sets only the charset number through inCharset. The label names the
        // code page that the expected characters belong to.
        QTest::newRow("77 mac roman") << inCharset(77, R"(\'8e\'a5)") << QStringLiteral("é•");
        QTest::newRow("161 greek") << inCharset(161, R"(\'e1\'e2)") << QStringLiteral("αβ");
        QTest::newRow("162 turkish") << inCharset(162, R"(\'fd\'f0)") << QStringLiteral("ığ");
        QTest::newRow("163 vietnamese") << inCharset(163, R"(\'c3\'d0)") << QStringLiteral("ĂĐ");
        QTest::newRow("177 hebrew") << inCharset(177, R"(\'e0\'e1)") << QStringLiteral("אב");
        QTest::newRow("178 arabic") << inCharset(178, R"(\'c7\'e1)") << QStringLiteral("ال");
        QTest::newRow("186 baltic") << inCharset(186, R"(\'e0\'f8)") << QStringLiteral("ąų");
        QTest::newRow("204 cyrillic") << inCharset(204, R"(\'b8\'a8)") << QStringLiteral("ёЁ");
        QTest::newRow("222 thai") << inCharset(222, R"(\'a1\'a2)") << QStringLiteral("กข");
        QTest::newRow("238 central european") << inCharset(238, R"(\'b9\'e8)") << QStringLiteral("ąč");
        QTest::newRow("254 pc 437") << inCharset(254, R"(\'82\'b0)") << QStringLiteral("é░");
        QTest::newRow("255 oem 850") << inCharset(255, R"(\'82\'d5)") << QStringLiteral("éı");
        // Two lead/trail pairs give two characters; neither byte of a pair is decoded alone.
        QTest::newRow("128 shift-jis lead and trail")
            << inCharset(128, R"(\'82\'a0\'82\'a2)") << QStringLiteral("あい");
        // Each trail byte is the literal letter "A" or "C" rather than an escape. It must still
        // join the escaped lead byte before it.
        QTest::newRow("128 shift-jis trail byte written as a letter")
            << inCharset(128, R"(\'83A\'83C)") << QStringLiteral("アイ");
        // b1 is a single-byte character here and not a lead byte. The pair 82 a0 after it still
        // forms one character.
        QTest::newRow("128 shift-jis single-byte katakana between")
            << inCharset(128, R"(\'b1\'82\'a0)") << QStringLiteral("ｱあ");
        QTest::newRow("134 gbk") << inCharset(134, R"(\'c4\'e3\'ba\'c3)") << QStringLiteral("你好");
        // The opening brace between lead and trail does not break the pair.
        QTest::newRow("134 gbk split by a group")
            << inCharset(134, R"(\'c4\'e3{\'ba\'c3})") << QStringLiteral("你好");
        QTest::newRow("129 korean") << inCharset(129, R"(\'b0\'a1)") << QStringLiteral("가");
        QTest::newRow("136 big5") << inCharset(136, R"(\'a4\'a4)") << QStringLiteral("中");
        // The double-byte code page comes from \ansicpg alone, with no font table.
        QTest::newRow("ansicpg936 without fonts")
            << QByteArray(R"({\rtf1\ansi\ansicpg936 \'c4\'e3})") << QStringLiteral("你");
        QTest::newRow("ansicpg866 dos cyrillic")
            << QByteArray(R"({\rtf1\ansi\ansicpg866 \'8f\'e0})") << QStringLiteral("Пр");
        QTest::newRow("ansicpg20866 koi8-r")
            << QByteArray(R"({\rtf1\ansi\ansicpg20866 \'f0\'d2})") << QStringLiteral("Пр");
        QTest::newRow("ansicpg28595 iso-8859-5")
            << QByteArray(R"({\rtf1\ansi\ansicpg28595 \'bf\'e0})") << QStringLiteral("Пр");
        QTest::newRow("ansicpg65001 utf-8")
            << QByteArray(R"({\rtf1\ansi\ansicpg65001 \'d0\'9f\'d1\'80})") << QStringLiteral("Пр");
        // Mac code pages, through Qt's codecs or iconv.
        QTest::newRow("mac cyrillic with a font table without braces")
            << QByteArray(R"({\rtf1\mac\ansicpg10007{\fonttbl\f0\fnil\fcharset89 Geneva CY;}\f0 \'8f\'f0\'e8\'e2\'e5\'f2\par})")
            << QStringLiteral("Привет");
        // \fcharset78 on a \mac document decodes three two-byte pairs into three characters.
        QTest::newRow("mac japanese")
            << QByteArray(R"({\rtf1\mac\ansicpg10001{\fonttbl{\f0\fnil\fcharset78 Osaka;}}\f0 \'82\'a8\'93\'c7\'82\'dd\par})")
            << QStringLiteral("お読み");
        // \mac with no \ansicpg decodes as Mac Roman, which is why 8e and a5 give "é•".
        QTest::newRow("mac alone is mac roman")
            << QByteArray(R"({\rtf1\mac \'8e\'a5})") << QStringLiteral("é•");
        QTest::newRow("89 mac cyrillic font under ansicpg1252") << inCharset(89, R"(\'8f\'f0)") << QStringLiteral("Пр");
        QTest::newRow("85 mac greek") << inCharset(85, R"(\'e1\'e2)") << QStringLiteral("αβ");
        QTest::newRow("88 mac central european") << inCharset(88, R"(\'88\'8b)") << QStringLiteral("ąč");
        QTest::newRow("ansicpg10017 mac ukrainian from iconv")
            << QByteArray(R"({\rtf1\mac\ansicpg10017 \'a2\'b6})") << QStringLiteral("Ґґ");
        QTest::newRow("ansicpg10079 mac icelandic from iconv")
            << QByteArray(R"({\rtf1\mac\ansicpg10079 \'de\'df})") << QStringLiteral("Þþ");
        // An unknown Mac code page falls back to Mac Roman rather than failing.
        QTest::newRow("mac code page without a converter is mac roman")
            << QByteArray(R"({\rtf1\mac\ansicpg10004 \'8e})") << QStringLiteral("é");
        // \f7 is not in the table, so \'cf decodes under \ansicpg1251 as "П". After \f0
        // (\fcharset0) the same byte gives "Ï".
        QTest::newRow("undeclared font takes the document code page")
            << QByteArray(R"({\rtf1\ansi\ansicpg1251\deff0{\fonttbl{\f0\fcharset0 Arial;}}\f7 \'cf\f0\'cf})")
            << QStringLiteral("ПÏ");
        // An \ansicpg the reader cannot decode falls back to 1252, so e9 is "é".
        QTest::newRow("unknown ansicpg is 1252")
            << QByteArray(R"({\rtf1\ansi\ansicpg99999 \'e9})") << QStringLiteral("é");
        // Double-byte code pages: a lead byte takes the next byte as its trail.
        QTest::newRow("128 raw trail bytes that are RTF syntax")
            << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil\\fcharset128 MS Mincho;}}\\f0 \x84{\x84\\\x84}\\par}")
            << QStringLiteral("кЫм");
        // The raw backslash after a5 is its trail byte and not the start of an escape. The pair a4
        // a4 that follows is decoded on its own.
        QTest::newRow("136 big5 raw trail backslash")
            << inCharset(136, "\xa5\\\xa4\xa4") << QStringLiteral("功中");
        // The raw "}" after 84 is a trail byte, so it does not close the document group, and the
        // \par and "x" after it are still read.
        QTest::newRow("ansicpg932 raw trail brace without fonts")
            << QByteArray("{\\rtf1\\ansi\\ansicpg932 \x84}\\par x}") << QStringLiteral("м\nx");
        // The raw lead 82 takes the backslash of "\'a0" as its trail. That pair is a replacement
        // character, and "'a0" is left as plain text.
        QTest::newRow("raw lead byte takes the backslash of an escape")
            << inCharset(128, "\x82\\'a0") << QStringLiteral("\uFFFD'a0");
        // An escaped lead can join with a raw trail byte.
        QTest::newRow("escaped lead byte with a raw trail")
            << inCharset(128, "\\'82\xa0") << QStringLiteral("あ");
        // \par stands between the lead 81 and the byte 40. The lone lead becomes U+FFFD, and \'40
        // is read by itself as "@".
        QTest::newRow("lead byte across a paragraph mark")
            << inCharset(128, R"(a\'81\par \'40b)") << QStringLiteral("a\uFFFD\n@b");
        // A space after lead 81, and byte 01 after lead 82, cannot be trails. Each lone lead gives
        // U+FFFD, and the text around it remains.
        QTest::newRow("lead byte before a byte that cannot be its trail")
            << inCharset(128, R"(\'81 x\'82)" "\x01" "y") << QStringLiteral("\uFFFD x\uFFFDy");
        // The file ends right after a lead byte, with no closing brace. The lead still gives
        // U+FFFD, and the read reports no error.
        QTest::newRow("lead byte at the very end of the file")
            << QByteArray(R"({\rtf1\ansi{\fonttbl{\f0\fcharset128 A;}}\f0 a\'81)") << QStringLiteral("a\uFFFD");
        QTest::newRow("lead byte before the last brace")
            << inCharset(128, R"(a\'81)") << QStringLiteral("a\uFFFD");
        // The switch to f1 ends the pending lead byte 82 as U+FFFD before "x" is read in the new
        // font.
        QTest::newRow("lead byte alone before a font change is a replacement")
            << QByteArray(R"({\rtf1\ansi{\fonttbl{\f0\fcharset128 A;}{\f1\fcharset0 B;}}\f0\'82\f1 x})")
            << QStringLiteral("\uFFFDx");

        // Unicode.
        QTest::newRow("u with the default fallback of one")
            << QByteArray(R"({\rtf1\ansi \u1055?\u1088?})") << QStringLiteral("Пр");
        QTest::newRow("uc0 has no fallback")
            << QByteArray(R"({\rtf1\ansi\uc0\u1055\u1088 x})") << QStringLiteral("Прx");
        QTest::newRow("uc2 skips two units")
            << QByteArray(R"({\rtf1\ansi\uc2\u1055??x})") << QStringLiteral("Пx");
        QTest::newRow("uc2 skips hex escapes")
            << QByteArray(R"({\rtf1\ansi\uc2\u1055\'3f\'3fx})") << QStringLiteral("Пx");
        // The skipped unit is the whole escape \'cf, not one byte of it. The next escape \'f0
        // decodes under 1251 as "р".
        QTest::newRow("uc1 skips a hex escape, not the next byte")
            << QByteArray(R"({\rtf1\ansi\ansicpg1251\u1055\'cf\'f0})") << QStringLiteral("Пр");
        // The control word \bullet counts as the single fallback unit, so no bullet appears.
        QTest::newRow("fallback control word counts as one unit")
            << QByteArray(R"({\rtf1\ansi\uc1\u1055\bullet x})") << QStringLiteral("Пx");
        // Negative parameters have 65536 added to them: -1279 gives 64257 (U+FB01) and -29715
        // gives 35821 (U+8BED).
        QTest::newRow("negative u")
            << QByteArray(R"({\rtf1\ansi \u-1279?\u-29715?})") << QStringLiteral("ﬁ语");
        // -32768 plus 65536 is 32768, which is U+8000.
        QTest::newRow("u-32768 is U+8000")
            << QByteArray(R"({\rtf1\ansi \u-32768?})") << QString(QChar(0x8000));
        QTest::newRow("uc restored when its group closes")
            << QByteArray(R"({\rtf1\ansi{\uc2\u1055??}\u1088?x})") << QStringLiteral("Прx");
        QTest::newRow("skipping stops at the group end")
            << QByteArray(R"({\rtf1\ansi{\uc3\u1055?}xyz})") << QStringLiteral("Пxyz");
        QTest::newRow("skipping stops at a group start")
            << QByteArray(R"({\rtf1\ansi\uc3\u1055{x}y})") << QStringLiteral("Пxy");
        QTest::newRow("skipped fallback text of several characters")
            << QByteArray(R"({\rtf1\ansi\uc1\u1055 Pabc})") << QStringLiteral("Пabc");
        // -3913 plus 65536 is 0xF0B7. In the Symbol font F0 plus byte B7 is mapped like \'b7,
        // which the next row shows becomes "•".
        QTest::newRow("u in a Symbol font's private area is the Symbol sign")
            << wordpad(R"(\f1\u-3913?\f0  x)") << QStringLiteral("• x");

        // The Symbol font.
        QTest::newRow("Symbol bytes are Unicode signs")
            << wordpad(R"(\f1\'b7\'61\'62\'57\'ae\'ab\f0  x)") << QStringLiteral("•αβΩ→↔ x");
        // Plain letters in the Symbol font are mapped too: "a", "b" and "p" become Greek letters.
        QTest::newRow("Symbol letters written as text")
            << wordpad(R"({\f1 abp} x)") << QStringLiteral("αβπ x");
        QTest::newRow("Wingdings list bullet")
            << QByteArray(R"({\rtf1\ansi{\fonttbl{\f0\fcharset2 Wingdings;}}\f0\'a7\'fc})") << QStringLiteral("▪✔");
        QTest::newRow("Zapf Dingbats are the Unicode dingbats")
            << QByteArray(R"({\rtf1\ansi{\fonttbl{\f0\fcharset2 Zapf Dingbats;}}\f0\'33\'48\'6c\'ac\'d5\'f1})")
            << QStringLiteral("✓★●①→➱");
        // A charset-2 font with no known mapping gives F000 plus the byte: "a" (0x61) becomes
        // U+F061. The tab control stays a tab.
        QTest::newRow("another symbol font keeps its private-use codes")
            << QByteArray(R"({\rtf1\ansi{\fonttbl{\f0\fcharset2 Marlett;}}\f0\'61b\tab c})")
            << QStringLiteral("\uF061\uF062\t\uF063");
        // With an empty \fldrslt, the SYMBOL instruction supplies the character: code 74 in the
        // named font.
        QTest::newRow("SYMBOL field with an empty result")
            << QByteArray(R"({\rtf1\ansi{\field{\*\fldinst SYMBOL 74 \\f "Wingdings" \\s 12}{\fldrslt }}x})")
            << QStringLiteral("☺x");
        // The \f switch here is not escaped, and the field has no \fldrslt; the instruction still
        // gives the Symbol bullet.
        QTest::newRow("SYMBOL field with an unescaped switch and no result")
            << QByteArray(R"({\rtf1\ansi{\field{\*\fldinst SYMBOL 0xB7 \f "Symbol"}}x})") << QStringLiteral("•x");
        // The font name "times" in quotes matches the table's "Times" f1 despite the case. Its
        // \fcharset204 decodes 207 (0xCF) as "П", the same as \'cf does elsewhere.
        QTest::newRow("SYMBOL field in a font of the table")
            << QByteArray(R"({\rtf1\ansi{\fonttbl{\f0\fcharset0 Arial;}{\f1\fcharset204 Times;}})"
                          R"({\field{\*\fldinst {SYMBOL 207 \\f "times"}}{\fldrslt }}})")
            << QStringLiteral("П");
        QTest::newRow("SYMBOL field of a Unicode character")
            << QByteArray(R"({\rtf1\ansi{\field{\*\fldinst SYMBOL 8364 \\u}{\fldrslt }}})") << QStringLiteral("€");
        // When \fldrslt has text, that text is shown and the SYMBOL instruction is not used.
        QTest::newRow("SYMBOL field with a result shows the result")
            << QByteArray(R"({\rtf1\ansi{\field{\*\fldinst SYMBOL 74 \\f "Wingdings"}{\fldrslt J}}})")
            << QStringLiteral("J");
        // A field other than SYMBOL with an empty result adds nothing between "a" and "b".
        QTest::newRow("other field without a result shows nothing")
            << QByteArray(R"({\rtf1\ansi a{\field{\*\fldinst PAGE}{\fldrslt }}b})") << QStringLiteral("ab");

        // Groups and destinations.
        QTest::newRow("nested groups") << QByteArray(R"({\rtf1 a{b{c}d}e})") << QStringLiteral("abcde");
        // The unknown destination after \* is skipped together with its nested groups, and text
        // resumes after its closing brace.
        QTest::newRow("unknown starred destination skipped")
            << QByteArray(R"({\rtf1 a{\*\unknownthing b{c}d}e})") << QStringLiteral("ae");
        // \* only says a destination may be ignored. A known one such as \fldrslt is still read.
        QTest::newRow("starred known destination is read")
            << QByteArray(R"({\rtf1 {\*\fldrslt x}})") << QStringLiteral("x");
        QTest::newRow("ignorable destinations skipped")
            << QByteArray(R"({\rtf1{\info{\title T}{\author A}}{\stylesheet{\s0 Normal;}}{\header H}{\footer F})"
                          R"({\object{\objdata 0102}}{\*\themedata 0102}{\*\datastore 0102}{\*\latentstyles{\lsdlockedexcept x}})"
                          R"({\*\generator W;}Text})")
            << QStringLiteral("Text");
        // \shppict content is read and \nonshppict content is dropped, so only one of the two
        // versions appears.
        QTest::newRow("nonshppict skipped, shppict read")
            << QByteArray(R"({\rtf1 a{\*\shppict b}{\nonshppict c}d})") << QStringLiteral("abd");
        // The field instruction text is hidden, and only the \fldrslt text shows.
        QTest::newRow("field shows its result")
            << QByteArray(R"({\rtf1 see {\field{\*\fldinst { HYPERLINK http://x }}{\fldrslt {\ul here}}} now})")
            << QStringLiteral("see here now");
        QTest::newRow("pntext shown as text")
            << QByteArray(R"({\rtf1{\pntext\f0 1.\tab}{\*\pn\pnlvlbody\pnf0{\pntxta .}}Item})")
            << QStringLiteral("1.\tItem");
        QTest::newRow("listtext shown as text")
            << QByteArray(R"({\rtf1\ansi\ansicpg1251{\listtext\'b7\tab}Item})") << QStringLiteral("·\tItem");
        QTest::newRow("hidden text")
            << QByteArray(R"({\rtf1 a{\v hidden}b\v c\v0 d})") << QStringLiteral("abd");
        // \bin3 takes the three raw bytes "x}y" as data. The "}" among them therefore does not end
        // the group, and "b" follows "a".
        QTest::newRow("binary data in text is not text")
            << QByteArray("{\\rtf1 a\\bin3 x}yb}") << QStringLiteral("ab");
        QTest::newRow("upr shows its unicode part")
            << QByteArray(R"({\rtf1\ansi\ansicpg1251{\upr{\'cf}{\*\ud{\uc0\u1055}}}x})") << QStringLiteral("Пx");
        // 1001 extra braces on each side put the skipped \htmltag deep in nesting. Skipping must
        // end at its own closing brace, so that "visible" and "after" are both read.
        QTest::newRow("skipped destination 1000 groups deep ends with its group")
            << "{\\rtf1 " + QByteArray(1001, '{') + R"({\*\htmltag x}visible)" + QByteArray(1001, '}') + " after}"
            << QStringLiteral("visible after");
        // Each of the 3000 groups turns on \v again. Closing all of them must restore visible
        // text, which needs state restored at every depth.
        QTest::newRow("formatting 3000 groups deep ends with its groups")
            << "{\\rtf1 " + QByteArray("{\\v ").repeated(3000) + "hidden" + QByteArray(3000, '}') + "shown}"
            << QStringLiteral("shown");

        // Metadata destinations are skipped by name, also without "\*".
        QTest::newRow("generator without star")
            << QByteArray(R"({\rtf1\ansi {*\generator Riched20 10.0;}Hello})") << QStringLiteral("*Hello");
        // Each of these destinations lacks \* and is still skipped. Only "a" and "b" between them
        // are kept.
        QTest::newRow("metadata destinations without star")
            << QByteArray(R"({\rtf1\ansi{\xmlnstbl{\xmlns1 http://schemas.microsoft.com/office/word/2003/wordml}})"
                          R"({\wgrffmtfilter 2450}{\pgdsctbl{\pgdsc0 Default;}}{\mmathPr\mdispDef1}a{\htmltag64 <p>}b})")
            << QStringLiteral("ab");

        // Footnotes: the mark in the text, the notes after the text.
        QTest::newRow("footnote")
            << QByteArray(R"({\rtf1\ansi Text.{\super\chftn{\footnote\pard{\super\chftn} The note.}} More.})")
            << QStringLiteral("Text.1 More.\n1 The note.");
        // The marks are numbered 1 and 2 in the order they appear. A note with \par inside it
        // becomes two paragraphs, and every note comes after the body's last paragraph.
        QTest::newRow("footnotes numbered in order, after the last paragraph")
            << QByteArray(R"({\rtf1\ansi\ansicpg1251 A{\super\chftn}{\footnote\pard\plain{\super\chftn} \'ce\'e4\'ed\'e0.\par Two.})"
                          R"( B{\super\chftn}{\footnote{\super\chftn} {\b Bold}.}\par})")
            << QStringLiteral("A1 B2\n1 Одна.\nTwo.\n2 Bold.");
        // The note's paragraph comes after the table. The leading "\n" is the empty paragraph
        // before the table frame.
        QTest::newRow("footnote after a table")
            << QByteArray(R"({\rtf1\trowd\cellx1000\intbl a{\chftn{\footnote\chftn  n}}\cell\row})")
            << QStringLiteral("\na1\n1 n");
        // The file ends inside an open footnote and group, yet the note's text is still placed
        // after the body.
        QTest::newRow("footnote cut short by the end of the file")
            << QByteArray(R"({\rtf1 a{\chftn{\footnote\chftn  n{\b b)") << QStringLiteral("a1\n1 nb");

        // Special symbols.
        QTest::newRow("special symbols")
            << QByteArray(R"({\rtf1 \emdash\endash\lquote\rquote\ldblquote\rdblquote\bullet\~\_\-})")
            << QStringLiteral("—–‘’“”•\u00A0\u2011\u00AD");
        // Bytes after the brace that closes the document are not read as text.
        QTest::newRow("text after the last brace is not read")
            << QByteArray("{\\rtf1 a}tail") << QStringLiteral("a");
    }
    // Every row must read without error before its text is compared.
    void text()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, expected);
        QTextDocument document;
        const richtext::RtfReadResult result = rtftest::read(rtf, document);
        QCOMPARE(result.error, RtfError::None);
        QCOMPARE(rtftest::text(document), expected);
    }

    // ------------------------------------------------------------ character formats
    void charFormat_data()
    {
        // The RTF to read, usually a body wrapped by wordpad().
        QTest::addColumn<QByteArray>("rtf");
        // A piece of text that the checker finds in the document; its character format is the one
        // compared.
        QTest::addColumn<QString>("probe");
        // The format written as text. In it, the font family comes first, then the size in points,
        // then the other attributes.
        QTest::addColumn<QString>("expected");

        // The Wordpad header sets \f0 Arial and \fs20. Half points of 20 give 10 points.
        QTest::newRow("default") << wordpad("x") << "x" << "Arial 10";
        // Without \fs the size is 12 points, and with no font table there is no family name.
        QTest::newRow("no font table, no size") << QByteArray(R"({\rtf1 x})") << "x" << "- 12";
        // \fs29 is 29 half points, which is 14.5 points.
        QTest::newRow("size in half points") << wordpad(R"(\fs29 x)") << "x" << "Arial 14.5";
        QTest::newRow("bold italic underline strike")
            << wordpad(R"(\b\i\ul\strike x)") << "x" << "Arial 10 b i u s";
        QTest::newRow("toggles off with 0") << wordpad(R"(\b\i\ul\strike\b0\i0\ul0\strike0 x)") << "x" << "Arial 10";
        QTest::newRow("ulnone") << wordpad(R"(\ul\ulnone x)") << "x" << "Arial 10";
        QTest::newRow("dotted and wave underline")
            << wordpad(R"(\uld a\ulwave b)") << "b" << "Arial 10 u.wave";
        QTest::newRow("superscript") << wordpad(R"(\super x\nosupersub y)") << "x" << "Arial 10 sup";
        QTest::newRow("nosupersub") << wordpad(R"(\super x\nosupersub y)") << "y" << "Arial 10";
        QTest::newRow("subscript") << wordpad(R"(\sub x)") << "x" << "Arial 10 sub";
        QTest::newRow("up is superscript") << wordpad(R"(\up6 x)") << "x" << "Arial 10 sup";
        // \cf1 takes entry 1 of the colour table, 255/0/0, so the text is #ff0000.
        QTest::newRow("colour") << wordpad(R"(\cf1 x\cf0 y)") << "x" << "Arial 10 fg#ff0000";
        QTest::newRow("colour 0 is automatic") << wordpad(R"(\cf1 x\cf0 y)") << "y" << "Arial 10";
        // The colour table has only two entries after the empty automatic one, so \cf9 leaves no
        // colour set.
        QTest::newRow("colour outside the table") << wordpad(R"(\cf9 x)") << "x" << "Arial 10";
        // \highlight2 takes the table's 0/128/0 as a background, #008000.
        QTest::newRow("highlight") << wordpad(R"(\highlight2 x)") << "x" << "Arial 10 bg#008000";
        QTest::newRow("cb") << wordpad(R"(\cb1 x)") << "x" << "Arial 10 bg#ff0000";
        QTest::newRow("family from the font table")
            << QByteArray(R"({\rtf1{\fonttbl{\f0\froman\fcharset204 Times New Roman;}{\f1 Courier New;}}\f1 x})")
            << "x" << "Courier New 12";
        // Symbol bytes are turned into Unicode characters, so the text does not keep the Symbol
        // family. The format shows a dash instead of a family name.
        QTest::newRow("Symbol font shows in the text's font")
            << wordpad(R"(\f1\'61)") << QStringLiteral("α") << "- 10";
        // \f7 is not declared, so the \deff0 Arial stays in force.
        QTest::newRow("undeclared font takes the default")
            << wordpad(R"(\f7 x)") << "x" << "Arial 10";
        // \plain clears bold, italic, colour and the \fs40 size. The size goes back to 12 points
        // and not to the header's \fs20, while Arial stays as the \deff0 font.
        QTest::newRow("plain resets character format")
            << wordpad(R"(\b\i\fs40\cf1\plain x)") << "x" << "Arial 12";
        QTest::newRow("group restores state")
            << wordpad(R"({\b\i\cf1\fs40 a{\b0 b}c}d)") << "d" << "Arial 10";
        // Inside the inner group only \b0 changes: \fs40 gives 20 points, and italic and colour
        // stay from the outer group.
        QTest::newRow("inner group change")
            << wordpad(R"({\b\i\cf1\fs40 a{\b0 b}c}d)") << "b" << "Arial 20 i fg#ff0000";
        // Closing the inner group restores bold for "c". The outer group's other settings stay.
        QTest::newRow("outer group after inner closed")
            << wordpad(R"({\b\i\cf1\fs40 a{\b0 b}c}d)") << "c" << "Arial 20 b i fg#ff0000";
        // In the \rtlch run the associated font \af1 and size \afs40 (20 points) apply instead of
        // \f0 and \fs20.
        QTest::newRow("right-to-left run takes the associated font and size")
            << QByteArray(R"({\rtf1\ansi\ansicpg1251{\fonttbl{\f0\fcharset204 Arial;}{\f1\fcharset178 Times New Roman;}})"
                          R"(\f0\fs20\af1\afs40 a{\rtlch \'c7}})")
            << QStringLiteral("ا") << "Times New Roman 20";
        // The left-to-right text before the \rtlch group keeps \f0 and \fs20, which is Arial 10.
        QTest::newRow("left-to-right run keeps its own font")
            << QByteArray(R"({\rtf1\ansi\ansicpg1251{\fonttbl{\f0\fcharset204 Arial;}{\f1\fcharset178 Times New Roman;}})"
                          R"(\f0\fs20\af1\afs40 \'e0{\rtlch \'c7}})")
            << QStringLiteral("а") << "Arial 10";
        // The font name bytes are decoded with the font's own \fcharset204 and not with the
        // default 1252.
        QTest::newRow("font name in its own code page")
            << QByteArray(R"({\rtf1\ansi{\fonttbl{\f0\fcharset204 \'c0\'f0\'e8\'e0\'eb;}}\f0 x})") << "x"
            << QStringLiteral("Ариал 12");
        QTest::newRow("caps") << wordpad(R"(\caps x\caps0 y)") << "x" << "Arial 10 caps";
        QTest::newRow("caps off") << wordpad(R"(\caps x\caps0 y)") << "y" << "Arial 10";
        QTest::newRow("scaps") << wordpad(R"({\scaps x}y)") << "x" << "Arial 10 smallcaps";
        // The mark for \chftn in the body keeps the \super of its group.
        QTest::newRow("footnote mark is superscript")
            << QByteArray(R"({\rtf1\ansi Text.{\super\chftn{\footnote\pard{\super\chftn} The note.}} More.})")
            << "1" << "- 12 sup";
        // The note starts with \pard and without \plain, yet the note text is not bold. Bold and
        // superscript from the surrounding group do not carry into it.
        QTest::newRow("footnote text starts plain")
            << QByteArray(R"({\rtf1\ansi {\b\super\chftn{\footnote\pard{\super\chftn} The note.}} More.})")
            << "The" << "- 12";
        // The font has no Unicode mapping and keeps its private-use code F061. It must therefore
        // keep its Marlett family for the glyph to show.
        QTest::newRow("private-use symbol font keeps its family")
            << QByteArray(R"({\rtf1\ansi{\fonttbl{\f0\fcharset2 Marlett;}}\f0\'61})") << QStringLiteral("\uF061")
            << "Marlett 12";
        // Zapf Dingbats bytes become Unicode dingbats, so the family is dropped, as for Symbol.
        QTest::newRow("Zapf Dingbats shows in the text's font")
            << QByteArray(R"({\rtf1\ansi{\fonttbl{\f0\fcharset2 Zapf Dingbats;}}\f0\'33})") << QStringLiteral("✓")
            << "- 12";
        QTest::newRow("fldrslt keeps its formats")
            << QByteArray(R"({\rtf1 {\field{\*\fldinst x}{\fldrslt {\ul\b here}}}})") << "here" << "- 12 b u";
    }
    // The read must succeed, and the probe must be found before its format is compared.
    void charFormat()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, probe);
        QFETCH(QString, expected);
        QTextDocument document;
        QCOMPARE(rtftest::read(rtf, document).error, RtfError::None);
        // When the probe is missing, the failure message shows the text that was read.
        QVERIFY2(!document.find(probe).isNull(), qPrintable(rtftest::text(document)));
        // formatOf takes the probe text's character format, and describe turns it into the string
        // compared against the row.
        QCOMPARE(rtftest::describe(rtftest::formatOf(document, probe)), expected);
    }

    // ------------------------------------------------------------ paragraph formats
    void blockFormat_data()
    {
        // The RTF to read.
        QTest::addColumn<QByteArray>("rtf");
        // The block's number in document order, counting from 0.
        QTest::addColumn<int>("block");
        // The block format written as text: the alignment first, then indents and spacings in
        // pixels.
        QTest::addColumn<QString>("expected");

        QTest::newRow("left by default") << wordpad("x") << 0 << "left";
        QTest::newRow("qc") << wordpad(R"(\qc x)") << 0 << "center";
        QTest::newRow("qr") << wordpad(R"(\qr x)") << 0 << "right";
        QTest::newRow("qj") << wordpad(R"(\qj x)") << 0 << "justify";
        QTest::newRow("ql after qc") << wordpad(R"(\qc\ql x)") << 0 << "left";
        // Twips are divided by 15 to give pixels: \li300 gives 20, \ri150 gives 10 and \fi-75
        // gives -5.
        QTest::newRow("indents in twips become pixels")
            << wordpad(R"(\li300\ri150\fi-75 x)") << 0 << "left l20 r10 fi-5";
        // \sb60 gives 4 pixels and \sa120 gives 8, at 15 twips each.
        QTest::newRow("spacing before and after") << wordpad(R"(\sb60\sa120 x)") << 0 << "left sb4 sa8";
        // With \slmult1, \sl360 is a multiple of single spacing, 240 twips: 360 over 240 gives
        // 150%.
        QTest::newRow("line spacing multiple") << wordpad(R"(\sl360\slmult1 x)") << 0 << "left lh150%";
        // A positive \sl with \slmult0 is a minimum line height: 300 twips is at least 20 pixels.
        QTest::newRow("line spacing at least") << wordpad(R"(\sl300\slmult0 x)") << 0 << "left lh>=20";
        // A negative \sl is an exact line height: 300 twips is exactly 20 pixels.
        QTest::newRow("line spacing exactly") << wordpad(R"(\sl-300\slmult0 x)") << 0 << "left lh=20";
        // \qc is in force when \par ends block 0, so that block is centred. The \pard after it
        // affects only block 1.
        QTest::newRow("format holds for the paragraph it ends")
            << wordpad(R"(\qc a\par\pard b)") << 0 << "center";
        // \pard after the \par resets the alignment and the indent for block 1.
        QTest::newRow("pard resets the next paragraph")
            << wordpad(R"(\qc\li300 a\par\pard b)") << 1 << "left";
        // Without \pard, block 1 inherits \qc from block 0.
        QTest::newRow("paragraph format goes on without pard")
            << wordpad(R"(\qc a\par b)") << 1 << "center";
        // The alignment set after the text and before the end of the paragraph still applies to
        // block 0.
        QTest::newRow("format set at the end of the paragraph applies to it")
            << wordpad(R"(a\qr)") << 0 << "right";
        // \rtlpar marks the block as right to left, and \qr aligns it to the right.
        QTest::newRow("right-to-left paragraph")
            << QByteArray(R"({\rtf1\ansi\ansicpg1256\rtlpar\qr \'c7\par})") << 0 << "right rtl";
        QTest::newRow("ltrpar after rtlpar") << wordpad(R"(\rtlpar\ltrpar x)") << 0 << "left";
        // \qc is set inside a group that closes after \par, so block 1 ("b") is back to left
        // alignment.
        QTest::newRow("paragraph format inside a group ends with it")
            << wordpad(R"({\qc a\par}b)") << 1 << "left";
        // The page break is on block 1, the one after \page, and not on the block that \page ends.
        QTest::newRow("page break before the next paragraph")
            << wordpad(R"(a\page b)") << 1 << "left pagebreak";
        // An indent far out of range is clamped to an upper bound instead of being taken as it
        // stands.
        QTest::newRow("indents clamped")
            << wordpad(R"(\li999999999 x)") << 0 << "left l2112";
    }
    void blockFormat()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(int, block);
        QFETCH(QString, expected);
        QTextDocument document;
        QCOMPARE(rtftest::read(rtf, document).error, RtfError::None);
        // A block number past the end gives an invalid block. The check then fails and shows the
        // text that was read.
        const QTextBlock b = document.findBlockByNumber(block);
        QVERIFY2(b.isValid(), qPrintable(rtftest::text(document)));
        QCOMPARE(rtftest::describe(b.blockFormat()), expected);
    }

    // An empty paragraph is as high as the font of its paragraph mark.
    void emptyParagraphTakesMarkFont()
    {
        QTextDocument document;
        rtftest::read(wordpad(R"(a\par\fs48\par b)"), document);
        // Block 1 is the empty paragraph between the two \par marks.
        QCOMPARE(document.findBlockByNumber(1).text(), QString());
        // Its character format takes \fs48, which is 24 points, although the block holds no text.
        QCOMPARE(document.findBlockByNumber(1).charFormat().fontPointSize(), 24.0);
    }

    // ------------------------------------------------------------ tables
    void table_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QStringList>("rows"); // cells of a row joined by "|"
        QTest::addColumn<QString>("around");   // text outside the table, paragraphs joined by "\n"

        // The text before and after the table becomes ordinary blocks outside the table frame.
        QTest::newRow("two by two")
            << QByteArray(R"({\rtf1 before\par\trowd\cellx1500\cellx3000 \intbl a\cell b\cell\row)"
                          R"(\trowd\cellx1500\cellx3000 \intbl c\cell d\cell\row\pard after\par})")
            << QStringList{"a|b", "c|d"} << "before\nafter";
        // The cells and \row come before \trowd and \cellx for the second row, and both rows must
        // still give two cells each.
        QTest::newRow("word style: row properties after the cells")
            << QByteArray(R"({\rtf1\pard\intbl a\cell b\cell\row\pard\intbl c\cell d\cell)"
                          R"(\trowd\cellx1000\cellx2000\row\pard after})")
            << QStringList{"a|b", "c|d"} << "after";
        // A \par inside a cell makes two paragraphs in the same cell, joined by "\n" in the
        // compared text.
        QTest::newRow("paragraphs inside a cell")
            << QByteArray(R"({\rtf1\trowd\cellx1000\cellx2000\intbl a\par a2\cell b\cell\row\pard})")
            << QStringList{"a\na2|b"} << "";
        // There is one \cellx but three \cell marks, and all three cells are kept.
        QTest::newRow("row with more cells than cellx")
            << QByteArray(R"({\rtf1\trowd\cellx1000\intbl a\cell b\cell c\cell\row\pard x})")
            << QStringList{"a|b|c"} << "x";
        // \cell right after \intbl makes an empty cell, so the first and last cells are empty
        // strings.
        QTest::newRow("empty cells")
            << QByteArray(R"({\rtf1\trowd\cellx1000\cellx2000\cellx3000\intbl\cell b\cell\cell\row\pard})")
            << QStringList{"|b|"} << "";
        QTest::newRow("two tables separated by a paragraph")
            << QByteArray(R"({\rtf1\trowd\cellx1000\intbl a\cell\row\pard mid\par\trowd\cellx1000\intbl b\cell\row\pard})")
            << QStringList{"a", "b"} << "mid";
        // The table is three columns wide. The one-cell row is padded with two empty cells.
        QTest::newRow("short row between full ones")
            << QByteArray(R"({\rtf1\trowd\cellx1000\cellx2000\cellx3000\intbl a\cell b\cell c\cell\row)"
                          R"(\trowd\cellx1000\intbl d\cell\row)"
                          R"(\trowd\cellx1000\cellx2000\cellx3000\intbl e\cell f\cell g\cell\row\pard})")
            << QStringList{"a|b|c", "d||", "e|f|g"} << "";
        // A later row with three cells widens the table to three columns. All other rows, before
        // and after it, get empty cells to match.
        QTest::newRow("a later row widens the table")
            << QByteArray(R"({\rtf1\trowd\cellx1000\intbl a\cell\row\intbl b\cell\row\intbl c\cell\row)"
                          R"(\intbl d\cell e\cell f\cell\row\intbl g\cell\row\pard})")
            << QStringList{"a||", "b||", "c||", "d|e|f", "g||"} << "";
        {
            // 300 rows of two cells each, with bold switched on and off inside a cell. This checks
            // that many rows and formats inside cells still give one table.
            QByteArray rtf = "{\\rtf1 ";
            QStringList rows;
            for (int r = 0; r < 300; ++r) {
                rtf += "\\trowd\\cellx1000\\cellx2000\\intbl r" + QByteArray::number(r) + "\\cell\\b x\\b0\\cell\\row\r\n";
                rows << QStringLiteral("r%1|x").arg(r);
            }
            QTest::newRow("300 rows") << rtf + "\\pard after}" << rows << "after";
        }
        // The nested table's cell text comes out as a further paragraph in the outer cell, decoded
        // with \ansicpg1251.
        QTest::newRow("nested table text inside nesttableprops")
            << QByteArray(R"({\rtf1\ansi\ansicpg1251\trowd\cellx5000\intbl A\itap2{\*\nesttableprops\trowd\cellx3000 )"
                          R"(\'c3\'f3\'eb\'fc\'ea\'ee\nestcell\nestrow}\itap1\cell\row\pard after})")
            << QStringList{QStringLiteral("A\nГулько")} << "after"; // line breaks read as "\n" here
        // The \itap2 rows are flattened into the outer cell: the nested cells of a row are joined
        // by tabs, and each nested row becomes a paragraph.
        QTest::newRow("nested table as Word writes it")
            << QByteArray(R"({\rtf1\trowd\cellx5000\cellx9000\pard\intbl A\par\pard\intbl\itap2 x\nestcell y\nestcell)"
                          R"({\*\nesttableprops\trowd\cellx1000\cellx2000\nestrow}{\nonesttables\par})"
                          R"(\pard\intbl\itap2 z\nestcell w\nestcell{\*\nesttableprops\trowd\cellx1000\cellx2000\nestrow})"
                          R"({\nonesttables\par}\pard\intbl\itap1 B\cell C\cell\row\pard})")
            << QStringList{QStringLiteral("A\nx\ty\nz\tw\nB|C")} << "";
        // Bold on "a" and centring on "b" do not change the cells' text.
        // tableGeometryAndCellFormats checks the formats themselves.
        QTest::newRow("cell formats")
            << QByteArray(R"({\rtf1\trowd\cellx1000\cellx2000\intbl{\b a}\cell\qc b\cell\row\pard})")
            << QStringList{"a|b"} << "";
    }
    void table()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QStringList, rows);
        QFETCH(QString, around);
        QTextDocument document;
        QCOMPARE(rtftest::read(rtf, document).error, RtfError::None);

        QStringList found;
        QStringList outside;
        QTextFrame *root = document.rootFrame();
        // The root frame's iterator yields both top-level tables and ordinary blocks, in document
        // order.
        for (auto it = root->begin(); !it.atEnd(); ++it) {
            if (auto *table = qobject_cast<QTextTable *>(it.currentFrame())) {
                for (int r = 0; r < table->rows(); ++r) {
                    QStringList cells;
                    for (int c = 0; c < table->columns(); ++c) {
                        const QTextTableCell cell = table->cellAt(r, c);
                        QTextCursor cursor = cell.firstCursorPosition();
                        // Selecting from the first to the last cursor position of the cell covers
                        // every paragraph in it, and toPlainText joins them with "\n".
                        cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
                        cells << cursor.selection().toPlainText();
                    }
                    found << cells.join(QLatin1Char('|'));
                }
            } else if (it.currentBlock().isValid() && !it.currentBlock().text().isEmpty()) {
                outside << it.currentBlock().text();
            }
        }
        QCOMPARE(found, rows);
        QCOMPARE(outside.join(QLatin1Char('\n')), around);
    }

    void tableGeometryAndCellFormats()
    {
        QTextDocument document;
        rtftest::read(R"({\rtf1\trowd\trgaph75\cellx1500\cellx4500\intbl{\b a}\cell\qc b\cell\row\pard})", document);
        QTextTable *table = nullptr;
        // The loop stops at the first table found.
        for (auto it = document.rootFrame()->begin(); !it.atEnd() && !table; ++it)
            table = qobject_cast<QTextTable *>(it.currentFrame());
        QVERIFY(table);
        const QList<QTextLength> widths = table->format().columnWidthConstraints();
        QCOMPARE(widths.size(), 2);
        // \cellx1500 gives the first column 1500 twips, which is 100 pixels at 15 twips per pixel.
        QCOMPARE(widths.at(0), QTextLength(QTextLength::FixedLength, 100));
        // The second column runs from 1500 to 4500, that is 3000 twips or 200 pixels.
        QCOMPARE(widths.at(1), QTextLength(QTextLength::FixedLength, 200));
        // \trgaph75 is 75 twips, which gives a cell padding of 5 pixels.
        QCOMPARE(table->format().cellPadding(), 5.0);
        QCOMPARE(rtftest::formatOf(document, QStringLiteral("a")).fontWeight(), int(QFont::Bold));
        // The \qc after the first \cell applies only to the paragraph in cell (0, 1).
        QCOMPARE(table->cellAt(0, 1).firstCursorPosition().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
                 Qt::AlignHCenter);
    }

    // ------------------------------------------------------------ pictures
    void picture_data()
    {
        // The RTF with the picture.
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QSize>("shown");   // the size the picture takes, pixels
        QTest::addColumn<bool>("decoded");  // false: the placeholder stands in
        QTest::addColumn<QString>("text");  // text around it; U+FFFC for the picture

        // Each image format is built from the same 30 by 20 picture, so every decoded row can be
        // checked for the same size and colours.
        const QImage picture = rtftest::samplePicture(30, 20);
        const QByteArray png = rtftest::hexLines(rtftest::encoded(picture, "PNG"));
        const QByteArray jpeg = rtftest::hexLines(rtftest::encoded(picture, "JPEG"));
        const QByteArray bmp = rtftest::encoded(picture, "BMP");
        // 14 bytes is the size of a BMP file header. What remains is the DIB header and pixels
        // that \dibitmap carries.
        const QByteArray dib = rtftest::hexLines(bmp.mid(14)); // without the file header

        QTest::newRow("png") << "{\\rtf1 a{\\pict\\pngblip\\picw30\\pich20 " + png + "}b}" << QSize(30, 20) << true
                             << QStringLiteral("a\uFFFCb");
        QTest::newRow("jpeg") << "{\\rtf1 {\\pict\\jpegblip " + jpeg + "}}" << QSize(30, 20) << true
                              << QStringLiteral("\uFFFC");
        QTest::newRow("dib") << "{\\rtf1 {\\pict\\dibitmap0\\wbmbitspixel32 " + dib + "}}" << QSize(30, 20) << true
                             << QStringLiteral("\uFFFC");
        // Goal sizes are in twips: 1500 gives 100 pixels and 750 gives 50, whatever the picture's
        // own 30 by 20.
        QTest::newRow("goal size in twips")
            << "{\\rtf1 {\\pict\\pngblip\\picwgoal1500\\pichgoal750 " + png + "}}" << QSize(100, 50) << true
            << QStringLiteral("\uFFFC");
        // The scales apply to the goal size: 50% of 100 gives 50 wide, and 200% of 50 gives 100
        // high.
        QTest::newRow("goal size and scale")
            << "{\\rtf1 {\\pict\\pngblip\\picwgoal1500\\pichgoal750\\picscalex50\\picscaley200 " + png + "}}"
            << QSize(50, 100) << true << QStringLiteral("\uFFFC");
        // The \bin count is exactly the PNG's byte length. The raw bytes are read as picture data,
        // and the "x" after the group shows that reading resumed right after them.
        QTest::newRow("binary data")
            << "{\\rtf1 {\\pict\\pngblip\\bin" + QByteArray::number(rtftest::encoded(picture, "PNG").size()) + " "
                   + rtftest::encoded(picture, "PNG") + "}x}"
            << QSize(30, 20) << true << QStringLiteral("\uFFFCx");
        // Upper-case hex digits decode the same as lower case.
        QTest::newRow("upper-case hex") << "{\\rtf1 {\\pict\\pngblip " + png.toUpper() + "}}" << QSize(30, 20) << true
                                        << QStringLiteral("\uFFFC");
        QTest::newRow("shppict chosen over nonshppict")
            << "{\\rtf1 {\\*\\shppict{\\pict\\pngblip " + png + "}}{\\nonshppict{\\pict\\wmetafile8 0102}}}"
            << QSize(30, 20) << true << QStringLiteral("\uFFFC");
        // The metafile's \picw2540 gives 96 pixels and \pich1270 gives 48, that is 2540 units for
        // each 96 pixels. The data is not decoded, so a placeholder is shown at that size.
        QTest::newRow("metafile is a placeholder of its own size")
            << QByteArray("{\\rtf1 {\\pict\\wmetafile8\\picw2540\\pich1270 0102030405}}") << QSize(96, 48) << false
            << QStringLiteral("\uFFFC");
        // The goal sizes win over \picw and \pich: 600 twips gives 40 pixels and 300 gives 20.
        QTest::newRow("emf placeholder with goal size")
            << QByteArray("{\\rtf1 {\\pict\\emfblip\\picw100\\pich100\\picwgoal600\\pichgoal300 0102}}")
            << QSize(40, 20) << false << QStringLiteral("\uFFFC");
        // The PNG signature is followed by too few bytes to decode. The placeholder still takes
        // the \picw and \pich size of 30 by 20.
        QTest::newRow("damaged png is a placeholder")
            << QByteArray("{\\rtf1 {\\pict\\pngblip\\picw30\\pich20 89504e470d0a1a0a0000}}") << QSize(30, 20) << false
            << QStringLiteral("\uFFFC");
        // With no format and no size, the placeholder is shown at its own 32 by 32 size.
        QTest::newRow("picture without a format")
            << QByteArray("{\\rtf1 {\\pict 0102}}") << QSize(32, 32) << false << QStringLiteral("\uFFFC");
        // The invalid QSize tells the checker to compare only the text, since the \header and the
        // picture in it are skipped.
        QTest::newRow("picture in a skipped destination is not shown")
            << "{\\rtf1 a{\\header{\\pict\\pngblip " + png + "}}b}" << QSize() << false << QStringLiteral("ab");
    }
    void picture()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QSize, shown);
        QFETCH(bool, decoded);
        QFETCH(QString, text);
        QTextDocument document;
        QCOMPARE(rtftest::read(rtf, document).error, RtfError::None);
        QCOMPARE(rtftest::text(document), text);
        // Rows without a picture stop after the text comparison.
        if (!shown.isValid())
            return;
        const QTextCursor found = document.find(QString(QChar(QChar::ObjectReplacementCharacter)));
        QVERIFY(!found.isNull());
        QTextCursor at(&document);
        // The cursor goes to the end of the found character, because charFormat() reports the
        // format of the character just before the cursor, which here is the picture.
        at.setPosition(found.selectionEnd());
        const QTextImageFormat image = at.charFormat().toImageFormat();
        QVERIFY(image.isValid());
        QCOMPARE(QSizeF(image.width(), image.height()), QSizeF(shown));
        // The image format's name is the key under which the picture data is stored as a document
        // resource.
        const QImage resource =
            document.resource(QTextDocument::ImageResource, QUrl(image.name())).value<QImage>();
        QVERIFY(!resource.isNull());
        if (decoded) {
            QCOMPARE(resource.size(), QSize(30, 20));
            // The top-left corner is red, the rest blue (JPEG: near enough).
            QVERIFY(qRed(resource.pixel(2, 2)) > 200 && qBlue(resource.pixel(2, 2)) < 60);
            QVERIFY(qBlue(resource.pixel(25, 15)) > 200 && qRed(resource.pixel(25, 15)) < 60);
        } else {
            QCOMPARE(resource.size(), QSize(32, 32)); // the grey framed box
            QCOMPARE(QColor(resource.pixel(16, 16)), QColor(0xE4, 0xE4, 0xE4));
        }
    }

    // ------------------------------------------------------------ outcome
    void notRtf_data()
    {
        // Bytes that must be rejected as not being RTF.
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("plain text") << QByteArray("Hello");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("html") << QByteArray("<html><body>x</body></html>");
        QTest::newRow("brace without rtf") << QByteArray("{\\ansi x}");
        // The length is given explicitly because the bytes contain zeros, which would otherwise
        // cut the array short at the first one.
        QTest::newRow("utf-16 rtf") << QByteArray("{\0\\\0r\0t\0f\0", 10);
    }
    void notRtf()
    {
        QFETCH(QByteArray, data);
        QTextDocument document;
        // The document starts with text so that the read can be seen to clear it even when it
        // fails.
        document.setPlainText(QStringLiteral("old"));
        QCOMPARE(rtftest::read(data, document).error, RtfError::NotRtf);
        // After the rejection the old text must be gone, and the document must be empty.
        QVERIFY(document.isEmpty());
    }

    void acceptedStarts_data()
    {
        QTest::addColumn<QByteArray>("data");
        // Leading blanks and line breaks before the opening brace are allowed.
        QTest::newRow("blanks before") << QByteArray(" \r\n{\\rtf1 x}");
        // A UTF-8 byte order mark before the opening brace is accepted.
        QTest::newRow("utf-8 mark") << QByteArray("\xEF\xBB\xBF{\\rtf1 x}");
        // \rtf with no version number is accepted.
        QTest::newRow("no version") << QByteArray("{\\rtf x}");
    }
    void acceptedStarts()
    {
        QFETCH(QByteArray, data);
        QTextDocument document;
        QCOMPARE(rtftest::read(data, document).error, RtfError::None);
        QCOMPARE(rtftest::text(document), QStringLiteral("x"));
    }

    // The reader leaves the document as it found it for undo and layout, and
    // writes it in one step that cannot be undone.
    void documentSettingsRestored()
    {
        QTextDocument document;
        // Undo is switched on and the document holds text beforehand. This makes it possible to
        // check that the read leaves no undo step and keeps both settings.
        document.setUndoRedoEnabled(true);
        document.setPlainText(QStringLiteral("old"));
        rtftest::read(wordpad("new"), document);
        QVERIFY(document.isUndoRedoEnabled());
        QVERIFY(document.isLayoutEnabled());
        QVERIFY(!document.isUndoAvailable());
        QCOMPARE(rtftest::text(document), QStringLiteral("new"));
        // A height above zero shows that layout ran after the read.
        QVERIFY(document.documentLayout()->documentSize().height() > 0);
    }

    // A real article: WordPad's Windows-1251 with an Arabic line.
    void wordpadArticle()
    {
        const QByteArray rtf =
            R"({\rtf1\ansi\ansicpg1251\deff0\deflang1049{\fonttbl{\f0\fnil\fcharset204 Arial;}{\f1\fnil\fcharset178 Arial;}})"
            "\r\n"
            R"({\colortbl ;\red0\green100\blue0;})"
            "\r\n"
            R"({\*\generator Msftedit 5.41.21.2510;}\viewkind4\uc1\pard\qc\sb120\sa120\cf1\b\fs40 \'cf\'e5\'f0\'e2\'e0\'ff\cf0\b0\fs28\par)"
            "\r\n"
            R"(\pard\qc\sa60{\lang1025\f1\fs36 \'d3\'e6\'d1\'c9 \u1633?}\par)"
            "\r\n"
            R"(\pard\qj\fi360\sa60\b 1:1\b0  \'d2\'e5\'ea\'f1\'f2 \'ab\'f1\'eb\'ee\'e2\'ee\'bb \emdash  \'e5\'f9\'b8.\par)"
            "\r\n}\r\n";
        QTextDocument document;
        QCOMPARE(rtftest::read(rtf, document).error, RtfError::None);
        QCOMPARE(rtftest::blockTexts(document),
                 QStringList({QStringLiteral("Первая"), QStringLiteral("سورة ١"),
                              QStringLiteral("1:1 Текст «слово» — ещё.")}));
        // \fs40 gives 20 points. \cf1 is the table's 0/100/0, which is #006400.
        QCOMPARE(rtftest::describe(rtftest::formatOf(document, QStringLiteral("Первая"))),
                 QStringLiteral("Arial 20 b fg#006400"));
        // After \b0 and \fs28, the body text is 14 points and not bold.
        QCOMPARE(rtftest::describe(rtftest::formatOf(document, QStringLiteral("Текст"))), QStringLiteral("Arial 14"));
        // \fi360 gives 24 pixels and \sa60 gives 4, at 15 twips per pixel. \qj makes the block
        // justified.
        QCOMPARE(rtftest::describe(document.findBlockByNumber(2).blockFormat()), QStringLiteral("justify fi24 sa4"));
        // \sb120 and \sa120 each give 8 pixels, and \qc centres the title block.
        QCOMPARE(rtftest::describe(document.findBlockByNumber(0).blockFormat()), QStringLiteral("center sb8 sa8"));
    }
};

// QTEST_MAIN supplies main(), which runs each private slot, once per data row where it has a _data
// table.
QTEST_MAIN(TestRtfReader)
#include "tst_rtfreader.moc"
