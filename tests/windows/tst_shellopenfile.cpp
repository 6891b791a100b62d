/*
 * Tests ShellOpenFile by swapping the platform services for recorders: a RecordingStarter that
 * appends each Start to `starts`, and a message-box callback that records each call in `messages`
 * and answers OK. Each test lays out a temporary content root, calls ShellOpenFile with the reader
 * folder and "Vorelan.exe", and then checks what was started and what was shown. The data-driven
 * test first asks the shell's ShellExecute for the same call, which ties each expected outcome to
 * a shell answer code. init clears both recordings before every test, and the last test runs a
 * real detached script and waits for the log it writes.
 */
#include "windowsfixture.h"

#include "Module1.h"

#include "platform/shell.h"
#include "support/recordingstarter.h"
#include "platform/system.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

using namespace tamrisk;
using namespace windowstest;

namespace {

using testsupport::RecordingStarter;
using testsupport::Start;

// One recorded message-box call, with its fields in the order the callback receives them.
struct Message
{
    QString prompt;
    int buttons;
    QString title;
};

// Returns false if the file cannot be opened or its permissions cannot be set, so callers can
// QVERIFY the result; the "#!/bin/sh" scripts need the owner-execute bit to be started at all.
bool makeProgram(const QString &fileName, const QByteArray &script)
{
    QFile f(fileName);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(script);
    f.close();
    return f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
}

// Temporary folders may be reached through symbolic links, so paths built in different ways are
// resolved before they are compared.
QString canonical(const QString &path)
{
    return QDir(path).canonicalPath();
}

// Any answer above 32: the shell reports success.
constexpr int Success = 33;

// Lays out a content root: "program" (the reader as a program file), "document"
// (a Vorelan.exe that is no program), "emptyfolder" or "nofolder".
bool layOut(const QTemporaryDir &root, const QString &layout)
{
    // Every layout except "nofolder" creates the Vorelan folder, and "emptyfolder" stops after
    // this with the folder left empty.
    if (layout != "nofolder" && !QDir(root.path()).mkpath("Vorelan"))
        return false;
    if (layout == "program")
        return makeProgram(root.filePath("Vorelan/Vorelan"), "#!/bin/sh\n");
    if (layout == "document") {
        // The "document" layout gives a file named like the reader's executable whose content is
        // plain text, and the write must put at least one byte in it.
        QFile doc(root.filePath("Vorelan/Vorelan.exe"));
        return doc.open(QIODevice::WriteOnly) && doc.write("an article, not a program") > 0;
    }
    return true;
}

// Appends "\Vorelan\" with backslashes and a trailing separator, whatever separator the host uses,
// in the form the code under test receives.
QString readerFolder(const QTemporaryDir &root)
{
    return QDir::toNativeSeparators(root.path()) + "\\Vorelan\\";
}

} // namespace

class TestShellOpenFile : public QObject
{
    Q_OBJECT
    platform::ScopedServices services;
    // Filled through the pointer that installRecordingStarter hands to RecordingStarter, and
    // cleared in init and again partway through answers.
    QList<Start> starts;
    QList<Message> messages;

    // The flag goes to the RecordingStarter, and only the "start refused" row passes false; that
    // row expects SE_ERR_ACCESSDENIED and still expects one recorded start.
    void installRecordingStarter(bool succeed = true)
    {
        services.processStarter(std::make_unique<RecordingStarter>(&starts, succeed));
    }

    void installRecordingMessageBox()
    {
        // Returning vbOK lets ShellOpenFile carry on as if the user had pressed OK, so no test
        // blocks on a dialog.
        services.messageBox([this](const QString &prompt, int buttons, const QString &title) {
            messages.append({prompt, buttons, title});
            return platform::vbOK;
        });
    }

private slots:
    // Installed once for the whole case, and theMessageBoxHasOkAloneAndNoIcon reinstalls it after
    // clearing it, so the later tests keep recording.
    void initTestCase() { installRecordingMessageBox(); }

    void init()
    {
        starts.clear();
        messages.clear();
    }

