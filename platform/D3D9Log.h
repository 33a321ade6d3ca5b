#pragma once
// Log lines of the graphics layer (device, image loading). They go to standard error unless a sink is
// set; the engine may route them into its own log, tests capture them.

// A sink receives one complete line (ending in "\n").
using D3D9LogSink = void (*)(const char* line);

// Sets the sink (null: standard error) and answers the previous one.
D3D9LogSink D3D9Log_SetSink(D3D9LogSink sink);

// Formats one line with printf rules and hands it to the sink.
void D3D9Log_Print(const char* format, ...) __attribute__((format(printf, 1, 2)));
