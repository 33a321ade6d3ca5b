#pragma once
// A record of the pictures the graphics device's hardware cursor takes, for scripted plays that check
// which cursor the player sees (the off-screen video driver shows no cursor, and a screenshot holds
// none). Off unless the environment variable GE_TEST_CURSOR_TRACE names a file: then every change of
// the picture appends a line "<ms> <fingerprint>" to it, the milliseconds of the simulated clock
// (platform/TestClock.h) and the picture's fingerprint in hexadecimal.

#include <cstddef>
#include <cstdint>

// The FNV-1a hash of a picture's width, height and rows of 32-bit B, G, R, A pixels (pitch: bytes
// from one row to the next).
std::uint32_t TestCursorTrace_Fingerprint(const void* pBgra, int width, int height, std::size_t pitch);
// The device calls this with each picture it makes its cursor from.
void TestCursorTrace_Picture(const void* pBgra, int width, int height, std::size_t pitch);
