/*
 * Makes numbered document windows in the MDI area, reports which document form is active, lays the
 * windows out by cascading or by its own tiling, and rebuilds the Window menu's numbered list.
 * refreshWindowList deletes the previous list actions and separator before building new ones. It
 * refills windowListTargets_, which WindowList_Click reads to find the window that a clicked item
 * stands for.
 */
#include "frmMain.h"

#include "frmDocument.h"

#include "platform/forms.h"

#include <QActionGroup>
#include <QMdiSubWindow>
#include <QMenu>

#include <limits>

// The child windows inside the frame: made, found, arranged and listed in the
// Window menu. The window model (platform::Forms) loads and shows them.
namespace vorelan {

void frmMain::CreateDocumentWindow()
{
    // The count never wraps to a negative or reused low number.
    if (DocumentCount < std::numeric_limits<qint32>::max())
        ++DocumentCount;
    auto *document = new frmDocument(mdiArea);
    platform::Forms::Load(document);
    document->setWindowTitle(QStringLiteral("Document ") + QString::number(DocumentCount));
    platform::Forms::Show(document);
}

frmDocument *frmMain::ActiveForm() const
{
    QMdiSubWindow *sub = mdiArea->currentSubWindow();
    // Gives nullptr when no child window is active or its widget is not a frmDocument.
    return sub ? qobject_cast<frmDocument *>(sub->widget()) : nullptr;
}

void frmMain::Arrange(int arrangement)
{
    switch (arrangement) {
    case vbCascade:
        mdiArea->cascadeSubWindows();
        break;
    // The names are swapped on purpose: horizontal tiling stacks full-width strips one above
    // another, so it maps to Qt::Vertical.
    case vbTileHorizontal:
        tile(Qt::Vertical);
        break;
    case vbTileVertical:
        tile(Qt::Horizontal);
        break;
    default:
        break;
    }
}

// Lays the open, not minimized child windows out along one direction, the
// front one first: Qt::Vertical one above another at full width, Qt::Horizontal
// side by side at full height.
void frmMain::tile(Qt::Orientation direction)
{
    QList<QMdiSubWindow *> windows;
    const QList<QMdiSubWindow *> stack = mdiArea->subWindowList(QMdiArea::StackingOrder);
    // StackingOrder lists the bottom window first, so walking it backwards puts the front window
    // first.
    for (auto it = stack.crbegin(); it != stack.crend(); ++it) {
        if (!(*it)->isHidden() && !(*it)->isMinimized())
            windows.append(*it);
    }
    if (windows.isEmpty())
        return;
    const QRect client = mdiArea->viewport()->rect();
    const int n = static_cast<int>(windows.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow *w = windows.at(i);
        // A maximized window would keep filling the area, so it is restored before its geometry is
        // set.
        if (w->isMaximized())
            w->showNormal();
        if (direction == Qt::Vertical) {
            // Each edge is computed from the total rather than a fixed step, so rounding never
            // leaves a gap: a height of 100 with n = 3 gives strips from 0, 33 and 66, with
            // heights 33, 33 and 34.
            const int top = client.height() * i / n;
            const int bottom = client.height() * (i + 1) / n;
            w->setGeometry(0, top, client.width(), bottom - top);
        } else {
            const int left = client.width() * i / n;
            const int right = client.width() * (i + 1) / n;
            w->setGeometry(left, 0, right - left, client.height());
        }
    }
}

void frmMain::refreshWindowList()
{
    for (QAction *a : std::as_const(windowListItems_)) {
        windowList_->removeAction(a);
        mnuWindow->removeAction(a);
        delete a;
    }
    windowListItems_.clear();
    windowListTargets_.clear();
    if (windowListBar_) {
        mnuWindow->removeAction(windowListBar_);
        delete windowListBar_;
        windowListBar_ = nullptr;
    }

    const QList<QMdiSubWindow *> windows = mdiArea->subWindowList(QMdiArea::CreationOrder);
    QMdiSubWindow *active = mdiArea->currentSubWindow();
    int number = 0;
    for (QMdiSubWindow *w : windows) {
        // Hidden windows stay off the list, but minimized ones are kept so that choosing them
        // restores them.
        if (w->isHidden() && !w->isMinimized())
            continue;
        // The separator is added only once at least one window is listed.
        if (!windowListBar_)
            windowListBar_ = mnuWindow->addSeparator();
        ++number;
        QString caption = w->windowTitle();
        // A single '&' would turn into a mnemonic, so it is doubled to show literally.
        caption.replace(QLatin1Char('&'), QLatin1String("&&"));
        // Only the first nine items get an accelerator from &1 to &9; item 12 reads "12 Document
        // 12" with none.
        const QString text = number < 10 ? QStringLiteral("&%1 %2").arg(number).arg(caption)
                                         : QStringLiteral("%1 %2").arg(number).arg(caption);
        QAction *a = mnuWindow->addAction(text);
        a->setCheckable(true);
        a->setChecked(w == active);
        windowList_->addAction(a);
        windowListItems_.append(a);
        windowListTargets_.insert(a, w);
    }
}

void frmMain::WindowList_Click(QAction *item)
{
    // An action that is not in the map gives nullptr, so nothing happens.
    QMdiSubWindow *w = windowListTargets_.value(item);
    if (!w)
        return;
    if (w->isMinimized())
        w->showNormal();
    mdiArea->setActiveSubWindow(w);
}

} // namespace vorelan
