// What the two seven-cell games share, each placing its cells its own way: the hover follows the first
// cell under the pointer and leaving clears it, a press beside every cell is taken and moves nothing,
// a point hits the game in any cell (empty ones too) at the cell's depth, and the time update brings
// the slide offsets back to 0 at the slide speed.

#include <gtest/gtest.h>

#include <functional>

#include "MiniGameFixture.h"
#include "level/LevelObjectFactory.h"
#include "minigames/GameDirectTripletsLevelObject.h"
#include "minigames/GameTripletsLevelObject.h"

using namespace GE20;
using MiniGameTest::HeldObject;

namespace
{

class SevenCellGamesTest : public MiniGameTest::MiniGameFixture
{
};

// Both games with seven 40 x 40 cells 50 apart in a row whose centres are (x0 + 50 i, 120), hit at the
// depth given.
struct SCase
{
    const char* what;
    std::function<CGMiniGameLevelObject*()> make;
    float x0;
    float fDepth;
};

// The parts of the shared body the test reaches, whichever game it is.
struct SCells
{
    std::function<int()> hovered;
    std::function<CGSevenCellBoard&()> board;
};

template <class TGame> SCells Reach(CGMiniGameLevelObject* pGame)
{
    auto* p = static_cast<TGame*>(pGame);
    return {[p] { return p->GetHoveredCell(); }, [p]() -> CGSevenCellBoard& { return p->Board(); }};
}

} // namespace

TEST_F(SevenCellGamesTest, HoverPressHitAndSlideOffsets)
{
    const struct
    {
        SCase game;
        std::function<SCells(CGMiniGameLevelObject*)> reach;
    } cases[] = {
        {{"triplets, cells placed one by one",
          [&]
          {
              auto* p = Make<CGGameTripletsLevelObject>(EGLevObjClass_GameTriplets);
              p->m_vPos.Set(100, 100, 1);
              for (int i = 0; i < CGSevenCellBoard::CELL_COUNT; ++i)
                  p->m_rcTile[i] = CGRect(i * 50.0f, 0, i * 50.0f + 40.0f, 40, 2);
              return p;
          },
          120, 3},
         Reach<CGGameTripletsLevelObject>},
        {{"direct triplets, cells spread over the rectangle",
          [&]
          {
              auto* p = Make<CGGameDirectTripletsLevelObject>(EGLevObjClass_GameDirectTriplets);
              p->m_vPos.Set(100, 100, 3);
              p->m_rcGame = CGRect(0, 0, 350, 40);
              p->m_fTileWidth = p->m_fTileHeight = 40;
              return p;
          },
          125, 3},
         Reach<CGGameDirectTripletsLevelObject>},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.game.what);
        HeldObject<CGMiniGameLevelObject> game(c.game.make());
        const SCells cells = c.reach(game.get());
        const auto x = [&](int i) { return c.game.x0 + 50.0f * static_cast<float>(i); };

        EXPECT_TRUE(game->OnMouseMove(x(4), 120, 0));
        EXPECT_EQ(cells.hovered(), 4);
        EXPECT_FALSE(game->OnMouseMove(x(4) + 25, 120, 0)) << "between two cells";
        EXPECT_EQ(cells.hovered(), -1);
        game->OnMouseMove(x(3), 120, 0);
        EXPECT_TRUE(game->OnMouseLeave(0, 0, 0));
        EXPECT_EQ(cells.hovered(), -1);

        float fDepth = 0;
        EXPECT_TRUE(game->HitTest(x(3), 120, &fDepth)) << "the empty cell";
        EXPECT_FLOAT_EQ(fDepth, c.game.fDepth);
        EXPECT_FALSE(game->HitTest(x(3), 150, &fDepth));

        EXPECT_TRUE(game->OnMouseLBtnDown(x(3), 150, 1)) << "beside every cell, taken all the same";
        EXPECT_TRUE(game->IsClickConsumed());
        for (int i = 0; i < CGSevenCellBoard::CELL_COUNT; ++i)
            EXPECT_EQ(cells.board().Cell(i).nKind, i < 3 ? 1 : i > 3 ? 2 : 0) << i;

        // Offsets of 10 and -7 at 50 units a second: 5 and -2 after a tenth, 0 after another.
        cells.board().Cell(0).fSlideOffset = 10;
        cells.board().Cell(6).fSlideOffset = -7;
        game->OnTimeUpdate(1, 0.1f);
        EXPECT_FLOAT_EQ(cells.board().Cell(0).fSlideOffset, 5);
        EXPECT_FLOAT_EQ(cells.board().Cell(6).fSlideOffset, -2);
        game->OnTimeUpdate(1, 0.1f);
        EXPECT_FLOAT_EQ(cells.board().Cell(0).fSlideOffset, 5) << "a tick already seen";
        game->OnTimeUpdate(2, 0.1f);
        EXPECT_EQ(cells.board().Cell(0).fSlideOffset, 0.0f);
        EXPECT_EQ(cells.board().Cell(6).fSlideOffset, 0.0f);
    }
}
