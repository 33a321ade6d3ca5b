/*
 * Holds the table of the sixteen second-set game classes and three lookups over it: by row index,
 * by class id, and a creator that finds the row and calls its creator. Each row pairs a class's
 * ids, default name, flag words, record version and depth rules with New<T> for its class. The
 * table is a static array of fixed size, so the row pointers the lookups answer stay valid for the
 * whole run of the program.
 */
#include "minigames/SecondSetClasses.h"

#include "level/LevelObjectFactory.h"
#include "minigames/GameDirectTripletsLevelObject.h"
#include "minigames/GamePipeExtLevelObject.h"
#include "minigames/GamePipeLevelObject.h"
#include "minigames/GameSudoku4x4LevelObject.h"
#include "minigames/GameTripletsExtLevelObject.h"
#include "minigames/GameGearWheelLevelObject.h"
#include "minigames/GameGraphLevelObject.h"
#include "minigames/GameLabyrinthLevelObject.h"
#include "minigames/GameRingsLevelObject.h"
#include "minigames/GameRotateRectLevelObject.h"
#include "minigames/GameCleaningLevelObject.h"
#include "minigames/GameConstructLevelObject.h"
#include "minigames/GamePaintingLevelObject.h"
#include "minigames/GameScannerLevelObject.h"
#include "minigames/LogicPuzzleLevelObject.h"

namespace GE20
{

namespace
{

// Gives every class a creator of the plain CGLevelObject* () shape that pfnCreate holds; T must be
// default-constructible and derive from CGLevelObject, and the object comes back as its
// constructor leaves it.
template <class T> CGLevelObject* New()
{
    return new T();
}

// Short names for the two depth rules so that each row fits its lines: POS reports the position's
// z alone, RECT adds the rectangle's z to it.
constexpr EGGameDepth POS = EGGameDepth::Pos;
constexpr EGGameDepth RECT = EGGameDepth::PosPlusRect;

// One row per class, a blank line between rows: a game fills in its creator (New<its class>) on its
// own row. Columns: class id, type id, default name, flags, available flags, record version, hit-test
// depth, depth, own world position, creator.
const SGSecondSetClass s_Classes[GEMINIGAME_SECOND_SET_COUNT] = {
    {EGLevObjClass_GameRings, 0x442, u"rings_", 0x60000006, 0x600000C7, 2, RECT, RECT, false,
     New<CGGameRingsLevelObject>},

    {EGLevObjClass_GameCleaning, 0x441, u"game_cleaning_", 0x60000006, 0x7C000007, 7, POS, POS, false,
     New<CGGameCleaningLevelObject>},

    {EGLevObjClass_GameGearWheel, 0x444, u"gearwheel_", 0x60000006, 0x600000C7, 3, POS, RECT, false,
     New<CGGameGearWheelLevelObject>},

    {EGLevObjClass_GameSudoku4x4, 0x446, u"sudoku4x4_", 0x60000006, 0x7B0000C7, 3, POS, POS, false,
     New<CGGameSudoku4x4LevelObject>},

    {EGLevObjClass_LogicPuzzle, 0x40D, u"logicpuzzle_", 0x60000006, 0x600000C7, 1, POS, RECT, false,
     New<CGLogicPuzzleLevelObject>},

    {EGLevObjClass_GamePipe, 0x40A, u"pipe_", 0x40000006, 0x40000007, 1, POS, RECT, false,
     New<CGGamePipeLevelObject>},

    {EGLevObjClass_GameConstruct, 0x450, u"construct_", 0x60000006, 0x60000007, 3, POS, RECT, false,
     New<CGGameConstructLevelObject>},

    {EGLevObjClass_GameLabyrinth, 0x451, u"labyrinth_", 0x20000006, 0x3B0000C7, 1, POS, POS, false,
     New<CGGameLabyrinthLevelObject>},

    {EGLevObjClass_GamePipeExt, 0x40B, u"pipe_ext_", 0x40000006, 0x40000007, 1, POS, POS, false,
     New<CGGamePipeExtLevelObject>},

    {EGLevObjClass_GameTripletsExt, 0x453, u"triplets_ext_", 0x60000006, 0x60000007, 1, POS, POS, false,
     New<CGGameTripletsExtLevelObject>},

    {EGLevObjClass_GamePainting, 0x43C, u"game_painting_", 0x60000006, 0x7C000007, 1, POS, RECT, true,
     New<CGGamePaintingLevelObject>},

    {EGLevObjClass_GameDirectTriplets, 0x410, u"direct_triplets_", 0x40000006, 0x400000C7, 2, POS, POS, false,
     New<CGGameDirectTripletsLevelObject>},

    {EGLevObjClass_GameScanner, 0x455, u"game_scanner_", 0x60000006, 0x600000C7, 2, POS, POS, false,
     New<CGGameScannerLevelObject>},

    {EGLevObjClass_GameRotateRect, 0x454, u"rotaterect_", 0x60000006, 0x7B0000C7, 1, POS, POS, false,
     New<CGGameRotateRectLevelObject>},

    {EGLevObjClass_GameSimpleRotateRect, 0x456, u"simple_rotaterect_", 0x60000006, 0x7B0000C7, 1, POS, POS,
     false, New<CGGameSimpleRotateRectLevelObject>},

    {EGLevObjClass_GameGraph, 0x458, u"graph_", 0x60000006, 0x600000C7, 1, POS, POS, true,
     New<CGGameGraphLevelObject>},
};

} // namespace

// For example -1 turns into a huge unsigned value and fails the test just as 16 does, so one
// comparison guards both ends of the range 0 to 15.
const SGSecondSetClass* GEMiniGame_GetSecondSetClass(int nIndex)
{
    // Compared unsigned: negative indices have no row.
    return static_cast<unsigned>(nIndex) < static_cast<unsigned>(GEMINIGAME_SECOND_SET_COUNT)
               ? &s_Classes[nIndex]
               : nullptr;
}

// Linear scan in row order over the sixteen rows; the first row with the id wins, so a duplicated
// id would hide every later row carrying it.
const SGSecondSetClass* GEMiniGame_FindSecondSetClass(int nClassID)
{
    for (const SGSecondSetClass& row : s_Classes)
        if (row.nClassID == nClassID)
            return &row;
    return nullptr;
}

// Both the row and its creator are checked, so an unknown id and a row without a creator each
// answer null instead of calling through a null pointer.
CGLevelObject* GEMiniGame_CreateSecondSetGame(int nClassID)
{
    const SGSecondSetClass* pRow = GEMiniGame_FindSecondSetClass(nClassID);
    return pRow && pRow->pfnCreate ? pRow->pfnCreate() : nullptr;
}

} // namespace GE20
