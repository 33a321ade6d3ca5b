#pragma once
// The content builder's shared vocabulary: where the game's folders are, and the parts that fill
// them. Each part builds one piece of the sample game (a level, the start-up data, a window layout)
// and writes it through the engine's writers; parts run in the order of the table in
// ContentParts.cpp.

#include <filesystem>
#include <vector>

namespace contentbuild
{

// The game folder being filled: "gfx", "snd" and "fx" beneath it, the executable's own files in it.
class CContentFolder
{
public:
    explicit CContentFolder(std::filesystem::path root) : m_root(std::move(root)) {}

    const std::filesystem::path& Root() const { return m_root; }
    std::filesystem::path Gfx() const { return m_root / "gfx"; }
    std::filesystem::path Snd() const { return m_root / "snd"; }

private:
    std::filesystem::path m_root;
};

// One part of the content: its name for messages, and the function that writes it. The function
// answers false after printing what went wrong to stderr.
struct SContentPart
{
    const char* name;
    bool (*build)(const CContentFolder& folder);
};

// The parts, in the order they run.
const std::vector<SContentPart>& ContentParts();

} // namespace contentbuild
