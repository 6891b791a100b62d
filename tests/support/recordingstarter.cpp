/*
 * Each startDetached appends its program, arguments and directory to the caller's list and returns
 * the succeed flag fixed at construction.
 */
#include "recordingstarter.h"

namespace testsupport {

RecordingStarter::RecordingStarter(QList<Start> *log, bool succeed) : log_(log), succeed_(succeed) {}

bool RecordingStarter::startDetached(const QString &program, const QStringList &arguments,
                                     const QString &workingDirectory)
{
    log_->append({program, arguments, workingDirectory});
    return succeed_;
}

} // namespace testsupport
