// The article reader under stress, in its real windows on the real display:
// every chapter opened from its menu item and printed to a PDF printer, the
// windows arranged and closed, the whole round again to see that memory does
// not grow, and damaged settings files that must give the default placement.
#include "stresssupport.h"

#include "Module1.h"
#include "frmDocument.h"
#include "frmLogin.h"
#include "frmMain.h"

#include "platform/forms.h"
#include "platform/paths.h"
#include "platform/printdialog.h"
#include "platform/services.h"
#include "platform/system.h"
#include "platform/twips.h"
#include "shared/richtextbox.h"
#include "support/fakeprintdialog.h"
#include "support/readerplacement.h"

#include <QAction>
#include <QApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QToolBar>
#include <QToolButton>

#include <memory>

using namespace vorelan;
using stress::Content;

namespace {

stress::Options options;

struct Chapter
{
    QAction *frmMain::*item;
    const char *file;
};

// Menu order, as the user finds them.
const Chapter Chapters[] = {
    {&frmMain::mnu11, "Stolpi.rtf"}, {&frmMain::mnu12, "12.rtf"}, {&frmMain::mnu13, "13.rtf"},
    {&frmMain::mnu14, "14.rtf"},     {&frmMain::mnu15, "15.rtf"}, {&frmMain::mnu16, "16.rtf"},
    {&frmMain::mnu17, "17.rtf"},     {&frmMain::mnu21, "21.rtf"}, {&frmMain::mnu22, "22.rtf"},
    {&frmMain::mnu23, "23.rtf"},     {&frmMain::mnu24, "24.rtf"}, {&frmMain::mnu25, "25.rtf"},
    {&frmMain::mnu31, "31.rtf"},     {&frmMain::mnu32, "32.rtf"}, {&frmMain::mnu33, "33.rtf"},
    {&frmMain::mnu35, "35.rtf"},     {&frmMain::mnu34, "34.rtf"},
};

// The dialog the user answers: it confirms every time with a PDF printer
// writing into the next file the walk names.
using testsupport::FakePrintDialog;

// The titles of the print dialogs shown, in order.
QStringList titlesShown(const FakePrintDialog::Script &script)
{
    QStringList titles;
    for (const FakePrintDialog::Shown &shown : script.shown)
        titles << shown.title;
    return titles;
}

// The first page of a PDF as text.
QString firstPageText(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral(PDFTOTEXT), {QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-enc"),
                                        QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}


} // namespace

class StressReader : public QObject
{
    Q_OBJECT
    platform::ScopedServices services;

    QTemporaryDir output_;   // the PDFs
    QTemporaryDir settings_; // every settings folder the walk uses
    FakePrintDialog::Script printScript_; // every dialog confirmed with a PDF printer
    QStringList messages_;
    int settingsFolders_ = 0;
    long afterFirstRoundKb_ = 0;

    frmMain *main() const { return MainWindow.data(); }

    QList<QMdiSubWindow *> documents() const { return main()->mdiArea->subWindowList(); }

    // The native settings store in a fresh folder of its own: the walk never
    // touches the user's settings, and each case reads its file afresh.
    QString freshSettingsFolder()
    {
        const QString folder = settings_.filePath(QString::number(++settingsFolders_));
        QDir().mkpath(folder);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
        return folder;
    }

    void openEveryChapter()
    {
        for (const Chapter &c : Chapters)
            (main()->*c.item)->trigger();
    }

    void closeEveryDocument()
    {
        main()->mdiArea->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTest::qWait(20);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(output_.isValid());
        QVERIFY(settings_.isValid());
        freshSettingsFolder();
        services.contentRoot(options.root);
        services.printDialog(std::make_unique<FakePrintDialog>(&printScript_));
        // A message box is answered at once; the walk reads what it said.
        services.messageBox([this](const QString &prompt, int, const QString &) {
            messages_ << prompt;
            return platform::vbOK;
        });

        Main();
        QVERIFY(main());
        QVERIFY(QTest::qWaitForWindowExposed(main()));
        QCOMPARE(main()->windowTitle(), QStringLiteral(" Ворелан"));
        // The greeting window in front of it.
        QWidget *greeting = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (qobject_cast<frmLogin *>(w) && w->isVisible())
                greeting = w;
        }
        QVERIFY(greeting);
        QCOMPARE(greeting->windowTitle(), QStringLiteral(" Во имя Аллаха Милостивого Милосердного"));
    }

