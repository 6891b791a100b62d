/*
 * Writes one long article as RTF and as HTML in a single pass, so both carry identical text.
 * TwinWriter forwards each formatting call, in the same order, to an RtfWriter and an HtmlWriter.
 * writeBookNote and writeBookChapter write through the TwinWriter as they would through a plain
 * writer. twinArticle adds chapters until the unfinished RTF reaches the requested size, then
 * finishes both documents.
 */
#include "twinarticle.h"

#include "book.h"
#include "prose.h"
#include "rtfwriter.h"

#include <QString>

namespace content {

namespace {

// The HTML a person writes for the same article: the look of each kind of
// paragraph in one style sheet, the inline formatting as tags.
class HtmlWriter
{
public:
    // Class "c" centres a paragraph and class "h" styles headings. Every other paragraph gets the
    // plain p rule with its first-line indent, which Left alignment relies on.
    HtmlWriter()
    {
        data_ = "<!DOCTYPE html>\n<html lang=\"ru\"><head><meta charset=\"utf-8\"><title>Перевод</title>\n"
                 "<style>\n"
                 "body { font-family: Arial; font-size: 14pt; }\n"
                 "p { margin: 0 0 4px 0; text-indent: 24px; }\n"
                 "p.c { text-align: center; text-indent: 0px; }\n"
                 "p.h { text-align: center; text-indent: 0px; margin: 8px 0; font-weight: bold; color: #006400; }\n"
                 "</style></head>\n<body>\n";
    }
    void heading(const QString &text, int halfPoints)
    {
        // The class gives headings their centring, bold and colour, while the size goes inline
        // because it varies per call.
        data_ += "<p class=\"h\" style=\"font-size: " + points(halfPoints) + "\">" + escaped(text) + "</p>\n";
    }
    void beginParagraph(RtfWriter::Alignment alignment)
    {
        switch (alignment) {
        case RtfWriter::Left: data_ += "<p>"; break;
        case RtfWriter::Centre: data_ += "<p class=\"c\">"; break;
        case RtfWriter::Justify: data_ += "<p align=\"justify\">"; break; // Qt's CSS has no justify
        }
    }
    void text(const QString &text) { data_ += escaped(text); }
    void bold(const QString &text) { data_ += "<b>" + escaped(text) + "</b>"; }
    void italic(const QString &text) { data_ += "<i>" + escaped(text) + "</i>"; }
    void arabic(const QString &text, int halfPoints)
    {
        data_ += "<span lang=\"ar\" style=\"font-size: " + points(halfPoints) + "\">" + escaped(text) + "</span>";
    }
    void endParagraph() { data_ += "</p>\n"; }
    QByteArray finish() { return data_ + "</body></html>"; }

private:
    static QByteArray points(int halfPoints)
    {
        // Converts half-points to points: 27 gives "13.5pt" and 40 gives "20pt".
        return QByteArray::number(halfPoints / 2) + (halfPoints % 2 ? ".5pt" : "pt");
    }
    // Text is escaped for HTML, then encoded as UTF-8 to match the meta charset in the header.
    static QByteArray escaped(const QString &text) { return text.toHtmlEscaped().toUtf8(); }

    QByteArray data_;
};

// Every call goes to both writers, so that both carry the same text.
class TwinWriter
{
public:
    void heading(const QString &text, int halfPoints)
    {
        // RTF headings are always DarkGreen here, to pair with the colour fixed in the HTML "h"
        // class.
        rtf.heading(text, halfPoints, RtfWriter::DarkGreen);
        html.heading(text, halfPoints);
    }
    void beginParagraph(RtfWriter::Alignment alignment)
    {
        rtf.beginParagraph(alignment);
        html.beginParagraph(alignment);
    }
    void text(const QString &t)
    {
        rtf.text(t);
        html.text(t);
    }
    void bold(const QString &t)
    {
        rtf.bold(t);
        html.bold(t);
    }
    void italic(const QString &t)
    {
        rtf.italic(t);
        html.italic(t);
    }
    void arabic(const QString &t, int halfPoints)
    {
        rtf.arabic(t, halfPoints);
        html.arabic(t, halfPoints);
    }
    void endParagraph()
    {
        rtf.endParagraph();
        html.endParagraph();
    }

    RtfWriter rtf;
    HtmlWriter html;
};

} // namespace

TwinArticle twinArticle(qint64 minimumRtfBytes, quint32 seed)
{
    TwinWriter out;
    Filler filler(seed);
    out.heading(QStringLiteral("Перевод Тарвена"), 40);
    writeBookNote(out);
    // The size check runs before each chapter and measures the RTF before finish(), so the final
    // RTF can be somewhat larger. If the note alone reaches the minimum, no chapters are written.
    for (int chapter = 1; out.rtf.size() < minimumRtfBytes; ++chapter)
        writeBookChapter(out, chapter, filler);
    // Both writers are finished only after the last chapter, so the two outputs end at the same
    // point.
    return {out.rtf.finish(), out.html.finish()};
}

} // namespace content
