// The built program as the lesson program starts it: any working folder, the parameter "0".
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class TestReaderProgram : public QObject
{
    Q_OBJECT

private slots:
    void startsFromAnyFolderWithParameterZero()
    {
        QTemporaryDir elsewhere;
        QTemporaryDir config;
        QProcess reader;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        reader.setProcessEnvironment(env);
        reader.setWorkingDirectory(elsewhere.path());
        reader.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        reader.start(QStringLiteral(VORELAN_PROGRAM), {QStringLiteral("0")});
        QVERIFY2(reader.waitForStarted(10000), qPrintable(reader.errorString()));
        // Still running after its start-up: it waits for the user.
        QVERIFY(!reader.waitForFinished(2000));
        QCOMPARE(reader.state(), QProcess::Running);
        reader.kill();
        reader.waitForFinished(10000);
    }
};

QTEST_MAIN(TestReaderProgram)
#include "tst_reader_program.moc"
