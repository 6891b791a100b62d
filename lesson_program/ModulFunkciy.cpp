#include "ModulFunkciy.h"

#include "LessonForms.h"
#include "LessonNames.h"
#include "LessonPlayer.h"
#include "ModulZvuka.h"
#include "NachalnoeOkno.h"
#include "PlayerControls.h"
#include "frmMain.h"

#include "platform/paths.h"
#include "platform/system.h"
#include "shared/richtextbox.h"

#include <QCheckBox>
#include <QListWidget>

namespace tamrisk {

qint16 CurrentPage = 0;

void Main()
{
    sndPlaySoundA(platform::contentRoot() + QString::fromUtf8(lessons::GreetingSoundText), SND_ASYNC);
    forms::frmMain().Load();
    forms::frmMain().Show();
    forms::NachalnoeOkno().Load();
    forms::NachalnoeOkno().Show();
}

namespace {

std::function<void(LessonPlayer &)> &loaderHook()
{
    static std::function<void(LessonPlayer &)> hook;
    return hook;
}

QString rowText(const QListWidget *list, int row)
{
    const QListWidgetItem *item = list->item(row);
    return item ? item->text() : QString();
}

// The page loader of every player: row CurrentPage of the player's page table
// becomes its picture, sound path, selected row and text, and plays when the
// auto-play box is ticked. Selecting a new row runs the page list's click
// handler, and with it this loader once more, before this run has set the text
// or played anything: the lesson design relies on that re-entry, so keep it.
void LoadLessonPage(LessonPlayer &player)
{
    if (loaderHook())
        loaderHook()(player);
    const PlayerDesign &design = player.design();

    const qint16 bitmap = rowText(player.listResNomBMP, CurrentPage).toShort();
    player.Image1->setPicture(platform::LoadResPicture(bitmap));

    CurrentWavPath = platform::contentRoot() + QLatin1String(design.soundFolder)
                     + rowText(player.listPathNameWAV, CurrentPage) + QStringLiteral(".wav");

    // Re-enters this loader through List1_Click when the row changes (see above).
    player.List1->setCurrentRow(CurrentPage);

    if (design.hasText()) {
        CurrentRtfPath = platform::contentRoot() + QLatin1String(design.textFolder)
                         + rowText(player.ListPathNameRTF, CurrentPage) + QStringLiteral(".rtf");
        // A page whose text cannot be read leaves the box empty, never showing
        // the previous page's text.
        player.rtfBox->setFileName(CurrentRtfPath);
    }

    if (player.Avto->checkState() == Qt::Checked)
        sndPlaySoundA(CurrentWavPath, SND_ASYNC);
}

} // namespace

ScopedPageLoaderHook::ScopedPageLoaderHook() : previous_(loaderHook()) {}

ScopedPageLoaderHook::~ScopedPageLoaderHook()
{
    loaderHook() = std::move(previous_);
}

void ScopedPageLoaderHook::set(std::function<void(LessonPlayer &)> hook)
{
    loaderHook() = std::move(hook);
}

void LoadKuranPage()
{
    LoadLessonPage(forms::frmKuran().Load());
}

void LoadTajwidPage()
{
    LoadLessonPage(forms::frmTajwid().Load());
}

void LoadArabPage()
{
    LoadLessonPage(forms::frmArab().Load());
}

void LoadNamazPage()
{
    LoadLessonPage(forms::frmNamaz().Load());
}

} // namespace tamrisk
