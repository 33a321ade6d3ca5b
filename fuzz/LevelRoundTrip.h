#pragma once
// The level target's save check, shared with the seed maker so that no level seed fails it at once: a
// loaded level is saved, the save loaded back and saved again, and the saves must agree.

#include <string>
#include <utility>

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

// How many times a save is loaded and saved again before its saves must agree.
constexpr int SETTLING_LOADS = 3;

// Whether the save at `first` settles: loaded and saved (to `second`, then back and forth between the
// two), it comes to save the same bytes. A load may draw afresh what a level leaves to chance and keep
// the draw in its save (a fish school is launched anew on every load; a level played from its start
// picks its I-spy items and timer delays, which its save then holds), so the loads of a level file and
// of its first save draw differently from the loads after them: from the third load on, the draws
// are those of a save, and two saves in a row must agree.
inline bool SavesSettle(const std::string& first, const std::string& second, GE20::CGERenderer* pRenderer)
{
    const std::string* pFrom = &first;
    const std::string* pTo = &second;
    for (int nLoad = 0; nLoad < SETTLING_LOADS; ++nLoad)
    {
        if (!SaveItsLoad(*pFrom, *pTo, pRenderer))
            return false;
        if (ReadWhole(*pFrom) == ReadWhole(*pTo))
            return true;
        std::swap(pFrom, pTo);
    }
    return false;
}

} // namespace fuzz
