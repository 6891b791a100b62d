#pragma once
#include "platform/forms.h"

#include <QWidget>

class QMdiArea;

namespace richtext {
class RichTextBox;
}

namespace vorelan {

// A document window: a child of the main window's frame that shows one
// rich-text box, 100 twips in from every edge.
class frmDocument : public QWidget, public platform::Form
{
    Q_OBJECT
public:
    explicit frmDocument(QMdiArea *frame);

    richtext::RichTextBox *rtfText = nullptr;

    void Form_Load() override;
    // Lays the box out to the client area; runs after every change of size.
    void Form_Resize();

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QSize firstSize_;
};

} // namespace vorelan
