// The property rows every game serves through its base: rectangles, the position, buttons (read as
// true, pressed by a Button value only) and sizes that deal again; the world position and rectangle,
// and what drawing without a renderer answers.

#include <gtest/gtest.h>

#include "MiniGameFixture.h"
#include "level/LevelObjectFactory.h"
#include "minigames/CatalogLevelObject.h"
#include "minigames/Game15LevelObject.h"
#include "minigames/GameSimple15LevelObject.h"
#include "minigames/GameTripletsLevelObject.h"
#include "objects/ContainerLevelObject.h"

using namespace GE20;
using MiniGameTest::HeldObject;

namespace
{

using MiniGameParamsTest = MiniGameTest::MiniGameFixture;

// An Int value of n (held here: values do not copy).
const CEditParamValue& IntValue(int n)
{
    static CEditParamValue value;
    value.SetInt(n);
    return value;
}

// A Button value, as an editor presses a button with.
const CEditParamValue& ButtonValue()
{
    static CEditParamValue value;
    value.m_nType = EGParamType_Button;
    return value;
}

TEST_F(MiniGameParamsTest, RectanglesPositionAndButtonsOfEveryGame)
{
    const struct
    {
        int classID;
        const char16_t* rect;
    } cases[] = {
        {EGLevObjClass_Game15, u"m_rcGame"},
        {EGLevObjClass_GameSimple15, u"m_rcGame"},
        {EGLevObjClass_GameTriplets, u"m_rcTile[4]"},
        {EGLevObjClass_Catalog, u"m_rcGame"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.classID);
        HeldObject<CGLevelObject> game(GELevel_CreateLevelObject(c.classID));
        CEditParamValue value;
        value.SetRect(CGRect(1, 2, 30, 40));
        ASSERT_TRUE(game->SetParam(c.rect, value));
        // Another type changes nothing.
        EXPECT_FALSE(game->SetParam(c.rect, IntValue(7)));
        CEditParamValue read;
        ASSERT_TRUE(game->GetParam(c.rect, read));
        EXPECT_EQ(read.m_nType, EGParamType_Rect);
        EXPECT_EQ(read.GetRect().right, 30.0f);
        EXPECT_EQ(read.GetRect().bottom, 40.0f);

        value.SetVector3(CGVector3(5, 6, 7));
        ASSERT_TRUE(game->SetParam(u"m_vPos", value));
        CGVector3 vPos;
        game->GetPos(vPos);
        EXPECT_EQ(vPos.y, 6.0f);

        int nButtons = 0;
        for (int i = 0; i < game->GetParamCount(); ++i)
        {
            const LPCWSTR pszName = game->GetParamName(i);
            if (game->GetParamType(pszName) != EGParamType_Button)
                continue;
            ++nButtons;
            CEditParamValue button;
            ASSERT_TRUE(game->GetParam(pszName, button));
            EXPECT_EQ(button.m_nType, EGParamType_Bool);
            EXPECT_TRUE(button.m_blValue);
        }
        EXPECT_GT(nButtons, 0);
    }
}

// The fifteen, the simple fifteen, the triplets and the clock keep the base's world position, their
// holder's; the catalogue and game eight add their own position to it. Every world rectangle stands
// where the game stands: its rectangle at the position, moved by the holder's world position.
TEST_F(MiniGameParamsTest, EachGameGivesItsWorldPositionAndItsWorldRectangleWhereItStands)
{
    const struct
    {
        int classID;
        bool worldPosHoldsPosition;
    } cases[] = {
        {EGLevObjClass_Game15, false},       {EGLevObjClass_GameSimple15, false},
        {EGLevObjClass_GameTriplets, false}, {EGLevObjClass_GameClock, false},
        {EGLevObjClass_Catalog, true},       {EGLevObjClass_GameEight, true},
    };
    HeldObject<CGContainerLevelObject> holder(
        LevelTest::Create<CGContainerLevelObject>(EGLevObjClass_Container));
    holder->SetPos(10, 20, 0);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.classID);
        HeldObject<CGLevelObject> game(GELevel_CreateLevelObject(c.classID));
        game->SetPos(100, 200, 0);
        ASSERT_TRUE(holder->AddObject(game.get()));
        CGVector3 vWorld;
        game->GetWorldPos(vWorld);
        EXPECT_EQ(vWorld, c.worldPosHoldsPosition ? CGVector3(110, 220, 0) : CGVector3(10, 20, 0));
        CGRect local, world;
        ASSERT_TRUE(game->GetRect(&local, false));
        ASSERT_TRUE(game->GetRect(&world, true));
        if (c.classID != EGLevObjClass_GameEight) // its rectangle is the world one either way
        {
            EXPECT_EQ(world.left - local.left, 10.0f);
            EXPECT_EQ(world.bottom - local.bottom, 20.0f);
        }
        holder->RemoveObject(game.get());
    }
}

