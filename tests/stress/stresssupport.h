#pragma once
// What both stress walks share: the command line (a content root and what kind
// of content lies there), the resident memory of the process, and a look at the
// files the walk leaves behind.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include "support/residentmemory.h"

#include <cstdio>
#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
#define STRESS_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define STRESS_UNDER_ASAN 1
#endif
#endif

namespace stress {

// AddressSanitizer keeps freed memory in quarantine and adds its shadow: the
// resident size then says nothing about the program's own growth, and every
// bound is a few times higher.
#ifdef STRESS_UNDER_ASAN
constexpr bool UnderAddressSanitizer = true;
constexpr long SanitizerMemoryFactor = 3;
#else
constexpr bool UnderAddressSanitizer = false;
constexpr long SanitizerMemoryFactor = 1;
#endif

// What the content folder holds; decides what the walk may expect to see.
enum class Content {
    Full,      // the sample content as the build lays it out
    Missing,   // the programs alone, no content file at all
    BadText,   // every RTF file garbage, cut short or empty
    BadSound,  // every WAVE file garbage
};

struct Options
{
    QString root;        // the content root, as the program would see it
    Content content = Content::Full;
    long memoryBoundKb = 0;
};

inline bool parseContent(const QByteArray &word, Content *out)
{
    static const struct {
        const char *word;
        Content content;
    } Words[] = {{"full", Content::Full}, {"missing", Content::Missing}, {"badtext", Content::BadText},
                 {"badsound", Content::BadSound}};
    for (const auto &w : Words) {
        if (word == w.word) {
            *out = w.content;
            return true;
        }
    }
    return false;
}

// Usage: <program> <content root> <full|missing|badtext|badsound> <memory bound in MB> [QtTest options]
// The first three arguments are taken out of argv; the rest go to QtTest.
inline bool takeOptions(int &argc, char **argv, Options *options)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s <content root> <full|missing|badtext|badsound> <memory bound in MB> "
                             "[test options]\n",
                     argc > 0 ? argv[0] : "stress");
        return false;
    }
    options->root = QDir::toNativeSeparators(QDir(QString::fromLocal8Bit(argv[1])).absolutePath());
    if (!parseContent(QByteArray(argv[2]), &options->content)) {
        std::fprintf(stderr, "unknown content kind: %s\n", argv[2]);
        return false;
    }
    bool ok = false;
    options->memoryBoundKb = QByteArray(argv[3]).toLong(&ok) * 1024 * SanitizerMemoryFactor;
    if (!ok || options->memoryBoundKb <= 0) {
        std::fprintf(stderr, "bad memory bound: %s\n", argv[3]);
        return false;
    }
    for (int i = 4; i < argc; ++i)
        argv[i - 3] = argv[i];
    argc -= 3;
    argv[argc] = nullptr;
    return true;
}

using testsupport::residentKb;

// What the walk holds at a moment it names ("after the first round"), reported
// whatever it is and compared with the bound: the figure, or -1 when it is over the
// bound or unreadable (no pass either way).
inline long residentWithinBound(const char *when, const Options &options)
{
    const long kb = residentKb();
    qInfo("resident %s: %ld MB", when, kb / 1024);
    return kb > 0 && kb < options.memoryBoundKb ? kb : -1;
}

// What a walk holds when it is over.
inline bool endsWithinMemoryBound(const Options &options)
{
    return residentWithinBound("at the end", options) > 0;
}

// What is wrong with the memory after a second round done as the first was: over
// the bound, unreadable, or grown by allowedMb or more since firstKb; an empty text
// when it did not pile up.
inline QString secondRoundGrowth(long firstKb, long allowedMb, const Options &options)
{
    const long after = residentWithinBound("after the second round", options);
    if (after < 0)
        return QStringLiteral("over the memory bound");
    if (after - firstKb >= allowedMb * 1024)
        return QStringLiteral("grew by %1 MB in a round").arg((after - firstKb) / 1024);
    return QString();
}

// A file the walk expects to exist: its size, or -1 when it is no readable regular file.
inline qint64 regularFileSize(const QString &hostPath)
{
    const QFileInfo info(hostPath);
    return info.isFile() ? info.size() : -1;
}

// What is wrong with a PDF file the printer wrote, or an empty text when it is whole.
inline QString pdfDefect(const QString &path)
{
    QFile f(path);
    if (!f.exists())
        return QStringLiteral("no file");
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("unreadable");
    const qint64 size = f.size();
    if (size < 64)
        return QStringLiteral("only %1 bytes").arg(size);
    if (!f.read(5).startsWith("%PDF-"))
        return QStringLiteral("no PDF header");
    f.seek(qMax<qint64>(0, size - 32));
    if (!f.read(32).contains("%%EOF"))
        return QStringLiteral("no end-of-file marker: the printer did not finish");
    return QString();
}

} // namespace stress
