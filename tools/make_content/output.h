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

    int written() const { return m_written; }
    int unchanged() const { return m_unchanged; }
    qint64 bytes() const { return m_bytes; }
    const QStringList &errors() const { return m_errors; }
    void addError(const QString &error) { m_errors.append(error); }

private:
    int m_written = 0;
    int m_unchanged = 0;
    qint64 m_bytes = 0;
    QStringList m_errors;
};

} // namespace content
