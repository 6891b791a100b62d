// The content tree laid out beside the built programs: every file the lesson
// players and the article reader name, under its exact name, in its format.
#include "lesson_program/LessonPageTables.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace tamrisk;

namespace {

const QString programDir = QStringLiteral(TAMRISK_PROGRAM_DIR);
const QString readerDir = QStringLiteral(VORELAN_PROGRAM_DIR);

QByteArray contents(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

bool isPcm16Wave(const QByteArray &data)
{
    if (data.size() < 44 || !data.startsWith("RIFF") || data.mid(8, 4) != "WAVE")
        return false;
    const int fmt = data.indexOf("fmt ");
    if (fmt < 0 || data.size() < fmt + 24)
        return false;
    const auto u16 = [&data](int at) { return uchar(data.at(at)) | (uchar(data.at(at + 1)) << 8); };
    return u16(fmt + 8) == 1 && u16(fmt + 22) == 16;
}

// What WordPad writes on a Russian system, and nothing but 7-bit text.
QString wordPadProblem(const QByteArray &rtf)
{
    if (!rtf.startsWith("{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049{\\fonttbl"
                        "{\\f0\\fnil\\fcharset204 Arial;}{\\f1\\fnil\\fcharset178 Arial;}}"))
        return QStringLiteral("header");
    if (!rtf.contains("\\viewkind4\\uc1\\pard\\lang1049\\f0\\fs28 "))
        return QStringLiteral("document start");
    if (!rtf.contains("\\'") || !rtf.contains("\\b ") || !rtf.contains("\\par"))
        return QStringLiteral("no Cyrillic, bold or paragraphs");
    int depth = 0;
    for (int i = 0; i < rtf.size(); ++i) {
        const char c = rtf.at(i);
        if (uchar(c) >= 0x80)
            return QStringLiteral("8-bit byte at %1").arg(i);
        if (c == '\\')
            ++i;
        else if (c == '{')
            ++depth;
        else if (c == '}' && --depth < 0)
            return QStringLiteral("unbalanced group at %1").arg(i);
    }
    return depth == 0 ? QString() : QStringLiteral("open groups at the end");
}

struct Folders
{
    const char *tag;
    const QList<PageRow> &(*pages)();
    const char *sounds;
    const char *texts;
};

const Folders folders[] = {
    {"short suras", &kuranPages, "WavKuran", "RtfKuran"},
    {"Tajweed", &tajwidPages, "WavTajwid", "RtfTajwid"},
    {"reading Arabic", &arabPages, "Arab", "Arab"},
    {"prayer", &namazPages, "Namaz", nullptr},
};

} // namespace

class TestSampleContent : public QObject
{
    Q_OBJECT

private slots:
    void sounds_data();
    void sounds();
    void pages_data();
    void pages();
    void prayerFolderHoldsFourteenSounds();
    void articles_data();
    void articles();
    void wholeTranslationsAreLarge_data();
    void wholeTranslationsAreLarge();
};

void TestSampleContent::sounds_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("greeting") << programDir + QStringLiteral("/bismillahi.wav");
    QTest::newRow("farewell") << programDir + QStringLiteral("/Huruj.wav");
    for (const Folders &f : folders)
        for (const PageRow &row : f.pages())
            QTest::addRow("%s %s", f.tag, qPrintable(row.wav))
                << programDir + u'/' + QLatin1String(f.sounds) + u'/' + row.wav + QStringLiteral(".wav");
}

void TestSampleContent::sounds()
{
    QFETCH(QString, path);
    const QByteArray data = contents(path);
    QVERIFY2(!data.isEmpty(), qPrintable(path));
    QVERIFY(isPcm16Wave(data));
    QVERIFY2(data.size() > 22050, "at least half a second of speech");
}

void TestSampleContent::pages_data()
{
    QTest::addColumn<QString>("path");
    for (const Folders &f : folders) {
        if (!f.texts)
            continue;
        for (const PageRow &row : f.pages())
            QTest::addRow("%s %s", f.tag, qPrintable(row.rtf))
                << programDir + u'/' + QLatin1String(f.texts) + u'/' + row.rtf + QStringLiteral(".rtf");
    }
}

void TestSampleContent::pages()
{
    QFETCH(QString, path);
    const QByteArray rtf = contents(path);
    QVERIFY2(!rtf.isEmpty(), qPrintable(path));
    const QString problem = wordPadProblem(rtf);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

void TestSampleContent::prayerFolderHoldsFourteenSounds()
{
    const QStringList files = QDir(programDir + QStringLiteral("/Namaz")).entryList(QDir::Files);
    QCOMPARE(files.size(), 14);
}

void TestSampleContent::articles_data()
{
    QTest::addColumn<QString>("fileName");
    for (const char *name : {"Stolpi.rtf", "12.rtf", "13.rtf", "14.rtf", "15.rtf", "16.rtf", "17.rtf",
                             "21.rtf", "22.rtf", "23.rtf", "24.rtf", "25.rtf", "31.rtf", "32.rtf",
                             "33.rtf", "35.rtf", "34.rtf"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestSampleContent::articles()
{
    QFETCH(QString, fileName);
    // Exact names: the reader asks for "Stolpi.rtf", and the host may tell cases apart.
    QVERIFY(QDir(readerDir).entryList(QDir::Files).contains(fileName));
    const QByteArray rtf = contents(readerDir + u'/' + fileName);
    const QString problem = wordPadProblem(rtf);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

void TestSampleContent::wholeTranslationsAreLarge_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::newRow("35") << "35.rtf";
    QTest::newRow("34") << "34.rtf";
}

void TestSampleContent::wholeTranslationsAreLarge()
{
    QFETCH(QString, fileName);
    QVERIFY(QFileInfo(readerDir + u'/' + fileName).size() >= 2 * 1024 * 1024);
}

QTEST_GUILESS_MAIN(TestSampleContent)
#include "tst_samplecontent.moc"
