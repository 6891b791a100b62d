#pragma once
#include <QByteArray>
#include <QString>

// Writes RTF the way WordPad does on a Russian Windows: code page 1251,
// Arial with the Cyrillic character set as font 0 and Arial with the Arabic
// character set as font 1, \'hh escapes for every byte above 127, CR LF after
// each paragraph mark.
namespace content {

class RtfWriter
{
public:
    enum Colour { Auto = 0, DarkGreen = 1, DarkBlue = 2, DarkRed = 3 };
    enum Alignment { Left, Centre, Justify };

    RtfWriter();

    // A paragraph of its own, with the given look; the text is escaped.
    void heading(const QString &text, int halfPoints = 36, Colour colour = DarkGreen);
    void paragraph(const QString &text, Alignment alignment = Left);

    // Building blocks for paragraphs with mixed formatting.
    void beginParagraph(Alignment alignment = Left);
    void text(const QString &text);                 // in the current formatting
    void bold(const QString &text);
    void italic(const QString &text);
    void coloured(const QString &text, Colour colour);
    // Arabic text in font 1, as Windows-1256 bytes.
    void arabic(const QString &text, int halfPoints = 36);
    // Text whose characters outside Windows-1251 are written as \uN? escapes.
    void unicode(const QString &text, int halfPoints = 28);
    void endParagraph();
    // A centred paragraph of Arabic alone, as pages and chapters are headed.
    void arabicLine(const QString &text, int halfPoints);

    // The finished document.
    QByteArray finish();
    // The bytes written so far.
    qsizetype size() const { return data_.size(); }

    // The escaped form of text for a font with the Cyrillic character set:
    // RTF specials escaped, bytes above 127 as \'hh, the rest of Unicode as \uN?.
    static QByteArray escapeCyrillic(const QString &text);
    // The same for the Arabic font: Windows-1256 bytes as \'hh, \uN? otherwise.
    static QByteArray escapeArabic(const QString &text);

private:
    void raw(const char *controls);
    // Escaped text between the controls that turn a look on and off again.
    void span(const QByteArray &on, const QByteArray &escaped, const char *off);
    QByteArray data_;
    bool finished_ = false;
};

} // namespace content
