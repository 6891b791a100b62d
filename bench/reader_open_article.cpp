// Times a chapter command: from the command to the article's first screen drawn
// in its new document window.
//
//   reader_open_article [--runs N] [article.rtf]
//
// Without an article it writes a 2 MB Windows-1251 RTF file of the kind WordPad
// writes into a temporary folder and opens that.
#include "frmDocument.h"
#include "frmMain.h"

#include "platform/forms.h"
#include "platform/paths.h"
#include "platform/settings.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QWindow>

#include <algorithm>
#include <cstdio>

namespace {

// Windows-1251 for the letters the sample text uses.
QByteArray rtfEscaped(const QString &text)
{
    QByteArray out;
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        int code = -1;
        if (u >= 0x0410 && u <= 0x044F)
            code = 0xC0 + (u - 0x0410);
        else if (u == 0x0401)
            code = 0xA8;
        else if (u == 0x0451)
            code = 0xB8;
        if (code >= 0)
            out += "\\'" + QByteArray::number(code, 16);
        else if (u == '\\' || u == '{' || u == '}')
            out += '\\' + QByteArray(1, char(u));
        else if (u < 0x80)
            out += char(u);
    }
    return out;
}

bool writeSampleArticle(const QString &path, qint64 targetSize)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write("{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049{\\fonttbl{\\f0\\fswiss\\fcharset204{\\*\\fname Arial;}"
            "Arial CYR;}{\\f1\\froman\\fprq2\\fcharset204{\\*\\fname Times New Roman;}Times New Roman CYR;}}\r\n"
            "{\\*\\generator Msftedit 5.41.21.2510;}\\viewkind4\\uc1\\pard\\lang1049\\f0\\fs20 ");
    const QString words[] = {
        QStringLiteral("Во имя Аллаха, Милостивого, Милосердного."),
        QStringLiteral("Хвала Аллаху, Господу миров, Милостивому, Милосердному, Властелину Дня воздаяния!"),
        QStringLiteral("Тебе одному мы поклоняемся и Тебя одного молим о помощи."),
        QStringLiteral("Веди нас прямым путём, путём тех, кого Ты облагодетельствовал."),
        QStringLiteral("Это пример текста статьи: толкование, перевод и ёмкие пояснения к аятам."),
    };
    int verse = 0;
    for (int chapter = 1; f.size() < targetSize; ++chapter) {
        f.write("\\pard\\qc\\b\\f1\\fs28 " + rtfEscaped(QStringLiteral("Сура %1").arg(chapter)) + "\\b0\\par\r\n");
        f.write("\\pard\\qj\\f0\\fs20 ");
        for (int line = 0; line < 40; ++line) {
            ++verse;
            f.write("(" + QByteArray::number(verse) + ") ");
            f.write(rtfEscaped(words[verse % 5]) + " ");
            if (verse % 7 == 0)
                f.write("\\i " + rtfEscaped(words[(verse + 2) % 5]) + "\\i0 ");
            f.write(rtfEscaped(words[(verse + 1) % 5]) + "\\par\r\n");
        }
    }
    f.write("}\r\n");
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    int runs = 5;
    QString article;
    const QStringList args = QCoreApplication::arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--runs") && i + 1 < args.size())
            runs = std::max(1, args.at(++i).toInt());
        else
            article = args.at(i);
    }

    QTemporaryDir scratch;
    platform::setSettingsPathForTesting(scratch.path());
    if (article.isEmpty()) {
        article = scratch.filePath(QStringLiteral("35.rtf"));
        if (!writeSampleArticle(article, 2 * 1024 * 1024)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(article));
            return 1;
        }
    }
    const QFileInfo info(article);
    if (!info.isReadable()) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(article));
        return 1;
    }
    platform::setContentRootForTesting(QDir::toNativeSeparators(info.absolutePath()));

    auto *main = new vorelan::frmMain;
    main->resize(1280, 900);
    main->show();
    QElapsedTimer wait;
    wait.start();
    while (!(main->windowHandle() && main->windowHandle()->isExposed()) && wait.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);

    std::printf("article %s, %lld bytes\n", qPrintable(info.absoluteFilePath()), static_cast<long long>(info.size()));
    QList<double> totals;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer t;
        t.start();
        main->OpenArticle(info.fileName());
        const double loaded = t.nsecsElapsed() / 1e6;
        vorelan::frmDocument *doc = main->ActiveForm();
        if (!doc || doc->windowTitle().startsWith(QLatin1String("Document "))) {
            std::fprintf(stderr, "the article did not open\n");
            return 1;
        }
        // The first screen of the article, drawn.
        const QPixmap screen = doc->subWindow()->grab();
        const double drawn = t.nsecsElapsed() / 1e6;
        totals.append(drawn);
        std::printf("run %d: loaded %.1f ms, first screen drawn %.1f ms (%dx%d)\n", run + 1, loaded, drawn,
                    screen.width(), screen.height());
        platform::Forms::Unload(doc);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    std::sort(totals.begin(), totals.end());
    std::printf("chapter command to article shown: median %.1f ms, best %.1f ms, worst %.1f ms over %d runs\n",
                totals.at(totals.size() / 2), totals.first(), totals.last(), runs);
    delete main;
    return 0;
}
