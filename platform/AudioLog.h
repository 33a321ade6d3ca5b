#pragma once
// Log lines of the audio layer. They go to standard error unless a sink is set; the engine may route
// them into its own log, tests capture them.

// A sink receives one complete line (ending in "\n").
using AudioLogSink = void (*)(const char* line);

// Sets the sink (null: standard error) and answers the previous one.
AudioLogSink AudioLog_SetSink(AudioLogSink sink);

// Formats one line with printf rules and hands it to the sink.
void AudioLog_Print(const char* format, ...) __attribute__((format(printf, 1, 2)));
