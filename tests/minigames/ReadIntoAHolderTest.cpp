// A record read into a game that already holds pieces adds the pieces it carries to those held, in
// step to the record's end: the extended and plain pipes, the gear wheels, the construct, the extended
// triplets, the painting's elements and paints, the logic puzzle, the maze's cells, the sliding tiles'
// and picture swap's cells, the catalogue's right cells and cell states, game eight's rings and the
// block-turning tiles.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PieceGamesFixture.h"
#include "core/GFile.h"
#include "core/GRecord.h"
#include "minigames/CatalogLevelObject.h"
#include "minigames/Game15LevelObject.h"
#include "minigames/GameEightLevelObject.h"
#include "minigames/GameGearWheelLevelObject.h"
#include "minigames/GameLabyrinthLevelObject.h"
#include "minigames/GamePipeExtLevelObject.h"
#include "minigames/GamePipeLevelObject.h"
#include "minigames/GameRotateRectLevelObject.h"
#include "minigames/GameSimple15LevelObject.h"
#include "minigames/GameTripletsExtLevelObject.h"

using namespace GE20;
using MiniGameTest::HeldObject;

namespace
{

struct SHolderCase
{
    const char* name;
    std::function<CGLevelObject*()> make;
    // What the game holds: pieces, elements, cells...
    std::function<int(CGLevelObject*)> count;
};

class ReadIntoAHolderTest : public MiniGameTest::PieceGamesFixture
{
protected:
    static int ArraySize(CGLevelObject* p, LPCWSTR pszArray) { return p->GetArraySize(pszArray); }
    template <class T> T* WithElements(int nClassID, LPCWSTR pszArray)
    {
        T* p = Make<T>(nClassID);
        for (int i = 0; i < 2; ++i)
            EXPECT_GE(p->AddArrayElement(pszArray), 0);
        return p;
    }
    std::vector<SHolderCase> Cases();
};

std::vector<SHolderCase> ReadIntoAHolderTest::Cases()
{
    return {
        {"extended pipes",
         [this] { return WithElements<CGGamePipeExtLevelObject>(EGLevObjClass_GamePipeExt, u"m_arrPuzzle"); },
         [](CGLevelObject* p) { return ArraySize(p, u"m_arrPuzzle"); }},
        {"pipes",
         [this]
         {
             auto* p = Make<CGGamePipeLevelObject>(EGLevObjClass_GamePipe);
             for (int i = 0; i < 2; ++i)
             {
                 Held<CGExpSimpleGeometryR> quad(Square(PieceX(i), 50));
                 p->AddPiece(quad.get());
             }
             return p;
         },
         [](CGLevelObject* p) { return static_cast<CGGamePipeLevelObject*>(p)->GetPieceCount(); }},
        {"gear wheels",
         [this]
         { return WithElements<CGGameGearWheelLevelObject>(EGLevObjClass_GameGearWheel, u"m_arrWheels"); },
         [](CGLevelObject* p) { return ArraySize(p, u"m_arrWheels"); }},
        {"construct", [this] { return NewConstruct(); },
         [](CGLevelObject* p) { return ArraySize(p, u"m_arrPuzzle"); }},
        {"extended triplets",
         [this]
         { return WithElements<CGGameTripletsExtLevelObject>(EGLevObjClass_GameTripletsExt, u"m_arrTiles"); },
         [](CGLevelObject* p) { return ArraySize(p, u"m_arrTiles"); }},
        {"painting", [this] { return NewPainting(0xFF808080u); },
         [](CGLevelObject* p) { return ArraySize(p, u"m_arrElements") * 10 + ArraySize(p, u"m_arrPaints"); }},
        {"logic puzzle", [this] { return NewLogicPuzzle(); },
         [](CGLevelObject* p)
         {
             auto* pGame = static_cast<CGLogicPuzzleLevelObject*>(p);
             return ArraySize(p, u"m_arrPuzzle") * 10 + static_cast<int>(pGame->GetPlaces().size());
         }},
        {"maze",
         [this]
         {
             auto* p = Make<CGGameLabyrinthLevelObject>(EGLevObjClass_GameLabyrinth);
             p->m_nRows = 1;
             p->m_nCols = 2;
             p->Cells() = {1, 0};
             return p;
         },
         [](CGLevelObject* p)
         { return static_cast<int>(static_cast<CGGameLabyrinthLevelObject*>(p)->GetCells().size()); }},
        {"sliding tiles",
         [this]
         {
             auto* p = Make<CGGame15LevelObject>(EGLevObjClass_Game15);
             p->m_nRows = p->m_nCols = 2;
             p->Shuffle();
             return p;
         },
         [](CGLevelObject* p)
         { return static_cast<int>(static_cast<CGGame15LevelObject*>(p)->GetCells().size()); }},
        {"picture swap",
         [this]
         {
             auto* p = Make<CGGameSimple15LevelObject>(EGLevObjClass_GameSimple15);
             p->Shuffle();
             return p;
         },
         [](CGLevelObject* p)
         { return static_cast<int>(static_cast<CGGameSimple15LevelObject*>(p)->GetCells().size()); }},
        {"catalogue's right cells and cell states",
         [this]
         {
             auto* p = WithElements<CGCatalogLevelObject>(EGLevObjClass_Catalog, u"m_arrRightTiles");
             p->Reset();
             return p;
         },
         [](CGLevelObject* p)
         {
             return ArraySize(p, u"m_arrRightTiles") * 100 +
                    static_cast<int>(static_cast<CGCatalogLevelObject*>(p)->GetCellStates().size());
         }},
        {"game eight's rings",
         [this]
         {
             auto* p = Make<CGGameEightLevelObject>(EGLevObjClass_GameEight);
             p->Reset();
             return p;
         },
         [](CGLevelObject* p)
         {
             const CGEightRings& rings = static_cast<CGGameEightLevelObject*>(p)->GetRings();
             return static_cast<int>(rings.Ring1().size() + rings.Ring2().size());
         }},
        {"block-turning tiles",
         [this]
         {
             auto* p = Make<CGGameRotateRectLevelObject>(EGLevObjClass_GameRotateRect);
             p->m_nRows = p->m_nCols = 2;
             p->Init();
             return p;
         },
         [](CGLevelObject* p)
         { return static_cast<int>(static_cast<CGGameRotateRectLevelObject*>(p)->GetTiles().size()); }},
    };
}

TEST_F(ReadIntoAHolderTest, ARecordAddsItsPiecesToThoseHeld)
{
    for (const SHolderCase& c : Cases())
    {
        SCOPED_TRACE(c.name);
        HeldObject<CGLevelObject> game(c.make());
        const int nHeld = c.count(game.get());
        ASSERT_GT(nHeld, 0);
        const std::string bytes = Save(game.get());
        // The frame's reader takes the class id, then the object reads the rest.
        CGFile file;
        OpenBytes(file, bytes);
        std::int32_t nClassID = 0;
        ASSERT_TRUE(GERecord_ReadInt(file, nClassID));
        ASSERT_TRUE(game->LoadBinary(file, m_renderer, nullptr));
        EXPECT_EQ(file.GetRemaining(), 0) << "read in step to the record's end";
        EXPECT_EQ(c.count(game.get()), 2 * nHeld);
    }
}

} // namespace
