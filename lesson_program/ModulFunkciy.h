#pragma once
#include <QtGlobal>

// Start-up of the lesson program, the shared page number and the page loaders.
namespace tamrisk {

// Row of the page shown, one number for all lesson players.
extern qint16 CurrentPage;

void Main();

void LoadKuranPage();
void LoadTajwidPage();
void LoadArabPage();
void LoadNamazPage();

} // namespace tamrisk
