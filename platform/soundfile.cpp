#include "soundfile.h"

#include <QFile>

#include <sndfile.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// What the device can play: every layout up to 7.1, and rates from old
// telephone recordings to studio ones.
constexpr int MaxChannels = 8;
constexpr int MinRate = 1000;
constexpr int MaxRate = 384000;

// A regular file opened for reading without ever waiting: a FIFO, a device or a
// folder is refused by its type before it is opened, and the open itself cannot
// wait should a FIFO be put in the file's place in between.
int openRegularFile(const QString &hostFile)
{
    const QByteArray path = QFile::encodeName(hostFile);
    if (path.isEmpty())
        return -1;
    struct stat st{};
    if (::stat(path.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return -1;
    int fd;
    do
        fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return -1;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

// libsndfile reads through our descriptor, so that the descriptor is ours to
// open safely and to close.
struct SoundFile::Private
{
    int fd = -1;
    sf_count_t size = 0;
    sf_count_t pos = 0;
    SNDFILE *sf = nullptr;
    SF_INFO info{};

    ~Private()
    {
        if (sf)
            sf_close(sf);
        if (fd >= 0)
            ::close(fd);
    }

    static sf_count_t length(void *user) { return static_cast<Private *>(user)->size; }

    static sf_count_t seek(sf_count_t offset, int whence, void *user)
    {
        auto *d = static_cast<Private *>(user);
        sf_count_t to = offset;
        if (whence == SEEK_CUR)
            to = d->pos + offset;
        else if (whence == SEEK_END)
            to = d->size + offset;
        if (to < 0)
            return -1;
        d->pos = to;
        return to;
    }

    static sf_count_t read(void *ptr, sf_count_t count, void *user)
    {
        auto *d = static_cast<Private *>(user);
        sf_count_t done = 0;
        while (done < count) {
            const ssize_t n = ::pread(d->fd, static_cast<char *>(ptr) + done, static_cast<size_t>(count - done),
                                      static_cast<off_t>(d->pos));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            done += n;
            d->pos += n;
        }
        return done;
    }

    static sf_count_t write(const void *, sf_count_t, void *) { return 0; }
    static sf_count_t tell(void *user) { return static_cast<Private *>(user)->pos; }
};

std::unique_ptr<SoundFile> SoundFile::open(const QString &hostFile)
{
    auto d = std::make_unique<Private>();
    d->fd = openRegularFile(hostFile);
    if (d->fd < 0)
        return nullptr;
    struct stat st{};
    if (::fstat(d->fd, &st) != 0)
        return nullptr;
    d->size = st.st_size;

    static SF_VIRTUAL_IO io = {&Private::length, &Private::seek, &Private::read, &Private::write, &Private::tell};
    d->sf = sf_open_virtual(&io, SFM_READ, &d->info, d.get());
    if (!d->sf)
        return nullptr;
    const int major = d->info.format & SF_FORMAT_TYPEMASK;
    if ((major != SF_FORMAT_WAV && major != SF_FORMAT_WAVEX) || d->info.channels < 1
        || d->info.channels > MaxChannels || d->info.samplerate < MinRate || d->info.samplerate > MaxRate
        || d->info.frames <= 0)
        return nullptr;
    // A header can describe samples that do not decode; the first ones must.
    float probe[64 * MaxChannels];
    if (sf_readf_float(d->sf, probe, 64) <= 0 || sf_seek(d->sf, 0, SEEK_SET) != 0)
        return nullptr;
    return std::unique_ptr<SoundFile>(new SoundFile(std::move(d)));
}

SoundFile::SoundFile(std::unique_ptr<Private> d) : d_(std::move(d)) {}
SoundFile::~SoundFile() = default;

int SoundFile::channels() const { return d_->info.channels; }
int SoundFile::rate() const { return d_->info.samplerate; }
std::int64_t SoundFile::frames() const { return d_->info.frames; }

std::int64_t SoundFile::read(float *out, std::int64_t frames)
{
    const sf_count_t n = sf_readf_float(d_->sf, out, frames);
    return n > 0 ? n : 0;
}

bool SoundFile::rewind()
{
    return sf_seek(d_->sf, 0, SEEK_SET) == 0;
}

} // namespace platform
