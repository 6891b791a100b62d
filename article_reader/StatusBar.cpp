/*
 * Builds a status bar with three permanent label panels for text, date and time, and a one-second
 * timer that refreshes the date and the time. The time format is cached in clockLocale_ and
 * clockFormat_ and is worked out again only when the default locale differs from the cached one.
 */
#include "StatusBar.h"

#include "platform/twips.h"

#include <QDate>
#include <QLabel>
#include <QRegularExpression>
#include <QTime>
#include <QTimer>

namespace vorelan {

StatusBar::StatusBar(QWidget *parent) : QStatusBar(parent)
{
    // 1440 twips is one inch, so each panel is at least an inch wide.
    const int panelMinimum = platform::twipsToPixels(1440);
    panelText = new QLabel(QStringLiteral("Status"), this);
    panelText->setObjectName(QStringLiteral("panelText"));
    panelText->setMinimumWidth(panelMinimum);
    // Stretch factor 1 goes to the text panel only, so it takes all spare width while date and
    // time keep their minimum.
    addPermanentWidget(panelText, 1);
    panelDate = new QLabel(this);
    panelDate->setObjectName(QStringLiteral("panelDate"));
    panelDate->setMinimumWidth(panelMinimum);
    addPermanentWidget(panelDate);
    panelTime = new QLabel(this);
    panelTime->setObjectName(QStringLiteral("panelTime"));
    panelTime->setMinimumWidth(panelMinimum);
    addPermanentWidget(panelTime);

    clock_ = new QTimer(this);
    clock_->setInterval(1000);
    connect(clock_, &QTimer::timeout, this, &StatusBar::updateClock);
    clock_->start();
    // Called once at once so the panels are not blank until the first tick.
    updateClock();
}

void StatusBar::updateClock()
{
    const QLocale locale;
    panelDate->setText(locale.toString(QDate::currentDate(), QLocale::ShortFormat));
    // An empty format marks the first call, where the default-constructed clockLocale_ may already
    // equal the locale.
    if (clockLocale_ != locale || clockFormat_.isEmpty()) {
        clockLocale_ = locale;
        clockFormat_ = timeFormat(locale);
    }
    panelTime->setText(locale.toString(QTime::currentTime(), clockFormat_));
}

QString StatusBar::timeFormat(const QLocale &locale)
{
    // Some locales (the C locale among them) give seconds in their short format.
    QString format = locale.timeFormat(QLocale::ShortFormat);
    // Removes the seconds field with an optional colon or dot before it, e.g. "HH:mm:ss" becomes
    // "HH:mm"; trimmed drops any space then left at either end.
    format.remove(QRegularExpression(QStringLiteral("[:.]?s+")));
    return format.trimmed();
}

} // namespace vorelan
