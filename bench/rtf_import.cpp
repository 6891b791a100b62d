// Times the RTF reader against Qt's own HTML import of the same content, and
// against the floor of writing the same runs through one text cursor:
//
//   rtf_import [--runs N] [--sizes MB,MB...] [--text] [file.rtf...]
//
// --sizes generates, for each size, one article twice from the same text: as
// WordPad writes RTF (Windows-1251) and as a person writes compact HTML (one
// style sheet, <b>, <i>, classes for the kinds of paragraph). The two
// documents are checked to be equal in text, paragraphs, fonts, sizes, bold,
// italic and colours before anything is timed. Without files and sizes it
// runs the 2 MB and 10 MB articles.
//
// For every input it prints the median time of our import (file bytes to a
// document, nothing laid out or shown) with the fastest and slowest run; the
// floor (the runs and paragraphs of our document written into an empty one
// through one cursor, formats made beforehand) and how far our import is
// above it; and, where compact HTML is at hand, the median time of setHtml
// (UTF-8 bytes to a document) and how many times slower it is than ours. The
// two ratios are medians of the ratios within each turn, so that a moment
// when the machine is busy weighs on both sides of a ratio alike.
// A file.rtf is compared with a file.html beside it when there is one.
// With --text it prints each document's plain text (UTF-8) instead, so that
// the reader's output can be compared with another program's.
#include "shared/rtfreader.h"

#include "twinarticle.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Timing
{
    double median = 0, fastest = 0, slowest = 0;
};

Timing timingOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    Timing t;
    t.median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    t.fastest = values.front();
    t.slowest = values.back();
    return t;
}

double milliseconds(const QElapsedTimer &timer)
{
    return timer.nsecsElapsed() / 1e6;
}

int usage()
{
    std::fprintf(stderr, "usage: rtf_import [--runs N] [--sizes MB,MB...] [--text] [file.rtf...]\n");
    return 2;
}

struct Input
{
    QString name;
    QByteArray rtf;
    QByteArray html; // empty: no compact HTML to compare with
};

// The paragraphs of a document with their runs, as the floor writes them.
struct Run
{
    QString text;
    QTextCharFormat format;
};
struct Paragraph
{
    QTextBlockFormat format;
    QTextCharFormat charFormat;
    std::vector<Run> runs;
};

std::vector<Paragraph> paragraphsOf(const QTextDocument &document)
{
    std::vector<Paragraph> paragraphs;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
        Paragraph p{b.blockFormat(), b.charFormat(), {}};
        for (auto it = b.begin(); !it.atEnd(); ++it)
            p.runs.push_back({it.fragment().text(), it.fragment().charFormat()});
        paragraphs.push_back(std::move(p));
    }
    return paragraphs;
}

// The document settings the reader uses while it writes: no undo, no layout.
void writeFloor(const std::vector<Paragraph> &paragraphs, QTextDocument &document)
{
    document.setUndoRedoEnabled(false);
    document.setLayoutEnabled(false);
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    bool first = true;
    for (const Paragraph &p : paragraphs) {
        if (first) {
            cursor.setBlockFormat(p.format);
            cursor.setBlockCharFormat(p.charFormat);
            first = false;
        } else {
            cursor.insertBlock(p.format, p.charFormat);
        }
        for (const Run &run : p.runs)
            cursor.insertText(run.text, run.format);
    }
    cursor.endEditBlock();
    document.setLayoutEnabled(true);
}

// What a reader of the page sees of a document: each paragraph's text,
// alignment, margins and indent, and its runs by font, size, bold, italic and
// colour (neighbouring runs that look the same count as one).
QStringList appearance(const QTextDocument &document)
{
    QStringList lines;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
        const QTextBlockFormat bf = b.blockFormat();
        Qt::Alignment align = bf.alignment() & Qt::AlignHorizontal_Mask;
        if (!align)
            align = Qt::AlignLeft;
        lines << QStringLiteral("paragraph align=%1 top=%2 bottom=%3 indent=%4")
                     .arg(int(align))
                     .arg(bf.topMargin())
                     .arg(bf.bottomMargin())
                     .arg(bf.textIndent());
        QString lastKey, text;
        auto flush = [&] {
            if (!text.isEmpty())
                lines << lastKey + QStringLiteral(" «") + text + QStringLiteral("»");
            text.clear();
        };
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            QString family = f.fontFamilies().toStringList().value(0);
            const QString key = QStringLiteral("  %1 %2pt%3%4 %5")
                                    .arg(family)
                                    .arg(f.fontPointSize())
                                    .arg(f.fontWeight() >= QFont::Bold ? QStringLiteral(" bold") : QString())
                                    .arg(f.fontItalic() ? QStringLiteral(" italic") : QString())
                                    .arg(f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color().name()
                                                                                     : QStringLiteral("auto"));
            if (key != lastKey)
                flush();
            lastKey = key;
            text += it.fragment().text();
        }
        flush();
    }
    return lines;
}

