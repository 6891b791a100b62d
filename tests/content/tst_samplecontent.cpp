// The content tree laid out beside the built programs: every file the lesson
// players and the article reader name, under its exact name, in its format.
#include "contentchecks.h"

#include "LessonPageTables.h"
#include "shared/rtfreader.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextDocument>
#include <QtTest>

using namespace tamrisk;

namespace {

const QString programDir = QStringLiteral(TAMRISK_PROGRAM_DIR);
const QString readerDir = QStringLiteral(VORELAN_PROGRAM_DIR);

using contentcheck::contents;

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

// A content file of a lesson folder, by its base name in the page table.
QString lessonFile(const char *folder, const QString &baseName, const char *extension)
{
    return programDir + u'/' + QLatin1String(folder) + u'/' + baseName + QLatin1String(extension);
}

// A file of the tree is there, holds something, and its format's check finds nothing wrong.
void verifyContentFile(const QString &path, QString (*problemOf)(const QByteArray &))
{
    const QByteArray data = contents(path);
    QVERIFY2(!data.isEmpty(), qPrintable(path));
    const QString problem = problemOf(data);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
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
    void wholeTranslationsAreVariedProse_data();
    void wholeTranslationsAreVariedProse();
};

void TestSampleContent::sounds_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("greeting") << programDir + QStringLiteral("/bismillahi.wav");
    QTest::newRow("farewell") << programDir + QStringLiteral("/Huruj.wav");
    for (const Folders &f : folders) {
        QSet<QString> named; // prayer rows share files: each file once
        for (const PageRow &row : f.pages()) {
            if (named.contains(row.wav))
                continue;
            named.insert(row.wav);
            QTest::addRow("%s %s", f.tag, qPrintable(row.wav)) << lessonFile(f.sounds, row.wav, ".wav");
        }
    }
}

void TestSampleContent::sounds()
{
    QFETCH(QString, path);
    verifyContentFile(path, contentcheck::waveProblem);
}

void TestSampleContent::pages_data()
{
    QTest::addColumn<QString>("path");
    for (const Folders &f : folders) {
        if (!f.texts)
            continue;
        for (const PageRow &row : f.pages())
            QTest::addRow("%s %s", f.tag, qPrintable(row.rtf)) << lessonFile(f.texts, row.rtf, ".rtf");
    }
}

void TestSampleContent::pages()
{
    QFETCH(QString, path);
    verifyContentFile(path, wordPadProblem);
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

void TestSampleContent::wholeTranslationsAreVariedProse_data()
{
    wholeTranslationsAreLarge_data();
}

// Two megabytes of one sentence over and over would pass the size check and
// still be no test of a reader: the text must read as a book does.
void TestSampleContent::wholeTranslationsAreVariedProse()
{
    QFETCH(QString, fileName);
    QTextDocument document;
    QVERIFY(richtext::readRtfFile(readerDir + u'/' + fileName, &document).ok());
    const QString text = document.toPlainText();
    const QStringList sentences = contentcheck::sentencesOf(text);
    QVERIFY2(sentences.size() >= 3000, qPrintable(QString::number(sentences.size())));
    QHash<QString, int> uses;
    for (const QString &sentence : sentences)
        ++uses[sentence];
    QVERIFY2(uses.size() * 100 >= sentences.size() * 95, "nearly every sentence is different");
    const int mostUsed = *std::max_element(uses.cbegin(), uses.cend());
    QVERIFY2(mostUsed <= 3, qPrintable(QString::number(mostUsed)));
    // Russian words, and many of them.
    static const QRegularExpression word(QStringLiteral("[а-яё]{3,}"));
    QSet<QString> words;
    for (auto it = word.globalMatch(text.toLower()); it.hasNext();)
        words.insert(it.next().captured());
    QVERIFY2(words.size() >= 400, qPrintable(QString::number(words.size())));
}

QTEST_MAIN(TestSampleContent)
#include "tst_samplecontent.moc"
