#pragma once
// What the record-reader fuzz targets share: the input is written to a scratch file that the engine's
// file class then reads, a second scratch file takes what is written back, and a failed invariant
// aborts so the fuzzer reports it.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "core/GFile.h"
#include "core/GLog.h"
#include "platform/Utf16.h"
#include "platform/WinFile.h"

namespace fuzz
{

// Files under /tmp named by the target and the process, removed when the fuzzer exits: the input,
// what is written from it, what is written again from that, and the log.
struct ScratchFiles
{
    explicit ScratchFiles(const char* target)
        : input(Path(target, "in")), output(Path(target, "out")), again(Path(target, "again")),
          log(Path(target, "log"))
    {
    }
    ~ScratchFiles()
    {
        std::remove(input.c_str());
        std::remove(output.c_str());
        std::remove(again.c_str());
        std::remove(log.c_str());
    }
    // For readers that log what they refuse: the engine's log goes to a scratch file of its own
    // instead of the current folder. The logger makes its work folder current before every line, so
    // the work folder is the current one: the fuzzer reads its corpus by paths relative to it.
    void StartLog() const
    {
        char cwd[4096];
        if (::getcwd(cwd, sizeof cwd))
            GE20::GELog_SetWorkFolder(Utf8ToUtf16(cwd).c_str());
        GE20::GELog_Reset(Utf8ToUtf16(log).c_str(), true);
    }
    std::string input;
    std::string output;
    std::string again;
    std::string log;

private:
    static std::string Path(const char* target, const char* tag)
    {
        return "/tmp/ge20-fuzz-" + std::string(target) + "-" + std::to_string(::getpid()) + "-" + tag +
               ".bin";
    }
};

inline bool WriteWhole(const std::string& path, const std::uint8_t* data, std::size_t size)
{
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out)
        return false;
    const bool ok = size == 0 || std::fwrite(data, 1, size, out) == size;
    return std::fclose(out) == 0 && ok;
}

inline std::string ReadWhole(const std::string& path)
{
    std::string bytes;
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (!in)
        return bytes;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0)
        bytes.append(buffer, n);
    std::fclose(in);
    return bytes;
}

// The scratch file emptied and opened for writing in place: no temporary file and no flush to the disk,
// which would slow every run down.
inline bool OpenForWriting(GE20::CGFile& file, const std::string& path)
{
    return WriteWhole(path, nullptr, 0) && file.Open(Utf8ToUtf16(path).c_str(), GENERIC_WRITE);
}

inline bool OpenForReading(GE20::CGFile& file, const std::string& path)
{
    return file.Open(Utf8ToUtf16(path).c_str(), GENERIC_READ);
}

inline void Check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace fuzz
