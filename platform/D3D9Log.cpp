// Log lines of the graphics layer.

#include "platform/D3D9Log.h"

#include <cstdarg>
#include <cstdio>

namespace
{
D3D9LogSink g_sink = nullptr;
}

D3D9LogSink D3D9Log_SetSink(D3D9LogSink sink)
{
    D3D9LogSink previous = g_sink;
    g_sink = sink;
    return previous;
}

void D3D9Log_Print(const char* format, ...)
{
    char line[1024];
    va_list args;
    va_start(args, format);
    // vsnprintf writes at most 1022 characters here but returns the full formatted length, so n
    // can exceed the buffer; a negative n (a formatting error) drops the line.
    int n = std::vsnprintf(line, sizeof(line) - 1, format, args);
    va_end(args);
    if (n < 0)
        return;
    // Clamping to 1022 leaves room for an added newline and the terminator: for n = 2000, length
    // is 1022, the newline goes to line[1022] and '\0' to line[1023].
    std::size_t length =
        static_cast<std::size_t>(n) < sizeof(line) - 2 ? static_cast<std::size_t>(n) : sizeof(line) - 2;
    // The newline is added only when missing, so the sink always gets one line ending in "\n". An
    // empty message becomes "\n".
    if (length == 0 || line[length - 1] != '\n')
        line[length++] = '\n';
    line[length] = '\0';
    if (g_sink)
        g_sink(line);
    else
        std::fputs(line, stderr);
}
