#pragma once
// The command line of the benches that walk a content folder: [--runs N] [folder].
// What is not given keeps the value the bench starts with.
#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <algorithm>

namespace bench {

inline void takeContentArgs(int *runs, QString *folder)
{
    const QStringList args = QCoreApplication::arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--runs") && i + 1 < args.size())
            *runs = std::max(1, args.at(++i).toInt());
        else
            *folder = args.at(i);
    }
}

} // namespace bench
