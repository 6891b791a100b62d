// Every label, caption and title of both programs is drawn whole inside its box: no
// text cut at an edge or running past it, and the help window's texts clear of the
// rectangles that frame them. Measured with the fonts the session's display uses.
#include "windowsfixture.h"

#include "Dialog.h"
#include "Form1.h"
#include "LessonPlayer.h"
#include "OProgramme.h"
#include "PlayerControls.h"
#include "frmMain.h"

#include "article_reader/frmLogin.h"
#include "article_reader/frmMain.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyleOption>

using namespace windowstest;

namespace {

QString describe(const QWidget *c, const QString &text, const QRect &needed, const QRect &room)
{
    return QStringLiteral("%1 \"%2\": needs %3x%4, has %5x%6")
        .arg(c->objectName(), text)
        .arg(needed.width())
        .arg(needed.height())
        .arg(room.width())
        .arg(room.height());
}

// The text's extent as the control lays it out, against the room the control gives it.
void checkControl(QWidget *c, QStringList &misfits)
{
    const QFontMetrics fm(c->font());
    auto check = [&](const QString &text, const QRect &room, int flags) {
        const QRect needed = fm.boundingRect(room, flags, text);
        if (needed.width() > room.width()) {
            misfits << describe(c, text, needed, room);
        } else if (needed.height() > room.height()) {
            // One line higher than its room: what counts is whether its glyphs are cut,
            // the line's own spacing above and below them may be.
            const bool oneLine = !text.contains(QLatin1Char('\n')) && fm.horizontalAdvance(text) <= room.width();
            const QRect ink = fm.tightBoundingRect(text).translated(0, needed.top() + fm.ascent());
            if (!oneLine || ink.top() < 0 || ink.bottom() >= c->height())
                misfits << describe(c, text, needed, room);
        }
    };
    if (auto *b = qobject_cast<tamrisk::WrapButton *>(c)) {
        const QRect room = b->captionRect();
        for (const QString &line : b->captionLines())
            check(line, room, Qt::AlignCenter);
        check(b->captionLines().join(QLatin1Char('\n')), room, Qt::AlignCenter);
    } else if (auto *box = qobject_cast<tamrisk::WrapCheckBox *>(c)) {
        check(box->text(), box->captionRect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap);
    } else if (auto *b = qobject_cast<QPushButton *>(c)) {
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = b->text();
        check(QString(b->text()).remove(QLatin1Char('&')),
              b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b), Qt::AlignCenter);
    } else if (auto *g = qobject_cast<QGroupBox *>(c)) {
        QStyleOptionGroupBox opt;
        opt.initFrom(g);
        opt.text = g->title();
        opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        const QRect label = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
        // The title is drawn on the frame's top edge, inside the frame's width.
        if (fm.horizontalAdvance(g->title()) > label.width() || label.right() >= g->width())
            misfits << describe(g, g->title(), QRect(0, 0, fm.horizontalAdvance(g->title()), fm.height()), g->rect());
    } else if (auto *l = qobject_cast<QLabel *>(c)) {
        if (l->text().isEmpty() || !l->pixmap().isNull())
            return;
        const QRect room = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
        check(l->text(), room, int(l->alignment()) | (l->wordWrap() ? int(Qt::TextWordWrap) : 0));
        // A label that grew stays inside its window.
        if (!c->parentWidget()->rect().contains(c->geometry()))
            misfits << c->objectName() + QStringLiteral(" reaches past its window");
    }
}

QStringList misfitsOf(QWidget *window)
{
    QStringList misfits;
    for (QWidget *c : window->findChildren<QWidget *>())
        if (c->isVisibleTo(window))
            checkControl(c, misfits);
    return misfits;
}

// The text of a help label, as drawn, lies inside the rectangle's border line.
QString clearOfFrame(const QLabel *label, const QWidget *shape)
{
    const QRect text = QFontMetrics(label->font())
                           .boundingRect(label->contentsRect(), int(label->alignment()) | Qt::TextWordWrap,
                                         label->text())
                           .translated(label->pos());
    const QRect inside = shape->geometry().adjusted(1, 1, -1, -1);
    if (inside.contains(text.adjusted(-1, -1, 1, 1)))
        return {};
    return QStringLiteral("%1 touches or crosses %2").arg(label->objectName(), shape->objectName());
}

// Shows one of the lesson program's windows through its slot.
template <auto Slot>
QWidget *show()
{
    return &Slot().Show();
}

const struct
{
    const char *name;
    QWidget *(*show)();
} LessonWindows[] = {
    {"frmMain", show<tamrisk::forms::frmMain>},   {"frmArab", show<tamrisk::forms::frmArab>},
    {"frmTajwid", show<tamrisk::forms::frmTajwid>}, {"frmNamaz", show<tamrisk::forms::frmNamaz>},
    {"frmKuran", show<tamrisk::forms::frmKuran>},   {"OProgramme", show<tamrisk::forms::OProgramme>},
    {"Form1", show<tamrisk::forms::Form1>},         {"Dialog", show<tamrisk::forms::Dialog>},
};

} // namespace

class TestTextFit : public QObject
{
    Q_OBJECT
    platform::ScopedServices services;

private slots:
    void initTestCase()
    {
        services.audioDevice(recordingDevice());
        services.end([] {});
    }
    void cleanup() { unloadEverything(); }

    void windows_data()
    {
        QTest::addColumn<QString>("window");
        for (const auto &w : LessonWindows)
            QTest::newRow(w.name) << QString::fromLatin1(w.name);
        for (const char *w : {"Vorelan frmMain", "Vorelan frmLogin"})
            QTest::newRow(w) << QString::fromLatin1(w);
    }

    void windows()
    {
        QFETCH(QString, window);
        std::unique_ptr<QWidget> reader;
        QWidget *w = nullptr;
        // The lesson players are drawn inside the main window.
        if (window.startsWith(QLatin1String("frm")))
            tamrisk::forms::frmMain().Show();
        for (const auto &lw : LessonWindows) {
            if (window == QLatin1String(lw.name))
                w = lw.show();
        }
        if (window == "Vorelan frmMain")
            reader.reset(new vorelan::frmMain);
        else if (window == "Vorelan frmLogin")
            reader.reset(new vorelan::frmLogin);
        if (reader) {
            w = reader.get();
            w->show();
        }
        QVERIFY2(w, qPrintable(window));
        QVERIFY(QTest::qWaitForWindowExposed(w->window()));
        const QStringList misfits = misfitsOf(w);
        QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join(QStringLiteral("; "))));
        if (reader)
            platform::Forms::Unload(dynamic_cast<platform::Form *>(reader.release()));
    }

    void helpTextsClearOfTheirFrames()
    {
        tamrisk::Form1 &w = tamrisk::forms::Form1().Show();
        QStringList misfits;
        const std::pair<QLabel *, QWidget *> framed[] = {
            {w.Label1, w.Shape1}, {w.Label4, w.Shape2}, {w.Label2, w.Shape3}, {w.Label3, w.Shape4}, {w.Label5, w.Shape5}};
        for (const auto &[label, shape] : framed)
            if (const QString m = clearOfFrame(label, shape); !m.isEmpty())
                misfits << m;
        QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join(QStringLiteral("; "))));
    }
};

QTEST_MAIN(TestTextFit)
#include "tst_textfit.moc"
