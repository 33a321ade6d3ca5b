#pragma once
// A cut in the middle of writing, for crash-safety tests: once a test sets a budget of bytes, WriteFile
// writes at most what is left of it, and the write that would go beyond it ends the process at once
// (_exit with TESTWRITECUT_EXIT_CODE) after the bytes that fit reached the file, as a crash or a power
// cut would. Every WriteFile of the process counts, log lines included.
//
// Off unless a test sets a budget: TestWriteCut_SetBudget in its own process (a child made for the
// purpose), or the environment variable GE_TEST_CUT_BYTES for a child process.

#include "platform/WinTypes.h"

constexpr int TESTWRITECUT_EXIT_CODE = 86;

// Bytes that may still be written; negative turns the cut off.
void TestWriteCut_SetBudget(long long bytes);
// How many of the bytes a write may write; the budget goes down by that many.
DWORD TestWriteCut_Take(DWORD bytes);
// After a write that took less than it asked for: the process ends here.
void TestWriteCut_EndIfCut(DWORD asked, DWORD taken);
