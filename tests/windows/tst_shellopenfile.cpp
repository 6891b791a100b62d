#include "windowsfixture.h"

#include "Module1.h"

#include "platform/shell.h"
#include "platform/system.h"

#include <QDir>
#include <QFile>

using namespace tamrisk;
using namespace windowstest;

namespace {

struct Start
{
    QString program;
    QStringList arguments;
    QString workingDirectory;
};

class RecordingStarter : public platform::ProcessStarter
{
public:
    RecordingStarter(QList<Start> *log, bool succeed) : log_(log), succeed_(succeed) {}
    bool startDetached(const QString &program, const QStringList &arguments, const QString &dir) override
    {
        log_->append({program, arguments, dir});
        return succeed_;
    }

private:
    QList<Start> *log_;
    bool succeed_;
};

struct Message
{
    QString prompt;
    int buttons;
    QString title;
};

bool makeProgram(const QString &fileName, const QByteArray &script)
{
    QFile f(fileName);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(script);
    f.close();
    return f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
}

QString canonical(const QString &path)
{
    return QDir(path).canonicalPath();
}

} // namespace

class TestShellOpenFile : public QObject
{
    Q_OBJECT
    QList<Start> starts;
    QList<Message> messages;

    void installRecordingStarter(bool succeed = true)
    {
        platform::setProcessStarterForTesting(std::make_unique<RecordingStarter>(&starts, succeed));
    }

private slots:
    void initTestCase()
    {
        platform::setMsgBoxHookForTesting([this](const QString &prompt, int buttons, const QString &title) {
            messages.append({prompt, buttons, title});
            return platform::vbOK;
        });
    }

    void init()
    {
        starts.clear();
        messages.clear();
    }

    void cleanupTestCase() { platform::setContentRootForTesting(QString()); }

    void answers_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<bool>("starterSucceeds");
        QTest::addColumn<bool>("started");
        QTest::addColumn<bool>("message");
        QTest::newRow("reader there") << "program" << true << true << false;
        QTest::newRow("file not found (2)") << "emptyfolder" << true << false << false;
        QTest::newRow("path not found (3)") << "nofolder" << true << false << false;
        QTest::newRow("start refused (5)") << "program" << false << true << false;
        QTest::newRow("no program associated (31)") << "document" << true << false << true;
    }

    void answers()
    {
        QFETCH(QString, layout);
        QFETCH(bool, starterSucceeds);
        QFETCH(bool, started);
        QFETCH(bool, message);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        if (layout != "nofolder")
            QVERIFY(QDir(root.path()).mkpath("Vorelan"));
        if (layout == "program")
            QVERIFY(makeProgram(root.filePath("Vorelan/Vorelan"), "#!/bin/sh\n"));
        if (layout == "document") {
            QFile doc(root.filePath("Vorelan/Vorelan.exe"));
            QVERIFY(doc.open(QIODevice::WriteOnly));
            doc.write("an article, not a program");
        }
        installRecordingStarter(starterSucceeds);
        const QString rootText = QDir::toNativeSeparators(root.path());

        ShellOpenFile(rootText + "\\Vorelan\\", "Vorelan.exe");

        QCOMPARE(starts.size(), started ? 1 : 0);
        if (started) {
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

    void rootEndingInASeparatorIsUsedAsBuilt()
    {
        QTemporaryDir root;
        QVERIFY(QDir(root.path()).mkpath("Vorelan"));
        QVERIFY(makeProgram(root.filePath("Vorelan/Vorelan"), "#!/bin/sh\n"));
        installRecordingStarter();
        ShellOpenFile(QDir::toNativeSeparators(root.path() + "/") + "\\Vorelan\\", "Vorelan.exe");
        QCOMPARE(starts.size(), 1);
        QCOMPARE(canonical(starts[0].workingDirectory), canonical(root.filePath("Vorelan")));
        QVERIFY(messages.isEmpty());
    }

    void eachCallStartsAnotherReader()
    {
        // The real start: a small program in the reader's place records its folder and arguments.
        QTemporaryDir root;
        QVERIFY(root.isValid());
        QVERIFY(QDir(root.path()).mkpath("Vorelan"));
        const QString log = root.filePath("starts.log");
        QVERIFY(makeProgram(root.filePath("Vorelan/Vorelan"),
                            "#!/bin/sh\n"
                            "printf '%s|%s|%s\\n' \"$(pwd)\" \"$#\" \"$*\" >> \"" + log.toUtf8() + "\"\n"));
        platform::setProcessStarterForTesting(platform::makeRealProcessStarter());

        const QString folder = QDir::toNativeSeparators(root.path()) + "\\Vorelan\\";
        ShellOpenFile(folder, "Vorelan.exe");
        ShellOpenFile(folder, "Vorelan.exe");

        auto lines = [&log] {
            QFile f(log);
            if (!f.open(QIODevice::ReadOnly))
                return QStringList();
            return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
        };
        // One line per run: working folder | number of arguments | the arguments.
        QTRY_COMPARE_WITH_TIMEOUT(lines().size(), 2, 10000);
        for (const QString &line : lines()) {
            const QStringList fields = line.split('|');
            QCOMPARE(fields.size(), 3);
            QCOMPARE(canonical(fields[0]), canonical(root.filePath("Vorelan")));
            QCOMPARE(fields[1], QStringLiteral("1"));
            QCOMPARE(fields[2], QStringLiteral("0"));
        }
        QVERIFY(messages.isEmpty());
    }
};

QTEST_MAIN(TestShellOpenFile)
#include "tst_shellopenfile.moc"
