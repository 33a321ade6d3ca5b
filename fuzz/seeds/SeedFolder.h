#pragma once
// What the parts of the seed maker share: the folder of one target's seeds, which writes records
// through the engine's file class, and the helpers that write mini-game records and keep level seeds.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace GE20
{
class CGERenderer;
class CGFile;
class CGLevelObject;
} // namespace GE20

namespace fuzzseeds
{

// Writes a seed file: the selector bytes the target reads first, then what the writers wrote.
class SeedFolder
{
public:
    SeedFolder(const std::filesystem::path& root, const char* target);

    // The records the writer writes into a file of the engine's file class, after the prefix.
    bool Records(const char* name, const std::string& prefix,
                 const std::function<bool(GE20::CGFile&)>& write);
    bool Bytes(const char* name, const std::string& bytes);
    // The seed's bytes; empty when it cannot be read.
    std::string Read(const char* name) const;
    // The bytes the writer writes, through a scratch file of the folder that is removed again; empty
    // when they cannot be written.
    std::string Written(const std::function<bool(GE20::CGFile&)>& write);
    std::filesystem::path Path(const char* name) const { return m_folder / name; }

private:
    std::filesystem::path m_folder;
};

// The text as UTF-16LE bytes, as the engine's strings are stored.
std::string Utf16LE(const std::u16string& text);

// The records of the games one after another, as one seed.
bool WriteGameRecords(SeedFolder& seeds, const char* name, const std::vector<GE20::CGLevelObject*>& games);
// The games' records as one seed; then each game lets go of what it holds and is released.
bool WriteGames(SeedFolder& seeds, const char* name, const std::vector<GE20::CGLevelObject*>& games);

// The level target stops when the saves of a loaded seed do not settle (fuzz/LevelRoundTrip.h); a level
// seed on which it would stop at once is left out (and said so), so that the run goes on.
void KeepLevelSeedIfStable(const std::filesystem::path& seed, GE20::CGERenderer* renderer);

} // namespace fuzzseeds
