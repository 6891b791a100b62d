// The toolkit's own dialogs and standard buttons speak Russian with the rest of the
// programs, whatever the user's locale (this suite runs under the C locale).
#include "platform/translation.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTest>

namespace {

QStringList buttonTexts(const QWidget &w)
{
    QStringList texts;
    // Empty texts are skipped and ampersands removed, so mnemonic markers do not hide a match.
    for (const QAbstractButton *b : w.findChildren<QAbstractButton *>())
        if (!b->text().isEmpty())
            texts << b->text().remove(QLatin1Char('&'));
    return texts;
}

} // namespace

class TestTranslation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The suite must run in the C locale, so Russian text can only come from
        // loadToolkitTranslation.
        QCOMPARE(QLocale().language(), QLocale::C);
        QVERIFY(platform::loadToolkitTranslation());
    }

    void standardButtons_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("text");
        QTest::newRow("Cancel") << int(QDialogButtonBox::Cancel) << QStringLiteral("Отмена");
        QTest::newRow("Yes") << int(QDialogButtonBox::Yes) << QStringLiteral("Да");
        QTest::newRow("No") << int(QDialogButtonBox::No) << QStringLiteral("Нет");
        QTest::newRow("Close") << int(QDialogButtonBox::Close) << QStringLiteral("Закрыть");
    }

    void standardButtons()
    {
        QFETCH(int, button);
        QFETCH(QString, text);
        const auto which = QDialogButtonBox::StandardButton(button);
        // A box holding just the one standard button, whose text must come from the loaded
        // translation.
        QDialogButtonBox box{which};
        // Ampersands are removed before comparing, so a mnemonic marker in the translated text
        // does not break the match.
        QCOMPARE(box.button(which)->text().remove(QLatin1Char('&')), text);
    }

    void printDialog()
    {
        QPrinter printer;
        QPrintDialog dialog(&printer);
        dialog.show();
        const QStringList buttons = buttonTexts(dialog);
        QVERIFY2(buttons.contains(QStringLiteral("Печать")), qPrintable(buttons.join(QLatin1Char('|'))));
        QVERIFY2(buttons.contains(QStringLiteral("Отмена")), qPrintable(buttons.join(QLatin1Char('|'))));
        // No English left on its buttons, group titles or labels.
        QStringList words = buttons;
        for (const QGroupBox *g : dialog.findChildren<QGroupBox *>())
            words << g->title();
        for (const QLabel *l : dialog.findChildren<QLabel *>())
            words << l->text();
        // Each word is checked by prefix after its ampersands are removed, so a label that goes on
        // past the English word is caught too; w is a copy, so the removal leaves the list
        // unchanged.
        for (const char *english : {"Print", "Cancel", "Printer", "Options", "Properties", "Copies"})
            for (QString w : words)
                QVERIFY2(!w.remove(QLatin1Char('&')).startsWith(QLatin1String(english)), qPrintable(w));
        dialog.hide();
    }
};

QTEST_MAIN(TestTranslation)
#include "tst_translation.moc"
