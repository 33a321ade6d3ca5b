// The graph game: the nodes laid on the circle and hit through the inverse of the game's matrix, a
// click sliding a tile to the first empty neighbour in the clicked node's list, the wrong count kept
// by moves and the last move raising the solved bits, seeded scrambles worked out from the generator
// (ten thousand steps and more), a scramble past the work budget stopping there, a scramble that ends
// home walking on, no scramble without an empty node or steps, the angle shown in degrees, the node's
// neighbour list as a property array, the skip, a graph that starts whole counted as solved, and a
// record's wrong count taken from its tiles.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "MiniGameFixture.h"
#include "core/EditParamValue.h"
#include "core/WorkBudget.h"
#include "level/LevelObjectFactory.h"
#include "minigames/GameGraphLevelObject.h"
#include "platform/WinText.h"

using namespace GE20;
using MiniGameTest::Bytes;
using MiniGameTest::HeldObject;

namespace
{

class GraphTest : public MiniGameTest::MiniGameFixture
{
protected:
    // n nodes on a circle of radius 100 about (400, 300), each joined to the next and the one before;
    // true tiles 0, 1, ..., the last node to stay empty. Laid out; not scrambled.
    CGGameGraphLevelObject* Ring(int n, int nShift)
    {
        auto* p = Make<CGGameGraphLevelObject>(EGLevObjClass_GameGraph);
        p->m_vPos.Set(400, 300, 3);
        p->m_fRadius = 100;
        p->m_vRealTileSize = CGVector2(40, 40);
        p->m_nGenerateShift = nShift;
        for (int i = 0; i < n; ++i)
        {
            EXPECT_EQ(p->AddArrayElement(u"m_arrNodes"), 1);
            CGGraphNode* pNode = p->Node(i);
            CEditParamValue value;
            value.SetInt(i == n - 1 ? -1 : i);
            EXPECT_TRUE(pNode->SetParam(u"m_nTrueID", value));
            pNode->m_arrNeighbours = {(i + 1) % n, (i + n - 1) % n};
        }
        return p;
    }
    // The centre of node i on the screen (no scale or angle).
    static CGVector2 At(CGGameGraphLevelObject* p, int i)
    {
        const CGVector2 c = p->Node(i)->Centre();
        return CGVector2(c.x + p->m_vPos.x, c.y + p->m_vPos.y);
    }
    static bool ClickNode(CGGameGraphLevelObject* p, int i)
    {
        const CGVector2 at = At(p, i);
        return Click(p, at.x, at.y);
    }
    static std::vector<int> Tiles(CGGameGraphLevelObject* p)
    {
        std::vector<int> tiles;
        for (int i = 0; i < p->GetNodeCount(); ++i)
            tiles.push_back(p->Node(i)->m_nCurID);
        return tiles;
    }
};

TEST_F(GraphTest, NodesStandOnTheCircleAndAreHitThroughTheGamesMatrix)
{
    HeldObject<CGGameGraphLevelObject> graph(Ring(4, 0));
    // Node 0 on the positive x axis, then clockwise on the screen (y grows downwards).
    EXPECT_FLOAT_EQ(graph->Node(0)->Centre().x, 100.0f);
    EXPECT_NEAR(graph->Node(1)->Centre().y, 100.0f, 1e-4);
    EXPECT_EQ(graph->Node(1)->m_rcNode.GetWidth(), 40.0f);
    EXPECT_EQ(graph->NodeAt(500, 300), 0);
    EXPECT_EQ(graph->NodeAt(400, 420), 1); // edges included
    EXPECT_EQ(graph->NodeAt(400, 300), -1);
    // Scaled by 2 and turned a quarter: node 0 lies 200 units below the position.
    CEditParamValue value;
    value.SetFloat(90.0f);
    ASSERT_TRUE(graph->SetParam(u"m_fAngleZ", value));
    EXPECT_FLOAT_EQ(graph->m_fAngleZ, 1.5707963f);
    ASSERT_TRUE(graph->GetParam(u"m_fAngleZ", value));
    EXPECT_NEAR(value.m_fValue, 90.0f, 1e-4);
    graph->m_vScale.Set(2, 2, 1);
    EXPECT_EQ(graph->NodeAt(400, 500), 0);
    EXPECT_EQ(graph->NodeAt(500, 300), -1);
    // The rectangle is the box of the nodes' squares under the matrix; the hit test uses it.
    CGRect rc;
    ASSERT_TRUE(graph->GetRect(&rc, true));
    EXPECT_NEAR(rc.left, 400 - 240, 1e-3);
    EXPECT_NEAR(rc.bottom, 300 + 240, 1e-3);
    float fDepth = 0;
    EXPECT_TRUE(graph->HitTest(400, 530, &fDepth));
    EXPECT_EQ(fDepth, 3.0f);
    EXPECT_FALSE(graph->HitTest(400, 545, &fDepth));
    // An empty graph has an empty rectangle at its position.
    HeldObject<CGGameGraphLevelObject> empty(Make<CGGameGraphLevelObject>(EGLevObjClass_GameGraph));
    empty->m_vPos.Set(10, 20, 0);
    ASSERT_TRUE(empty->GetRect(&rc, false));
    EXPECT_EQ(rc, CGRect(10, 20, 10, 20, 0));
}

TEST_F(GraphTest, AClickSlidesTheTileToTheFirstEmptyNeighbour)
{
    HeldObject<CGGameGraphLevelObject> graph(Ring(5, 0));
    // Node 0's tile is wrong, nodes 1 and 4 both empty: node 0 lists 1 first.
    graph->Node(0)->m_nCurID = 3;
    graph->Node(1)->m_nCurID = -1;
    graph->Node(3)->m_nCurID = 1;
    graph->Reset();
    ASSERT_EQ(graph->GetWrongCount(), 3);
    EXPECT_TRUE(ClickNode(graph.get(), 0));
    EXPECT_EQ(Tiles(graph.get()), (std::vector<int>{-1, 3, 2, 1, -1}));
    EXPECT_EQ(graph->GetEmptyNode(), 0);
    EXPECT_EQ(graph->GetMoveNode(), 1);
    EXPECT_FLOAT_EQ(graph->GetMoveTime(), CGGameGraphLevelObject::SLIDE_TIME);
    // Node 1 held nothing that was right; node 0 held a wrong tile: the count moves by what each holds.
    EXPECT_EQ(graph->GetWrongCount(), 3);
    // A node with no empty neighbour: nothing moves, and the click is still answered.
    EXPECT_TRUE(ClickNode(graph.get(), 2));
    EXPECT_EQ(Tiles(graph.get()), (std::vector<int>{-1, 3, 2, 1, -1}));
    // The hover skips the node whose tile slides in; the slide runs out.
    graph->OnMouseMove(At(graph.get(), 1).x, At(graph.get(), 1).y, 0);
    EXPECT_NE(graph->GetHoverNode(), 1);
    graph->OnTimeUpdate(1, 0.5f);
    EXPECT_EQ(graph->GetMoveNode(), -1);
}

TEST_F(GraphTest, TheLastMoveRaisesTheSolvedBits)
{
    HeldObject<CGGameGraphLevelObject> graph(Ring(4, 0));
    // Home is 0, 1, 2, empty. Tile 2 stands on the empty node's place, node 2 is empty.
    graph->Node(2)->m_nCurID = -1;
    graph->Node(3)->m_nCurID = 2;
    graph->Reset();
    ASSERT_EQ(graph->GetWrongCount(), 2);
    EXPECT_TRUE(graph->IsClickConsumed());
    EXPECT_TRUE(ClickNode(graph.get(), 3));
    EXPECT_EQ(graph->GetWrongCount(), 0);
    EXPECT_EQ(graph->m_nFlags & GEMINIGAME_SOLVED_FLAGS, GEMINIGAME_SOLVED_FLAGS);
    EXPECT_FALSE(graph->IsClickConsumed());
    // Solved: a click does nothing.
    EXPECT_TRUE(ClickNode(graph.get(), 2));
    EXPECT_EQ(graph->Node(2)->m_nCurID, 2);
}

TEST_F(GraphTest, ASeededScrambleWalksTheEmptyNode)
{
    const struct
    {
        unsigned seed;
        int nShift;
    } cases[] = {{3, 12}, {77, 12}, {1234, 12}, {5, 20001}};
    for (const auto& [seed, nShift] : cases)
    {
        SCOPED_TRACE(seed);
        HeldObject<CGGameGraphLevelObject> graph(Ring(8, nShift));
        WinSrand(seed);
        graph->Reset();
        // The same walk by hand: the empty node takes the tile of a random neighbour from its list.
        WinSrand(seed);
        std::vector<int> tiles = {0, 1, 2, 3, 4, 5, 6, -1};
        int nEmpty = 7;
        const auto step = [&]
        {
            const int neighbours[2] = {(nEmpty + 1) % 8, (nEmpty + 7) % 8};
            const int nNext = neighbours[WinRand() % 2];
            tiles[static_cast<std::size_t>(nEmpty)] = tiles[static_cast<std::size_t>(nNext)];
            tiles[static_cast<std::size_t>(nNext)] = -1;
            nEmpty = nNext;
        };
        for (int i = 0; i < nShift; ++i)
            step();
        int nWrong = 0;
        for (int i = 0; i < 8; ++i)
            nWrong += tiles[static_cast<std::size_t>(i)] != (i == 7 ? -1 : i);
        while (nWrong == 0)
        {
            step();
            for (int i = 0; i < 8; ++i)
                nWrong += tiles[static_cast<std::size_t>(i)] != (i == 7 ? -1 : i);
        }
        EXPECT_EQ(Tiles(graph.get()), tiles);
        EXPECT_EQ(graph->GetEmptyNode(), nEmpty);
        EXPECT_EQ(graph->GetWrongCount(), nWrong);
    }
}

// Only a scramble longer than the work budget holds (a step a unit) stops there, so that Init ends; the
// nodes are still laid on the circle, whose radius a record may have changed since they were added.
TEST_F(GraphTest, AScramblePastTheWorkBudgetStopsThere)
{
    HeldObject<CGGameGraphLevelObject> graph(Ring(8, INT_MAX));
    graph->m_fRadius = 200;
    WinSrand(3);
    const std::int64_t nBefore = CGWorkMeter::Read();
    graph->Reset();
    EXPECT_EQ(CGWorkMeter::Read() - nBefore, CGWorkBudget::UNITS);
    EXPECT_GT(graph->GetWrongCount(), 0);
    EXPECT_FLOAT_EQ(graph->Node(0)->Centre().x, 200.0f);
}

TEST_F(GraphTest, ScramblesThatEndHomeWalkOnAndScramblesThatCannotStart)
{
    // Two nodes joined both ways: every even walk comes back home, and walks on by one step.
    HeldObject<CGGameGraphLevelObject> pair(Ring(2, 2));
    pair->Reset();
    EXPECT_EQ(Tiles(pair.get()), (std::vector<int>{-1, 0}));
    EXPECT_EQ(pair->GetWrongCount(), 2);
    EXPECT_TRUE(pair->IsClickConsumed());

    // No steps: the tiles stay as they are and only the count is redone.
    HeldObject<CGGameGraphLevelObject> still(Ring(4, 0));
    still->Node(0)->m_nCurID = 1;
    still->Reset();
    EXPECT_EQ(Tiles(still.get()), (std::vector<int>{1, 1, 2, -1}));
    EXPECT_EQ(still->GetWrongCount(), 1);

    // No node to stay empty: nothing is scrambled, and the game starts solved, counted as solved.
    HeldObject<CGGameGraphLevelObject> full(Ring(3, 5));
    CEditParamValue value;
    value.SetInt(2);
    full->Node(2)->SetParam(u"m_nTrueID", value);
    full->Reset();
    EXPECT_EQ(Tiles(full.get()), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(full->GetWrongCount(), 0);
    EXPECT_EQ(full->m_nFlags & GEMINIGAME_SOLVED_FLAGS, GEMINIGAME_SOLVED_FLAGS);

    // An empty node whose neighbours all lie off the array: no step can move a tile, and the walk
    // on ends (bounded) with the game whole.
    HeldObject<CGGameGraphLevelObject> lonely(Ring(3, 5));
    lonely->Node(2)->m_arrNeighbours = {9, -4};
    lonely->Reset();
    EXPECT_EQ(Tiles(lonely.get()), (std::vector<int>{0, 1, -1}));
    EXPECT_EQ(lonely->GetWrongCount(), 0);
    EXPECT_EQ(lonely->m_nFlags & GEMINIGAME_SOLVED_FLAGS, GEMINIGAME_SOLVED_FLAGS);
    // A scrambled graph starts unsolved, its bits down.
    EXPECT_EQ(pair->m_nFlags & GEMINIGAME_SOLVED_FLAGS, 0);
}

TEST_F(GraphTest, TheWrongCountOfARecordFollowsItsTiles)
{
    // The record as the engine writes it, then with the stored count changed: the count read is the
    // tiles' own.
    const struct
    {
        const char* what;
        std::vector<int> tiles;
        int stored, counted;
    } cases[] = {{"scrambled, stored as solved", {1, 0, 2, -1}, 0, 2},
                 {"whole, stored as scrambled", {0, 1, 2, -1}, 3, 0},
                 {"as written", {0, 2, -1, 1}, 3, 3}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        HeldObject<CGGameGraphLevelObject> graph(Ring(4, 0));
        for (int i = 0; i < 4; ++i)
            graph->Node(i)->m_nCurID = c.tiles[static_cast<std::size_t>(i)];
        graph->Reset();
        std::string bytes = Save(graph.get());
        // The count stands right before the node count (4) and the first node's version (1).
        const std::string tail = Bytes().Int(graph->GetWrongCount()).Int(4).Int(1).s;
        const std::size_t at = bytes.find(tail);
        ASSERT_NE(at, std::string::npos);
        bytes.replace(at, 4, Bytes().Int(c.stored).s);
        HeldObject<CGGameGraphLevelObject> back(Reload<CGGameGraphLevelObject>(bytes));
        EXPECT_EQ(back->GetWrongCount(), c.counted);
        EXPECT_EQ(back->IsClickConsumed(), c.counted > 0);
        if (c.counted == 0)
            continue;
        // The damaged save still plays to its end: a click slides a tile.
        const std::vector<int> before = Tiles(back.get());
        for (int i = 0; i < 4 && Tiles(back.get()) == before; ++i)
            ClickNode(back.get(), i);
        EXPECT_NE(Tiles(back.get()), before);
    }
}

TEST_F(GraphTest, TheNodesNeighbourListAsAPropertyArray)
{
    HeldObject<CGGameGraphLevelObject> graph(Ring(3, 0));
    CGGraphNode* pNode = graph->Node(1);
    EXPECT_EQ(std::u16string(pNode->GetCaption()), u" -> 2 0 ");
    EXPECT_EQ(pNode->GetArrayElementType(u"m_arrNeighbours"), EGParamType_Int);
    EXPECT_EQ(pNode->AddArrayElement(u"m_arrNeighbours"), 1);
    EXPECT_TRUE(pNode->InsertArrayElement(u"m_arrNeighbours", 0));
    CEditParamValue value;
    value.SetInt(7);
    EXPECT_TRUE(pNode->SetArrayElement(u"m_arrNeighbours", 3, value));
    EXPECT_FALSE(pNode->SetArrayElement(u"m_arrNeighbours", 4, value));
    EXPECT_TRUE(pNode->SwapArrayElements(u"m_arrNeighbours", 0, 3));
    EXPECT_TRUE(pNode->RemoveArrayElement(u"m_arrNeighbours", 1));
    EXPECT_EQ(pNode->m_arrNeighbours, (std::vector<std::int32_t>{7, 0, 0}));
    ASSERT_TRUE(pNode->GetArrayElement(u"m_arrNeighbours", 0, value));
    EXPECT_EQ(value.m_nValue, 7);
    EXPECT_TRUE(pNode->ClearArray(u"m_arrNeighbours"));
    EXPECT_EQ(pNode->GetArraySize(u"m_arrNeighbours"), 0);
    // Inserting a node lays the circle out anew.
    EXPECT_TRUE(graph->InsertArrayElement(u"m_arrNodes", 0));
    EXPECT_EQ(graph->GetNodeCount(), 4);
    EXPECT_NEAR(graph->Node(1)->Centre().y, 100.0f, 1e-4);
    EXPECT_EQ(std::u16string(graph->GetParamName(graph->GetParamCount() - 1)), u"__GameGraph Level Object");
}

TEST_F(GraphTest, AfterASkipClicksAreNotConsumedAndDoNothing)
{
    HeldObject<CGGameGraphLevelObject> graph(Ring(6, 9));
    WinSrand(5);
    graph->Reset();
    ASSERT_GT(graph->GetWrongCount(), 0);
    Held<CGEvent> skip(Command(EGCEC_Skip));
    graph->OnEvent(skip.get());
    EXPECT_TRUE(skip->IsProcessed());
    EXPECT_EQ(Tiles(graph.get()), (std::vector<int>{0, 1, 2, 3, 4, -1}));
    EXPECT_EQ(graph->m_nFlags & GEMINIGAME_SOLVED_FLAGS, GEMINIGAME_SOLVED_FLAGS);
    EXPECT_FALSE(graph->IsClickConsumed());
    EXPECT_TRUE(ClickNode(graph.get(), 4));
    EXPECT_EQ(graph->Node(4)->m_nCurID, 4);
}

} // namespace
