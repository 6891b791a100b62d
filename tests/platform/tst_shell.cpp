/*
 * Drives shell().ShellExecute against a temporary tree of folders. A RecordingStarter, installed
 * fresh before every test, collects each process start instead of running it. initTestCase builds
 * the tree once: Vorelan holds an owner-executable script named Vorelan, Plain is empty, and
 * Document holds a Vorelan.exe that is plain data. Every call asks for Vorelan.exe in one of these
 * folders, given in backslash form. The tests check the answer code, the program, the argument
 * list and the working directory that reached the starter, and how many starts happened.
 */
#include "platform/services.h"
#include "platform/shell.h"
#include "support/recordingstarter.h"
#include "support/windowspath.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace platform;

namespace {

using testsupport::RecordingStarter;
using testsupport::Start;

// Folders are joined onto win's result with backslashes, so the shell under test must map these
// paths back onto the host's folders, as the canonical-path comparisons below require.
const auto win = testsupport::windowsPath;

} // namespace

class TestShell : public QObject
{
    Q_OBJECT
    QTemporaryDir root;
    // Filled by the RecordingStarter through the pointer given in init, one entry per start that
    // the shell asked for.
    QList<Start> starts;
    ScopedServices services;

private slots:
    void initTestCase()
    {
        QVERIFY(root.isValid());
        QDir(root.path()).mkpath("Vorelan");
        QDir(root.path()).mkpath("Plain");
        QDir(root.path()).mkpath("Document");
        QFile program(root.filePath("Vorelan/Vorelan"));
        QVERIFY(program.open(QIODevice::WriteOnly));
        program.write("#!/bin/sh\n");
        program.close();
        // Only the owner execute bit is added; the Document file below gets none, and that is what
        // separates a program from a file that is no program.
        program.setPermissions(program.permissions() | QFileDevice::ExeOwner);
        QFile doc(root.filePath("Document/Vorelan.exe"));
        QVERIFY(doc.open(QIODevice::WriteOnly));
        doc.write("not a program");
    }

    void init()
    {
        // Cleared and re-installed before every test, so counts start at zero and the failing
        // starter of failedStartIsAnError does not carry over into later tests.
        starts.clear();
        services.processStarter(std::make_unique<RecordingStarter>(&starts));
    }

    void answers_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("started");
        QTest::newRow("program there") << "Vorelan" << 42 << true;
        QTest::newRow("folder without the program") << "Plain" << SE_ERR_FNF << false;
        QTest::newRow("folder missing") << "Nowhere" << SE_ERR_PNF << false;
        QTest::newRow("a file that is no program") << "Document" << SE_ERR_NOASSOC << false;
    }

    void answers()
    {
        QFETCH(QString, folder);
        QFETCH(int, answer);
        QFETCH(bool, started);
        const QString dir = win(root.path()) + "\\" + folder + "\\";
        const int got = shell().ShellExecute(nullptr, "open", "Vorelan.exe", "0", dir, SW_SHOWNORMAL);
        // Success is any answer above 32, as with the Windows call, so only failures are compared
        // exactly.
        if (answer > 32)
            QVERIFY(got > 32);
        else
            QCOMPARE(got, answer);
        QCOMPARE(!starts.isEmpty(), started);
    }

    void startsTheHostProgramInItsFolderWithTheParameter()
    {
        const QString dir = win(root.path()) + "\\Vorelan\\";
        QVERIFY(shell().ShellExecute(nullptr, "open", "Vorelan.exe", "0", dir, SW_SHOWNORMAL) > 32);
        QCOMPARE(starts.size(), 1);
        // The request names Vorelan.exe, yet the recorded program must be the script without an
        // extension; canonical paths remove differences in how the folder was spelt.
        QCOMPARE(QFileInfo(starts[0].program).canonicalFilePath(),
                 QFileInfo(root.filePath("Vorelan/Vorelan")).canonicalFilePath());
        QCOMPARE(starts[0].arguments, QStringList{"0"});
        QCOMPARE(QDir(starts[0].workingDirectory).canonicalPath(), QDir(root.filePath("Vorelan")).canonicalPath());
    }

    void twoCallsStartTwoPrograms()
    {
        const QString dir = win(root.path()) + "\\Vorelan\\";
        shell().ShellExecute(nullptr, "open", "Vorelan.exe", "0", dir, SW_SHOWNORMAL);
        shell().ShellExecute(nullptr, "open", "Vorelan.exe", "0", dir, SW_SHOWNORMAL);
        QCOMPARE(starts.size(), 2);
    }

    void doubledBackslashAtTheJoinStillFindsTheFolder()
    {
        // The joint between root and folder holds two backslashes, which must still resolve to the
        // Vorelan folder.
        const QString dir = win(root.path()) + "\\\\Vorelan\\";
        QVERIFY(shell().ShellExecute(nullptr, "open", "Vorelan.exe", "0", dir, SW_SHOWNORMAL) > 32);
    }

    void parametersAreOneArgumentNeverACommandLine()
    {
        const QString dir = win(root.path()) + "\\Vorelan\\";
        shell().ShellExecute(nullptr, "open", "Vorelan.exe", "0; rm -rf /tmp/x", dir, SW_SHOWNORMAL);
        // value(0) yields an empty Start when nothing was recorded, so the compare fails instead
        // of indexing an empty list; the text with a semicolon must arrive unchanged as one
        // argument.
        QCOMPARE(starts.value(0).arguments, QStringList{"0; rm -rf /tmp/x"});
    }

    void failedStartIsAnError()
    {
        // The starter built with false stands in for a start that fails; the shell must then
        // answer SE_ERR_ACCESSDENIED rather than a success code.
        services.processStarter(std::make_unique<RecordingStarter>(&starts, false));
        const QString dir = win(root.path()) + "\\Vorelan\\";
        QCOMPARE(shell().ShellExecute(nullptr, "open", "Vorelan.exe", "0", dir, SW_SHOWNORMAL), SE_ERR_ACCESSDENIED);
    }
};

QTEST_GUILESS_MAIN(TestShell)
#include "tst_shell.moc"
