#pragma once
// The level-object class table and factory. Every object record starts with the class id of its
// object (m_nCLSID); the factory turns an id into a new object of that class, and the reader combines
// the two. The table also gives each id the display name that property lists and logs show.

#include "level/LevelObject.h"

namespace GE20
{

class CGERenderer;
class CGFile;
class CGSndManager;

enum EGLevObjClass : int
{
    EGLevObjClass_LevelObject = 0,
    EGLevObjClass_Static = 1,
    EGLevObjClass_Anim = 2,
    EGLevObjClass_PS = 3,
    EGLevObjClass_Snd = 4,
    EGLevObjClass_Container = 5,
    EGLevObjClass_ActiveRect = 6,
    EGLevObjClass_TxtMsg = 7,
    EGLevObjClass_TextString = 8,
    EGLevObjClass_Game15 = 9,
    EGLevObjClass_Button = 10,
    EGLevObjClass_Catalog = 11,
    EGLevObjClass_GameTriplets = 12,
    EGLevObjClass_Number = 13,
    EGLevObjClass_Puzzle = 14,
    EGLevObjClass_Lever = 15,
    EGLevObjClass_SkipButton = 16,
    EGLevObjClass_GameClock = 17,
    EGLevObjClass_GameEight = 18,
    EGLevObjClass_LightsTrigger = 19,
    EGLevObjClass_GameSound = 20,
    EGLevObjClass_GameDice = 21,
    EGLevObjClass_GameMemorizer = 22,
    EGLevObjClass_GameSimilarity = 23,
    EGLevObjClass_GameSimple15 = 24,
    EGLevObjClass_GameRings = 25,
    EGLevObjClass_GameCleaning = 26,
    EGLevObjClass_GameGearWheel = 27,
    EGLevObjClass_GameSudoku4x4 = 28,
    EGLevObjClass_BalonMsg = 29,
    EGLevObjClass_FishLayer = 30,
    EGLevObjClass_Hint = 31,
    EGLevObjClass_Counter = 32,
    EGLevObjClass_LogicPuzzle = 33,
    EGLevObjClass_GamePipe = 34,
    // Made only at run time; no display name and nothing for the factory.
    EGLevObjClass_SysHandler = 35,
    EGLevObjClass_Replace = 36,
    EGLevObjClass_Path = 37,
    EGLevObjClass_EditString = 38,
    EGLevObjClass_AppearEffect = 39,
    EGLevObjClass_GameConstruct = 40,
    EGLevObjClass_GameLabyrinth = 41,
    EGLevObjClass_ActiveMesh = 42,
    EGLevObjClass_GamePipeExt = 43,
    EGLevObjClass_GameTripletsExt = 44,
    EGLevObjClass_GamePainting = 45,
    EGLevObjClass_GameDirectTriplets = 46,
    EGLevObjClass_GameScanner = 47,
    EGLevObjClass_GameRotateRect = 48,
    EGLevObjClass_GameSimpleRotateRect = 49,
    EGLevObjClass_SendMsgToBlackBar = 50,
    EGLevObjClass_SequenceTrigger = 51,
    EGLevObjClass_GameGraph = 52,
};

constexpr int GELEVEL_OBJECT_CLASS_COUNT = 53;

// The display name of the class; null for 35 and for ids outside 0..52.
LPCWSTR GELevel_GetLevelObjectClassName(int nClassID);
// A new object of the class in its constructed state (no frame, no parent, default name) with one
// reference; null for an id without a class.
CGLevelObject* GELevel_CreateLevelObject(int nClassID);
// Reads an object record: the class id (0 when it cannot be read), then the new object's LoadBinary.
// The object is answered whatever LoadBinary answered; pblLoaded, when given, receives that answer
// (false also when no object is answered). Null when the file is closed, when the id has no class (the
// file is then left after the id), or when records of objects that hold objects nest deeper than
// CGLevelRecordNesting allows (nothing read; logged).
CGLevelObject* GELevel_ReadLevelObject(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager,
                                       bool* pblLoaded = nullptr);

} // namespace GE20
