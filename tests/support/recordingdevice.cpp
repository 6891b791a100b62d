/*
 * Each device call sets playing and looping to what would be audible afterwards, then hands a
 * SoundCall describing it to the listener given at construction.
 */
#include "recordingdevice.h"

namespace testsupport {

RecordingDevice::RecordingDevice(Listener heard) : heard_(std::move(heard)) {}

void RecordingDevice::start(const QString &hostFile, bool loop)
{
    playing = hostFile;
    looping = loop;
    tell({SoundCall::Start, hostFile, loop});
}

void RecordingDevice::startDefault()
{
    playing = QStringLiteral("<default>");
    looping = false;
    tell({SoundCall::Default, QString(), false});
}

void RecordingDevice::stop()
{
    playing.clear();
    looping = false;
    tell({SoundCall::Stop, QString(), false});
}

void RecordingDevice::tell(const SoundCall &call)
{
    // A device made without a listener only keeps that state.
    if (heard_)
        heard_(call);
}

} // namespace testsupport
