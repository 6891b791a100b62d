#pragma once
#include <QRandomGenerator>
#include <QSet>
#include <QString>

namespace content {

// Russian prose for the sample pages and articles: short parables, scenes and
// conversations about learning, patience and kindness, put together from
// phrases that agree with each other, so that every sentence reads as a
// sentence. One instance writes one document; within it a sentence is not
// used twice while unused ones remain, so long documents read as text rather
// than as one line over and over.
class Filler
{
public:
    explicit Filler(quint32 seed) : random_(seed) {}
    QString sentence();
    QString paragraph(int sentences);

private:
    QString draw();

    QRandomGenerator random_;
    QSet<QString> used_;
};

} // namespace content
