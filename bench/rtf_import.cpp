// Times the RTF reader on the files named on the command line, next to Qt's
// own HTML import of the same content:
//
//   rtf_import [--runs N] [--text] file.rtf...
//
// For each file it prints the median time of our import (file bytes to a
// document, nothing laid out or shown), the characters produced and the
// throughput; then the median time of QTextDocument::setHtml on the same
// content (our document exported with toHtml) and the ratio of the two.
// With --text it prints each document's plain text (UTF-8) instead, so that
// the reader's output can be compared with another program's.
#include "shared/rtfreader.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextDocument>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double milliseconds(const QElapsedTimer &timer)
{
    return timer.nsecsElapsed() / 1e6;
}

int usage()
{
    std::fprintf(stderr, "usage: rtf_import [--runs N] [--text] file.rtf...\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // documents need the font system

    int runs = 7;
    bool text = false;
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
        } else if (args[i].startsWith(QLatin1String("--"))) {
            return usage();
        } else {
            files << args[i];
        }
    }
    if (files.isEmpty())
        return usage();

    int status = 0;
    if (!text)
        std::printf("%-28s %10s %10s %9s %10s %7s\n", "file", "import ms", "chars", "MB/s", "setHtml ms", "ratio");
    for (const QString &path : files) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(file.errorString()));
            status = 1;
            continue;
        }
        const QByteArray data = file.readAll();

        if (text) {
            QTextDocument document;
            const richtext::RtfReadResult result = richtext::readRtf(data, &document);
            if (!result.ok()) {
                std::fprintf(stderr, "%s: %s\n", qPrintable(path), richtext::rtfErrorText(result.error));
                status = 1;
                continue;
            }
            const QByteArray utf8 = document.toPlainText().toUtf8();
            std::fwrite(utf8.constData(), 1, size_t(utf8.size()), stdout);
            std::fputc('\n', stdout);
            continue;
        }

        std::vector<double> ours;
        QString html;
        qsizetype characters = 0;
        richtext::RtfReadResult result;
        for (int run = 0; run < runs; ++run) {
            QTextDocument document;
            QElapsedTimer timer;
            timer.start();
            result = richtext::readRtf(data, &document);
            ours.push_back(milliseconds(timer));
            if (run == 0) {
                characters = document.characterCount() - 1; // less the document's end mark
                html = document.toHtml();
            }
        }
        if (!result.ok()) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(path), richtext::rtfErrorText(result.error));
            status = 1;
            continue;
        }
        std::vector<double> theirs;
        for (int run = 0; run < runs; ++run) {
            QTextDocument document;
            QElapsedTimer timer;
            timer.start();
            document.setHtml(html);
            theirs.push_back(milliseconds(timer));
        }
        const double oursMs = median(ours);
        const double theirsMs = median(theirs);
        const double mbPerSecond = oursMs > 0 ? data.size() / 1e6 / (oursMs / 1e3) : 0;
        std::printf("%-28s %10.2f %10lld %9.1f %10.2f %7.2f\n", qPrintable(QFileInfo(path).fileName()),
                    oursMs, static_cast<long long>(characters), mbPerSecond, theirsMs,
                    oursMs > 0 ? theirsMs / oursMs : 0.0);
    }
    return status;
}