// Prints the first difference; true when the documents look the same.
bool sameAppearance(const QTextDocument &ours, const QTextDocument &theirs, const QString &name)
{
    const QStringList a = appearance(ours);
    const QStringList b = appearance(theirs);
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        const QString x = a.value(i), y = b.value(i);
        if (x != y) {
            std::fprintf(stderr, "%s: the RTF and the HTML differ at line %lld:\n  rtf:  %s\n  html: %s\n",
                         qPrintable(name), static_cast<long long>(i), qPrintable(x.left(200)),
                         qPrintable(y.left(200)));
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // documents need the font system

    int runs = 7;
    bool text = false;
    QList<double> sizes;
    QStringList files;
    const QStringList args = app.arguments().mid(1);
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--text")) {
            text = true;
        } else if (args[i] == QLatin1String("--runs") && i + 1 < args.size()) {
            bool ok = false;
            runs = args[++i].toInt(&ok);
            if (!ok || runs < 1)
                return usage();
        } else if (args[i] == QLatin1String("--sizes") && i + 1 < args.size()) {
            for (const QString &s : args[++i].split(QLatin1Char(','))) {
                bool ok = false;
                const double mb = s.toDouble(&ok);
                if (!ok || mb <= 0 || mb > 200)
                    return usage();
                sizes << mb;
            }
        } else if (args[i].startsWith(QLatin1String("--"))) {
            return usage();
        } else {
            files << args[i];
        }
    }
    if (text && files.isEmpty())
        return usage();
    if (files.isEmpty() && sizes.isEmpty())
        sizes = {2, 10};

    int status = 0;
    std::vector<Input> inputs;
    for (double mb : sizes) {
        const content::TwinArticle twin = content::twinArticle(qint64(mb * 1e6));
        inputs.push_back({QStringLiteral("article %1 MB").arg(twin.rtf.size() / 1e6, 0, 'f', 1), twin.rtf, twin.html});
    }
    for (const QString &path : files) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(file.errorString()));
            status = 1;
            continue;
        }
        Input input{QFileInfo(path).fileName(), file.readAll(), {}};
        QFile html(QFileInfo(path).path() + u'/' + QFileInfo(path).completeBaseName() + QStringLiteral(".html"));
        if (html.open(QIODevice::ReadOnly))
            input.html = html.readAll();
        inputs.push_back(std::move(input));
    }

    if (text) {
        for (const Input &input : inputs) {
            QTextDocument document;
            const richtext::RtfReadResult result = richtext::readRtf(input.rtf, &document);
            if (!result.ok()) {
                std::fprintf(stderr, "%s: %s\n", qPrintable(input.name), richtext::rtfErrorText(result.error));
                status = 1;
                continue;
            }
            const QByteArray utf8 = document.toPlainText().toUtf8();
            std::fwrite(utf8.constData(), 1, size_t(utf8.size()), stdout);
            std::fputc('\n', stdout);
        }
        return status;
    }

    std::printf("%-20s %8s %22s %9s %10s %7s %11s %8s\n", "input", "chars", "import ms (min-max)", "MB/s",
                "floor ms", "/floor", "setHtml ms", "ratio");
    for (const Input &input : inputs) {
        QTextDocument reference;
        const richtext::RtfReadResult result = richtext::readRtf(input.rtf, &reference);
        if (!result.ok()) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(input.name), richtext::rtfErrorText(result.error));
            status = 1;
            continue;
        }
        if (!input.html.isEmpty()) {
            QTextDocument html;
            html.setHtml(QString::fromUtf8(input.html));
            if (!sameAppearance(reference, html, input.name)) {
                status = 1;
                continue;
            }
        }
        const std::vector<Paragraph> paragraphs = paragraphsOf(reference);

        // The three imports take turns, so that a busy moment of the machine
        // weighs on all of them alike.
        std::vector<double> ours, floor, theirs;
        for (int run = 0; run < runs; ++run) {
            {
                QTextDocument document;
                QElapsedTimer timer;
                timer.start();
                richtext::readRtf(input.rtf, &document);
                ours.push_back(milliseconds(timer));
            }
            {
                QTextDocument document;
                QElapsedTimer timer;
                timer.start();
                writeFloor(paragraphs, document);
                floor.push_back(milliseconds(timer));
            }
            if (!input.html.isEmpty()) {
                QTextDocument document;
                QElapsedTimer timer;
                timer.start();
                document.setHtml(QString::fromUtf8(input.html));
                theirs.push_back(milliseconds(timer));
            }
        }
        const Timing o = timingOf(ours);
        const Timing f = timingOf(floor);
        std::vector<double> aboveFloor, slowerHtml;
        for (size_t i = 0; i < ours.size(); ++i) {
            aboveFloor.push_back(floor[i] > 0 ? ours[i] / floor[i] : 0.0);
            if (i < theirs.size())
                slowerHtml.push_back(ours[i] > 0 ? theirs[i] / ours[i] : 0.0);
        }
        const double mbPerSecond = o.median > 0 ? input.rtf.size() / 1e6 / (o.median / 1e3) : 0;
        const QByteArray importText =
            QStringLiteral("%1 (%2-%3)").arg(o.median, 0, 'f', 2).arg(o.fastest, 0, 'f', 1).arg(o.slowest, 0, 'f', 1).toUtf8();
        std::printf("%-20s %8lld %22s %9.1f %10.2f %7.2f", qPrintable(input.name),
                    static_cast<long long>(reference.characterCount() - 1), importText.constData(), mbPerSecond,
                    f.median, timingOf(aboveFloor).median);
        if (theirs.empty()) {
            std::printf(" %11s %8s\n", "-", "-");
        } else {
            const Timing t = timingOf(theirs);
            std::printf(" %11.2f %8.2f\n", t.median, timingOf(slowerHtml).median);
        }
    }
    return status;
}
