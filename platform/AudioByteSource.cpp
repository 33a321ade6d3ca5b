/*
 * Serves a sound file's bytes, from a window of a file or from a block of memory, through one read
 * position. Read and Seek keep that position inside 0..m_length. Only in-range requests reach each
 * subclass's Fetch. ReadAt reads at a given position without moving it.
 */
#include "platform/AudioByteSource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/TestFileTrace.h"

namespace
{

// Reads with pread at m_base plus the position, so the descriptor's own offset is never used. The
// source owns the descriptor and closes it when destroyed.
class FileSource final : public AudioByteSource
{
public:
    FileSource(int fd, off_t base, std::int64_t length) : AudioByteSource(length), m_fd(fd), m_base(base) {}
    ~FileSource() override { ::close(m_fd); }

protected:
    std::int64_t Fetch(void* buffer, std::int64_t count, std::int64_t position) override
    {
        const ssize_t got = ::pread(m_fd, buffer, static_cast<std::size_t>(count), m_base + position);
        // A read error returns 0; Read then moves the position by nothing.
        return got < 0 ? 0 : got;
    }

private:
    int m_fd;
    off_t m_base;
};

class MemorySource final : public AudioByteSource
{
public:
    MemorySource(const void* data, std::size_t size)
        : AudioByteSource(static_cast<std::int64_t>(size)), m_data(static_cast<const unsigned char*>(data))
    {
    }

protected:
    std::int64_t Fetch(void* buffer, std::int64_t count, std::int64_t position) override
    {
        std::memcpy(buffer, m_data + position, static_cast<std::size_t>(count));
        return count;
    }

private:
    const unsigned char* m_data;
};

} // namespace

std::unique_ptr<AudioByteSource> AudioByteSource::OpenFile(const std::string& path, std::uint64_t offset,
                                                           std::uint64_t length, std::string& error)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
    {
        error = std::string("cannot open the file: ") + std::strerror(errno);
        return nullptr;
    }
    struct stat st = {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
    {
        ::close(fd);
        error = "not a file";
        return nullptr;
    }
    TestFileTrace_Opened(path);
    const auto size = static_cast<std::uint64_t>(st.st_size);
    // size - offset is formed only once offset <= size holds, so the unsigned subtraction cannot
    // wrap. With a 1000-byte file and offset 200, length 0 gives 800 bytes and length 900 fails.
    if (offset > size || (length && length > size - offset))
    {
        ::close(fd);
        error = "offset or length beyond the end of the file";
        return nullptr;
    }
    return std::make_unique<FileSource>(fd, static_cast<off_t>(offset),
                                        static_cast<std::int64_t>(length ? length : size - offset));
}

std::unique_ptr<AudioByteSource> AudioByteSource::FromMemory(const void* data, std::size_t size)
{
    return std::make_unique<MemorySource>(data, size);
}

std::int64_t AudioByteSource::Read(void* buffer, std::int64_t count)
{
    // A negative count becomes 0. A count past the end shrinks to what is left: 50 at position 90
    // of 100 reads 10.
    count = std::clamp<std::int64_t>(count, 0, m_length - m_position);
    if (count == 0)
        return 0;
    const std::int64_t got = Fetch(buffer, count, m_position);
    m_position += got;
    return got;
}

std::int64_t AudioByteSource::Seek(std::int64_t offset, int whence)
{
    const std::int64_t base = whence == SEEK_CUR ? m_position : whence == SEEK_END ? m_length : 0;
    // Written as base > m_length - offset so that base + offset is never formed when it could
    // overflow. At position 90 of 100, SEEK_CUR by 20 or by -95 returns -1.
    if ((offset > 0 && base > m_length - offset) || (offset < 0 && base + offset < 0))
        return -1;
    m_position = base + offset;
    return m_position;
}

bool AudioByteSource::ReadAt(void* buffer, std::int64_t count, std::int64_t position)
{
    // Same overflow-free form: count > m_length - position rather than position + count >
    // m_length.
    if (count < 0 || position < 0 || position > m_length || count > m_length - position)
        return false;
    return count == 0 || Fetch(buffer, count, position) == count;
}
