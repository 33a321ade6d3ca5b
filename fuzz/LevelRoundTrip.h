#pragma once
// The level target's save check, shared with the seed maker so that no level seed fails it at once: a
// loaded level is saved, the save loaded back and saved again, until its saves come to repeat.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/FuzzScratch.h"
#include "level/Level.h"
#include "platform/Utf16.h"
#include "platform/WinText.h"
#include "render/GERenderer.h"

namespace fuzz
{

// Each load starts the random generator from the same seed, so that what a load draws is drawn the
// same on every load that draws it.
inline GE20::CGLevel* LoadLevel(const std::string& path, GE20::CGERenderer* pRenderer)
{
    WinSrand(1);
    return GE20::CGLevel::LoadFromFile(Utf8ToUtf16(path).c_str(), pRenderer, nullptr, nullptr);
}

inline bool SaveLevel(GE20::CGLevel* pLevel, const std::string& path)
{
    return pLevel->SaveToFile(Utf8ToUtf16(path).c_str());
}

inline void DropLevel(GE20::CGLevel* pLevel)
{
    pLevel->CleanUp();
    pLevel->Release();
}

// Loads the save at `from` and saves it to `to`; false when either fails.
inline bool SaveItsLoad(const std::string& from, const std::string& to, GE20::CGERenderer* pRenderer)
{
    GE20::CGLevel* pLevel = LoadLevel(from, pRenderer);
    if (!pLevel)
        return false;
    const bool saved = SaveLevel(pLevel, to);
    DropLevel(pLevel);
    return saved;
}

// How many times a save is loaded and saved again before its saves must repeat.
constexpr int SETTLING_LOADS = 8;

// Whether the save at `first` settles: loaded and saved (to `second`, then back and forth between the
// two), it comes to save bytes it saved before. A load may draw afresh what a level leaves to chance and
// keep the draw in its save (a fish school is launched anew on every load; a level played from its start
// picks its I-spy items and timer delays, which its save then holds), so the loads of a level file and
// of its first save draw differently from the loads after them. A school's fish are then sorted by the
// depths they were launched at, which hands the next load's draws to the fish in another order: the
// saves of a school go round a cycle as long as its fish's order takes to come back. A reader that
// loses or changes what it reads drifts instead and never meets an earlier save.
inline bool SavesSettle(const std::string& first, const std::string& second, GE20::CGERenderer* pRenderer)
{
    std::vector<std::string> saves = {ReadWhole(first)};
    const std::string* pFrom = &first;
    const std::string* pTo = &second;
    for (int nLoad = 0; nLoad < SETTLING_LOADS; ++nLoad)
    {
        if (!SaveItsLoad(*pFrom, *pTo, pRenderer))
            return false;
        std::string save = ReadWhole(*pTo);
        if (std::find(saves.begin(), saves.end(), save) != saves.end())
            return true;
        saves.push_back(std::move(save));
        std::swap(pFrom, pTo);
    }
    return false;
}

} // namespace fuzz
