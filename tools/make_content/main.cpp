// Writes the sample content of the package: the lesson program's numbered page
// pictures and other pictures (compiled into it later), its page sounds and
// RTF pages, and the article reader's pictures and articles.

#include "generate.h"
#include "imageformats.h"

#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>

using namespace content;

namespace {

// Handles every row of every lesson. It looks the bitmap up by the row's bitmap number, draws the
// page picture at that bitmap's size and depth, and stores it as "<number>.bmp" in the folder. A
// missing table entry, or a picture that cannot be stored at its bit depth, is recorded as an
// error and the row is skipped. The loop then goes on, so a single run reports every bad row.
void pagePictures(const QString &folder, Output &output)
{
    for (const Lesson &lesson : lessons()) {
        const QList<tamrisk::PageRow> &rows = lesson.pages();
        for (int i = 0; i < rows.size(); ++i) {
            const tamrisk::BitmapInfo *bitmap = tamrisk::pageBitmap(rows.at(i).bitmap.toInt());
            if (!bitmap) {
                output.addError(QStringLiteral("no bitmap entry for %1").arg(rows.at(i).bitmap));
                continue;
            }
            // An empty result is taken as failure to store at that depth. Rows that share a bitmap
            // number write the same file, and the later row's picture is the one left on disk.
            const QByteArray file = bmpFile(pagePicture(lesson, rows.at(i), i, *bitmap), bitmap->bits);
            if (file.isEmpty())
                output.addError(QStringLiteral("bitmap %1 cannot be stored with %2 bits per pixel")
                                    .arg(bitmap->number)
                                    .arg(bitmap->bits));
            else
                output.write(QStringLiteral("%1/%2.bmp").arg(folder).arg(bitmap->number), file);
        }
    }
}

void pictures(const QString &folder, const QList<PictureFile> &files, Output &output)
{
    for (const PictureFile &file : files) {
        // Empty data marks a picture whose encoder failed. It is reported rather than written as
        // an empty file.
        if (file.data.isEmpty())
            output.addError(QStringLiteral("picture %1 could not be encoded").arg(file.fileName));
        else
            output.write(folder + u'/' + file.fileName, file.data);
    }
}

void pages(const QString &programDir, Output &output)
{
    for (const Lesson &lesson : lessons()) {
        // Lessons without a text folder get no RTF pages. Their rows still get pictures in
        // pagePictures.
        if (lesson.textFolder.isEmpty())
            continue;
        const QList<tamrisk::PageRow> &rows = lesson.pages();
        for (int i = 0; i < rows.size(); ++i)
            output.write(programDir + u'/' + lesson.textFolder + u'/' + rows.at(i).rtf
                             + QStringLiteral(".rtf"),
                         pageRtf(lesson, rows.at(i), i));
    }
}

// Writes each article under its own file name in the article reader's folder.
void articleFiles(const QString &vorelanDir, Output &output)
{
    for (const Article &article : articles())
        output.write(vorelanDir + u'/' + article.fileName, articleRtf(article));
}

} // namespace

int main(int argc, char *argv[])
{
    // Pictures are drawn off screen: no display is needed at build time.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // This must be built after the platform variable is set, because the platform plugin is chosen
    // when the application object is constructed. Painting text into images also needs a
    // QGuiApplication to exist.
    QGuiApplication app(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Writes the sample content of Tamrisk and Vorelan."));
    parser.addHelpOption();
    const QCommandLineOption generated(QStringLiteral("generated"),
                                       QStringLiteral("Folder for the pictures compiled into the programs."),
                                       QStringLiteral("dir"));
    const QCommandLineOption program(QStringLiteral("program"),
                                     QStringLiteral("The lesson program's folder (sounds, RTF pages)."),
                                     QStringLiteral("dir"));
    const QCommandLineOption vorelan(QStringLiteral("vorelan"),
                                     QStringLiteral("The article reader's folder (articles)."),
                                     QStringLiteral("dir"));
    // When the option is not given, the program name "espeak-ng" is used and is looked up the
    // usual way.
    const QCommandLineOption espeak(QStringLiteral("espeak"), QStringLiteral("The espeak-ng program."),
                                    QStringLiteral("file"), QStringLiteral("espeak-ng"));
    const QCommandLineOption stamp(QStringLiteral("stamp"),
                                   QStringLiteral("File to touch when everything is written."),
                                   QStringLiteral("file"));
    parser.addOptions({generated, program, vorelan, espeak, stamp});
    // For --help or an unknown option, process prints the text itself and ends the program.
    parser.process(app);
    // Exit code 2 means a usage error; exit code 1, further down, means a generation failure.
    if (!parser.isSet(generated) || !parser.isSet(program) || !parser.isSet(vorelan)) {
        std::fprintf(stderr, "make_content: --generated, --program and --vorelan are required\n");
        return 2;
    }

    QElapsedTimer timer;
    timer.start();
    Output output;
    const QString generatedDir = parser.value(generated);
    pagePictures(generatedDir + QStringLiteral("/bitmaps"), output);
    pictures(generatedDir + QStringLiteral("/pictures"), tamriskPictures(), output);
    pictures(generatedDir + QStringLiteral("/vorelan"), vorelanPictures(), output);
    pages(parser.value(program), output);
    articleFiles(parser.value(vorelan), output);
    // Speech runs last and keeps its temporary files in a scratch folder under the generated
    // folder, not in the program folder.
    speak(speeches(parser.value(program)), parser.value(espeak),
          generatedDir + QStringLiteral("/speech-scratch"), output);

    // Errors from all steps are gathered in Output and printed together, so one run shows every
    // problem.
    for (const QString &error : output.errors())
        std::fprintf(stderr, "make_content: %s\n", qPrintable(error));
    // Any error returns before the stamp is touched. A missing stamp leaves the build step out of
    // date, so it runs again next time.
    if (!output.errors().isEmpty())
        return 1;

    if (parser.isSet(stamp)) {
        QFile file(parser.value(stamp));
        // "done\n" is 5 bytes. A short write counts as a failure just as a failed open does.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write("done\n") != 5) {
            std::fprintf(stderr, "make_content: cannot write %s\n", qPrintable(parser.value(stamp)));
            return 1;
        }
    }
    // The total in MB counts every byte handed to Output, including the files that were left
    // unchanged. The divisor 1048576 is 1024 × 1024.
    std::printf("make_content: %d files (%d written, %d unchanged), %.1f MB, %.1f s\n",
                output.written() + output.unchanged(), output.written(), output.unchanged(),
                output.bytes() / 1048576.0, timer.elapsed() / 1000.0);
    return 0;
}
