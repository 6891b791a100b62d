#include "frmDocument.h"

#include "Module1.h"

#include "platform/twips.h"
#include "shared/richtextbox.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace vorelan {

using platform::pixelsToTwips;
using platform::twipsSize;

frmDocument::frmDocument(QMdiArea *frame) : platform::Form(this)
{
    setObjectName(QStringLiteral("frmDocument"));
    setWindowTitle(QStringLiteral("frmDocument"));
    setWindowIcon(ReaderIcon());

    rtfText = new richtext::RichTextBox(this);
    rtfText->setObjectName(QStringLiteral("rtfText"));
    rtfText->setGeometry(platform::twipsRect(120, 105, 3000, 1995));

    // The first size of a new child window is the frame's to choose: the
    // layout's client area, or three quarters of the frame's client area when
    // that is larger. The frame asks for it when the window joins it.
    firstSize_ = twipsSize(4680, 3195);
    if (frame->isVisible())
        firstSize_ = firstSize_.expandedTo(frame->viewport()->size() * 3 / 4);
    resize(firstSize_);

    setMdiParent(frame);
    subWindow()->setWindowIcon(ReaderIcon());
}

QSize frmDocument::sizeHint() const
{
    return firstSize_;
}

void frmDocument::Form_Load()
{
    Form_Resize();
}

void frmDocument::Form_Resize()
{
    // Each step stands on its own: a negative size or margin is refused and the
    // box keeps what it had.
    const float clientWidth = static_cast<float>(pixelsToTwips(width()));
    const float clientHeight = static_cast<float>(pixelsToTwips(height()));
    const float boxWidth = clientWidth - 200.0f;
    const float boxHeight = clientHeight - 200.0f;
    if (boxWidth >= 0.0f && boxHeight >= 0.0f)
        rtfText->Move(100, 100, boxWidth, boxHeight);

    const float margin = static_cast<float>(rtfText->WidthTwips()) - 400.0f;
    if (margin >= 0.0f)
        rtfText->setRightMargin(margin);
}

void frmDocument::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

} // namespace vorelan
