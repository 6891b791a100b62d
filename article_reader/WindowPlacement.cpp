/*
 * Keeps the main window's normal placement in twips: load reads four texts from the settings,
 * giving each field's default as text for a missing key, and hands them to parse, which turns each
 * into a float or keeps that field's default. save writes the fields back under the same keys.
 * heldTo caps the size to the screens, and titleBarOnScreens computes a new top-left in pixels
 * when a frame's title bar lies on no screen. Keys and Fields pair by index, so both tables must
 * keep the same order.
 */
#include "WindowPlacement.h"

#include "Module1.h"

#include "platform/settings.h"
#include "platform/twips.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>

namespace vorelan {

namespace {

const QString SettingsSection = QStringLiteral("Settings");

// Read and written in this order.
const char *const Keys[] = {"MainLeft", "MainTop", "MainWidth", "MainHeight"};
// Pointers to members, so one loop index reads or writes the field that Keys names at the same
// index.
constexpr float WindowPlacement::*Fields[] = {&WindowPlacement::left, &WindowPlacement::top,
                                              &WindowPlacement::width, &WindowPlacement::height};

// Beyond this a position or size is no window placement at all, only garbage.
constexpr double LargestTwips = 16777215.0 * platform::TwipsPerPixel;

// The decimal text of a single-precision number, as the user's locale writes it.
QString singleText(float value)
{
    // Seven significant digits keep a float exact, e.g. 6500 gives "6500"; no group separator
    // means the text reads back as one number.
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(static_cast<double>(value), 'g', 7);
}

// A stored text as a number; a text that is no usable number gives the fallback.
float singleValue(const QString &text, float fallback)
{
    const QString trimmed = text.trimmed();
    bool ok = false;
    // The user's locale comes first since save writes in it; the C locale then still reads a
    // point-decimal text such as "1000.5" under a comma locale.
    double value = QLocale().toDouble(trimmed, &ok);
    if (!ok)
        value = QLocale::c().toDouble(trimmed, &ok);
    // Unparsable, NaN, infinite or out-of-range values all fall back to the field's default.
    if (!ok || !std::isfinite(value) || std::abs(value) > LargestTwips)
        return fallback;
    return static_cast<float>(value);
}

} // namespace

WindowPlacement WindowPlacement::parse(const QStringList &texts)
{
    WindowPlacement placement;
    // Fewer than four texts leave the later fields at their defaults; texts after the fourth are
    // ignored.
    for (qsizetype i = 0; i < std::min<qsizetype>(texts.size(), 4); ++i)
        placement.*Fields[i] = singleValue(texts.at(i), placement.*Fields[i]);
    return placement;
}

WindowPlacement WindowPlacement::load()
{
    const WindowPlacement defaults;
    QStringList texts;
    for (int i = 0; i < 4; ++i)
        texts << platform::GetSetting(AppTitle, SettingsSection, QString::fromLatin1(Keys[i]),
                                      singleText(defaults.*Fields[i]));
    return parse(texts);
}

void WindowPlacement::save() const
{
    for (int i = 0; i < 4; ++i)
        platform::SaveSetting(AppTitle, SettingsSection, QString::fromLatin1(Keys[i]), singleText(this->*Fields[i]));
}

WindowPlacement WindowPlacement::heldTo(const QRect &screens) const
{
    WindowPlacement held = *this;
    // An empty rect leaves the size untouched; the position is never changed here.
    if (!screens.isEmpty()) {
        held.width = std::min(width, static_cast<float>(platform::pixelsToTwips(screens.width())));
        held.height = std::min(height, static_cast<float>(platform::pixelsToTwips(screens.height())));
    }
    return held;
}

std::optional<QPoint> WindowPlacement::titleBarOnScreens(const QRect &outer, int titleBarHeight,
                                                         const QList<QRect> &screens)
{
    // With no screen areas there is nowhere to move the frame.
    if (screens.isEmpty())
        return std::nullopt;
    // The title bar is taken as the top strip of the outer frame, its full width.
    const QRect titleBar(outer.topLeft(), QSize(outer.width(), titleBarHeight));
    for (const QRect &screen : screens) {
        if (screen.intersects(titleBar))
            return std::nullopt;
    }
    QRect area = screens.first();
    qint64 shortest = std::numeric_limits<qint64>::max();
    for (const QRect &screen : screens) {
        const QPoint d = screen.center() - outer.center();
        // Squared distance between centres, in 64 bits so large coordinates cannot overflow; on a
        // tie the first screen found stays.
        const qint64 distance = qint64(d.x()) * d.x() + qint64(d.y()) * d.y();
        if (distance < shortest) {
            shortest = distance;
            area = screen;
        }
    }
    // Clamps each coordinate so the frame lies in the area; max keeps the upper bound at least the
    // lower one, pinning a frame larger than the area to its left or top. Example: area x 0..1919,
    // frame 800 wide at x 2500 gives clamp(2500, 0, 1120) = 1120.
    return QPoint(std::clamp(outer.left(), area.left(), std::max(area.left(), area.right() + 1 - outer.width())),
                  std::clamp(outer.top(), area.top(), std::max(area.top(), area.bottom() + 1 - outer.height())));
}

} // namespace vorelan
