/*
 * Produces spoken audio with the espeak-ng command-line tool. speeches() lists every target WAV
 * path with a voice and the text to say: two fixed Arabic clips, plus one Russian clip for each
 * distinct sound name in each lesson. speak() runs up to four synthesis processes at once, each
 * writing into a scratch directory. It checks that each result is 16-bit PCM WAVE, then passes
 * good data to Output::write and reports failures through Output::addError.
 */
#include "generate.h"

#include "LessonNames.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QThread>

#include <deque>
#include <memory>

namespace content {

QList<Speech> speeches(const QString &programDir)
{
    QList<Speech> list{
        {programDir + u'/' + QString::fromUtf8(tamrisk::lessons::GreetingSound), QStringLiteral("ar"),
         QStringLiteral("بسم الله الرحمن الرحيم")},
        {programDir + u'/' + QString::fromUtf8(tamrisk::lessons::FarewellSound), QStringLiteral("ar"),
         QStringLiteral("مع السلامة")},
    };
    for (const Lesson &lesson : lessons()) {
        // Rows that share a sound file name it once, with all their captions.
        QMap<QString, QStringList> captionsByName;
        // order keeps names in the order they are first seen, because QMap would iterate them
        // sorted.
        QStringList order;
        for (const tamrisk::PageRow &row : lesson.pages()) {
            if (!captionsByName.contains(row.wav))
                order.append(row.wav);
            captionsByName[row.wav].append(pageLabel(lesson, row));
        }
        for (const QString &name : order) {
            const QStringList &labels = captionsByName.value(name);
            QString said = labels.first();
            // For a shared file, the last space-separated word of each label is joined as "X, Y и
            // Z", so numbers 3, 4 and 7 give Слайды 3, 4 и 7.
            if (labels.size() > 1) {
                QStringList numbers;
                for (const QString &label : labels)
                    numbers.append(label.section(u' ', -1));
                said = QStringLiteral("Слайды %1 и %2")
                           .arg(numbers.mid(0, numbers.size() - 1).join(QStringLiteral(", ")),
                                numbers.last());
            }
            list.append({programDir + u'/' + lesson.soundFolder + u'/' + name + QStringLiteral(".wav"),
                         QStringLiteral("ru"), lesson.title + QStringLiteral(". ") + said + u'.'});
        }
    }
    return list;
}

bool isPcm16Wave(const QByteArray &data)
{
    // 44 bytes is the smallest canonical header, and bytes 8 to 11 hold the form type.
    if (data.size() < 44 || !data.startsWith("RIFF") || data.mid(8, 4) != "WAVE")
        return false;
    const int fmt = data.indexOf("fmt ");
    if (fmt < 0 || data.size() < fmt + 24)
        return false;
    const auto u16 = [&data](int at) { return uchar(data.at(at)) | (uchar(data.at(at + 1)) << 8); };
    // Offsets count from the first "fmt " found: the little-endian format tag is at +8 and the
    // bits per sample are at +22.
    return u16(fmt + 8) == 1 /* PCM */ && u16(fmt + 22) == 16;
}

void speak(const QList<Speech> &list, const QString &espeak, const QString &scratchDir,
           Output &output)
{
    if (!QDir().mkpath(scratchDir)) {
        output.addError(QStringLiteral("cannot create %1").arg(scratchDir));
        return;
    }
    struct Running
    {
        std::unique_ptr<QProcess> process;
        QString scratch;
        const Speech *speech;
    };
    // Waits at most a minute, and removes the scratch file before judging the result, whether the
    // job succeeded or not.
    const auto finish = [&output](Running &job) {
        job.process->waitForFinished(60000);
        QFile wav(job.scratch);
        QByteArray data;
        if (wav.open(QIODevice::ReadOnly))
            data = wav.readAll();
        wav.close();
        QFile::remove(job.scratch);
        if (job.process->exitStatus() != QProcess::NormalExit || job.process->exitCode() != 0
            || !isPcm16Wave(data)) {
            output.addError(QStringLiteral("espeak-ng failed for %1: %2")
                                .arg(job.speech->path,
                                     QString::fromLocal8Bit(job.process->readAllStandardError())));
            return;
        }
        output.write(job.speech->path, data);
    };

    // Four at a time: quick enough, and fair to a machine that runs a parallel build.
    const int parallel = qBound(1, QThread::idealThreadCount(), 4);
    // Holds jobs in start order; an idealThreadCount() of 8 allows 4 at a time, and a count of 1
    // allows 1.
    std::deque<Running> running;
    int counter = 0;
    for (const Speech &speech : list) {
        // When the pool is full the oldest job is waited for first, so results are written in list
        // order.
        if (int(running.size()) >= parallel) {
            finish(running.front());
            running.pop_front();
        }
        // The counter gives each job its own scratch file, so concurrent processes never write to
        // the same path.
        Running job{std::make_unique<QProcess>(), scratchDir + QStringLiteral("/speech%1.wav").arg(counter++),
                    &speech};
        // -b 1: the words are UTF-8 whatever the locale of the build.
        job.process->start(espeak, {QStringLiteral("-b"), QStringLiteral("1"), QStringLiteral("-v"),
                                    speech.voice, QStringLiteral("-w"), job.scratch, speech.text});
        if (!job.process->waitForStarted(30000)) {
            output.addError(QStringLiteral("cannot start %1: %2").arg(espeak, job.process->errorString()));
            // A process that fails to start ends the loop, but jobs already running are still
            // finished below.
            break;
        }
        running.push_back(std::move(job));
    }
    for (Running &job : running)
        finish(job);
}

} // namespace content
