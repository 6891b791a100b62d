#include "richtextbox.h"

#include "rtflayoutguard.h"
#include "rtflimits.h"

#include "platform/paths.h"
#include "platform/twips.h"

#include <QPointer>
#include <QPrinter>
#include <QTextDocument>

#include <algorithm>
#include <memory>

namespace richtext {

RichTextBox::RichTextBox(QWidget *parent)
    : QTextEdit(parent)
{
    // A reader: the text can be selected (and so printed in part), not edited.
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setUndoRedoEnabled(false);
    connect(this, &QTextEdit::textChanged, this, &RichTextBox::forwardTextChanged);
}

bool RichTextBox::setFileName(const QString &windowsPath)
{
    return LoadFile(windowsPath);
}

bool RichTextBox::LoadFile(const QString &windowsPath)
{
    fileName_ = windowsPath;
    return load(windowsPath);
}

bool RichTextBox::load(const QString &windowsPath)
{
    // The file goes into a fresh document, so that a failed read never shows
    // a mixture of old and new text.
    auto *document = new QTextDocument(this);
    document->setDefaultFont(font());
    document->setUndoRedoEnabled(false);
    const RtfReadResult result = readRtfFile(platform::hostPath(windowsPath), document);
    lastError_ = result.error;
    lastWarnings_ = result.warnings;
    loading_ = true;
    showDocument(document);
    loading_ = false;
    emit Change();
    return result.ok();
}

void RichTextBox::showDocument(QTextDocument *document)
{
    // The editor deletes its own default document itself; ours it leaves to us.
    QPointer<QTextDocument> old = QTextEdit::document();
    setDocument(document);
    if (old && old != document && old->parent() == this)
        delete old.data();
    applyRightMargin();
}

void RichTextBox::resizeEvent(QResizeEvent *event)
{
    QTextEdit::resizeEvent(event);
    if (rightMargin_ <= 0)
        applyRightMargin();
}

void RichTextBox::forwardTextChanged()
{
    if (!loading_)
        emit Change();
}

int RichTextBox::SelLength() const
{
    const QTextCursor cursor = textCursor();
    return cursor.selectionEnd() - cursor.selectionStart();
}

void RichTextBox::SelPrint(QPrinter *printer)
{
    if (!printer)
        return;
    // A copy keeps the pictures and the default font; for a selection the
    // text around it is cut away.
    std::unique_ptr<QTextDocument> copy(document()->clone());
    const QTextCursor selection = textCursor();
    if (selection.hasSelection()) {
        QTextCursor cut(copy.get());
        cut.setPosition(selection.selectionEnd());
        cut.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        cut.removeSelectedText();
        cut.setPosition(0);
        cut.setPosition(selection.selectionStart(), QTextCursor::KeepAnchor);
        cut.removeSelectedText();
    }
    // The copy is laid out again in the printer's pixels, more of them to the
    // inch than on screen, and in pages, which at worst doubles its height:
    // it is cut to what the text layout handles at that resolution.
    const double scale = std::max(1.0, double(printer->logicalDpiY()) / logicalDpiY());
    if (limitLayoutHeight(copy.get(), platform::twipsToPixels(limits::MinWrapWidthTwips),
                          limits::MaxLayoutHeight / 2 / scale))
        appendTruncationNote(copy.get());
    copy->print(printer);
}

bool RichTextBox::Move(double left, double top, double width, double height)
{
    if (width < 0 || height < 0)
        return false;
    setGeometry(platform::twipsRect(left, top, width, height));
    return true;
}

double RichTextBox::WidthTwips() const
{
    return platform::pixelsToTwips(width());
}

double RichTextBox::HeightTwips() const
{
    return platform::pixelsToTwips(height());
}

bool RichTextBox::setRightMargin(double twips)
{
    if (twips < 0)
        return false;
    rightMargin_ = twips;
    applyRightMargin();
    return true;
}

// Lines never wrap narrower than the width the reader keeps documents'
// height bounded at: a narrower box scrolls sideways.
void RichTextBox::applyRightMargin()
{
    const int narrowest = platform::twipsToPixels(limits::MinWrapWidthTwips);
    if (rightMargin_ <= 0) {
        if (viewport()->width() >= narrowest) {
            setLineWrapMode(QTextEdit::WidgetWidth);
            return;
        }
        if (lineWrapMode() != QTextEdit::FixedPixelWidth || lineWrapColumnOrWidth() != narrowest) {
            setLineWrapMode(QTextEdit::FixedPixelWidth);
            setLineWrapColumnOrWidth(narrowest);
        }
        return;
    }
    // The wrap width is the document's width; the text starts at the frame
    // and keeps the document margin on both sides.
    const int distance = platform::twipsToPixels(rightMargin_);
    const int width = std::max(narrowest, distance - frameWidth() + qRound(document()->documentMargin()));
    // Setting the width lays the whole document out again, even when it is unchanged.
    if (lineWrapMode() == QTextEdit::FixedPixelWidth && lineWrapColumnOrWidth() == width)
        return;
    setLineWrapMode(QTextEdit::FixedPixelWidth);
    setLineWrapColumnOrWidth(width);
}

} // namespace richtext
