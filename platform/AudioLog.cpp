/*
 * Formats log lines and passes each one to the sink held in an atomic, or to standard error when
 * no sink is set.
 */
#include "platform/AudioLog.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>

namespace
{
std::atomic<AudioLogSink> g_sink{nullptr};
}

AudioLogSink AudioLog_SetSink(AudioLogSink sink)
{
    return g_sink.exchange(sink);
}

void AudioLog_Print(const char* format, ...)
{
    char line[1024];
    va_list args;
    va_start(args, format);
    // Longer text is cut to 1023 characters, and then loses its final newline.
    std::vsnprintf(line, sizeof(line), format, args);
    va_end(args);
    AudioLogSink sink = g_sink.load();
    if (sink)
        sink(line);
    else
        std::fputs(line, stderr);
}
