// The geometry games drawn on the offscreen device, each frame written to <build>/tests/screenshots/ and
// its pixels checked: the clock's hands where the time says, a jigsaw piece turned half round, the
// jigsaw piece taken where two overlap being the one seen on top, a jigsaw piece turned home shown
// placed, the memorizer hiding a tile whose effect runs under "Wait Effect End", and the similarity
// game's selected and hovered looks.

#include <cstdint>

#include "anim/SpriteAnimBuilder.h"
#include "level/LevelObjectFactory.h"
#include "minigames/GameClockLevelObject.h"
#include "minigames/GameMemorizerLevelObject.h"
#include "minigames/GameSimilarityLevelObject.h"
#include "minigames/PuzzleLevelObject.h"
#include "objects/ObjectDrawFixture.h"
#include "tools/common/QuadGeometry.h"

using namespace GE20;
using namespace ObjectDraw;
using LevelTest::HeldObject;
using MaterialTest::Near;

namespace
{

class GeometryGamesDrawTest : public DrawTest
{
protected:
    void SetUp() override
    {
        DrawTest::SetUp();
        for (const auto& [file, argb] :
             {std::pair{"red.png", 0xFFFF0000u}, std::pair{"green.png", 0xFF00FF00u},
              std::pair{"blue.png", 0xFF0000FFu}, std::pair{"white.png", 0xFFFFFFFFu}})
        {
            const std::uint32_t c = argb;
            WriteTexture(file, RenderTest::MakePicture(64, 64, [c](int, int) { return c; }));
        }
        // Red over its top half, blue under it.
        WriteTexture(
            "halves.png",
            RenderTest::MakePicture(64, 64, [](int, int y) { return y < 32 ? 0xFFFF0000u : 0xFF0000FFu; }));
    }
    CGExpSimpleGeometryR* Quad(const char16_t* id, const char16_t* texture, float w, float h, float x,
                               float y)
    {
        return QuadGeometry::MakeDrawable(QuadGeometry::Desc(id).Texture(texture).Size(w, h).Offset(x, y, 0),
                                          m_renderer);
    }
    void Draw(CGLevelObject* pGame, const std::string& shot)
    {
        BeginFrame();
        EXPECT_TRUE(pGame->Render(m_renderer));
        EndFrame();
        SaveScreenshot(shot);
    }
};

} // namespace

// The hands are modelled at 3 o'clock: at 6:15 the hour hand points down and the minute hand right.
TEST_F(GeometryGamesDrawTest, ClockHandsShowTheTime)
{
    HeldObject<CGGameClockLevelObject> clock(
        LevelTest::Create<CGGameClockLevelObject>(EGLevObjClass_GameClock));
    clock->m_vPos.Set(200, 200, 0);
    clock->m_pGeomArrowHour = Quad(u"hour", u"red.png", 60, 10, 30, 0);
    clock->m_pGeomArrowMin = Quad(u"minute", u"green.png", 100, 6, 50, 0);
    clock->m_nCurHour = 6;
    clock->m_nCurMin = 15;
    Draw(clock.get(), "minigame_clock.png");
    EXPECT_TRUE(Near(Rgb(200, 240), RED, 8)) << "the hour hand at 6";
    EXPECT_TRUE(Near(Rgb(280, 200), GREEN, 8)) << "the minute hand at 3";
    EXPECT_TRUE(Near(Rgb(240, 200), GREEN, 8));
    EXPECT_EQ(Rgb(200, 160), BLACK) << "nothing at 12";
}

