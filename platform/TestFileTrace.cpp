/*
 * Collects, under a mutex, the distinct absolute paths of the files opened while recording is on.
 * Start clears the list, and Stop hands it over and leaves it empty.
 */
#include "platform/TestFileTrace.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <mutex>

namespace
{

struct TraceState
{
    std::atomic<bool> on{false};
    std::mutex lock;
    std::vector<std::string> paths;
};

TraceState& State()
{
    static TraceState state;
    return state;
}

} // namespace

void TestFileTrace_Start()
{
    TraceState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    state.paths.clear();
    state.on = true;
}

std::vector<std::string> TestFileTrace_Stop()
{
    TraceState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    state.on = false;
    std::vector<std::string> paths;
    paths.swap(state.paths);
    return paths;
}

void TestFileTrace_Opened(const std::string& path)
{
    TraceState& state = State();
    // A relaxed read keeps the off path cheap; on is checked again under the lock.
    if (!state.on.load(std::memory_order_relaxed))
        return;
    // Opens name their files relative to the current folder as often as not.
    std::error_code ec;
    // lexically_normal removes "." and ".." as text, without following links. On an error the path
    // is kept as given.
    std::string full = std::filesystem::absolute(path, ec).lexically_normal().string();
    if (ec)
        full = path;
    // Sounds may be opened on the mixing thread.
    std::lock_guard<std::mutex> guard(state.lock);
    // on is checked again in case Stop ran meanwhile; the linear search keeps each path once, at
    // the place of its first open.
    if (state.on && std::find(state.paths.begin(), state.paths.end(), full) == state.paths.end())
        state.paths.push_back(std::move(full));
}
