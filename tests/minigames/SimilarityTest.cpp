// The similarity game: groups by stem numbered from the last tile, whole groups collected, a wrong pick
// dropping the selection with its effect, a lone tile that never blocks the end, a tile without an ID,
// the solved bits raised only in the update after the last disappear effect ended, and skip.

#include <gtest/gtest.h>

#include <vector>

#include "MiniGameFixture.h"
#include "anim/RecordingParticleSystem.h"
#include "level/LevelObjectFactory.h"
#include "minigames/GameSimilarityLevelObject.h"

using namespace GE20;
using MiniGameTest::HeldObject;
using ParticleTest::CRecordingParticleSystem;

namespace
{

// Builds similarity games from quad tiles and drives them with clicks and updates at increasing
// time stamps.
class SimilarityTest : public MiniGameTest::MiniGameFixture
{
protected:
    // Tiles 50 x 50 in a row at x = 100, 200, ... (y = 100) of a game at the origin; reset.
    CGGameSimilarityLevelObject* NewGame(std::initializer_list<const char16_t*> ids)
    {
        auto* p = Make<CGGameSimilarityLevelObject>(EGLevObjClass_GameSimilarity);
        float x = 100;
        for (const char16_t* id : ids)
        {
            // Each tile is a 50 x 50 quad carrying the given geometry ID; x steps by 100, so
            // neighbouring tiles never touch.
            Held<CGExpSimpleGeometryR> tile(Quad(QuadGeometry::Desc(id).Size(50, 50).Offset(x, 100, 0)));
            p->AddTile(tile.get());
            x += 100;
        }
        // Groups and states are read right after NewGame, so the tests see the state Reset leaves
        // for the full tile list.
        p->Reset();
        return p;
    }
    static bool Pick(CGGameSimilarityLevelObject* p, int nTile)
    {
        // Clicks the centre of tile nTile and returns Click's answer, which the tests read as
        // whether the game took the click.
        return Click(p, 100.0f + 100.0f * static_cast<float>(nTile), 100);
    }
    static int State(CGGameSimilarityLevelObject* p, int nTile)
    {
        return p->m_arrTiles.GetAt(nTile)->m_nState;
    }
    // Each call uses a fresh stamp, so no update is ignored as a tick already seen.
    void Tick(CGLevelObject* p) { p->OnTimeUpdate(++m_nStamp, 0.1f); }

    int m_nStamp = 0;
};

} // namespace

TEST_F(SimilarityTest, StarsAndMoonsAreCollectedWhole)
{
    HeldObject<CGGameSimilarityLevelObject> game(
        NewGame({u"star_1", u"star_2", u"star_3", u"moon_1", u"moon_2"}));
    // Groups are numbered from the last tile backwards: moon_2 at index 4 makes the moons group 0
    // with 2 tiles, and the stars group 1 with 3.
    EXPECT_EQ(game->GetGroupSizes(), (std::vector<std::int32_t>{2, 3}))
        << "the moons hold the last tile: group 0";
    EXPECT_EQ(game->m_arrTiles.GetAt(4)->m_nGroupId, 0);
    EXPECT_EQ(game->m_arrTiles.GetAt(0)->m_nGroupId, 1);
    EXPECT_EQ(game->GetGroupsRemaining(), 2);
    // Picking tile 2 before tile 0 shows the order of picks within a group is free.
    for (int nTile : {2, 0})
    {
        EXPECT_TRUE(Pick(game.get(), nTile));
        EXPECT_EQ(State(game.get(), nTile), EGSimilarityTile_Selected);
    }
    EXPECT_EQ(game->GetSelectedCount(), 2);
    EXPECT_TRUE(Pick(game.get(), 2)) << "a selected tile is passed over: nothing hit, still consumed";
    EXPECT_EQ(game->GetSelectedCount(), 2);
    // The third star completes the group, so all three are collected and no group is current any
    // more.
    EXPECT_TRUE(Pick(game.get(), 1));
    for (int nTile : {0, 1, 2})
        EXPECT_EQ(State(game.get(), nTile), EGSimilarityTile_Collected);
    EXPECT_EQ(game->GetGroupsRemaining(), 1);
    EXPECT_EQ(game->GetCurrentGroup(), -1);
    Pick(game.get(), 3);
    Pick(game.get(), 4);
    EXPECT_EQ(game->GetGroupsRemaining(), 0);
    // With every group gone, a click is no longer taken, and the pick that follows returns false.
    EXPECT_FALSE(game->IsClickConsumed());
    EXPECT_FALSE(Pick(game.get(), 0));
    EXPECT_FALSE(game->IsSolvedFlagRaised()) << "only in the next update";
    Tick(game.get());
    EXPECT_TRUE(game->IsSolvedFlagRaised());
    EXPECT_TRUE(game->IsSolvedReported());
}

TEST_F(SimilarityTest, AWrongPickDropsTheSelectionWithItsEffect)
{
    HeldObject<CGGameSimilarityLevelObject> game(
        NewGame({u"star_1", u"star_2", u"star_3", u"moon_1", u"moon_2"}));
    // Recording systems let the test count the effects the game starts.
    game->m_pPSWrongSelect = new CRecordingParticleSystem();
    game->m_pPSSelectedTile = new CRecordingParticleSystem();
    Pick(game.get(), 0);
    EXPECT_EQ(game->GetSelection().GetCount(), 1);
    EXPECT_EQ(game->GetSelection().GetPos(0), CGVector3(100, 100, 0)) << "at the tile's centre";
    // Picking a moon while a star is selected is a wrong pick.
    Pick(game.get(), 3);
    EXPECT_EQ(State(game.get(), 0), EGSimilarityTile_InPlay);
    EXPECT_EQ(State(game.get(), 3), EGSimilarityTile_InPlay);
    EXPECT_EQ(game->GetEffects().GetCount(), 2) << "a wrong-pick effect on each dropped tile";
    EXPECT_EQ(game->GetSelection().GetCount(), 0);
    EXPECT_EQ(game->GetCurrentGroup(), -1);
    EXPECT_EQ(game->GetSelectedCount(), 0);
    EXPECT_EQ(game->GetGroupsRemaining(), 2);
}