// A piece turned by two quarters shows its top half at the bottom; rotation off draws it unturned.
TEST_F(GeometryGamesDrawTest, ATurnedPieceIsDrawnTurned)
{
    HeldObject<CGPuzzleLevelObject> puzzle(LevelTest::Create<CGPuzzleLevelObject>(EGLevObjClass_Puzzle));
    puzzle->m_vPos.Set(100, 100, 0);
    puzzle->m_rcGame = CGRect(0, 0, 300, 300);
    Held<CGExpSimpleGeometryR> piece(Quad(u"piece", u"halves.png", 80, 80, 100, 100));
    puzzle->AddPiece(piece.get())->m_nQuarterTurns = 2;
    puzzle->m_blRotate = true;
    Draw(puzzle.get(), "minigame_jigsaw_turned.png");
    EXPECT_TRUE(Near(Rgb(200, 170), BLUE, 8));
    EXPECT_TRUE(Near(Rgb(200, 230), RED, 8));
    puzzle->m_blRotate = false;
    Draw(puzzle.get(), "minigame_jigsaw_unturned.png");
    EXPECT_TRUE(Near(Rgb(200, 170), RED, 8));
    // The hit test turns it whenever it has turns: the same area either way for a square.
    EXPECT_EQ(puzzle->PieceAt(200, 170), puzzle->m_arrPuzzle.GetAt(0));
}

// Three pieces, red, green and blue, the first two lying over each other. However many drags there
// were, a press where they overlap takes the piece whose colour is seen there.
TEST_F(GeometryGamesDrawTest, APressTakesTheJigsawPieceSeenOnTop)
{
    HeldObject<CGPuzzleLevelObject> puzzle(LevelTest::Create<CGPuzzleLevelObject>(EGLevObjClass_Puzzle));
    puzzle->m_rcGame = CGRect(0, 0, 600, 500);
    puzzle->m_blRandomPos = false;
    const struct
    {
        const char16_t* texture;
        float x, y;
        std::uint32_t rgb;
    } pieces[] = {
        {u"red.png", 100, 100, RED}, {u"green.png", 300, 100, GREEN}, {u"blue.png", 500, 100, BLUE}};
    const CGVector3 starts[] = {CGVector3(100, 150, 0), CGVector3(-70, 180, 0), CGVector3(0, 250, 0)};
    for (int i = 0; i < 3; ++i)
    {
        Held<CGExpSimpleGeometryR> quad(Quad(u"piece", pieces[i].texture, 80, 80, pieces[i].x, pieces[i].y));
        puzzle->AddPiece(quad.get())->m_vDefaultPos = starts[i];
    }
    puzzle->InitGame();
    const auto colourOf = [&](CGPuzzleElement* pPiece)
    {
        for (int i = 0; i < 3; ++i)
            if (pPiece && pPiece->m_pGeometry->m_mtrxWorld.m[3][0] == pieces[i].x)
                return pieces[i].rgb;
        return BLACK;
    };
    // Red lies around (200, 250), green around (230, 280); blue around (500, 350).
    const auto drag = [&](float x, float y)
    {
        ASSERT_TRUE(puzzle->OnMouseLBtnDown(x, y, 1));
        puzzle->OnMouseLBtnUp(x, y, 0);
    };
    for (const bool blRedLast : {true, false})
    {
        SCOPED_TRACE(blRedLast ? "red raised last" : "green raised last");
        drag(blRedLast ? 170 : 260, blRedLast ? 220 : 310);
        for (int i = 0; i < 40; ++i)
            drag(500, 350);
        Draw(puzzle.get(), blRedLast ? "minigame_jigsaw_red_on_top.png" : "minigame_jigsaw_green_on_top.png");
        const std::uint32_t seen = Rgb(215, 265);
        EXPECT_EQ(seen, blRedLast ? RED : GREEN) << std::hex << seen;
        ASSERT_TRUE(puzzle->OnMouseLBtnDown(215, 265, 1));
        EXPECT_EQ(colourOf(puzzle->GetDragged()), seen) << "the piece taken is the one seen";
        puzzle->OnMouseLBtnUp(215, 265, 0);
    }
}

