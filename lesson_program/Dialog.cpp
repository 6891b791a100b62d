#include "Dialog.h"

#include "FormControls.h"

#include "LessonNames.h"
#include "ModulZvuka.h"

#include "platform/formhelpers.h"
#include "platform/paths.h"
#include "platform/twips.h"

#include <QIcon>
#include <QPushButton>

namespace tamrisk {

using platform::designFont;
using platform::twipsRect;
using platform::twipsSize;

Dialog::Dialog() : platform::Form(this)
{
    setObjectName(QStringLiteral("Dialog"));
    // A fixed dialog frame with the close box only, kept out of the task bar.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(QStringLiteral("   Тамриск"));
    setWindowIcon(QIcon(QStringLiteral(":/pictures/tamrisk_icon.png")));
    setFont(designFont(QStringLiteral("Arial"), 12, true));
    setFixedSize(twipsSize(4035, 2790));
    centreOnScreen();
    createControls();
    connectHandlers();
}

void Dialog::createControls()
{
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1->setPixmap(QPixmap(QStringLiteral(":/pictures/exit_banner.bmp")));
    Image1->setGeometry(twipsRect(0, 0, 4050, 1230));
    // The same loudspeaker as the lesson players' Play button.
    Image1->setCursor(customPointer(QStringLiteral(":/cursors/cursor_play32.png"),
                                    QStringLiteral(":/cursors/cursor_play48.png"), this));

    Label1 = new QLabel(QStringLiteral("Вы действительно хотите выйти из программы ?"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setWordWrap(true);
    Label1->setGeometry(twipsRect(240, 1320, 3615, 615));

    // Created in tab order: "Нет" first, so it holds the focus when the window opens.
    CancelButton = new QPushButton(QStringLiteral("Нет"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->setToolTip(QStringLiteral("Вернуться в программу"));
    CancelButton->setGeometry(twipsRect(2280, 2160, 1215, 495));

    OKButton = new QPushButton(QStringLiteral("Да"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setToolTip(QStringLiteral("Полный выход из программы"));
    OKButton->setGeometry(twipsRect(480, 2160, 1215, 495));

    // Neither is the window's default button: Enter presses whichever has the focus
    // (the window model makes Enter press the focused button).
    for (QPushButton *b : {CancelButton, OKButton})
        b->setAutoDefault(false);
    QWidget::setTabOrder(CancelButton, OKButton);
    CancelButton->setFocus(Qt::OtherFocusReason);
}

void Dialog::connectHandlers()
{
    connect(new platform::ClickFilter(Image1), &platform::ClickFilter::Click, this, &Dialog::Image1_Click);
    connect(OKButton, &QPushButton::clicked, this, &Dialog::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &Dialog::CancelButton_Click);
}

void Dialog::PlayFarewell()
{
    sndPlaySoundA(platform::contentRoot() + QString::fromUtf8(lessons::FarewellSoundText), SND_ASYNC);
}

void Dialog::Form_Activate()
{
    PlayFarewell();
}

void Dialog::Image1_Click()
{
    PlayFarewell();
}

void Dialog::CancelButton_Click()
{
    platform::Forms::Unload(this);
}

void Dialog::Form_Deactivate()
{
    platform::Forms::Unload(this);
}

void Dialog::OKButton_Click()
{
    // The main window was loaded first, so it goes last, after the lesson players inside it.
    platform::Forms::UnloadAll();
    platform::Forms::End();
}

} // namespace tamrisk