    void openAndPrintEveryChapter_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(std::size(Chapters)); ++i)
            QTest::newRow(Chapters[i].file) << i;
    }
    void openAndPrintEveryChapter()
    {
        QFETCH(int, index);
        const Chapter &chapter = Chapters[index];
        const QString path = options.root + QLatin1Char('\\') + QLatin1String(chapter.file);
        const qint64 size = stress::regularFileSize(platform::hostPath(path));
        const int before = documents().size();
        messages_.clear();

        QElapsedTimer clock;
        clock.start();
        (main()->*chapter.item)->trigger();
        const qint64 openMs = clock.elapsed();

        QCOMPARE(documents().size(), before + 1);
        frmDocument *doc = main()->ActiveForm();
        QVERIFY(doc);
        QVERIFY(QTest::qWaitForWindowExposed(doc));
        const bool opened = messages_.isEmpty();
        if (opened) {
            QCOMPARE(doc->windowTitle(), platform::displayPath(path));
        } else {
            // The user is told which file it was; the window stays an empty "Document N".
            QCOMPARE(messages_.size(), 1);
            QVERIFY2(messages_.first().contains(platform::displayPath(path)), qPrintable(messages_.first()));
            QVERIFY2(doc->windowTitle().startsWith(QStringLiteral("Document ")), qPrintable(doc->windowTitle()));
            QVERIFY(doc->rtfText->document()->isEmpty());
        }
        switch (options.content) {
        case Content::Full:
        case Content::BadSound:
            QVERIFY2(opened, qPrintable(messages_.join(QLatin1Char('|'))));
            QVERIFY(!doc->rtfText->toPlainText().trimmed().isEmpty());
            break;
        case Content::Missing:
            QVERIFY(!opened);
            break;
        case Content::BadText:
            // An empty file holds no RTF at all.
            if (size <= 0)
                QVERIFY(!opened);
            break;
        }
        // A damaged file may take as long as a whole one of its size, never more than a while.
        QVERIFY2(openMs < 20000, qPrintable(QStringLiteral("%1 ms to open").arg(openMs)));

        // Every other chapter prints a selection, and through the tool bar's button.
        const bool selection = index % 2 == 1 && !doc->rtfText->document()->isEmpty();
        if (selection) {
            QTextCursor c(doc->rtfText->document());
            c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
            doc->rtfText->setTextCursor(c);
        }
        printScript_.shown.clear();
        printScript_.pdf = output_.filePath(QStringLiteral("%1.pdf").arg(QLatin1String(chapter.file)));
        if (index % 2 == 1) {
            auto *button = qobject_cast<QToolButton *>(main()->tbToolBar->widgetForAction(main()->tbButtonPrint));
            QVERIFY(button);
            button->click();
        } else {
            main()->mnuFilePrint->trigger();
        }
        QCOMPARE(titlesShown(printScript_), QStringList{QStringLiteral("Print")});
        const QString defect = stress::pdfDefect(printScript_.pdf);
        QVERIFY2(defect.isEmpty(), qPrintable(printScript_.pdf + QStringLiteral(": ") + defect));
        if (opened && !doc->rtfText->toPlainText().trimmed().isEmpty() && options.content != Content::BadText)
            QVERIFY2(!firstPageText(printScript_.pdf).trimmed().isEmpty(), "the PDF's first page has no text");
        QVERIFY(messages_.size() <= 1);
        qInfo("%s: %lld bytes, %lld characters shown, opened in %lld ms, PDF of %lld bytes", chapter.file, size,
              qlonglong(doc->rtfText->document()->characterCount()), openMs,
              stress::regularFileSize(printScript_.pdf));
    }

    void arrangeAndCloseEveryDocument()
    {
        QCOMPARE(documents().size(), int(std::size(Chapters)));
        main()->mnuWindowCascade->trigger();
        main()->mnuWindowTileHorizontal->trigger();
        main()->mnuWindowTileVertical->trigger();
        main()->mnuViewToolbar->trigger();
        main()->mnuViewStatusBar->trigger();
        main()->mnuViewToolbar->trigger();
        main()->mnuViewStatusBar->trigger();
        QTest::qWait(50);
        closeEveryDocument();
        QCOMPARE(documents().size(), 0);
        afterFirstRoundKb_ = stress::residentWithinBound("after the first round", options);
        QVERIFY2(afterFirstRoundKb_ > 0, "over the memory bound");
    }

    // Opening and closing everything again must not pile up memory.
    void secondRoundDoesNotGrow()
    {
        if (stress::UnderAddressSanitizer)
            QSKIP("growth is not measurable under AddressSanitizer");
        openEveryChapter();
        QCOMPARE(documents().size(), int(std::size(Chapters)));
        main()->mnuWindowTileVertical->trigger();
        QTest::qWait(50);
        QVERIFY2(stress::residentWithinBound("with every chapter open", options) > 0, "over the memory bound");
        closeEveryDocument();
        const QString growth = stress::secondRoundGrowth(afterFirstRoundKb_, 40, options);
        QVERIFY2(growth.isEmpty(), qPrintable(growth));
    }

    void damagedSettingsGiveDefaults_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("folderInItsPlace");
        QByteArray noise(4096, '\0');
        quint32 x = 2463534242u;
        for (char &b : noise) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            b = char(x & 0xff);
        }
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("binary noise") << noise << false;
        QTest::newRow("noise inside the section") << QByteArray("[Settings]\n") + noise << false;
        QTest::newRow("words for numbers")
            << QByteArray("[Settings]\nMainLeft=left\nMainTop=\xff\xfe\nMainWidth=1e999\nMainHeight=--5\n") << false;
        QTest::newRow("serialized values of the wrong kind")
            << QByteArray("[Settings]\nMainLeft=@Rect(1 2 3 4)\nMainTop=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x3QXY\\xff)\n"
                          "MainWidth=@ByteArray(\\0\\0)\nMainHeight=@Size(99999 99999)\n")
            << false;
        QTest::newRow("values far off every screen")
            << QByteArray("[Settings]\nMainLeft=1e30\nMainTop=-1e30\nMainWidth=99999999999\nMainHeight=nan\n") << false;
        QTest::newRow("a folder where the file belongs") << QByteArray() << true;
    }
    void damagedSettingsGiveDefaults()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, folderInItsPlace);
        // Where the store keeps its file: found by letting a window write it once.
        const QString probe = freshSettingsFolder();
        {
            frmMain writer;
            writer.MDIForm_Unload();
        }
        QDirIterator it(probe, QDir::Files, QDirIterator::Subdirectories);
        QVERIFY(it.hasNext());
        const QString relative = QDir(probe).relativeFilePath(it.next());

        const QString folder = freshSettingsFolder();
        const QString file = QDir(folder).filePath(relative);
        QVERIFY(QDir().mkpath(QFileInfo(file).path()));
        if (folderInItsPlace) {
            QVERIFY(QDir().mkpath(file));
        } else {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(bytes), qint64(bytes.size()));
        }

        frmMain f;
        f.MDIForm_Load();
        COMPARE_DEFAULT_READER_PLACEMENT(f);
        // Saving over a damaged store neither crashes nor throws the program out.
        f.MDIForm_Unload();
    }

    void cleanupTestCase()
    {
        if (main())
            platform::Forms::Unload(main());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY2(stress::endsWithinMemoryBound(options), "over the memory bound");
    }
};

int main(int argc, char *argv[])
{
    if (!stress::takeOptions(argc, argv, &options))
        return 2;
    // The Vorelan folder is the reader's content root.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vorelan"));
    StressReader walk;
    return QTest::qExec(&walk, argc, argv);
}

#include "stress_reader.moc"
