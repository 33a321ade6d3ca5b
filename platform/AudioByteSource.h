#pragma once
// Where a sound file's bytes come from: a window of a file or a block of memory, read from a position
// that reads and seeks move. The sound decoders read through it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class AudioByteSource
{
public:
    // length bytes of a file from offset (length 0: to the end of the file). Null on failure, with the
    // reason in error.
    static std::unique_ptr<AudioByteSource> OpenFile(const std::string& path, std::uint64_t offset,
                                                     std::uint64_t length, std::string& error);
    // size bytes of memory, which must stay valid while the source lives.
    static std::unique_ptr<AudioByteSource> FromMemory(const void* data, std::size_t size);

    virtual ~AudioByteSource() = default;
    AudioByteSource(const AudioByteSource&) = delete;
    AudioByteSource& operator=(const AudioByteSource&) = delete;

    // Reads up to count bytes at the position and moves past them; the bytes read (0 at the end).
    std::int64_t Read(void* buffer, std::int64_t count);
    // Moves to offset from the start (SEEK_SET), the position (SEEK_CUR) or the end (SEEK_END); the
    // new position, or -1 (the position unchanged) outside 0..Length().
    std::int64_t Seek(std::int64_t offset, int whence);
    // Reads exactly count bytes at a position without moving; false when they are not all there.
    bool ReadAt(void* buffer, std::int64_t count, std::int64_t position);
    std::int64_t Tell() const { return m_position; }
    std::int64_t Length() const { return m_length; }

protected:
    explicit AudioByteSource(std::int64_t length) : m_length(length) {}
    // Reads count bytes (all inside the data) at a position; the bytes read.
    virtual std::int64_t Fetch(void* buffer, std::int64_t count, std::int64_t position) = 0;

private:
    std::int64_t m_length;
    std::int64_t m_position = 0;
};
