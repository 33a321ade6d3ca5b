/*
 * Writes fuzz seed files into one target's folder, which the constructor creates under the root.
 * Records opens a seed through the engine's file class, writes the selector prefix, then runs the
 * caller's writer. Bytes and Read go through the fuzz scratch helpers, and Written routes a writer
 * through a scratch file and hands back its bytes. The free helpers write mini-game records as one
 * seed and then give up the games, and they delete a level seed whose saves do not settle.
 */
#include "fuzz/seeds/SeedFolder.h"

#include <cstdio>

#include "core/GFile.h"
#include "fuzz/FuzzScratch.h"
#include "fuzz/LevelRoundTrip.h"
#include "level/LevelObject.h"
#include "platform/Utf16.h"
#include "render/GERenderer.h"

namespace fs = std::filesystem;
using namespace GE20;

namespace fuzzseeds
{

SeedFolder::SeedFolder(const fs::path& root, const char* target) : m_folder(root / target)
{
    // Existing folders are kept, so seeds of several makers can share one root.
    fs::create_directories(m_folder);
}

bool SeedFolder::Records(const char* name, const std::string& prefix,
                         const std::function<bool(CGFile&)>& write)
{
    const fs::path path = m_folder / name;
    CGFile file;
    if (!file.Create(Utf8ToUtf16(path.string()).c_str()))
        return false;
    // The writer runs only when the prefix went out whole, and an empty prefix writes nothing.
    const bool ok =
        (prefix.empty() || file.Write(static_cast<DWORD>(prefix.size()), prefix.data()) == prefix.size()) &&
        write(file);
    // Close runs even after a failed write, and the seed counts only when both succeed.
    return file.Close() != 0 && ok;
}

bool SeedFolder::Bytes(const char* name, const std::string& bytes)
{
    return fuzz::WriteWhole((m_folder / name).string(), reinterpret_cast<const std::uint8_t*>(bytes.data()),
                            bytes.size());
}

std::string SeedFolder::Read(const char* name) const
{
    return fuzz::ReadWhole((m_folder / name).string());
}

std::string SeedFolder::Written(const std::function<bool(CGFile&)>& write)
{
    // Opened in place, without the temporary file and flush of a safe write: it is read back at once.
    const std::string scratch = Path(".written").string();
    CGFile file;
    const bool written = fuzz::OpenForWriting(file, scratch) && write(file);
    const bool closed = file.Close() != 0;
    // A failed write or close yields an empty string rather than part of a file.
    const std::string bytes = written && closed ? fuzz::ReadWhole(scratch) : std::string();
    // The scratch file is removed in every case, so it never ends up as a seed.
    fs::remove(scratch);
    return bytes;
}

std::string Utf16LE(const std::u16string& text)
{
    std::string bytes;
    for (char16_t unit : text)
    {
        // Low byte first: u'A' (0x0041) becomes 0x41 then 0x00.
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    return bytes;
}

bool WriteGameRecords(SeedFolder& seeds, const char* name, const std::vector<CGLevelObject*>& games)
{
    return seeds.Records(name, "",
                         [&](CGFile& f)
                         {
                             bool written = true;
                             for (CGLevelObject* game : games)
                                 written = game->SaveBinary(f) && written;
                             return written;
                         });
}

bool WriteGames(SeedFolder& seeds, const char* name, const std::vector<CGLevelObject*>& games)
{
    const bool ok = WriteGameRecords(seeds, name, games);
    for (CGLevelObject* game : games)
    {
        // Each game is cleared and released whatever the write gave, so the caller must not use
        // the pointers afterwards.
        game->Clear();
        game->Release();
    }
    return ok;
}

void KeepLevelSeedIfStable(const fs::path& seed, CGERenderer* renderer)
{
    const std::string once = seed.string() + ".once", twice = seed.string() + ".twice";
    const bool stable =
        fuzz::SaveItsLoad(seed.string(), once, renderer) && fuzz::SavesSettle(once, twice, renderer);
    // The round-trip files go either way; only the seed itself may stay.
    fs::remove(once);
    fs::remove(twice);
    if (stable)
        return;
    fs::remove(seed);
    std::fprintf(stderr, "make_fuzz_seeds: %s left out: its saves do not settle once loaded back\n",
                 seed.string().c_str());
}

} // namespace fuzzseeds
