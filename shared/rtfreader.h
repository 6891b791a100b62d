#pragma once
#include "rtftokenizer.h"

#include <QByteArrayView>
#include <QString>

class QTextDocument;

// Reads RTF into a QTextDocument: the tokenizer feeding the document builder.
namespace richtext {

struct RtfReadResult
{
    RtfError error = RtfError::None;
    RtfWarnings warnings = 0; // what was met and repaired (RtfWarning bits)
    bool ok() const { return error == RtfError::None; }
};

// Files larger than this are refused rather than read into memory.
constexpr qint64 MaxRtfFileSize = 64LL * 1024 * 1024;

// Replaces the document's content with the RTF data. Data that is not RTF
// leaves the document empty. The document's undo and layout settings are
// switched off while it is written and restored afterwards. Data of
// threadsFrom bytes or more is tokenized, and its height added up, on threads
// of their own while the document is written (the same document, sooner).
RtfReadResult readRtf(QByteArrayView data, QTextDocument *document,
                      qsizetype threadsFrom = RtfTokenizer::DefaultReadAheadFrom);

// The same for a file (a host path). A missing, unreadable or oversized file
// leaves the document empty.
RtfReadResult readRtfFile(const QString &path, QTextDocument *document);

} // namespace richtext
