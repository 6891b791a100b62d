#pragma once
#include <QtGlobal>

#include <functional>

// Start-up of the lesson program, the shared page number and the page loaders.
namespace tamrisk {

class LessonPlayer;

// Row of the page shown, one number for all lesson players.
extern qint16 CurrentPage;

void Main();

// Each shows row CurrentPage of its player's page table in its player.
void LoadKuranPage();
void LoadTajwidPage();
void LoadArabPage();
void LoadNamazPage();

// Called on every entry into a page loader, before its first step (tests count the runs).
void setPageLoaderHookForTesting(std::function<void(LessonPlayer &player)> hook);

} // namespace tamrisk
