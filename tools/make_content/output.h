#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace content {

// Writes generated files, leaving a file alone when its bytes are already
// right: unchanged files keep their time stamps, so the steps that depend on
// them (the resource compiler, the installed tree) do not run again.
class Output
{
public:
    // Writes data to path (creating folders); false and an error text on failure.
    bool write(const QString &path, const QByteArray &data);

    int written() const { return written_; }
    int unchanged() const { return unchanged_; }
    qint64 bytes() const { return bytes_; }
    const QStringList &errors() const { return errors_; }
    void addError(const QString &error) { errors_.append(error); }

private:
    int written_ = 0;
    int unchanged_ = 0;
    qint64 bytes_ = 0;
    QStringList errors_;
};

} // namespace content
