#pragma once
#include <QString>

#include <cstdint>
#include <memory>

// A WAVE file read as it plays: whatever its length, only a few kilobytes of it
// are in memory at a time.
namespace platform {

class SoundFile
{
public:
    // Null unless the path names a regular file that libsndfile reads as WAVE
    // and whose first samples decode. Never blocks: a FIFO, a device or a folder
    // in the file's place is refused before anything waits on it.
    static std::unique_ptr<SoundFile> open(const QString &hostFile);
    ~SoundFile();
    SoundFile(const SoundFile &) = delete;
    SoundFile &operator=(const SoundFile &) = delete;

    int channels() const;
    int rate() const;
    std::int64_t frames() const;

    // Interleaved float samples, at most `frames` frames; 0 at the end of the
    // samples or where they stop decoding.
    std::int64_t read(float *out, std::int64_t frames);
    bool rewind();

    struct Private;

private:
    explicit SoundFile(std::unique_ptr<Private> d);
    std::unique_ptr<Private> d_;
};

} // namespace platform
