/*
 * Maps each class id to a display name and a creation function through one table indexed by the
 * id, and reads an object record by reading that id and handing the rest of the record to the new
 * object's LoadBinary. FindClass bounds-checks the id for both the name and the creation lookup. A
 * null creation function leaves an id uncreatable, and a null name leaves it nameless. Before
 * reading anything, the reader checks record nesting through a CGLevelRecordNesting that stays
 * alive until the read returns, so it also spans the nested LoadBinary.
 */
#include "level/LevelObjectFactory.h"

#include <cstdint>

#include "core/GFile.h"
#include "core/GLog.h"
#include "core/GRecord.h"
#include "level/LevelRecord.h"
#include "minigames/CatalogLevelObject.h"
#include "minigames/Game15LevelObject.h"
#include "minigames/GameClockLevelObject.h"
#include "minigames/GameDiceLevelObject.h"
#include "minigames/GameEightLevelObject.h"
#include "minigames/GameMemorizerLevelObject.h"
#include "minigames/GameSimilarityLevelObject.h"
#include "minigames/GameSimple15LevelObject.h"
#include "minigames/GameSoundLevelObject.h"
#include "minigames/GameTripletsLevelObject.h"
#include "minigames/LeverLevelObject.h"
#include "minigames/LightsTriggerLevelObject.h"
#include "minigames/PuzzleLevelObject.h"
#include "minigames/SecondSetClasses.h"
#include "objects/ActiveMeshLevelObject.h"
#include "objects/ActiveRectLevelObject.h"
#include "objects/AnimLevelObject.h"
#include "objects/AppearEffectLevelObject.h"
#include "objects/BalonMsgLevelObject.h"
#include "objects/ButtonLevelObject.h"
#include "objects/ContainerLevelObject.h"
#include "objects/CounterLevelObject.h"
#include "objects/EditStringLevelObject.h"
#include "objects/FishLayerLevelObject.h"
#include "objects/HintLevelObject.h"
#include "objects/NumberLevelObject.h"
#include "objects/PSLevelObject.h"
#include "objects/PathLevelObject.h"
#include "objects/ReplaceLevelObject.h"
#include "objects/SendMsgToBlackBarLevelObject.h"
#include "objects/SequenceTriggerLevelObject.h"
#include "objects/SkipButtonLevelObject.h"
#include "objects/SndLevelObject.h"
#include "objects/StaticLevelObject.h"
#include "objects/TextStringLevelObject.h"
#include "objects/TxtMsgLevelObject.h"

