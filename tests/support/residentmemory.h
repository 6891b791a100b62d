#pragma once
// How much memory this process holds now, as the system counts it.
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

namespace testsupport {

// A memory figure of this process in kB from /proc/self/status, such as
// "VmRSS:" (resident now) or "VmHWM:" (its peak so far); -1 when unreadable.
inline long statusKb(const char *field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    // The file reports no size: read it whole rather than waiting for an end.
    const QList<QByteArray> lines = f.readAll().split('\n');
    for (const QByteArray &line : lines) {
        if (line.startsWith(field)) {
            bool ok = false;
            const long kb = line.mid(qsizetype(qstrlen(field))).trimmed().split(' ').value(0).toLong(&ok);
            return ok ? kb : -1;
        }
    }
    return -1;
}

// Resident memory of this process in kB (-1 when unreadable).
inline long residentKb()
{
    return statusKb("VmRSS:");
}

} // namespace testsupport
