// Feeds arbitrary bytes to the RTF reader. Whatever the input, the read must
// end with a result and leave a document that can be walked.
#include "shared/rtfreader.h"

#include <QByteArrayView>
#include <QTextBlock>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>

namespace {
// Damaged pictures make the image decoders complain on every input.
void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qInstallMessageHandler(quiet);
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
    return 0;
}
