#pragma once
// The class table of the second set of mini-games: for each of the sixteen classes its factory class
// id (m_nCLSID, the first int32 of its record), the type id its property interface answers
// (GetCLSID), the default name its constructor gives it, its two flag words as made new, the version
// that opens its record block, and how the games placed by their playing rectangle report depth and
// world position. The factory's names stay in the level-object factory's own table; the factory makes
// a second-set game through GEMiniGame_CreateSecondSetGame, and each game's row names its creator once
// the game is built.

#include <cstdint>

#include "platform/WinTypes.h"

namespace GE20
{

class CGLevelObject;

// The depth that a game placed by its playing rectangle reports: the z of its position alone, or that
// z plus the z of the rectangle.
enum class EGGameDepth : std::uint8_t
{
    Pos,
    PosPlusRect,
};

struct SGSecondSetClass
{
    int nClassID;
    int nTypeID;
    LPCWSTR pszDefaultName;
    DWORD dwFlags;
    DWORD dwAvailableFlags;
    std::int32_t nVersion;
    // The depth HitTest reports, and the depth GetDepth answers.
    EGGameDepth nHitDepth;
    EGGameDepth nDepth;
    // GetWorldPos answers the position alone (the holder's world position not added).
    bool blOwnWorldPos;
    // Makes a new game of the class; null while the class is not built.
    CGLevelObject* (*pfnCreate)();
};

constexpr int GEMINIGAME_SECOND_SET_COUNT = 16;

// Row i (0 to 15) of the table, in class-id order; null outside.
const SGSecondSetClass* GEMiniGame_GetSecondSetClass(int nIndex);
// The row of a class id; null for an id that is not a second-set game.
const SGSecondSetClass* GEMiniGame_FindSecondSetClass(int nClassID);
// A new game of the class in its constructed state with one reference; null for an id that is not a
// second-set game or whose game is not built.
CGLevelObject* GEMiniGame_CreateSecondSetGame(int nClassID);

} // namespace GE20