// Without a renderer the fifteen and the catalogue answer true, as after drawing; the simple fifteen
// and game eight answer false.
TEST_F(MiniGameParamsTest, RenderWithoutARendererAnswersAsEachGameDoes)
{
    const struct
    {
        int classID;
        bool answer;
    } cases[] = {
        {EGLevObjClass_Game15, true},
        {EGLevObjClass_Catalog, true},
        {EGLevObjClass_GameSimple15, false},
        {EGLevObjClass_GameEight, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.classID);
        HeldObject<CGLevelObject> game(GELevel_CreateLevelObject(c.classID));
        game->Reset();
        EXPECT_EQ(game->Render(nullptr), c.answer);
    }
}

TEST_F(MiniGameParamsTest, SizesDealAgainAndButtonsDoWhatTheySay)
{
    HeldObject<CGGame15LevelObject> fifteen(Make<CGGame15LevelObject>(EGLevObjClass_Game15));
    ASSERT_TRUE(fifteen->SetParam(u"m_nRows", IntValue(2)));
    EXPECT_TRUE(fifteen->GetCells().empty()); // no columns yet: nothing to deal
    ASSERT_TRUE(fifteen->SetParam(u"m_nCols", IntValue(3)));
    EXPECT_EQ(fifteen->GetCells().size(), 6u);
    EXPECT_GT(fifteen->GetMisplaced(), 0);
    // A refused value deals nothing.
    EXPECT_FALSE(fifteen->SetParam(u"m_nCols", CEditParamValue()));
    EXPECT_EQ(fifteen->GetCells().size(), 6u);

    HeldObject<CGGameSimple15LevelObject> simple(Make<CGGameSimple15LevelObject>(EGLevObjClass_GameSimple15));
    ASSERT_TRUE(simple->SetParam(u"m_btnReset", ButtonValue()));
    ASSERT_GT(simple->GetMisplaced(), 0);
    ASSERT_TRUE(simple->SetParam(u"m_btnSkip", ButtonValue()));
    EXPECT_EQ(simple->GetMisplaced(), 0);
    EXPECT_TRUE(simple->IsSolvedFlagRaised());

    HeldObject<CGCatalogLevelObject> catalog(Make<CGCatalogLevelObject>(EGLevObjClass_Catalog));
    ASSERT_TRUE(catalog->SetParam(u"m_nRealCols", IntValue(6)));
    EXPECT_EQ(catalog->GetCellStates().size(), 18u);
    ASSERT_TRUE(catalog->SetParam(u"m_btnLeft", ButtonValue()));
    EXPECT_EQ(catalog->GetColOffset(), 1);
    ASSERT_TRUE(catalog->SetParam(u"m_btnRight", ButtonValue()));
    EXPECT_EQ(catalog->GetColOffset(), 0);

    HeldObject<CGGameTripletsLevelObject> triplets(
        Make<CGGameTripletsLevelObject>(EGLevObjClass_GameTriplets));
    triplets->Board().Cell(0).nKind = 0;
    ASSERT_TRUE(triplets->SetParam(u"m_btnReset", ButtonValue()));
    EXPECT_EQ(triplets->GetBoard().Cell(0).nKind, 1);
}

// A button given a value of another type goes to the level-object base, which answers false: nothing
// is pressed.
TEST_F(MiniGameParamsTest, AButtonGivenAnotherTypeIsNotPressed)
{
    CEditParamValue none;
    CEditParamValue flag;
    flag.SetBool(true);
    CEditParamValue number;
    number.SetInt(1);
    for (const CEditParamValue* pValue : {&none, &flag, &number})
    {
        SCOPED_TRACE(pValue->m_nType);
        HeldObject<CGGameTripletsLevelObject> triplets(
            Make<CGGameTripletsLevelObject>(EGLevObjClass_GameTriplets));
        triplets->Board().Cell(0).nKind = 0;
        EXPECT_FALSE(triplets->SetParam(u"m_btnReset", *pValue));
        EXPECT_EQ(triplets->GetBoard().Cell(0).nKind, 0);

        HeldObject<CGGameSimple15LevelObject> simple(
            Make<CGGameSimple15LevelObject>(EGLevObjClass_GameSimple15));
        simple->Shuffle();
        ASSERT_GT(simple->GetMisplaced(), 0);
        EXPECT_FALSE(simple->SetParam(u"m_btnSkip", *pValue));
        EXPECT_GT(simple->GetMisplaced(), 0);

        HeldObject<CGCatalogLevelObject> catalog(Make<CGCatalogLevelObject>(EGLevObjClass_Catalog));
        ASSERT_TRUE(catalog->SetParam(u"m_nRealCols", IntValue(6)));
        EXPECT_FALSE(catalog->SetParam(u"m_btnLeft", *pValue));
        EXPECT_EQ(catalog->GetColOffset(), 0);
    }
}

} // namespace
