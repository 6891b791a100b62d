#pragma once
#include <QString>

#include <memory>

class QTextCodec;
class QTextDecoder;

// Turns the bytes of RTF text into Unicode: Windows code pages through Qt's
// codecs, and the two symbol fonts whose bytes are pictures, not letters.
namespace richtext {

// Code page of a font's "\fcharsetN", or 0 when the character set names none
// (1, the default character set, and unknown values); SymbolCharset for 2.
constexpr int SymbolCharset = 2;
int codePageForCharset(int charset);

// The code page itself when the reader knows it, else 1252.
int supportedCodePage(int codePage);

// Unicode equivalent of a byte in the Symbol font (Greek letters, arrows,
// mathematical signs, the bullet), or in Wingdings for the signs documents use
// as list bullets. 0 for bytes with no character (controls, unused slots).
char16_t symbolFontCharacter(unsigned char byte);
char16_t wingdingsCharacter(unsigned char byte);

class ByteDecoder
{
public:
    enum class SymbolFont { Symbol, Wingdings };

    // A decoder for a Windows code page; code pages Qt does not know fall
    // back to 1252.
    static std::unique_ptr<ByteDecoder> forCodePage(int codePage);
    static std::unique_ptr<ByteDecoder> forSymbolFont(SymbolFont font);
    ~ByteDecoder();

    // The code page actually used (1252 for a fallback), 0 for a symbol font.
    int codePage() const { return codePage_; }
    bool isMultiByte() const { return decoder_ != nullptr; }

    // Appends the decoded bytes. A multi-byte code page keeps a lead byte at
    // the end of one call for the trail byte of the next.
    void decode(const char *bytes, qsizetype count, QString &out);
    // Forgets a pending lead byte.
    void reset();

private:
    ByteDecoder() = default;

    int codePage_ = 0;
    char16_t table_[256] = {};
    QTextCodec *codec_ = nullptr;
    std::unique_ptr<QTextDecoder> decoder_;
};

} // namespace richtext
