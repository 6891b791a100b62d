#pragma once
#include <QList>
#include <QPoint>
#include <QRect>
#include <QStringList>

#include <optional>

namespace vorelan {

// The main window's normal placement in twips, as the settings keep it under
// MainLeft, MainTop, MainWidth and MainHeight.
struct WindowPlacement
{
    float left = 1000.0f;
    float top = 1000.0f;
    float width = 6500.0f;
    float height = 6500.0f;

    // The stored texts in key order; one missing or no usable number takes its default.
    static WindowPlacement parse(const QStringList &texts);
    static WindowPlacement load();
    void save() const;

    // A size larger than the screens (their available area, empty when
    // unknown) would cost the window's memory in proportion and no user could
    // reach its edges: it is held to them.
    WindowPlacement heldTo(const QRect &screens) const;

    // Where an outer frame (pixels) whose title bar is titleBarHeight high
    // goes so that the user can still reach its title bar: nothing when the
    // bar lies on one of the screens' available areas, else the nearest area
    // holds the frame as far as it fits.
    static std::optional<QPoint> titleBarOnScreens(const QRect &outer, int titleBarHeight,
                                                   const QList<QRect> &screens);
};

} // namespace vorelan
