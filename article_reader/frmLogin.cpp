#include "frmLogin.h"

#include "Module1.h"

#include "platform/formhelpers.h"
#include "platform/twips.h"

#include <QKeyEvent>
#include <QLabel>

namespace vorelan {

using platform::twipsRect;

namespace {

struct LabelSpec
{
    const char *name;
    const char *text;
    int left, top, width, height;
    double pointSize;
};

const LabelSpec Label3Spec = {"Label3", "Издательство «Тамриск»", 3600, 120, 3135, 735, 14.25};
// These two grew from their top-left corners into the free space below and to the
// right, so that their words are not cut at the bottom or the right edge.
const LabelSpec Label2Spec = {"Label2", "Программа", 3480, 1080, 1455, 300, 12};
const LabelSpec lblLabels0Spec = {"lblLabels_0", "ВОРЕЛАН", 4080, 1440, 2340, 615, 24};
const LabelSpec lblLabels1Spec = {"lblLabels_1", "Версия 1.0", 5520, 2040, 1320, 495, 12};
const LabelSpec Label1Spec = {"Label1",
                              "Ассалям алейкум всем мусульманам и мусульманкам.           "
                              "Мир вам и милосердие Аллаха и Его благодать.",
                              480, 2640, 6015, 735, 12};

} // namespace

frmLogin::frmLogin() : platform::Form(this)
{
    setObjectName(QStringLiteral("frmLogin"));
    // A fixed dialog frame with the close box only; kept out of the task bar.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(QStringLiteral(" Во имя Аллаха Милостивого Милосердного"));
    setWindowIcon(ReaderIcon());
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(platform::twipsSize(6885, 3465));
    createControls();
    // Clicks on the picture and the labels reach the window too (labels take no
    // clicks of their own), so only a press and release on the bare background count.
    auto *click = new platform::ClickFilter(this, Qt::LeftButton,
                                            [this](const QPoint &pos) { return childAt(pos) == nullptr; });
    connect(click, &platform::ClickFilter::Click, this, &frmLogin::Form_Click);

    // The window with its frame, which the window manager tells only once it is on screen.
    centreOnScreen();
}

platform::FormSlot<frmLogin> &frmLogin::Shared()
{
    static platform::FormSlot<frmLogin> slot([] { return new frmLogin; });
    return slot;
}

void frmLogin::createControls()
{
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(twipsRect(120, 120, 3195, 2340));
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1->setPixmap(QPixmap(QStringLiteral(":/vorelan/greeting.bmp")));

    auto label = [this](const LabelSpec &spec) {
        auto *l = new QLabel(QString::fromUtf8(spec.text), this);
        l->setObjectName(QString::fromLatin1(spec.name));
        l->setTextFormat(Qt::PlainText);
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        l->setGeometry(twipsRect(spec.left, spec.top, spec.width, spec.height));
        l->setFont(platform::designFont(QStringLiteral("Times New Roman"), spec.pointSize, true, true));
        return l;
    };
    Label3 = label(Label3Spec);
    Label2 = label(Label2Spec);
    lblLabels[0] = label(lblLabels0Spec);
    lblLabels[1] = label(lblLabels1Spec);
    Label1 = label(Label1Spec);
}

void frmLogin::Form_Click()
{
    platform::Forms::Unload(this);
}

void frmLogin::Form_KeyPress(int KeyAscii)
{
    Q_UNUSED(KeyAscii);
    platform::Forms::Unload(this);
}

void frmLogin::Form_Deactivate()
{
    platform::Forms::Unload(this);
}

void frmLogin::keyPressEvent(QKeyEvent *event)
{
    // Only keys that produce a character; Delete produces none on the original platform.
    const QString text = event->text();
    if (text.isEmpty() || event->key() == Qt::Key_Delete) {
        QWidget::keyPressEvent(event);
        return;
    }
    Form_KeyPress(text.at(0).unicode());
}

} // namespace vorelan
