/*
 * Builds the About dialog: a fixed-size, non-modal tool window with the program's title, version,
 * description, icon and one close button. Closing always runs through cmdOk_Click, reached by a
 * click, by Enter as the default button, or by Escape through reject. The dialog also unloads
 * itself when it loses activation.
 */
#include "OProgramme.h"

#include "FormControls.h"

#include "platform/formhelpers.h"
#include "platform/twips.h"

#include <QIcon>
#include <QLabel>
#include <QPushButton>

namespace tamrisk {

using platform::designFont;
using platform::twipsRect;
using platform::twipsSize;

OProgramme::OProgramme() : platform::Form(this)
{
    setObjectName(QStringLiteral("OProgramme"));
    // A fixed dialog frame with the close box only, kept out of the task bar.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(QStringLiteral("О программе"));
    setWindowIcon(QIcon(QStringLiteral(":/pictures/tamrisk_icon.png")));
    // The dialog is non-modal, so the rest of the program stays usable while it shows; losing
    // activation closes it instead.
    setModal(false);
    setFixedSize(twipsSize(5865, 2955));
    centreOnScreen();
    createControls();
    connectHandlers();
}

void OProgramme::createControls()
{
    // Created in tab order, so that "Закрыть" comes first and holds the focus.
    cmdOk = new QPushButton(QStringLiteral("Закрыть"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setFont(designFont(QStringLiteral("MS Sans Serif"), 12, true));
    cmdOk->setGeometry(twipsRect(2280, 2280, 1467, 465));
    cmdOk->setDefault(true);

    // The box sizes itself to its 48 x 48 picture plus the sunken border.
    picIcon = new QLabel(this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    picIcon->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    picIcon->setLineWidth(2);
    picIcon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picIcon->setAutoFillBackground(true);
    // autoFillBackground makes this grey window colour fill the box around the picture.
    QPalette grey = picIcon->palette();
    grey.setColor(QPalette::Window, QColor(192, 192, 192));
    picIcon->setPalette(grey);
    picIcon->setPixmap(QPixmap(QStringLiteral(":/pictures/about_icon.png")));
    picIcon->setGeometry(twipsRect(240, 600, 780, 780));

    lblVersion = makeLabel(this, "lblVersion", QStringLiteral("Версия 1.0"), twipsRect(2400, 1320, 1695, 345),
                           designFont(QStringLiteral("MS Sans Serif"), 12, true));
    lblTitle = makeLabel(this, "lblTitle", QStringLiteral(" Тамриск"), twipsRect(1200, 480, 4335, 840),
                         designFont(QStringLiteral("Arial"), 36, true, true));
    lblDescription = makeLabel(this, "lblDescription", QStringLiteral("Программа обучения"),
                               twipsRect(1440, 1680, 3375, 450), designFont(QStringLiteral("MS Sans Serif"), 13.5, true));
    Label1 = makeLabel(this, "Label1", QStringLiteral("Во имя  Аллаха Милостивого Милосердного."),
                       twipsRect(240, 120, 5295, 375), designFont(QStringLiteral("MS Sans Serif"), 12));

    // Focus goes to the button after the labels are built, so the first key press reaches it.
    cmdOk->setFocus(Qt::OtherFocusReason);
}

void OProgramme::connectHandlers()
{
    connect(cmdOk, &QPushButton::clicked, this, &OProgramme::cmdOk_Click);
}

void OProgramme::cmdOk_Click()
{
    platform::Forms::Unload(this);
}

// Any switch to another window unloads the dialog.
void OProgramme::Form_Deactivate()
{
    platform::Forms::Unload(this);
}

// Routes Escape through the button's click, so this close path also ends in cmdOk_Click and its
// unload.
void OProgramme::reject()
{
    cmdOk->click();
}

} // namespace tamrisk