    // Columns: the layout, whether the starter succeeds, the expected shell answer, and whether
    // exactly one start and exactly one message are expected; only the no-association row expects
    // a message.
    void answers_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<bool>("starterSucceeds");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("started");
        QTest::addColumn<bool>("message");
        QTest::newRow("reader there") << "program" << true << Success << true << false;
        QTest::newRow("file not found (2)") << "emptyfolder" << true << platform::SE_ERR_FNF << false << false;
        QTest::newRow("path not found (3)") << "nofolder" << true << platform::SE_ERR_PNF << false << false;
        QTest::newRow("start refused (5)") << "program" << false << platform::SE_ERR_ACCESSDENIED << true << false;
        QTest::newRow("no program associated (31)") << "document" << true << platform::SE_ERR_NOASSOC << false << true;
    }

    void answers()
    {
        QFETCH(QString, layout);
        QFETCH(bool, starterSucceeds);
        QFETCH(int, answer);
        QFETCH(bool, started);
        QFETCH(bool, message);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        QVERIFY(layOut(root, layout));
        installRecordingStarter(starterSucceeds);

        // The shell gives the row's answer for the very call that ShellOpenFile makes.
        const int shellAnswer = platform::shell().ShellExecute(nullptr, QStringLiteral("open"), QStringLiteral("Vorelan.exe"),
                                                               QStringLiteral("0"), readerFolder(root),
                                                               platform::SW_SHOWNORMAL);
        // Success stands for any value above 32, so that row accepts any such answer, while the
        // error rows must match their code exactly.
        if (answer == Success)
            QVERIFY2(shellAnswer > 32, qPrintable(QString::number(shellAnswer)));
        else
            QCOMPARE(shellAnswer, answer);
        // The direct ShellExecute call goes through the same recording starter, so it is cleared
        // to keep only what ShellOpenFile starts.
        starts.clear();

        ShellOpenFile(readerFolder(root), "Vorelan.exe");

        QCOMPARE(starts.size(), started ? 1 : 0);
        if (started) {
            // The file started is the reader "Vorelan", without ".exe", in the Vorelan folder,
            // with the single argument "0" and that folder as its working directory.
            QCOMPARE(canonical(QFileInfo(starts[0].program).path()), canonical(root.filePath("Vorelan")));
            QCOMPARE(QFileInfo(starts[0].program).fileName(), QStringLiteral("Vorelan"));
            QCOMPARE(starts[0].arguments, QStringList{"0"});
            QCOMPARE(canonical(starts[0].workingDirectory), canonical(root.filePath("Vorelan")));
        }
        QCOMPARE(messages.size(), message ? 1 : 0);
        if (message) {
            QCOMPARE(messages[0].prompt, QStringLiteral("Незарегестрированный тип файла"));
            QCOMPARE(messages[0].title, QStringLiteral("Tamrisk"));
            // OK alone, no icon.
            QCOMPARE(messages[0].buttons, platform::vbOKOnly);
        }
    }

    // Shows the real message box instead of the recorder and reads its properties while it is
    // open.
    void theMessageBoxHasOkAloneAndNoIcon()
    {
        QTemporaryDir root;
        QVERIFY(layOut(root, "document"));
        installRecordingStarter();
        // With the callback emptied, the modal QMessageBox that the test looks for below is what
        // appears.
        services.messageBox({});
        struct Seen
        {
            bool shown = false;
            QString text, title;
            // Starts at Critical so that the NoIcon check passes only if a box was really read.
            QMessageBox::Icon icon = QMessageBox::Critical;
            QMessageBox::StandardButtons buttons;
            bool okIsDefault = false;
        } seen;
        // The box is modal: look at it and answer it from the event loop that it runs.
        QTimer answer;
        int ticks = 0;
        connect(&answer, &QTimer::timeout, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box) {
                // At a 10 ms period, 500 ticks are about five seconds; after that, every top-level
                // message box is rejected so a box that never became active modal cannot hang the
                // test.
                if (++ticks > 500)
                    for (QWidget *w : QApplication::topLevelWidgets())
                        if (auto *any = qobject_cast<QMessageBox *>(w))
                            any->reject();
                return;
            }
            seen.shown = true;
            seen.text = box->text();
            seen.title = box->windowTitle();
            seen.icon = box->icon();
            seen.buttons = box->standardButtons();
            seen.okIsDefault = box->defaultButton() == box->button(QMessageBox::Ok);
            // Clicking OK ends the box's own event loop, which lets ShellOpenFile return.
            box->button(QMessageBox::Ok)->click();
        });
        // Started before the call because ShellOpenFile does not return while the modal box is
        // running.
        answer.start(10);
        ShellOpenFile(readerFolder(root), "Vorelan.exe");
        answer.stop();
        // Put back so that the tests run after this one keep recording messages.
        installRecordingMessageBox();

        QVERIFY(seen.shown);
        QCOMPARE(seen.text, QStringLiteral("Незарегестрированный тип файла"));
        QCOMPARE(seen.title, QStringLiteral("Tamrisk"));
        QCOMPARE(seen.icon, QMessageBox::NoIcon);
        QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QVERIFY(seen.okIsDefault);
        QVERIFY(starts.isEmpty());
    }

    void rootEndingInASeparatorIsUsedAsBuilt()
    {
        QTemporaryDir root;
        QVERIFY(layOut(root, "program"));
        installRecordingStarter();
        // The root path already ends in a separator and "\Vorelan\" is added after it, so the
        // folder string holds a doubled separator; the start must still land in the same folder.
        ShellOpenFile(QDir::toNativeSeparators(root.path() + "/") + "\\Vorelan\\", "Vorelan.exe");
        QCOMPARE(starts.size(), 1);
        QCOMPARE(canonical(starts[0].workingDirectory), canonical(root.filePath("Vorelan")));
        QVERIFY(messages.isEmpty());
    }

    void eachCallStartsAnotherReader()
    {
        QTemporaryDir root;
        QVERIFY(layOut(root, "program"));
        installRecordingStarter();
        ShellOpenFile(readerFolder(root), "Vorelan.exe");
        ShellOpenFile(readerFolder(root), "Vorelan.exe");
        // Two calls give two starts of the same reader with the same argument.
        QCOMPARE(starts.size(), 2);
        for (const Start &s : starts) {
            QCOMPARE(canonical(s.program), canonical(root.filePath("Vorelan/Vorelan")));
            QCOMPARE(s.arguments, QStringList{"0"});
        }
        QVERIFY(messages.isEmpty());
    }

    void realStartInTheReadersFolderWithTheArgumentZero()
    {
        // A small program in the reader's place writes down where and how it was started.
        QTemporaryDir root;
        QVERIFY(root.isValid());
        QVERIFY(QDir(root.path()).mkpath("Vorelan"));
        const QString log = root.filePath("start.log");
        // The script writes to a ".part" file and then renames it, so the log appears already
        // complete and the polling check never reads it half written.
        QVERIFY(makeProgram(root.filePath("Vorelan/Vorelan"),
                            "#!/bin/sh\n"
                            "printf '%s|%s|%s\\n' \"$(pwd)\" \"$#\" \"$1\" > \"" + log.toUtf8() + ".part\"\n"
                            "mv \"" + log.toUtf8() + ".part\" \"" + log.toUtf8() + "\"\n"));
        // The real starter launches the script itself, so the start is checked through the
        // script's own record.
        services.processStarter(platform::makeRealProcessStarter());

        ShellOpenFile(readerFolder(root), "Vorelan.exe");

        // Detached: the call does not wait, the record comes when the program has run.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(log), 10000);
        QFile f(log);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Working folder | number of arguments | the first argument.
        const QStringList fields = QString::fromUtf8(f.readAll()).trimmed().split('|');
        QCOMPARE(fields.size(), 3);
        QCOMPARE(canonical(fields[0]), canonical(root.filePath("Vorelan")));
        // "$#" is 1 because "0" is the only argument passed.
        QCOMPARE(fields[1], QStringLiteral("1"));
        QCOMPARE(fields[2], QStringLiteral("0"));
        QVERIFY(messages.isEmpty());
    }
};

QTEST_MAIN(TestShellOpenFile)
#include "tst_shellopenfile.moc"
