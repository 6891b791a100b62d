/*
 * Checks the content root and the two conversions that depend on it. A path built by the program
 * is plain concatenation of root and relative part, kept as built; hostPath turns it into a path
 * for opening, with backslashes made slashes, and this is checked only off Windows. Twips convert
 * to pixels at 15 twips per pixel, rounded to nearest: 495 gives 33, 200.5 gives 13 (13.37) and
 * -60 gives -4.
 */
#include "platform/paths.h"
#include "platform/services.h"
#include "platform/twips.h"

#include <QCoreApplication>
#include <QDir>
#include <QTest>

using namespace platform;

class TestPathsTwips : public QObject
{
    Q_OBJECT
private slots:
    void contentRootIsTheProgramFolder()
    {
        QCOMPARE(hostPath(contentRoot()), QCoreApplication::applicationDirPath());
        QVERIFY(!contentRoot().endsWith('/'));
    }

    void pathsAreJoinedAsBuiltAndMappedOnOpen_data()
    {
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("relative");
        QTest::addColumn<QString>("host");
        QTest::newRow("plain") << "/opt/tamrisk" << "\\WavKuran\\0.wav" << "/opt/tamrisk/WavKuran/0.wav";
        // The root's trailing backslash and the relative part's leading one both survive, giving a
        // doubled slash after mapping.
        QTest::newRow("root ending in a separator") << "C:\\" << "\\Arab\\028.rtf" << "C://Arab/028.rtf";
        QTest::newRow("blanks and Cyrillic") << "/home/u/Мои программы" << "\\Huruj.wav"
                                             << "/home/u/Мои программы/Huruj.wav";
    }

    void pathsAreJoinedAsBuiltAndMappedOnOpen()
    {
        QFETCH(QString, root);
        QFETCH(QString, relative);
        QFETCH(QString, host);
        ScopedServices services;
        services.contentRoot(root);
        const QString built = contentRoot() + relative;
        QCOMPARE(built, root + relative); // nothing added, removed or changed
#ifndef Q_OS_WIN
        QCOMPARE(hostPath(built), host);
#endif
    }

    void twipsConvertInOnePlace_data()
    {
        QTest::addColumn<double>("twips");
        QTest::addColumn<int>("pixels");
        QTest::newRow("zero") << 0.0 << 0;
        QTest::newRow("one pixel") << 15.0 << 1;
        QTest::newRow("button height") << 495.0 << 33;
        QTest::newRow("half twip rounds") << 200.5 << 13;
        QTest::newRow("client width") << 9945.0 << 663;
        QTest::newRow("negative") << -60.0 << -4;
    }

    void twipsConvertInOnePlace()
    {
        QFETCH(double, twips);
        QFETCH(int, pixels);
        QCOMPARE(twipsToPixels(twips), pixels);
        // twipsRect converts each of its four values the same way: a width of 15 gives 1 and a
        // height of 30 gives 2.
        QCOMPARE(twipsRect(twips, 0, 15, 30), QRect(pixels, 0, 1, 2));
    }
};

QTEST_GUILESS_MAIN(TestPathsTwips)
#include "tst_paths_twips.moc"
