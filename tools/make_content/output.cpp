/*
 * Implements Output::write, which leaves a file alone when its bytes already match the data.
 * Otherwise it writes through QSaveFile, so a failed write leaves any earlier file in place.
 */
#include "output.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace content {

bool Output::write(const QString &path, const QByteArray &data)
{
    bytes_ += data.size();
    QFile existing(path);
    // Sizes are compared first, so a file of a different length is rewritten without being read.
    // bytes_ above counts the data even when the write is skipped or fails.
    if (existing.size() == data.size() && existing.open(QIODevice::ReadOnly)) {
        if (existing.readAll() == data) {
            ++unchanged_;
            return true;
        }
        existing.close();
    }
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        errors_.append(QStringLiteral("cannot create the folder of %1").arg(path));
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
        errors_.append(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
        return false;
    }
    ++written_;
    return true;
}

} // namespace content
