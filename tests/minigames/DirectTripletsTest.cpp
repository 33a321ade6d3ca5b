// The one-way seven-cell game: which pieces move where (a step before a jump, each kind its own way),
// the sounds of a move and of a refused click, the win, "reset", its property rows and its record.

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "GameSounds.h"
#include "MiniGameFixture.h"
#include "core/EditParamValue.h"
#include "level/LevelObjectFactory.h"
#include "minigames/GameDirectTripletsLevelObject.h"

using namespace GE20;
using MiniGameTest::Bytes;
using MiniGameTest::GameSounds;
using MiniGameTest::HeldObject;

namespace
{

using Kinds = std::vector<int>;

class DirectTripletsTest : public MiniGameTest::MiniGameFixture
{
protected:
    // Seven 40 x 40 cells 50 apart in a row at (100, 100), centres at y 120; with both sounds.
    CGGameDirectTripletsLevelObject* NewGame()
    {
        auto* p = Make<CGGameDirectTripletsLevelObject>(EGLevObjClass_GameDirectTriplets);
        p->m_vPos.Set(100, 100, 3);
        p->m_rcGame = CGRect(0, 0, 350, 40);
        p->m_fTileWidth = p->m_fTileHeight = 40;
        p->m_strSndFilename.Assign(u"move.wav");
        p->m_strWrongActionSndFilename.Assign(u"wrong.wav");
        p->AttachResources(nullptr, m_sounds.Manager());
        p->CreateSounds();
        return p;
    }
    static float X(int i) { return 125.0f + 50.0f * static_cast<float>(i); }
    static void SetKinds(CGGameDirectTripletsLevelObject* p, const Kinds& kinds)
    {
        for (int i = 0; i < CGSevenCellBoard::CELL_COUNT; ++i)
            p->Board().Cell(i).nKind = kinds[static_cast<std::size_t>(i)];
    }
    static Kinds KindsOf(CGGameDirectTripletsLevelObject* p)
    {
        Kinds kinds;
        for (int i = 0; i < CGSevenCellBoard::CELL_COUNT; ++i)
            kinds.push_back(p->GetBoard().Cell(i).nKind);
        return kinds;
    }
    static void Send(CGLevelObject* p, const char16_t* pszCmd)
    {
        Held<CGEvent> event(CommandString(pszCmd));
        p->OnEvent(event.get());
        EXPECT_TRUE(event->IsProcessed());
    }

