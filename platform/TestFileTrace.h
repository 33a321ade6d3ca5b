#pragma once
// A record of the files the platform layer opens for reading (file handles opened without write
// access, pictures, sounds and cursors), for tests and benchmarks that need to know which files a run
// read. Off unless started; while off an open costs one atomic read.

#include <string>
#include <vector>

// Forgets what was recorded and records every open for reading from now on.
void TestFileTrace_Start();
// Stops recording; the files opened meanwhile, each once, in the order of their first open, as
// absolute Linux paths.
std::vector<std::string> TestFileTrace_Stop();
// The platform's read opens call this with the resolved path of every file they opened.
void TestFileTrace_Opened(const std::string& path);
