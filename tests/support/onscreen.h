#pragma once
// What the window manager shows of a window, read from the X server as another
// program would, and the user's own ways of acting on its frame.
#include <QMargins>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QStringList>
#include <QWidget>

namespace desktop {

// A top-level window as the window manager has put it on the X server: its
// outer frame (the manager's frame included) and its client area.
struct OnScreen
{
    QRect frame;
    QRect client;
};

inline OnScreen onScreen(const QWidget *window)
{
    const QString id = QString::number(window->winId());
    QProcess info;
    info.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
    QProcess extents;
    extents.start(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("_NET_FRAME_EXTENTS")});
    if (!info.waitForFinished(10000) || !extents.waitForFinished(10000))
        return {};
    const QString text = QString::fromLatin1(info.readAllStandardOutput());
    auto field = [&text](const char *name) {
        const QRegularExpression re(QStringLiteral("%1:\\s*(-?\\d+)").arg(QLatin1String(name)));
        return re.match(text).captured(1).toInt();
    };
    const QRect client(field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"),
                       field("Height"));
    // "_NET_FRAME_EXTENTS(CARDINAL) = left, right, top, bottom"; none without a frame.
    const QString frameText = QString::fromLatin1(extents.readAllStandardOutput()).section(QLatin1Char('='), 1);
    const QStringList e = frameText.split(QLatin1Char(','), Qt::SkipEmptyParts);
    const QMargins m = e.size() == 4 ? QMargins(e[0].trimmed().toInt(), e[2].trimmed().toInt(), e[1].trimmed().toInt(),
                                                e[3].trimmed().toInt())
                                     : QMargins();
    return {client.marginsAdded(m), client};
}

// Restores a maximized window, or maximizes a normal one, as the user does:
// a double click on its title bar.
inline void doubleClickTitleBar(const QWidget *window)
{
    const OnScreen seen = onScreen(window);
    const QPoint title(seen.frame.left() + seen.frame.width() / 2, (seen.frame.top() + seen.client.top()) / 2);
    QProcess::execute(QStringLiteral("xdotool"),
                      {QStringLiteral("mousemove"), QString::number(title.x()), QString::number(title.y()),
                       QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                       QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")});
}

} // namespace desktop
