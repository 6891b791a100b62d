// Damaged and hostile RTF: every file loads to a defined result, without a
// crash, a hang or memory beyond reason.
#include "rtftestsupport.h"

#include "shared/rtflimits.h"
#include "shared/rtfreader.h"
#include "shared/rtftokenizer.h"

#include <QTest>
#include <QTextTable>

using richtext::RtfError;
using richtext::RtfWarning;

// Registers RtfError with Qt's meta-type system so the type can be held in a QVariant.
Q_DECLARE_METATYPE(richtext::RtfError)

namespace {

using rtftest::crc32;
using rtftest::repeated;

// The int fits the "warning" data column; pathological() masks result.warnings with it, so each
// RtfWarning value is used as a single bit.
int bit(RtfWarning w) { return int(w); }

// A word of that many letters "a" as the reader writes it: the text layout's
// time grows with the square of a word's length, so an invisible break
// opportunity follows every 256 letters.
QString lettersWithBreaks(int letters)
{
    QString out;
    for (int i = 0; i < letters; ++i) {
        // The i > 0 test keeps a break off the front, so 600 letters give 256 letters, a break,
        // 256 letters, a break and 88 letters, 602 characters in all.
        if (i > 0 && i % 256 == 0)
            out += QChar(0x200B);
        out += QLatin1Char('a');
    }
    return out;
}

// A literal with NUL bytes in it, whole.
template <size_t N>
QByteArray bytes(const char (&literal)[N])
{
    // N counts the literal's terminating NUL, so it is dropped while embedded NULs are kept:
    // bytes("a\0b") has N = 4 and gives the three bytes a, NUL and b, where a plain char pointer
    // would stop after a.
    return QByteArray(literal, N - 1);
}

// In the expected-text column: the text is not compared (the warning is).
const QString AnyText = QStringLiteral("<any>");

// A document with something of everything, for cutting short.
QByteArray richDocument()
{
    // A 12 by 8 picture encoded as PNG and turned into hex lines becomes the \pict data below.
    const QByteArray png = rtftest::hexLines(rtftest::encoded(rtftest::samplePicture(12, 8), "PNG"));
    return R"({\rtf1\ansi\ansicpg1251\deff0{\fonttbl{\f0\fswiss\fcharset204 Arial;}{\f1\fcharset2 Symbol;}{\f2\fcharset128 MS Mincho;}})"
           R"({\colortbl ;\red255\green0\blue0;}{\*\generator x;}{\info{\title t}})"
           "\r\n\\uc1\\pard\\qc\\b\\cf1 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2\\b0\\cf0\\par\r\n"
           R"(\pard\qj\li300\fi-150 {\f1\'b7}\tab \u1055?\uc2\u1088??\uc1 {\f2\'82\'a0} \emdash\par)"
           "\r\n"
           R"(\trowd\trgaph70\cellx1500\cellx3000\intbl a\cell b\cell\row\pard)"
           "\r\n"
           R"({\field{\*\fldinst HYPERLINK x}{\fldrslt link}}{\pict\pngblip\picwgoal300\pichgoal200 )"
           + png + R"(}\par{\*\unknown x}\bin4 abcd end\par})";
}

} // namespace