TEST_F(SimilarityTest, ALoneTileNeverBlocks)
{
    // The sun is a group of its own with one tile; only the moons count as remaining.
    HeldObject<CGGameSimilarityLevelObject> game(NewGame({u"sun", u"moon_1", u"moon_2"}));
    EXPECT_EQ(game->GetGroupSizes(), (std::vector<std::int32_t>{2, 1}));
    EXPECT_EQ(game->GetGroupsRemaining(), 1);
    Pick(game.get(), 0);
    EXPECT_EQ(State(game.get(), 0), EGSimilarityTile_Selected) << "selected, never collected";
    Pick(game.get(), 1);
    EXPECT_EQ(State(game.get(), 0), EGSimilarityTile_InPlay) << "dropped by the next group's tile";
    Pick(game.get(), 1);
    // After the first moon pick drops the sun, these two picks leave no group remaining.
    Pick(game.get(), 2);
    EXPECT_EQ(game->GetGroupsRemaining(), 0);
    Tick(game.get());
    EXPECT_TRUE(game->IsSolvedFlagRaised());
    // Hovering still works on the lone tile.
    game->OnMouseMove(100, 100, 0);
    EXPECT_EQ(game->GetHoveredTile(), 0);
    game->OnMouseLeave(0, 0, 0);
    // Leaving clears the tile's bits to 0, so the hover leaves no mark.
    EXPECT_EQ(game->m_arrTiles.GetAt(0)->m_nBits, 0);
}

// A tile whose geometry has no ID is a group of its own after the real ones: its index (1, the stars'
// number here) never makes it a star.
TEST_F(SimilarityTest, ATileWithoutAnIDNeverJoinsARealGroup)
{
    HeldObject<CGGameSimilarityLevelObject> game(NewGame({u"star_1", u"", u"moon_1", u"star_2", u"moon_2"}));
    ASSERT_EQ(game->m_arrTiles.GetAt(0)->m_nGroupId, 1);
    EXPECT_EQ(game->m_arrTiles.GetAt(1)->m_nGroupId, 2);
    EXPECT_EQ(game->GetGroupSizes(), (std::vector<std::int32_t>{2, 2, 1}));
    EXPECT_EQ(game->GetGroupsRemaining(), 2);
    // A star followed by the tile without an ID is a wrong pick, so every star stays in play.
    Pick(game.get(), 0);
    Pick(game.get(), 1);
    for (int nTile : {0, 1, 3})
        EXPECT_EQ(State(game.get(), nTile), EGSimilarityTile_InPlay) << "the stars are not collected";
    EXPECT_EQ(game->GetGroupsRemaining(), 2);
    // Collects both stars, then both moons.
    for (int nTile : {0, 3, 2, 4})
        Pick(game.get(), nTile);
    EXPECT_EQ(game->GetGroupsRemaining(), 0);
    Tick(game.get());
    EXPECT_TRUE(game->IsSolvedFlagRaised()) << "the tile without an ID does not keep the game open";
    EXPECT_EQ(State(game.get(), 1), EGSimilarityTile_InPlay);
}

// The disappear effects of the last group hold the solved bits back until the update after they end.
TEST_F(SimilarityTest, TheFlagsRiseOnlyAfterTheLastEffectEnds)
{
    HeldObject<CGGameSimilarityLevelObject> game(NewGame({u"moon_1", u"moon_2"}));
    // With this recording system, the two disappear effects survive two updates and die in the
    // third.
    game->m_pPSTileDisappear = new CRecordingParticleSystem(EGParticleClass_General, 3);
    Pick(game.get(), 0);
    Pick(game.get(), 1);
    ASSERT_EQ(game->GetEffects().GetCount(), 2);
    Tick(game.get());
    Tick(game.get());
    EXPECT_FALSE(game->IsSolvedFlagRaised());
    Tick(game.get());
    EXPECT_EQ(game->GetEffects().GetCount(), 0) << "died in this update";
    EXPECT_TRUE(game->IsSolvedFlagRaised()) << "the update that emptied the list raises them";
}

TEST_F(SimilarityTest, SkipCollectsEverything)
{
    HeldObject<CGGameSimilarityLevelObject> game(NewGame({u"star_1", u"star_2", u"moon_1"}));
    Pick(game.get(), 0);
    // "left" is processed but collects nothing.
    Held<CGEvent> other(CommandString(u"left"));
    game->OnEvent(other.get());
    EXPECT_TRUE(other->IsProcessed());
    EXPECT_EQ(game->GetGroupsRemaining(), 1);
    Held<CGEvent> skip(CommandString(u"skip_btn"));
    game->OnEvent(skip.get());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(State(game.get(), i), EGSimilarityTile_Collected);
    // Skip raises the flags at once, unlike collecting the last group, which waits for the next
    // update.
    EXPECT_TRUE(game->IsSolvedFlagRaised());
    EXPECT_FALSE(game->IsClickConsumed());
    EXPECT_FALSE(Pick(game.get(), 1));
    EXPECT_EQ(game->GetSelectedCount(), 1) << "the selection under way is left as it was";
}
