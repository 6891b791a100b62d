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

// A hook called on every entry into a page loader, before its first step, for
// as long as this object lives (tests count the runs); the hook in force before
// it comes back when it ends.
class ScopedPageLoaderHook
{
public:
    ScopedPageLoaderHook();
    ~ScopedPageLoaderHook();
    ScopedPageLoaderHook(const ScopedPageLoaderHook &) = delete;
    ScopedPageLoaderHook &operator=(const ScopedPageLoaderHook &) = delete;

    void set(std::function<void(LessonPlayer &player)> hook);

private:
    std::function<void(LessonPlayer &)> previous_;
};

} // namespace tamrisk