// Feeds damaged RTF to rtftest::read and checks that it reports no error, that the expected text
// and warning appear, and that cut or altered documents still give a result.
class TestRtfPathological : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives the input bytes, the plain text the document must hold (or AnyText), and one
    // warning bit that must be set.
    void pathological_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("expected"); // the text that comes out
        QTest::addColumn<int>("warning");      // a warning the read must report, 0 none

        // A zero here makes pathological() demand that no warning bit at all is set, not just a
        // particular one.
        const int none = 0;
        // Nesting 100000 deep must come out flattened; text inside and after the deep groups is
        // kept in order.
        QTest::newRow("100000 nested groups")
            << "{\\rtf1 " + repeated("{", 100000) + "x" + repeated("}", 100000) + "y}" << QStringLiteral("xy")
            << bit(RtfWarning::FlattenedGroups);
        QTest::newRow("100000 groups never closed")
            << "{\\rtf1 " + repeated("{", 100000) + "x" << QStringLiteral("x") << bit(RtfWarning::UnclosedGroups);
        // Groups here follow one another instead of nesting, so no warning; the 100000 letters
        // form one word, so the expected text has a break after every 256 letters.
        QTest::newRow("100000 groups opened and closed in turn")
            << "{\\rtf1 " + repeated("{a}", 100000) + "}" << lettersWithBreaks(100000) << none;
        QTest::newRow("formatting survives flattened groups")
            << "{\\rtf1 " + repeated("{\\b ", 100010) + "x" + repeated("}", 100010) + "y}" << QStringLiteral("xy")
            << bit(RtfWarning::FlattenedGroups);
        // Past the depth limit the htmltag, font table and picture groups add no text, and
        // ordinary text resumes once each of them closes.
        QTest::newRow("skipped destination beyond the depth limit ends with its group")
            << "{\\rtf1 " + repeated("{", 100005) + "{\\*\\htmltag x}{\\fonttbl{\\f0 F;}}{\\pict 00}visible"
                   + repeated("}", 100005) + " after}"
            << QStringLiteral("visible after") << bit(RtfWarning::FlattenedGroups);
        // A field result is still read as text when the field sits past the depth limit.
        QTest::newRow("field result beyond the depth limit")
            << "{\\rtf1 " + repeated("{", 100005) + "{\\field{\\*\\fldinst x}{\\fldrslt r}}" + repeated("}", 100005)
                   + "}"
            << QStringLiteral("r") << bit(RtfWarning::FlattenedGroups);
        // The requested length runs far past the end, so everything after "a" is taken as binary
        // and nothing more reaches the text.
        QTest::newRow("bin999999999") << QByteArray("{\\rtf1 a\\bin999999999 xyz}") << QStringLiteral("a")
                                      << bit(RtfWarning::TruncatedBinary);
        // Only the TruncatedBinary bit is checked; a parameter this long may set other bits as
        // well.
        QTest::newRow("bin with a parameter beyond the range")
            << QByteArray("{\\rtf1 a\\bin99999999999999999999 xyz}") << QStringLiteral("a")
            << bit(RtfWarning::TruncatedBinary);
        // A negative \bin takes no bytes, so the space ends the control word and "xyz" stays text.
        QTest::newRow("bin negative") << QByteArray("{\\rtf1 a\\bin-5 xyz}") << QStringLiteral("axyz") << none;
        // The picture still becomes one U+FFFC placeholder when its \bin data is cut short.
        QTest::newRow("bin in a picture asks for more than is left")
            << QByteArray("{\\rtf1 a{\\pict\\pngblip\\bin1000 \x89PNG}") << QStringLiteral("a\uFFFC")
            << bit(RtfWarning::TruncatedBinary);
        QTest::newRow("missing final brace") << QByteArray("{\\rtf1 abc") << QStringLiteral("abc")
                                             << bit(RtfWarning::UnclosedGroups);
        QTest::newRow("extra closing brace") << QByteArray("{\\rtf1 abc}}") << QStringLiteral("abc")
                                             << bit(RtfWarning::TrailingData);
        QTest::newRow("text after the last brace") << QByteArray("{\\rtf1 abc}def\r\n") << QStringLiteral("abc")
                                                   << bit(RtfWarning::TrailingData);
        QTest::newRow("blanks after the last brace") << QByteArray("{\\rtf1 abc}\r\n\r\n ") << QStringLiteral("abc")
                                                     << none;
        // The "}" after "a" closes the inner group and the next one closes the document, so "b}"
        // is trailing data.
        QTest::newRow("closing brace inside a group closes the document early")
            << QByteArray("{\\rtf1 {a}}b}") << QStringLiteral("a") << bit(RtfWarning::TrailingData);
        QTest::newRow("NUL bytes in text") << bytes("{\\rtf1 a\0b\0\0c}") << QStringLiteral("abc") << none;
        // The NUL ends "\b" as a delimiter would, and "x" is read as text.
        QTest::newRow("NUL byte ends a control word")
            << bytes("{\\rtf1 \\b\0x\\b0 y}") << QStringLiteral("xy") << none;
        QTest::newRow("NUL as a hex escape") << QByteArray("{\\rtf1 a\\'00b}") << QStringLiteral("ab") << none;
        // 1 << 20 is 1048576 letters after the backslash.
        QTest::newRow("1 MB control word")
            << "{\\rtf1 a\\" + repeated("a", 1 << 20) + " b}" << QStringLiteral("ab")
            << bit(RtfWarning::OverlongControlWord);
        QTest::newRow("1 MB parameter")
            << "{\\rtf1 \\fs" + repeated("9", 1 << 20) + " x}" << QStringLiteral("x") << bit(RtfWarning::ParameterClamped);
        QTest::newRow("parameter just beyond 32 bits")
            << QByteArray("{\\rtf1 \\li-2147483649 \\u2147483648?x}") << QStringLiteral("x")
            << bit(RtfWarning::ParameterClamped);
        // The invalid digits are kept as text, so "\'zz" leaves "zz".
        QTest::newRow("bad hex escape") << QByteArray("{\\rtf1 a\\'zzb}") << QStringLiteral("azzb")
                                        << bit(RtfWarning::BadHexEscape);
        QTest::newRow("hex escape with one digit") << QByteArray("{\\rtf1 a\\'4}") << QStringLiteral("a4")
                                                   << bit(RtfWarning::BadHexEscape);
        QTest::newRow("hex escape cut by the end") << QByteArray("{\\rtf1 a\\'") << QStringLiteral("a")
                                                   << bit(RtfWarning::BadHexEscape);
        QTest::newRow("lone backslash at the end") << QByteArray("{\\rtf1 a\\") << QStringLiteral("a")
                                                   << bit(RtfWarning::UnclosedGroups);
        // \f7 is not in the table, so \'cf is read with the document's code page 1252 and gives Ï,
        // not font 0's charset 204.
        QTest::newRow("undeclared font number")
            << QByteArray("{\\rtf1\\ansicpg1252{\\fonttbl{\\f0\\fcharset204 Arial;}}\\f7 \\'cf}") << QStringLiteral("Ï")
            << bit(RtfWarning::UndeclaredFont);
        // Without a font table, \'cf falls back to code page 1251 and gives П.
        QTest::newRow("font number without a font table")
            << QByteArray("{\\rtf1\\ansicpg1251 \\f3 \\'cf}") << QStringLiteral("П") << bit(RtfWarning::UndeclaredFont);
        // One declared font and 100000 repeats of \f9 must not raise TableLimit, and \f1 keeps
        // charset 204.
        QTest::newRow("font table with 100000 fonts")
            << "{\\rtf1{\\fonttbl" + repeated("{\\f1\\fcharset204 A;}", 1) + repeated("{\\f9 B;}", 100000)
                   + "}\\f1 \\'cf}"
            << QStringLiteral("П") << none;
        QTest::newRow("font table beyond its limit")
            << [] {
                   QByteArray fonts;
                   for (int i = 0; i < 5000; ++i)
                       fonts += "{\\f" + QByteArray::number(i) + "\\fcharset204 F;}";
                   return "{\\rtf1{\\fonttbl" + fonts + "{\\f99999\\fcharset0 Late;}}\\f99999 \\'cf}";
               }()
            << QStringLiteral("Ï") << bit(RtfWarning::TableLimit); // a font left out is undeclared
        // Code pages 100000 to 102999 are unknown; \'e9 for \f2999 comes out as é, not the 1251
        // reading of that byte.
        QTest::newRow("thousands of invented code pages")
            << [] {
                   QByteArray fonts;
                   for (int i = 0; i < 3000; ++i)
                       fonts += "{\\f" + QByteArray::number(i) + "\\cpg" + QByteArray::number(100000 + i) + " F;}";
                   return "{\\rtf1\\ansicpg1251{\\fonttbl" + fonts + "}\\f2999 \\'e9}";
               }()
            << QStringLiteral("é") << none;
        // \cf99999 names a colour past the kept entries; the text is kept and TableLimit is set.
        QTest::newRow("colour table beyond its limit")
            << "{\\rtf1{\\colortbl;" + repeated("\\red1\\green2\\blue3;", 100000) + "}\\cf99999 x}"
            << QStringLiteral("x") << bit(RtfWarning::TableLimit);
        // -99999, 99999999 and 0 each add nothing, and the "?" after each is skipped as its
        // fallback.
        QTest::newRow("\\u out of every range")
            << QByteArray("{\\rtf1 a\\u-99999?\\u99999999?\\u0?b}") << QStringLiteral("ab") << none;
        // Negative values add 65536: -10179 gives 0xD83D and -8704 gives 0xDE00, a surrogate pair
        // joined into U+1F600.
        QTest::newRow("\\u surrogate halves")
            << QByteArray("{\\rtf1 \\u-10179?\\u-8704?}") << QString::fromUcs4(U"\U0001F600") << none;
        QTest::newRow("\\uc beyond reason")
            << QByteArray("{\\rtf1 {\\uc2147483647\\u1055 abc}def}") << QStringLiteral("Пdef") << none;
        QTest::newRow("\\uc negative") << QByteArray("{\\rtf1 \\uc-5\\u1055?x}") << QStringLiteral("П?x") << none;
        // 8233 is U+2029, QTextDocument's paragraph separator, and comes out as U+2028; -560, -559
        // and -4 give U+FDD0, U+FDD1 and U+FFFC, which Qt uses for frames and objects, and each
        // becomes U+FFFD.
        QTest::newRow("structure characters from \\u are not structure")
            << QByteArray("{\\rtf1 a\\u8233?\\u-560?\\u-559?\\u-4?b}")
            << QStringLiteral("a\u2028\uFFFD\uFFFD\uFFFDb") << none;
        QTest::newRow("cell outside any row definition") << QByteArray("{\\rtf1 a\\cell b\\row c}")
                                                         << QStringLiteral("a\n\nb\nc") << none;
        // \row with no cells adds no paragraph, so "a" and "b" join.
        QTest::newRow("row without cells") << QByteArray("{\\rtf1 a\\row\\row b}") << QStringLiteral("ab") << none;
        QTest::newRow("10000 cells in one row")
            << "{\\rtf1\\trowd\\cellx100\\intbl " + repeated("x\\cell ", 10000) + "\\row\\pard end}"
            << AnyText << bit(RtfWarning::TableLimit);
        QTest::newRow("200000 one-cell rows")
            << "{\\rtf1 " + repeated("\\trowd\\cellx100\\intbl x\\cell\\row ", 200000) + "\\pard end}" << AnyText
            << bit(RtfWarning::TableLimit);
        // 100000 \cellx words give fixed text, a newline, x and 64 more newlines, and raise no
        // warning.
        QTest::newRow("cellx beyond its limit")
            << "{\\rtf1\\trowd" + repeated("\\cellx100", 100000) + "\\intbl x\\cell\\row\\pard}"
            << QStringLiteral("\nx") + QString(64, QLatin1Char('\n')) << none;
        // The inner picture is not nested into the outer one; a single placeholder comes out.
        QTest::newRow("picture inside a picture")
            << QByteArray("{\\rtf1 {\\pict\\pngblip{\\pict\\jpegblip 00}0102}x}") << QStringLiteral("\uFFFCx") << none;
        QTest::newRow("picture of odd hex digits and junk")
            << QByteArray("{\\rtf1 {\\pict\\dibitmap0 0g1h2}x}") << QStringLiteral("\uFFFCx") << none;
        // Unlike the PNG in hugePictureIsPlaceholder, this DIB row expects no warning at all, only
        // the placeholder.
        QTest::newRow("dib header claiming a huge picture")
            << QByteArray("{\\rtf1 {\\pict\\dibitmap0 28000000ffffff7fffffff7f010018000000000000000000}x}")
            << QStringLiteral("\uFFFCx") << none;
        QTest::newRow("scale and goal beyond reason")
            << QByteArray("{\\rtf1 {\\pict\\wmetafile8\\picw999999999\\pich999999999\\picwgoal-5\\picscalex99999 0}x}")
            << QStringLiteral("\uFFFCx") << none;
        QTest::newRow("font table never closed")
            << QByteArray("{\\rtf1{\\fonttbl{\\f0\\fcharset204 Ari") << QStringLiteral("") << bit(RtfWarning::UnclosedGroups);
        QTest::newRow("only the start") << QByteArray("{\\rtf") << QStringLiteral("") << bit(RtfWarning::UnclosedGroups);
        QTest::newRow("star at the end of a group") << QByteArray("{\\rtf1 a{\\*}b}") << QStringLiteral("ab") << none;
        QTest::newRow("upr without ud") << QByteArray("{\\rtf1 a{\\upr{x}}b}") << QStringLiteral("ab") << none;
        QTest::newRow("control word of letters and a lone minus")
            << QByteArray("{\\rtf1 \\b- x}") << QStringLiteral("- x") << none;
        // Footnote text goes after the main text, and the footnote nested inside it contributes
        // nothing.
        QTest::newRow("footnote inside a footnote")
            << QByteArray("{\\rtf1 a{\\footnote b{\\footnote c}d}e}") << QStringLiteral("ae\nbd") << none;
        QTest::newRow("footnote as the document group")
            << QByteArray("{\\rtf1\\footnote a}") << QStringLiteral("") << none;
        QTest::newRow("100000 footnotes")
            << "{\\rtf1 " + repeated("{\\chftn{\\footnote\\chftn}}", 100000) + "}" << AnyText << none;
        // 1114111 is U+10FFFF, 65 is "A" and 9 a tab; the other fields add nothing, and the triple
        // \field keeps only "x".
        QTest::newRow("SYMBOL fields beyond reason")
            << QByteArray("{\\rtf1 {\\field{\\*\\fldinst SYMBOL 99999999999}{\\fldrslt }}"
                          "{\\field{\\*\\fldinst SYMBOL}}{\\field{\\*\\fldinst SYMBOL 0x \\\\f \"}}"
                          "{\\field{\\*\\fldinst SYMBOL 1114111 \\\\u}}{\\field{\\*\\fldinst SYMBOL 65 \\\\f}}"
                          "{\\field{\\*\\fldinst SYMBOL 9 \\\\f Symbol}}{\\field\\field\\field x}}")
            << QStringLiteral("\U0010FFFFA\tx") << none;
        // Each of the 40000 escaped and 40000 raw two-byte pairs, read with charset 128, becomes
        // one U+3042, 80000 in all after "x".
        QTest::newRow("double-byte text longer than a piece of joined text")
            << "{\\rtf1{\\fonttbl{\\f0\\fcharset128 M;}}\\f0 x" + repeated("\\'82\\'a0", 40000)
                   + repeated("\x82\xa0", 40000) + "}"
            << QStringLiteral("x") + QString(80000, QChar(0x3042)) << none;
        // 100000 \par words must give exactly 99999 newlines in the plain text.
        QTest::newRow("100000 paragraphs")
            << "{\\rtf1 " + repeated("\\par", 100000) + "}" << QString(99999, QLatin1Char('\n')) << none;
    }
    // Every row must read without an error; a nonzero warning only needs its own bit set, and a
    // failure prints all bits in hex.
    void pathological()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, expected);
        QFETCH(int, warning);
        QTextDocument document;
        const richtext::RtfReadResult result = rtftest::read(rtf, document);
        QCOMPARE(result.error, RtfError::None);
        if (expected != AnyText)
            QCOMPARE(rtftest::text(document), expected);
        if (warning)
            QVERIFY2(result.warnings & uint(warning), qPrintable(QString::number(result.warnings, 16)));
        else
            QCOMPARE(result.warnings, 0u);
    }

    // A font name is a name: a longer one is cut, not handed to the font system.
    void longFontNameIsCut()
    {
        // With charset 204 each \'c0 becomes А, so the 100001-character name starts with Cyrillic
        // letters and must be cut to at most 256.
        const QByteArray rtf = "{\\rtf1{\\fonttbl{\\f0\\fcharset204 " + repeated("\\'c0", 50000) + repeated("B", 50000)
                               + "\\u1055?;}}\\f0 x}";
        QTextDocument document;
        QCOMPARE(rtftest::read(rtf, document).error, RtfError::None);
        // The family list is read from the character format of the text "x".
        const QStringList families = rtftest::formatOf(document, QStringLiteral("x")).fontFamilies().toStringList();
        QCOMPARE(families.size(), 1);
        QVERIFY(families.first().size() <= 256);
        QVERIFY(families.first().startsWith(QStringLiteral("АААА")));
    }

    // Beyond the bound of distinct character formats, text keeps its weight
    // and slant but takes the default font, size and colour.
    void formatsBeyondTheBound()
    {
        // Twenty colour entries, \red0 to \red19, so indexes 1 to 20 exist.
        QByteArray colors = "{\\colortbl ;";
        for (int i = 0; i < 20; ++i)
            colors += "\\red" + QByteArray::number(i) + "\\green0\\blue0;";
        QByteArray body = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}" + colors + "}";
        // Size and colour vary together to make each group a distinct format: i = 10 gives
        // \fs20\cf1, and i = 501 gives \fs11\cf2.
        for (int i = 0; i < richtext::limits::MaxCharFormats; ++i)
            body += "{\\fs" + QByteArray::number(10 + i % 500) + "\\cf" + QByteArray::number(1 + i / 500) + " a}";
        // Y's \fs41 and \cf20 are new past the bound; Z repeats the format of i = 10, \fs20 (10
        // points) with colour 1, which is \red0 and so #000000.
        body += "{\\b\\i\\fs41\\cf20 Y}{\\fs20\\cf1 Z}{\\caps\\fs20\\cf1 w}}";
        QTextDocument document;
        QCOMPARE(rtftest::read(body, document).error, RtfError::None);
        // Bold and italic survive past the bound while size and colour fall back to the default.
        QCOMPARE(rtftest::describe(rtftest::formatOf(document, QStringLiteral("Y"))), QStringLiteral("Arial 12 b i"));
        // A format met before the bound keeps all it has.
        QCOMPARE(rtftest::describe(rtftest::formatOf(document, QStringLiteral("Z"))),
                 QStringLiteral("Arial 10 fg#000000"));
        // Capitals make a format of their own, which past the bound is not admitted either.
        QCOMPARE(rtftest::formatOf(document, QStringLiteral("w")).fontPointSize(), 12.0);
    }

    // Beyond the bound of font families (the default font's among them), text
    // takes the default font.
    void familiesBeyondTheBound()
    {
        // With Arial as \f0, fonts 0 to count-1 fill the bound, so font number count is the first
        // one past it.
        const int count = richtext::limits::MaxFontFamilies;
        QByteArray table = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}";
        QByteArray text = "{\\f0 first}";
        for (int i = 1; i <= count; ++i) {
            table += "{\\f" + QByteArray::number(i) + "\\fnil Family" + QByteArray::number(i) + ";}";
            text += "{\\f" + QByteArray::number(i) + " w" + QByteArray::number(i) + "}\\par ";
        }
        QTextDocument document;
        QCOMPARE(rtftest::read(table + "}" + text + "}", document).error, RtfError::None);
        const QString last = QStringLiteral("w%1").arg(count - 1);
        QCOMPARE(rtftest::formatOf(document, last).fontFamilies().toStringList(),
                 QStringList{QStringLiteral("Family%1").arg(count - 1)});
        // An empty family list means the text takes the default font.
        QVERIFY(rtftest::formatOf(document, QStringLiteral("w%1").arg(count)).fontFamilies().toStringList().isEmpty());
    }

    // Pictures whose headers promise more pixels than the reader decodes are
    // shown as placeholders, never allocated.
    void hugePictureIsPlaceholder()
    {
        // A PNG whose header says 60000 x 60000 pixels.
        QByteArray png = rtftest::encoded(rtftest::samplePicture(4, 4), "PNG");
        // Writes v in big-endian order, as PNG stores its numbers.
        auto put32 = [&png](int at, quint32 v) {
            for (int i = 0; i < 4; ++i)
                png[at + i] = char(v >> (24 - 8 * i));
        };
        // In a PNG the IHDR width sits at byte 16 and the height at byte 20, after the 8-byte
        // signature, the 4-byte length and the 4-byte chunk type.
        put32(16, 60000);
        put32(20, 60000);
        // The chunk CRC covers type and data, 4 + 13 = 17 bytes from offset 12, and sits at 29;
        // without it the header would be rejected as corrupt instead of too large.
        put32(29, crc32(png.mid(12, 17)));
        const QByteArray rtf = "{\\rtf1 {\\pict\\pngblip " + rtftest::hexLines(png) + "}x}";
        QTextDocument document;
        const richtext::RtfReadResult result = rtftest::read(rtf, document);
        QCOMPARE(result.error, RtfError::None);
        // The reader must report the picture as over its limit, not merely undecodable.
        QVERIFY(richtext::hasWarning(result.warnings, RtfWarning::PictureLimit));
        QCOMPARE(rtftest::text(document), QStringLiteral("\uFFFCx"));
    }

    // Every prefix of a real document reads without a crash, and the text
    // read so far is a beginning of the whole text.
    void truncatedAnywhere()
    {
        // The whole document must read cleanly and contain its first and last text for the prefix
        // checks to mean anything.
        const QByteArray whole = richDocument();
        QTextDocument complete;
        QCOMPARE(rtftest::read(whole, complete).error, RtfError::None);
        const QString all = complete.toPlainText();
        QVERIFY(all.contains(QStringLiteral("Привет")));
        QVERIFY(all.contains(QStringLiteral("end")));
        for (qsizetype cut = 0; cut < whole.size(); ++cut) {
            QTextDocument document;
            const richtext::RtfReadResult result = rtftest::read(whole.left(cut), document);
            // "{\rtf" is five bytes, so every shorter prefix lacks the header and is NotRtf.
            if (cut < 5) {
                QCOMPARE(result.error, RtfError::NotRtf);
                continue;
            }
            QCOMPARE(result.error, RtfError::None);
            // No prefix holds the final brace, so each must report unclosed groups.
            QVERIFY2(richtext::hasWarning(result.warnings, RtfWarning::UnclosedGroups), qPrintable(QString::number(cut)));
            // A cut may change the last word ("\\pard" cut to "\\par", which
            // adds empty paragraphs or a table row) or the last character
            // (inside an escape); all paragraphs before the last one with
            // text stand.
            const QString got = document.toPlainText();
            // Trailing newlines are dropped, then everything from the last newline on:
            // "ab\ncd\n\n" becomes "ab\ncd" and then "ab".
            QString sure = got;
            while (sure.endsWith(QLatin1Char('\n')))
                sure.chop(1);
            // With no newline, lastIndexOf gives -1, clamped to 0, so nothing is claimed as sure.
            sure.truncate(std::max<qsizetype>(0, sure.lastIndexOf(QLatin1Char('\n'))));
            QVERIFY2(all.startsWith(sure), qPrintable(QStringLiteral("cut %1: %2").arg(cut).arg(got)));
        }
    }

    // Every single byte changed in turn: no crash, always a result.
    void bytesFlipped()
    {
        const QByteArray whole = richDocument();
        for (qsizetype at = 0; at < whole.size(); ++at) {
            // Each byte is replaced in turn by a brace, a backslash, a NUL and 0xff, which upset
            // grouping, control words, text and decoding.
            for (char replacement : {'{', '}', '\\', '\0', '\xff'}) {
                QByteArray damaged = whole;
                damaged[at] = replacement;
                QTextDocument document;
                const richtext::RtfReadResult result = rtftest::read(damaged, document);
                // A changed byte in the first five can break the header, so NotRtf is allowed as
                // well.
                QVERIFY(result.error == RtfError::None || result.error == RtfError::NotRtf);
            }
        }
    }
};

// Generates main() for the test class; the moc include is needed because Q_OBJECT sits in this
// .cpp file.
QTEST_MAIN(TestRtfPathological)
#include "tst_rtfpathological.moc"
