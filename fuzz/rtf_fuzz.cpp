// Feeds arbitrary bytes to the RTF reader. Whatever the input, the read must
// end with a result and leave a document that can be walked and laid out: at
// a page's width and at the narrowest width the box wraps at, within the
// height the text layout handles (a layout that spins shows as a time-out).
#include "shared/rtflimits.h"
#include "shared/rtfreader.h"

#include "shared/rtftwips.h"

#include <QAbstractTextDocumentLayout>
#include <QByteArrayView>
#include <QGuiApplication>
#include <QTextBlock>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>

namespace {
// Damaged pictures make the image decoders complain on every input.
void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qInstallMessageHandler(quiet);
    // Fonts and layout need the application; it lives as long as the process.
    new QGuiApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QTextDocument document;
    const richtext::RtfReadResult result =
        richtext::readRtf(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)), &document);
    if (!result.ok() && !document.isEmpty())
        __builtin_trap(); // a failed read must leave the document empty
    qsizetype characters = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        characters += block.length();
    if (characters != document.characterCount())
        __builtin_trap();
    // Read on threads of their own, as long documents are, it comes out the same.
    QTextDocument threaded;
    const richtext::RtfReadResult threadedResult =
        richtext::readRtf(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)), &threaded, 0);
    if (threadedResult.error != result.error || threadedResult.warnings != result.warnings
        || threaded.toHtml() != document.toHtml())
        __builtin_trap();
    // A page of A4 with margins of an inch, then the narrowest wrap width.
    for (const double twips : {9026.0, richtext::limits::MinWrapWidthTwips}) {
        document.setTextWidth(richtext::twipsToPixels(twips));
        const double height = document.documentLayout()->documentSize().height();
        if (!(height < richtext::limits::MaxLayoutHeight))
            __builtin_trap();
    }
    return 0;
}
