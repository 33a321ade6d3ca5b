#pragma once
// The processor affinity calls of the Windows API that the game makes to keep its one thread on one
// processor, on Linux's scheduler affinity.
//
// Masks hold one bit per processor, processor 0 in bit 0; only the first 64 processors can be named
// (the width of DWORD_PTR). The process and thread handles are the pseudo-handles of the calling
// process and thread; CloseHandle of them does nothing.

#include "platform/WinTypes.h"

using PDWORD_PTR = DWORD_PTR*;

// Pseudo-handles that stand for the calling process and the calling thread.
HANDLE GetCurrentProcess();
HANDLE GetCurrentThread();

// The processors the process may run on, and those of the system. FALSE for another handle than
// GetCurrentProcess(), a null pointer, or when the scheduler cannot answer.
BOOL GetProcessAffinityMask(HANDLE process, PDWORD_PTR processAffinityMask, PDWORD_PTR systemAffinityMask);
// Restricts the calling thread to the processors of the mask and answers its previous mask; 0 for
// another handle than GetCurrentThread(), an empty mask, or a mask of no usable processor.
DWORD_PTR SetThreadAffinityMask(HANDLE thread, DWORD_PTR threadAffinityMask);