namespace GE20
{

namespace
{

// A plain new of the class; the table holds one instantiation per class.
template <class T> CGLevelObject* New()
{
    return new T();
}

// The second-set games are made through their own class table.
template <int nClassID> CGLevelObject* NewSecondSet()
{
    return GEMiniGame_CreateSecondSetGame(nClassID);
}

// One row of the class table; the row's position is its class id.
struct SClassEntry
{
    LPCWSTR pszName;
    // Null for a class the factory does not make.
    CGLevelObject* (*pfnCreate)();
};

// Rows are indexed by class id, so each row must sit at the position of its EGLevObjClass value.
// Row 35 (SysHandler) is the empty one, and inserting or dropping a row shifts every later id. The
// size is fixed by GELEVEL_OBJECT_CLASS_COUNT, so any row left out at the end would be zero-filled
// and act like row 35.
const SClassEntry s_Classes[GELEVEL_OBJECT_CLASS_COUNT] = {
    {u"GLevelObject", New<CGLevelObject>},
    {u"Static", New<CGStaticLevelObject>},
    {u"Animation", New<CGAnimLevelObject>},
    {u"Particle System", New<CGPSLevelObject>},
    {u"Sound", New<CGSndLevelObject>},
    {u"Container", New<CGContainerLevelObject>},
    {u"Active Rect", New<CGActiveRectLevelObject>},
    {u"Text Message", New<CGTxtMsgLevelObject>},
    {u"Text String", New<CGTextStringLevelObject>},
    {u"Game 15", New<CGGame15LevelObject>},
    {u"Button", New<CGButtonLevelObject>},
    {u"Game Catalog", New<CGCatalogLevelObject>},
    {u"Game Triplets", New<CGGameTripletsLevelObject>},
    {u"Number", New<CGNumberLevelObject>},
    {u"Game Puzzle", New<CGPuzzleLevelObject>},
    {u"Lever", New<CGLeverLevelObject>},
    {u"Skip Button", New<CGSkipButtonLevelObject>},
    {u"Game Clock", New<CGGameClockLevelObject>},
    {u"Game Eight", New<CGGameEightLevelObject>},
    {u"Game Lights Trigger", New<CGLightsTriggerLevelObject>},
    {u"Game Sound", New<CGGameSoundLevelObject>},
    {u"Game Dice", New<CGGameDiceLevelObject>},
    {u"Game Memorizer", New<CGGameMemorizerLevelObject>},
    {u"Game Similarity", New<CGGameSimilarityLevelObject>},
    {u"Game Simple 15", New<CGGameSimple15LevelObject>},
    {u"Game Ring-puzzle", NewSecondSet<EGLevObjClass_GameRings>},
    {u"Game Cleaning", NewSecondSet<EGLevObjClass_GameCleaning>},
    {u"Game Gear Wheel", NewSecondSet<EGLevObjClass_GameGearWheel>},
    {u"Game Sudoku 4x4", NewSecondSet<EGLevObjClass_GameSudoku4x4>},
    {u"Balon Text Message", New<CGBalonMsgLevelObject>},
    {u"Fish Layer", New<CGFishLayerLevelObject>},
    {u"Hint", New<CGHintLevelObject>},
    {u"Counter", New<CGCounterLevelObject>},
    {u"Logic Puzzle", NewSecondSet<EGLevObjClass_LogicPuzzle>},
    {u"Game Pipe", NewSecondSet<EGLevObjClass_GamePipe>},
    {nullptr, nullptr},
    {u"Replace", New<CGReplaceLevelObject>},
    {u"Path", New<CGPathLevelObject>},
    {u"Edit String", New<CGEditStringLevelObject>},
    {u"Appear Effect", New<CGAppearEffectLevelObject>},
    {u"Game Construct", NewSecondSet<EGLevObjClass_GameConstruct>},
    {u"Game Labyrinth", NewSecondSet<EGLevObjClass_GameLabyrinth>},
    {u"Active Mesh", New<CGActiveMeshLevelObject>},
    {u"Game Pipe Extended", NewSecondSet<EGLevObjClass_GamePipeExt>},
    {u"Game Triplets Extended", NewSecondSet<EGLevObjClass_GameTripletsExt>},
    {u"Game Painting", NewSecondSet<EGLevObjClass_GamePainting>},
    {u"Game DirectTriplets", NewSecondSet<EGLevObjClass_GameDirectTriplets>},
    {u"Game Scanner", NewSecondSet<EGLevObjClass_GameScanner>},
    {u"Game RotateRect", NewSecondSet<EGLevObjClass_GameRotateRect>},
    {u"Game Simple RotateRect", NewSecondSet<EGLevObjClass_GameSimpleRotateRect>},
    {u"Send Message to BlackBar", New<CGSendMsgToBlackBarLevelObject>},
    {u"Sequence Trigger", New<CGSequenceTriggerLevelObject>},
    {u"Game Graph", NewSecondSet<EGLevObjClass_GameGraph>},
};

// Worked cases: -1 becomes 0xFFFFFFFF, which is at least 53, so null; 53 gives null; 0 to 52 give
// their row, including the empty row 35.
const SClassEntry* FindClass(int nClassID)
{
    // Compared unsigned: negative ids have no class.
    if (static_cast<unsigned>(nClassID) >= static_cast<unsigned>(GELEVEL_OBJECT_CLASS_COUNT))
        return nullptr;
    return &s_Classes[nClassID];
}

} // namespace

// Null both for ids outside the table and for row 35, whose name is null.
LPCWSTR GELevel_GetLevelObjectClassName(int nClassID)
{
    const SClassEntry* pEntry = FindClass(nClassID);
    return pEntry ? pEntry->pszName : nullptr;
}

// Null when the id is out of range or its row has no creation function, as for 35; otherwise a new
// object the caller then owns.
CGLevelObject* GELevel_CreateLevelObject(int nClassID)
{
    const SClassEntry* pEntry = FindClass(nClassID);
    return pEntry && pEntry->pfnCreate ? pEntry->pfnCreate() : nullptr;
}

CGLevelObject* GELevel_ReadLevelObject(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager,
                                       bool* pblLoaded)
{
    // Cleared first so that every early return below leaves false.
    if (pblLoaded)
        *pblLoaded = false;
    if (!file.IsOpen())
        return nullptr;
    // Kept alive until return, so the depth it counts covers the LoadBinary call below and any
    // object records read inside it.
    const CGLevelRecordNesting nesting;
    if (nesting.IsTooDeep())
    {
        GELog_Print(nullptr, u"GELevel_ReadLevelObject() error: records nested deeper than %d levels",
                    CGLevelRecordNesting::MAX_DEPTH);
        return nullptr;
    }
    // A class id that cannot be read counts as 0: a bare object, whose record then reads short.
    std::int32_t nClassID = 0;
    GERecord_ReadInt(file, nClassID);
    CGLevelObject* pObject = GELevel_CreateLevelObject(nClassID);
    // An id without a class stops the read here: nothing past the id is consumed.
    if (!pObject)
        return nullptr;
    // The object is returned even when LoadBinary fails. The caller owns it either way and learns
    // of the failure only through pblLoaded.
    const bool blLoaded = pObject->LoadBinary(file, pRenderer, pSndManager);
    if (pblLoaded)
        *pblLoaded = blLoaded;
    return pObject;
}

} // namespace GE20
