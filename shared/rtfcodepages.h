#pragma once
#include "rtftokenizer.h"

#include <QString>

#include <memory>

class QTextDecoder;

// Turns the bytes of RTF text into Unicode: Windows and Mac code pages through
// the platform's converters (Qt's codecs, iconv for the Mac pages Qt lacks),
// and the symbol fonts whose bytes are pictures, not letters.
namespace richtext {

// Code page of a font's "\fcharsetN", or 0 when the character set names none
// (1, the default character set, and unknown values); SymbolCharset for 2.
constexpr int SymbolCharset = 2;
int codePageForCharset(int charset);

// The code page itself when the reader knows it, else 1252 (10000 for a Mac
// code page the platform has no converter for).
int supportedCodePage(int codePage);

// Unicode equivalent of a byte in the Symbol font (Greek letters, arrows,
// mathematical signs, the bullet), or in Wingdings for the signs documents use
// as list bullets. 0 for bytes with no character (controls, unused slots).
char16_t symbolFontCharacter(unsigned char byte);
char16_t wingdingsCharacter(unsigned char byte);
// The Unicode dingbat of a byte in Zapf Dingbats, 0 for an unused byte.
char16_t zapfDingbatsCharacter(unsigned char byte);

class ByteDecoder
{
public:
    // Symbol fonts other than these three have no table: their bytes become
    // the private-use characters U+F000 + byte, which such a font draws.
    enum class SymbolFont { Symbol, Wingdings, ZapfDingbats, PrivateUse };

    // A decoder for a code page; code pages the platform cannot convert fall
    // back to 1252.
    static std::unique_ptr<ByteDecoder> forCodePage(int codePage);
    static std::unique_ptr<ByteDecoder> forSymbolFont(SymbolFont font);
    ~ByteDecoder();

    // The code page actually used (1252 for a fallback), 0 for a symbol font.
    int codePage() const { return codePage_; }
    bool isMultiByte() const { return decoder_ != nullptr; }
    // The character of each byte of a single-byte code page or symbol font
    // (0: the byte is dropped), else null.
    const char16_t *singleByteTable() const { return decoder_ ? nullptr : table_; }
    // The lead and trail bytes of a double-byte code page, else null.
    const RtfDoubleByteLayout *doubleByteLayout() const { return doubleByte_.get(); }

    // Appends the decoded bytes. In a double-byte code page a lead byte at
    // the end waits for its trail byte in the next call; one followed by a
    // byte that cannot be its trail becomes U+FFFD, and that byte is read on
    // its own.
    void decode(const char *bytes, qsizetype count, QString &out);
    // True while a lead byte waits for its trail byte.
    bool hasPendingLead() const { return pendingLead_ >= 0; }
    // The bytes have ended: a lead byte still waiting becomes U+FFFD.
    void endBytes(QString &out);

private:
    ByteDecoder() = default;
    static std::unique_ptr<ByteDecoder> makeForCodePage(int codePage);
    void decodeMultiByte(const char *bytes, qsizetype count, QString &out);
    void convert(const char *bytes, qsizetype count, QString &out);

    int codePage_ = 0;
    char16_t table_[256] = {};
    std::unique_ptr<QTextDecoder> decoder_;
    std::unique_ptr<RtfDoubleByteLayout> doubleByte_;
    int pendingLead_ = -1;
};

} // namespace richtext