// A piece lying home but turned shows the loose colour; the turn that brings it home unturned places
// it, and it shows the placed colour at once.
TEST_F(GeometryGamesDrawTest, AJigsawPieceTurnedHomeShowsPlaced)
{
    HeldObject<CGPuzzleLevelObject> puzzle(LevelTest::Create<CGPuzzleLevelObject>(EGLevObjClass_Puzzle));
    puzzle->m_vPos.Set(100, 100, 0);
    puzzle->m_rcGame = CGRect(0, 0, 300, 300);
    puzzle->m_blRotate = true;
    puzzle->m_blRandomPos = false;
    puzzle->m_dwWrongElementColor = 0xFF808080u;
    puzzle->m_dwOnOwnPlaceElementColor = 0xFFFFFFFFu;
    Held<CGExpSimpleGeometryR> piece(Quad(u"piece", u"white.png", 80, 80, 100, 100));
    puzzle->AddPiece(piece.get())->m_nDefaultAngle = 3;
    Held<CGExpSimpleGeometryR> other(Quad(u"other", u"white.png", 40, 40, 250, 250));
    puzzle->AddPiece(other.get())->m_vDefaultPos.Set(-200, 0, 0);
    puzzle->InitGame();
    Draw(puzzle.get(), "minigame_jigsaw_turned_home.png");
    EXPECT_TRUE(Near(Rgb(200, 200), 0x808080, 8)) << std::hex << Rgb(200, 200);
    ASSERT_TRUE(puzzle->OnMouseRBtnDown(200, 200, 0));
    Draw(puzzle.get(), "minigame_jigsaw_turned_home_placed.png");
    EXPECT_TRUE(Near(Rgb(200, 200), WHITE, 8)) << std::hex << Rgb(200, 200);
    EXPECT_EQ(puzzle->GetRemaining(), 1);
}

// "Wait Effect End": the tile whose opening animation runs is not drawn until it ends; the closed tile
// shows its back.
TEST_F(GeometryGamesDrawTest, MemorizerHidesBusyTiles)
{
    HeldObject<CGGameMemorizerLevelObject> game(
        LevelTest::Create<CGGameMemorizerLevelObject>(EGLevObjClass_GameMemorizer));
    game->m_vPos.Set(0, 0, 0);
    for (const auto& [id, x] : {std::pair{u"cup_1", 150.0f}, std::pair{u"cup_2", 300.0f}})
    {
        Held<CGExpSimpleGeometryR> face(Quad(id, u"red.png", 80, 80, x, 150));
        game->AddTile(face.get());
    }
    game->m_pShirtGeometry = Quad(u"back", u"blue.png", 80, 80, 0, 0);
    game->m_nGameFlags = EGMemorizerFlag_WaitEffectEnd;
    game->m_pAnimTileAppear = AnimTest::MakeTimeline({0.3f}, 0);
    game->Reset();
    game->OnMouseLBtnDown(150, 150, 1);
    game->OnTimeUpdate(1, 0.1f);
    Draw(game.get(), "minigame_memorizer_busy.png");
    EXPECT_EQ(Rgb(150, 150), BLACK) << "hidden while its animation runs";
    EXPECT_TRUE(Near(Rgb(300, 150), BLUE, 8)) << "the closed tile's back";
    game->OnTimeUpdate(2, 0.3f);
    game->OnTimeUpdate(3, 0.1f);
    Draw(game.get(), "minigame_memorizer_open.png");
    EXPECT_TRUE(Near(Rgb(150, 150), RED, 8)) << "the open face";
}

TEST_F(GeometryGamesDrawTest, SimilaritySelectedAndHoveredLooks)
{
    HeldObject<CGGameSimilarityLevelObject> game(
        LevelTest::Create<CGGameSimilarityLevelObject>(EGLevObjClass_GameSimilarity));
    for (const auto& [id, x] :
         {std::pair{u"star_1", 100.0f}, std::pair{u"star_2", 220.0f}, std::pair{u"moon_1", 340.0f}})
    {
        Held<CGExpSimpleGeometryR> tile(Quad(id, u"green.png", 80, 80, x, 150));
        CGSimilarityTile* pTile = game->AddTile(tile.get());
        pTile->m_pSelectGeometry = Quad(u"selected", u"white.png", 80, 80, x, 150);
        pTile->m_pOverGeometry = Quad(u"over", u"blue.png", 80, 80, x, 150);
    }
    game->Reset();
    game->OnMouseLBtnDown(100, 150, 1);
    game->OnMouseMove(340, 150, 0);
    Draw(game.get(), "minigame_similarity.png");
    EXPECT_TRUE(Near(Rgb(100, 150), WHITE, 8)) << "selected";
    EXPECT_TRUE(Near(Rgb(220, 150), GREEN, 8)) << "in play";
    EXPECT_TRUE(Near(Rgb(340, 150), BLUE, 8)) << "hovered";
}