    GameSounds m_sounds{m_dir.Path()};
};

const Kinds START = {1, 1, 1, 0, 2, 2, 2};

TEST_F(DirectTripletsTest, EachKindMovesItsOwnWayAStepBeforeAJump)
{
    const struct
    {
        const char* what;
        Kinds before;
        int click;
        Kinds after; // empty: nothing moves, the wrong-action sound plays
    } cases[] = {
        {"the left group's front piece steps right", START, 2, {1, 1, 0, 1, 2, 2, 2}},
        {"the right group's front piece steps left", START, 4, {1, 1, 1, 2, 0, 2, 2}},
        {"a left piece jumps over its own kind", START, 1, {1, 0, 1, 1, 2, 2, 2}},
        {"a right piece jumps over its own kind", START, 5, {1, 1, 1, 2, 2, 0, 2}},
        {"a piece three cells from the gap stays", START, 0, {}},
        {"the empty cell", START, 3, {}},
        {"a jump over the other kind", {1, 2, 0, 1, 2, 1, 2}, 0, {0, 2, 1, 1, 2, 1, 2}},
        {"a left piece never moves left", {1, 0, 1, 1, 2, 2, 2}, 2, {}},
        {"a right piece never moves right", {1, 1, 1, 2, 0, 2, 2}, 3, {}},
        {"the step into cell 6", {1, 1, 2, 2, 2, 1, 0}, 5, {1, 1, 2, 2, 2, 0, 1}},
        {"no jump past the board's end", {1, 1, 2, 2, 0, 1, 1}, 5, {}},
        {"no step past the board's end", {1, 1, 2, 2, 0, 1, 1}, 6, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        HeldObject<CGGameDirectTripletsLevelObject> game(NewGame());
        SetKinds(game.get(), c.before);
        EXPECT_TRUE(Click(game.get(), X(c.click), 120));
        EXPECT_EQ(KindsOf(game.get()), c.after.empty() ? c.before : c.after);
        EXPECT_EQ(GameSounds::IsPlaying(game->GetMoveSound()), !c.after.empty());
        EXPECT_EQ(GameSounds::IsPlaying(game->GetWrongActionSound()), c.after.empty());
        EXPECT_EQ(game->m_nFlags & GEMINIGAME_SOLVED_FLAGS, 0u);
    }
    // A click beside every cell is taken and does nothing.
    HeldObject<CGGameDirectTripletsLevelObject> game(NewGame());
    EXPECT_TRUE(Click(game.get(), X(3), 150));
    EXPECT_TRUE(game->IsClickConsumed());
    EXPECT_EQ(KindsOf(game.get()), START);
    EXPECT_FALSE(GameSounds::IsPlaying(game->GetWrongActionSound()));

    // Move is open to any caller: a cell off the board holds no piece (nothing is read past the seven
    // cells); it moves nothing and sounds wrong, and the win test still runs.
    for (int nCell : {-1, 7, INT_MIN, INT_MAX})
    {
        SCOPED_TRACE(nCell);
        HeldObject<CGGameDirectTripletsLevelObject> off(NewGame());
        off->Move(nCell);
        EXPECT_EQ(KindsOf(off.get()), START);
        EXPECT_TRUE(GameSounds::IsPlaying(off->GetWrongActionSound()));
        EXPECT_FALSE(GameSounds::IsPlaying(off->GetMoveSound()));
        SetKinds(off.get(), {2, 2, 2, 0, 1, 1, 1});
        off->Move(nCell);
        EXPECT_EQ(off->m_nFlags & GEMINIGAME_SOLVED_FLAGS, GEMINIGAME_SOLVED_FLAGS);
    }
}

TEST_F(DirectTripletsTest, TheExchangingMoveWinsAndResetLaysTheStartAgain)
{
    HeldObject<CGGameDirectTripletsLevelObject> game(NewGame());
    Send(game.get(), u"reset"); // during play
    EXPECT_EQ(KindsOf(game.get()), START);
    SetKinds(game.get(), {2, 2, 0, 2, 1, 1, 1});
    EXPECT_TRUE(Click(game.get(), X(3), 120));
    EXPECT_EQ(KindsOf(game.get()), (Kinds{2, 2, 2, 0, 1, 1, 1}));
    EXPECT_EQ(game->m_nFlags & GEMINIGAME_SOLVED_FLAGS, GEMINIGAME_SOLVED_FLAGS);
    // Clicks after the win only sound wrong.
    GameSounds::StopAll({game->GetMoveSound(), game->GetWrongActionSound()});
    EXPECT_TRUE(Click(game.get(), X(0), 120));
    EXPECT_TRUE(GameSounds::IsPlaying(game->GetWrongActionSound()));
    // "reset" after the win: the start layout, the flags stay; other command strings change nothing.
    Send(game.get(), u"Reset");
    EXPECT_EQ(KindsOf(game.get()), (Kinds{2, 2, 2, 0, 1, 1, 1}));
    Send(game.get(), u"reset");
    EXPECT_EQ(KindsOf(game.get()), START);
    EXPECT_EQ(game->m_nFlags & GEMINIGAME_SOLVED_FLAGS, GEMINIGAME_SOLVED_FLAGS);
    // A string without text is no "reset", though the string compare answers "equal" for it.
    SetKinds(game.get(), {2, 2, 0, 2, 1, 1, 1});
    Send(game.get(), nullptr);
    EXPECT_EQ(KindsOf(game.get()), (Kinds{2, 2, 0, 2, 1, 1, 1}));
}

TEST_F(DirectTripletsTest, SkipAndButtonRows)
{
    HeldObject<CGGameDirectTripletsLevelObject> game(NewGame());
    CEditParamValue value;
    for (const char16_t* pszButton : {u"m_btnSkip", u"m_btnReset"})
    {
        ASSERT_TRUE(game->GetParam(pszButton, value));
        EXPECT_EQ(value.m_nType, EGParamType_Bool);
    }
    value.SetInt(0);
    EXPECT_TRUE(game->SetParam(u"m_btnSkip", value));
    EXPECT_EQ(KindsOf(game.get()), (Kinds{2, 2, 2, 0, 1, 1, 1}));
    EXPECT_EQ(game->m_nFlags & GEMINIGAME_SOLVED_FLAGS, GEMINIGAME_SOLVED_FLAGS);
    EXPECT_FALSE(GameSounds::IsPlaying(game->GetMoveSound())); // the skip is silent
    EXPECT_TRUE(game->SetParam(u"m_btnReset", value));
    EXPECT_EQ(KindsOf(game.get()), START);
    // The table: base rows, the group, fourteen rows in all, then nothing.
    const int nBase = CGLevelObject().GetParamCount();
    EXPECT_EQ(game->GetParamCount(), nBase + 14);
    EXPECT_EQ(std::u16string(game->GetParamName(nBase)), u"GameDirectTriplets Level Object");
    EXPECT_EQ(std::u16string(game->GetParamName(nBase + 13)), u"__GameDirectTriplets Level Object");
    EXPECT_EQ(game->GetParamName(nBase + 14), nullptr);
    EXPECT_EQ(game->GetEnumCount(u"m_nTexType"), 2);
    // Nothing to draw on without a renderer.
    EXPECT_FALSE(game->Render(nullptr));
}

TEST_F(DirectTripletsTest, RecordKeepsTheBoardAndOldRecordsMakeNoSounds)
{
    HeldObject<CGGameDirectTripletsLevelObject> game(NewGame());
    game->m_fTileMargin = 2;
    game->m_fSpeed = 30;
    game->m_nTexType = EGSevenCellTexType_HorizontalLine;
    game->m_strTexFilename.Assign(u"pieces.png");
    ASSERT_TRUE(Click(game.get(), X(2), 120));
    game->Board().Cell(6).fSlideOffset = 12.5f;
    HeldObject<CGGameDirectTripletsLevelObject> back(RoundTrip(game.get()));
    EXPECT_EQ(KindsOf(back.get()), (Kinds{1, 1, 0, 1, 2, 2, 2}));
    EXPECT_FLOAT_EQ(back->GetBoard().Cell(6).fSlideOffset, 12.5f);

    // Version 1 ends after the board: the sound names keep their defaults and no sound is made.
    Bytes v1;
    v1.Int(1).Str(u"old").Float(1).Float(2).Float(3);
    v1.Float(0).Float(0).Float(350).Float(40).Float(0).Float(40).Float(40).Float(0).Float(50);
    v1.Str(u"").Int(1);
    for (int k : START)
        v1.Int(k).Float(0);
    bool blLoaded = false;
    GE20::CGFile file;
    OpenBytes(file, BaseRecord(EGLevObjClass_GameDirectTriplets) + v1.s);
    HeldObject<CGLevelObject> old(GELevel_ReadLevelObject(file, m_renderer, m_sounds.Manager(), &blLoaded));
    ASSERT_TRUE(blLoaded);
    auto* pOld = static_cast<CGGameDirectTripletsLevelObject*>(old.get());
    EXPECT_EQ(std::u16string(pOld->GetName()), u"old");
    EXPECT_TRUE(pOld->m_strSndFilename.IsEmpty());
    EXPECT_EQ(pOld->GetMoveSound(), nullptr);
    EXPECT_EQ(pOld->GetWrongActionSound(), nullptr);
    // Cut inside the board: refused with a log line.
    OpenBytes(file, BaseRecord(EGLevObjClass_GameDirectTriplets) + v1.s.substr(0, v1.s.size() - 4));
    HeldObject<CGLevelObject> cut(GELevel_ReadLevelObject(file, m_renderer, nullptr, &blLoaded));
    EXPECT_FALSE(blLoaded);
    EXPECT_TRUE(LogHas("CGGameDirectTripletsLevelObject::LoadBinary() error"));
}

} // namespace
