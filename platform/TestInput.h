#pragma once
// Scripted input for tests: events that a test gives with a time are handed to the window layer as
// if the user had made them, once the clock reaches their time. PeekMessageW calls TestInput_Pump
// before it reads the queue, so a scripted event becomes the same window messages as the real one
// (a click at client pixel (x, y) becomes WM_SETCURSOR, WM_MOUSEMOVE, WM_LBUTTONDOWN, ...).
//
// Times are milliseconds of the simulated clock since it was turned on (platform/TestClock.h); with
// the real clock, milliseconds since the script was given. Events wait while no window exists and
// then go to the first window.
//
// Off unless a test gives a script: TestInput_SetScript in its own process, or the environment
// variable GE_TEST_INPUT naming a script file for a child process. One event per line,
// "<ms> <verb> <arguments>"; blank lines and lines starting with "#" are skipped:
//   move X Y, down X Y, up X Y, click X Y (down and up), rdown X Y, rup X Y   mouse, client pixels
//   key NAME, keydown NAME, keyup NAME     a key by its SDL name ("Escape", "Return", "F12", "A"),
//                                          optionally after "Alt+", "Ctrl+" or "Shift+" prefixes
//   text UTF-8                             typed text (the rest of the line)
//   close, minimize, restore, focus, blur  what the window manager does to the window

#include <string>
#include <string_view>

// Replaces the script with the lines of the text; false (and no script) when a line cannot be read.
bool TestInput_SetScript(std::string_view script);
// Forgets the script.
void TestInput_Clear();
// Events still waiting.
int TestInput_Pending();
// Hands every event that is due to the window layer.
void TestInput_Pump();
