#pragma once
#include <QLocale>
#include <QStatusBar>
#include <QString>

class QLabel;
class QTimer;

namespace vorelan {

// The status bar: a text panel, the date and the time, which keep themselves current.
class StatusBar : public QStatusBar
{
    Q_OBJECT
public:
    explicit StatusBar(QWidget *parent = nullptr);

    QLabel *panelText = nullptr;
    QLabel *panelDate = nullptr;
    QLabel *panelTime = nullptr;

    void updateClock();
    // The locale's short time format in hours and minutes, without seconds.
    static QString timeFormat(const QLocale &locale);

private:
    QTimer *clock_ = nullptr;
    // The time format, worked out again only when the locale changes.
    QLocale clockLocale_;
    QString clockFormat_;
};

} // namespace vorelan
