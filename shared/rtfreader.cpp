#include "rtfreader.h"

#include <algorithm>

#include "rtfdocumentbuilder.h"
#include "rtflayoutguard.h"
#include "rtflimits.h"

#include "rtftwips.h"

#include <QFile>
#include <QFileInfo>
#include <QTextDocument>

namespace richtext {

RtfReadResult readRtf(QByteArrayView data, QTextDocument *document, qsizetype threadsFrom)
{
    RtfReadResult result;
    const bool undo = document->isUndoRedoEnabled();
    const bool layout = document->isLayoutEnabled();
    document->setUndoRedoEnabled(false);
    document->clear();
    if (!looksLikeRtf(data)) {
        document->setUndoRedoEnabled(undo);
        result.error = RtfError::NotRtf;
        return result;
    }
    // The layout runs once, when the whole document is there.
    document->setLayoutEnabled(false);
    const double wrapWidth = twipsToPixels(limits::MinWrapWidthTwips);
    HeightTally tally(document, wrapWidth, limits::MaxLayoutHeight, data.size() >= threadsFrom);
    {
        RtfDocumentBuilder builder(document, &tally);
        RtfTokenizer tokenizer;
        tokenizer.setReadAheadFrom(threadsFrom);
        result.error = tokenizer.tokenize(data, builder);
        builder.finish();
        result.warnings = tokenizer.warnings() | builder.warnings();
    }
    // The bound added up while writing spares a second reading of the
    // document; where it could not be found, or passes, the guard decides.
    if (!tally.fits(document->blockCount())
        && limitLayoutHeight(document, wrapWidth, limits::MaxLayoutHeight))
        result.warnings = result.warnings | RtfWarning::ContentLimit;
    if (hasWarning(result.warnings, RtfWarning::ContentLimit))
        appendTruncationNote(document);
    document->setUndoRedoEnabled(undo);
    document->setLayoutEnabled(layout);
    return result;
}

RtfReadResult readRtfFile(const QString &path, QTextDocument *document)
{
    RtfReadResult result;
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        result.error = RtfError::FileNotFound;
    else if (!info.isFile())
        result.error = RtfError::FileUnreadable; // a folder or a device
    else if (info.size() > MaxRtfFileSize)
        result.error = RtfError::FileTooLarge;
    if (!result.ok()) {
        document->clear();
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        document->clear();
        result.error = RtfError::FileUnreadable;
        return result;
    }
    // Asking for the file's own size (plus one byte, to see it grow past the
    // limit) keeps the read from reserving the whole limit on every page.
    const QByteArray data = file.read(std::min(file.size(), MaxRtfFileSize) + 1);
    if (file.error() != QFileDevice::NoError) {
        document->clear();
        result.error = RtfError::FileUnreadable;
        return result;
    }
    if (data.size() > MaxRtfFileSize) {
        document->clear();
        result.error = RtfError::FileTooLarge;
        return result;
    }
    return readRtf(data, document);
}

} // namespace richtext
