// The built program as the lesson program starts it and as the user ends it, on
// the session's display under its window manager.
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The X windows of process `pid` whose title matches `pattern`, as the window
// manager lists them.
QStringList windowsOf(qint64 pid, const QString &pattern)
{
    QProcess search;
    search.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--pid"),
                                             QString::number(pid), QStringLiteral("--name"), pattern});
    if (!search.waitForFinished(10000))
        return {};
    return QString::fromLatin1(search.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString activeWindow()
{
    QProcess active;
    active.start(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")});
    if (!active.waitForFinished(10000))
        return {};
    return QString::fromLatin1(active.readAllStandardOutput()).trimmed();
}

// Asks a window to close, as its close box does.
bool closeBox(const QString &window)
{
    return QProcess::execute(QStringLiteral("python3"), {QStringLiteral(WMCLOSE), window}) == 0;
}

const QString MainTitle = QStringLiteral("^ Ворелан$");
const QString GreetingTitle = QStringLiteral("^ Во имя Аллаха Милостивого Милосердного$");

} // namespace

class TestReaderProgram : public QObject
{
    Q_OBJECT

    QTemporaryDir config;

    void start(QProcess &reader, const QString &workingFolder)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        reader.setProcessEnvironment(env);
        reader.setWorkingDirectory(workingFolder);
        reader.setProcessChannelMode(QProcess::ForwardedChannels);
        reader.start(QStringLiteral(VORELAN_PROGRAM), {QStringLiteral("0")});
    }

private slots:
    void startsFromAnyFolderWithParameterZero()
    {
        QTemporaryDir elsewhere;
        QProcess reader;
        start(reader, elsewhere.path());
        QVERIFY2(reader.waitForStarted(10000), qPrintable(reader.errorString()));
        // Its two windows come up and it waits for the user, the greeting in
        // front and active.
        QTRY_COMPARE_WITH_TIMEOUT(windowsOf(reader.processId(), MainTitle).size(), 1, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(windowsOf(reader.processId(), GreetingTitle).size(), 1, 20000);
        QVERIFY(!reader.waitForFinished(2000));
        QCOMPARE(reader.state(), QProcess::Running);
        const QStringList greeting = windowsOf(reader.processId(), GreetingTitle);
        QCOMPARE(greeting.size(), 1);
        QCOMPARE(activeWindow(), greeting.first());
        reader.kill();
        reader.waitForFinished(10000);
    }

    // The reader lives while any of its windows is loaded: closing the frame
    // under the open greeting leaves the greeting and the process; closing the
    // greeting then ends it.
    void livesOnWithOnlyTheGreetingLoaded()
    {
        QTemporaryDir elsewhere;
        QProcess reader;
        start(reader, elsewhere.path());
        QVERIFY2(reader.waitForStarted(10000), qPrintable(reader.errorString()));
        const qint64 pid = reader.processId();
        QTRY_COMPARE_WITH_TIMEOUT(windowsOf(pid, MainTitle).size(), 1, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(windowsOf(pid, GreetingTitle).size(), 1, 20000);

        QVERIFY(closeBox(windowsOf(pid, MainTitle).first()));
        QTRY_COMPARE_WITH_TIMEOUT(windowsOf(pid, MainTitle).size(), 0, 10000);
        QVERIFY(!reader.waitForFinished(2000));
        QCOMPARE(reader.state(), QProcess::Running);
        QCOMPARE(windowsOf(pid, GreetingTitle).size(), 1);

        QVERIFY(closeBox(windowsOf(pid, GreetingTitle).first()));
        QVERIFY(reader.waitForFinished(10000));
        QCOMPARE(reader.exitStatus(), QProcess::NormalExit);
        QCOMPARE(reader.exitCode(), 0);
    }
};

QTEST_MAIN(TestReaderProgram)
#include "tst_reader_program.moc"
