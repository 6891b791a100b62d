#pragma once
// How much memory this process holds now, as the system counts it.
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

namespace testsupport {

// Resident memory of this process in kB, from /proc/self/status (-1 when unreadable).
inline long residentKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    // The file reports no size: read it whole rather than waiting for an end.
    const QList<QByteArray> lines = f.readAll().split('\n');
    for (const QByteArray &line : lines) {
        if (line.startsWith("VmRSS:")) {
            bool ok = false;
            const long kb = line.mid(6).trimmed().split(' ').value(0).toLong(&ok);
            return ok ? kb : -1;
        }
    }
    return -1;
}

} // namespace testsupport
