// Balloons without a device: the tiles a frame is made of, batches, keeping on screen, hits, the
// property table, clearing and older records.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "GUITestSupport.h"
#include "RecordingQuadBatch.h"
#include "core/EditParamValue.h"
#include "core/WorkBudget.h"
#include "gui/GUIBalonMsg3.h"
#include "gui/GUIManager3.h"
#include "gui/GUIQuadBatch.h"
#include "render/ExpRecordBytes.h"

using namespace GE20;
using namespace GUITest;

namespace
{

SGUIBalonFrame Frame(int tile = 32)
{
    SGUIBalonFrame frame;
    frame.rcInner = CGRect(-50, -10, 50, 10);
    frame.nTileSize = tile;
    frame.fTexWidth = 128;
    frame.fTexHeight = 128;
    frame.dwFillColor = 0xFF00FF00;
    frame.dwBorderColor = 0xFF0000FF;
    return frame;
}

std::vector<float> Widths(const std::vector<Quad>& quads)
{
    std::vector<float> widths;
    for (const Quad& q : quads)
        widths.push_back(q.rc.GetWidth());
    return widths;
}

TEST(GUIBalonTiles, QuadTrianglesShiftByHalfAPixel)
{
    CVertexCT1 v[6];
    GEGUI_BuildQuadTriangles(v, CGRect(10, 20, 30, 40), 0x80FF0000, 0.25f, 0.5f, 0.75f, 1.0f);
    const float expected[6][4] = {{9.5f, 39.5f, 0.25f, 1.0f},  {9.5f, 19.5f, 0.25f, 0.5f},
                                  {29.5f, 39.5f, 0.75f, 1.0f}, {9.5f, 19.5f, 0.25f, 0.5f},
                                  {29.5f, 19.5f, 0.75f, 0.5f}, {29.5f, 39.5f, 0.75f, 1.0f}};
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ(v[i].x, expected[i][0]) << i;
        EXPECT_EQ(v[i].y, expected[i][1]) << i;
        EXPECT_EQ(v[i].z, 0.0f);
        EXPECT_EQ(v[i].color, 0x80FF0000u);
        EXPECT_EQ(v[i].u, expected[i][2]) << i;
        EXPECT_EQ(v[i].v, expected[i][3]) << i;
    }
}

TEST(GUIBalonTiles, PiecesAreCoveredByWholeTilesRowByRow)
{
    const SGUIBalonFrame frame = Frame();
    {
        // A fill 100 wide: 32, 32, 32 and 4, the last showing the whole tile squeezed.
        CGWorkBudget budget;
        RecordingBatch batch;
        CGUIBalonMsg3::EmitTiles(frame, CGRect(0, 0, 100, 10), 1, 1, 0xFFFFFFFF, false, false, batch, budget);
        const std::vector<Quad> quads = batch.All();
        EXPECT_EQ(Widths(quads), (std::vector<float>{32, 32, 32, 4}));
        for (const Quad& q : quads)
        {
            EXPECT_EQ(q.rc.GetHeight(), 10.0f);
            EXPECT_EQ(q.uLeft, 0.25f);
            EXPECT_EQ(q.uRight, 0.5f);
            EXPECT_EQ(q.vTop, 0.25f);
            EXPECT_EQ(q.vBottom, 0.5f);
        }
        EXPECT_EQ(quads[3].rc, CGRect(96, 0, 100, 10));
    }
    {
        // Rows from the top, quads from the left; mirroring swaps the tile's u and v.
        CGWorkBudget budget;
        RecordingBatch batch;
        CGUIBalonMsg3::EmitTiles(frame, CGRect(0, 0, 40, 70), 3, 0, 0xFFFFFFFF, true, true, batch, budget);
        const std::vector<Quad> quads = batch.All();
        ASSERT_EQ(quads.size(), 6u);
        const CGRect expected[] = {CGRect(0, 0, 32, 32),   CGRect(32, 0, 40, 32), CGRect(0, 32, 32, 64),
                                   CGRect(32, 32, 40, 64), CGRect(0, 64, 32, 70), CGRect(32, 64, 40, 70)};
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(quads[i].rc, expected[i]) << i;
        EXPECT_EQ(quads[0].uLeft, 1.0f);
        EXPECT_EQ(quads[0].uRight, 0.75f);
        EXPECT_EQ(quads[0].vTop, 0.25f);
        EXPECT_EQ(quads[0].vBottom, 0.0f);
    }

    {
        // A piece is covered whole while its quads and the steps that count its rows and columns fit
        // the work budget (a unit each): 2,500 rows of 4,000 one-unit tiles are just a budget of their
        // quads and 2,500 + 4,000 steps. One row more is left out whole, and so is any piece once the
        // budget is spent.
        const std::int64_t nColumns = CGWorkBudget::UNITS / 2500;
        const std::int64_t nUnits = CGWorkBudget::UNITS + 2500 + nColumns;
        const float fWidth = static_cast<float>(nColumns);
        CGWorkBudget budget(nUnits);
        RecordingBatch batch(908);
        batch.keepQuads = false;
        CGUIBalonMsg3::EmitTiles(Frame(1), CGRect(0, 0, fWidth, 2500), 1, 1, 0, false, false, batch, budget);
        EXPECT_EQ(batch.Count(), CGWorkBudget::UNITS);
        EXPECT_EQ(batch.Last().rc, CGRect(fWidth - 1, 2499, fWidth, 2500));
        CGUIBalonMsg3::EmitTiles(Frame(1), CGRect(0, 0, 1, 1), 1, 1, 0, false, false, batch, budget);
        EXPECT_EQ(batch.Count(), CGWorkBudget::UNITS);

        CGWorkBudget fresh(nUnits);
        RecordingBatch past(908);
        past.keepQuads = false;
        CGUIBalonMsg3::EmitTiles(Frame(1), CGRect(0, 0, fWidth, 2501), 1, 1, 0, false, false, past, fresh);
        EXPECT_EQ(past.Count(), 0);
    }

    // Nothing for a piece without height or width, for a tile size below 1 (as a file may hold, which
    // would never cover anything), and for a piece with a side whose steps would never end: one so long
    // that taking a tile off it no longer moves its float remainder (from 2^25 units a one-unit tile is
    // lost in the rounding) or an infinite one.
    const float inf = std::numeric_limits<float>::infinity();
    const float fStuck = 33554432.0f;
    const struct
    {
        CGRect rc;
        int tile;
    } empty[] = {
        {CGRect(0, 0, 100, 0), 32},    {CGRect(0, 10, 100, 0), 32},           {CGRect(0, 0, 0, 10), 32},
        {CGRect(0, 0, 100, 10), 0},    {CGRect(0, 0, 100, 10), -32},          {CGRect(0, 0, 1e9f, 1e9f), 32},
        {CGRect(0, 0, inf, 10), 32},   {CGRect(0, 0, 10, std::nanf("")), 32}, {CGRect(0, 0, fStuck, 10), 1},
        {CGRect(0, 0, 10, fStuck), 1}, {CGRect(0, -inf, 10, 10), 32},
    };
    for (const auto& c : empty)
    {
        CGWorkBudget budget;
        RecordingBatch batch;
        CGUIBalonMsg3::EmitTiles(Frame(c.tile), c.rc, 1, 1, 0, false, false, batch, budget);
        EXPECT_TRUE(batch.All().empty()) << c.rc.right << " " << c.tile;
    }
}

// Counting a piece's rows and columns is work of the frame: every step walked is taken from its
// budget, and a walk ends at the first step that no longer moves the side's remainder.
TEST(GUIBalonTiles, StepsCountingAPieceAreTakenFromTheBudget)
{
    // Sides of 2e8 step off a 32-unit tile 6,250,000 times: the first piece's rows and the second
    // piece's walk, cut where the budget runs out, take all of it, and no quad is drawn.
    {
        CGWorkBudget budget;
        RecordingBatch batch;
        const std::int64_t nBefore = CGWorkMeter::Read();
        for (int i = 0; i < 2; ++i)
            CGUIBalonMsg3::EmitTiles(Frame(), CGRect(0, 0, 2e8f, 2e8f), 1, 1, 0, false, false, batch, budget);
        EXPECT_EQ(CGWorkMeter::Read() - nBefore, CGWorkBudget::UNITS);
        EXPECT_EQ(budget.StepsOf(1), 0);
        EXPECT_TRUE(batch.All().empty());
    }
    // At 1e9 a 32-unit tile is lost in the rounding of the remainder: the walk stops there, at the cost
    // of one unit, and leaves the budget to the pieces after it (one row of four quads: 1 + 4 + 4).
    {
        CGWorkBudget budget;
        RecordingBatch batch;
        const std::int64_t nBefore = CGWorkMeter::Read();
        CGUIBalonMsg3::EmitTiles(Frame(), CGRect(0, 0, 10, 1e9f), 1, 1, 0, false, false, batch, budget);
        CGUIBalonMsg3::EmitTiles(Frame(), CGRect(0, 0, 100, 10), 1, 1, 0, false, false, batch, budget);
        EXPECT_EQ(CGWorkMeter::Read() - nBefore, 1 + 9);
        EXPECT_EQ(Widths(batch.All()), (std::vector<float>{32, 32, 32, 4}));
    }
}

TEST(GUIBalonTiles, BatchesAreHandedOnWhenFull)
{
    CGWorkBudget budget;
    RecordingBatch batch(4);
    CGUIBalonMsg3::EmitTiles(Frame(), CGRect(0, 0, 320, 10), 1, 1, 0, false, false, batch, budget);
    EXPECT_EQ(batch.batches, (std::vector<int>{4, 4}));
    EXPECT_EQ(batch.GetPending(), 2);
    EXPECT_EQ(batch.All().size(), 10u);

    // A batch that cannot get new memory writes nothing more.
    RecordingBatch failing(4);
    failing.failNextLock = true;
    CGUIBalonMsg3::EmitTiles(Frame(), CGRect(0, 0, 320, 10), 1, 1, 0, false, false, failing, budget);
    EXPECT_EQ(failing.batches, std::vector<int>{4});
    EXPECT_FALSE(failing.IsOpen());
    EXPECT_EQ(failing.All().size(), 4u);
    EXPECT_EQ(CGUIDynamicQuadBatch::CapacityOf(131072), 908);
}

// The tile (column, row) a quad shows, from its uv corners.
std::pair<int, int> TileOf(const Quad& q)
{
    return {static_cast<int>(std::lround(std::min(q.uLeft, q.uRight) * 4)),
            static_cast<int>(std::lround(std::min(q.vTop, q.vBottom) * 4))};
}

TEST(GUIBalonTiles, FrameLiesOneTileOutsideTheInnerRectangle)
{
    SGUIBalonFrame frame = Frame();
    RecordingBatch batch;
    CGUIBalonMsg3::EmitFrame(frame, batch);
    const std::vector<Quad> quads = batch.All();
    // Fill 4 quads, top and bottom edges 4 each, sides 1 each, four corners.
    ASSERT_EQ(quads.size(), 18u);
    CGRect span = quads[0].rc;
    for (const Quad& q : quads)
    {
        span.left = std::min(span.left, q.rc.left);
        span.top = std::min(span.top, q.rc.top);
        span.right = std::max(span.right, q.rc.right);
        span.bottom = std::max(span.bottom, q.rc.bottom);
    }
    EXPECT_EQ(span, CGRect(-82, -42, 82, 42));
    EXPECT_EQ(quads[0].color, 0xFF00FF00u);
    EXPECT_EQ(TileOf(quads[0]), std::make_pair(1, 1));
    EXPECT_EQ(quads[4].color, 0xFF0000FFu);
    EXPECT_EQ(TileOf(quads[4]), std::make_pair(1, 0));
    EXPECT_EQ(quads[4].rc, CGRect(-50, -42, -18, -10));
    EXPECT_EQ(TileOf(quads[17]), std::make_pair(0, 2)); // the bottom-left corner comes last
    EXPECT_EQ(quads[17].rc, CGRect(-82, 10, -50, 42));

    // Extra corners follow their corners, moved by the offsets mirrored per corner; centre pieces.
    frame.blAddCorners = true;
    frame.nAddCornerDX = 3;
    frame.nAddCornerDY = 5;
    frame.blTopCenter = true;
    frame.blBottomCenter = true;
    frame.nCenterDX = 2;
    frame.nCenterDY = 4;
    RecordingBatch more;
    CGUIBalonMsg3::EmitFrame(frame, more);
    const std::vector<Quad> all = more.All();
    ASSERT_EQ(all.size(), 24u);
    EXPECT_EQ(all[14].rc, CGRect(-14, -38, 18, -6)); // top centre
    EXPECT_EQ(all[15].rc, CGRect(-14, 6, 18, 38));   // bottom centre, mirrored vertically
    EXPECT_GT(all[15].vTop, all[15].vBottom);
    const struct
    {
        int index;
        CGRect rc;
        std::pair<int, int> tile;
    } corners[] = {
        {16, CGRect(-82, -42, -50, -10), {0, 0}}, {17, CGRect(-79, -37, -47, -5), {0, 3}},
        {18, CGRect(50, -42, 82, -10), {2, 0}},   {19, CGRect(47, -37, 79, -5), {1, 3}},
        {20, CGRect(50, 10, 82, 42), {2, 2}},     {21, CGRect(47, 5, 79, 37), {2, 3}},
        {22, CGRect(-82, 10, -50, 42), {0, 2}},   {23, CGRect(-79, 5, -47, 37), {3, 3}},
    };
    for (const auto& c : corners)
    {
        EXPECT_EQ(all[c.index].rc, c.rc) << c.index;
        EXPECT_EQ(TileOf(all[c.index]), c.tile) << c.index;
    }
}

TEST(GUIBalonTiles, TailsByAppendixTypeAndPosition)
{
    const struct
    {
        int type;
        float pos;
        CGRect square;
        std::pair<int, int> tile;
        bool mirrorU;
        bool mirrorV;
    } cases[] = {
        {1, 0.0f, CGRect(-82, -10, -50, 22), {3, 0}, true, false},
        {1, 1.0f, CGRect(-82, -22, -50, 10), {3, 0}, true, false}, // its bottom at R.bottom
        {2, 0.5f, CGRect(-82, -16, -50, 16), {3, 0}, true, true},
        {3, 0.0f, CGRect(50, -10, 82, 22), {3, 0}, false, false},
        {4, 0.0f, CGRect(50, -10, 82, 22), {3, 0}, false, true},
        {5, 0.0f, CGRect(-50, -42, -18, -10), {3, 1}, false, true},
        {6, 1.0f, CGRect(18, -42, 50, -10), {3, 1}, true, true},
        {7, 0.0f, CGRect(-50, 10, -18, 42), {3, 1}, false, false},
        {8, 0.5f, CGRect(-16, 10, 16, 42), {3, 1}, true, false},
        {8, 7.0f, CGRect(18, 10, 50, 42), {3, 1}, true, false},    // clamped to 1 when drawn
        {8, -2.0f, CGRect(-50, 10, -18, 42), {3, 1}, true, false}, // and to 0
    };
    for (const auto& c : cases)
    {
        SGUIBalonFrame frame = Frame();
        frame.nAppendixType = c.type;
        frame.fAppendixPos = c.pos;
        RecordingBatch batch;
        CGUIBalonMsg3::EmitFrame(frame, batch);
        const std::vector<Quad> quads = batch.All();
        ASSERT_EQ(quads.size(), 19u) << c.type;
        const Quad& tail = quads[14]; // after the fill and the four edges
        EXPECT_EQ(tail.rc, c.square) << c.type << " " << c.pos;
        EXPECT_EQ(TileOf(tail), c.tile) << c.type;
        EXPECT_EQ(tail.uLeft > tail.uRight, c.mirrorU) << c.type;
        EXPECT_EQ(tail.vTop > tail.vBottom, c.mirrorV) << c.type;
    }
    for (int type : {0, 9, -1})
    {
        SGUIBalonFrame frame = Frame();
        frame.nAppendixType = type;
        RecordingBatch batch;
        CGUIBalonMsg3::EmitFrame(frame, batch);
        EXPECT_EQ(batch.All().size(), 18u) << type;
    }
}

// A text width below 16 becomes 16 at the next layout; one that is not a number is kept as it is,
// and the balloon it lays out has no frame to draw.
TEST(GUIBalon, TextWidthsBelowTheNarrowestAreRaised)
{
    Tree<CGUIBalonMsg3> balloon(new CGUIBalonMsg3);
    balloon->m_fTextWidth = 10.0f;
    balloon->LayoutBalon(u"text");
    EXPECT_EQ(balloon->m_fTextWidth, 16.0f);
    EXPECT_EQ(balloon->m_rcBalon, CGRect(-8, 0, 8, 0));

    balloon->m_fTextWidth = std::numeric_limits<float>::quiet_NaN();
    balloon->LayoutBalon(u"text");
    EXPECT_TRUE(std::isnan(balloon->m_fTextWidth));
    RecordingBatch batch;
    CGUIBalonMsg3::EmitFrame(balloon->GetFrame(), batch);
    EXPECT_TRUE(batch.All().empty());
}

TEST(GUIBalon, KeepsItsBorderOnTheScreen)
{
    Held<CGUIManager3> manager(new CGUIManager3);
    manager->SetScreenRect(0, 0, 800, 600);
    Tree<CGUIWnd3> wnd(new CGUIWnd3);
    wnd->SetManager(manager.get());
    CGUIBalonMsg3* balloon = Add(wnd.get(), new CGUIBalonMsg3);

    // Without a font the balloon is the text width wide and has no height.
    const struct
    {
        float textWidth;
        CGVector3 pos;
        CGVector3 expected;
    } cases[] = {
        {100, CGVector3(728, 300, 1), CGVector3(718, 300, 1)}, // right border 10 past the edge
        {100, CGVector3(72, 300, 0), CGVector3(82, 300, 0)},   // left border 10 past
        {100, CGVector3(400, 590, 0), CGVector3(400, 568, 0)}, // bottom border past
        {100, CGVector3(400, 5, 0), CGVector3(400, 32, 0)},    // top border past
        {756, CGVector3(400, 300, 0), CGVector3(400, 300, 0)}, // past both sides by 10: no move
        {100, CGVector3(400, 300, 0), CGVector3(400, 300, 0)},
    };
    for (const auto& c : cases)
    {
        balloon->m_fTextWidth = c.textWidth;
        balloon->SetBalonText(u"");
        balloon->m_vPos = c.pos;
        balloon->KeepOnScreen();
        EXPECT_EQ(balloon->m_vPos, c.expected) << c.pos.x << " " << c.pos.y;
    }
}

TEST(GUIBalon, HitsAndCommands)
{
    Tree<CGUIWnd3> wnd(new CGUIWnd3);
    RecordingHandler handler(1);
    handler.Attach(wnd.get());
    CGUIBalonMsg3* balloon = Add(wnd.get(), new CGUIBalonMsg3);
    balloon->SetID(u"hint");
    balloon->SetBalonText(u""); // 100 x 0 at the origin
    balloon->m_vPos.Set(200, 100, 0);

    float depth = 0;
    EXPECT_TRUE(balloon->HitTest(-1000, 5000, &depth)); // full-screen by default
    EXPECT_EQ(depth, -10000.0f);
    EXPECT_EQ(balloon->OnLButtonUp(3, 3, 0), EGUIInputResult_Hit);
    ASSERT_EQ(handler.messages.size(), 1u);
    EXPECT_EQ(handler.messages[0], (SeenMessage{u"hint", c_nGUIMsg3_Command, 0, u"", 0}));

    balloon->m_blFullScreenRect = false;
    EXPECT_TRUE(balloon->HitTest(150, 100, &depth)); // edges included
    EXPECT_FALSE(balloon->HitTest(150, 101, &depth));
    EXPECT_EQ(balloon->OnLButtonUp(3, 3, 0), 0);
    EXPECT_EQ(handler.messages.size(), 1u);
    handler.Detach();
}

TEST(GUIBalon, PropertyTable)
{
    Tree<CGUIBalonMsg3> balloon(new CGUIBalonMsg3);
    ASSERT_EQ(balloon->GetParamCount(), 46);
    EXPECT_EQ(std::u16string(balloon->GetParamName(19)), u"Balon Msg");
    EXPECT_EQ(std::u16string(balloon->GetParamName(45)), u"__Balon Msg");
    EXPECT_EQ(std::u16string(balloon->GetParamDisplayName(u"m_fBorderMarginH")), u"Horisontal margin");
    EXPECT_EQ(std::u16string(balloon->GetParamDisplayName(u"m_fBorderMarginV")), u"Verical margin");
    EXPECT_EQ(balloon->GetEnumCount(u"m_nTileSize"), 4);
    EXPECT_EQ(std::u16string(balloon->GetEnumNames(u"m_nTileSize")[3]), u"128 x 128");
    EXPECT_EQ(balloon->GetEnumValues(u"m_nTileSize")[3], 128);
    EXPECT_EQ(balloon->GetEnumCount(u"m_nAppendixType"), 9);
    EXPECT_EQ(std::u16string(balloon->GetEnumNames(u"m_nAppendixType")[8]), u"Bottom-Right");
    EXPECT_EQ(balloon->GetEnumCount(u"m_nGUICtrlFlags"), 0);
    EXPECT_EQ(balloon->GetFlagCount(u"m_dwFontTextParams"), 14);
    EXPECT_EQ(std::u16string(balloon->GetFlagNames(u"m_dwFontTextParams")[13]), u"<draw_stroke_8>");
    EXPECT_EQ(balloon->GetFlagValues(u"m_dwFontTextParams")[13], 0x800u);

    CEditParamValue value;
    value.SetFloat(1.5f);
    ASSERT_TRUE(balloon->SetParam(u"m_fAppendixPos", value));
    EXPECT_EQ(balloon->m_fAppendixPos, 1.0f);
    value.SetFloat(0.25f);
    ASSERT_TRUE(balloon->SetParam(u"m_fAlpha", value)); // the balloon's own alpha
    EXPECT_EQ(balloon->m_fBalonAlpha, 0.25f);
    EXPECT_EQ(balloon->m_fAlpha, 1.0f);
    EXPECT_FALSE(balloon->SetParam(u"m_nTileSize", value));
    value.SetInt(64);
    ASSERT_TRUE(balloon->SetParam(u"m_nTileSize", value));
    EXPECT_EQ(balloon->m_nTileSize, 64);
    value.SetInt(0x402);
    ASSERT_TRUE(balloon->SetParam(u"m_dwFontTextParams", value));
    value.m_nType = EGParamType_Flags;
    ASSERT_TRUE(balloon->SetParam(u"m_dwFontTextParams", value));
    EXPECT_EQ(balloon->m_dwFontTextParams, 0x402u);
    value.SetColorARGB(0x80FF0000);
    ASSERT_TRUE(balloon->SetParam(u"m_dwBackColor", value));
    EXPECT_EQ(balloon->m_dwBackColor, 0x80FF0000u);
    EXPECT_FALSE(balloon->SetParam(u"m_fTextWidth", value));

    value.SetString(u"tiles.png");
    ASSERT_TRUE(balloon->SetParam(u"m_strTexName", value)); // a string is taken for a file name
    CEditParamValue name;
    ASSERT_TRUE(balloon->GetParam(u"m_strTexName", name));
    EXPECT_EQ(name.m_nType, EGParamType_FileName);
    EXPECT_EQ(std::u16string(name.GetString()), u"tiles.png");
    EXPECT_EQ(name.m_strFilter.GetLength(), 78); // 156 bytes
    EXPECT_EQ(CGUIBalonMsg3::TEXTURE_FILTER_BYTES, 156);

    value.SetFloat(10.0f);
    ASSERT_TRUE(balloon->SetParam(u"m_fTextWidth", value)); // laid out again: stored as 16
    EXPECT_EQ(balloon->m_fTextWidth, 16.0f);
    ASSERT_TRUE(balloon->GetParam(u"m_dwBackColor", value));
    EXPECT_EQ(value.m_nType, EGParamType_Color);
    ASSERT_TRUE(balloon->GetParam(u"m_nAppendixType", value));
    EXPECT_EQ(value.m_nType, EGParamType_Int);
}

TEST(GUIBalon, ClearPutsTheFrameBackButNotEverything)
{
    Held<CGUIBalonMsg3> balloon(new CGUIBalonMsg3);
    balloon->m_nTileSize = 64;
    balloon->m_nAppendixType = 3;
    balloon->m_fAppendixPos = 0.1f;
    balloon->m_fBorderMarginH = 4;
    balloon->m_fBorderMarginV = 5;
    balloon->m_vPos.Set(1, 2, 3);
    balloon->m_blFixedWidth = false;
    balloon->AddChild(Held<RectControl>(new RectControl(u"icon")).get());
    balloon->Clear();
    EXPECT_EQ(balloon->m_nTileSize, 32);
    EXPECT_EQ(balloon->m_nAppendixType, 0);
    EXPECT_EQ(balloon->m_fAppendixPos, 0.5f);
    EXPECT_EQ(balloon->m_fBorderMarginH, 0.0f);
    EXPECT_EQ(balloon->m_fBorderMarginV, 5.0f); // not among the members Clear resets
    EXPECT_EQ(balloon->m_vPos, CGVector3());
    EXPECT_TRUE(balloon->m_blFixedWidth);
    EXPECT_EQ(balloon->GetIcon(), nullptr);
    EXPECT_TRUE(balloon->m_strID.IsEmpty());
}

TEST(GUIBalon, TheIconIsTheOnlyChild)
{
    Tree<CGUIBalonMsg3> balloon(new CGUIBalonMsg3);
    Held<RectControl> first(new RectControl(u"first"));
    Held<RectControl> second(new RectControl(u"second"));
    EXPECT_EQ(balloon->GetChildCount(), 0);
    ASSERT_TRUE(balloon->InsertChild(5, first.get())); // the index is not used
    EXPECT_EQ(balloon->GetChildCount(), 1);
    EXPECT_EQ(Held<CGUIControl3>(first->GetParent()).get(), balloon.get());
    ASSERT_TRUE(balloon->AddChild(second.get()));
    EXPECT_EQ(Held<CGUIControl3>(first->GetParent()).get(), nullptr);
    EXPECT_EQ(first->GetRefCount(), 1);
    EXPECT_EQ(Held<CGUIControl3>(balloon->FindChild(u"second")).get(), second.get());
    EXPECT_EQ(balloon->FindChild(u"first"), nullptr);
    EXPECT_EQ(balloon->IndexOfChild(second.get()), 0);
    EXPECT_FALSE(balloon->SwapChildren(0, 0));
    EXPECT_FALSE(balloon->RemoveChild(first.get()));
    EXPECT_FALSE(balloon->RemoveChildAt(1));
    ASSERT_TRUE(balloon->RemoveChildAt(0));
    EXPECT_EQ(second->GetRefCount(), 1);
    EXPECT_EQ(balloon->GetChild(0), nullptr);
}

using GUIBalonRecordTest = ExpRecordTest::RecordFileTest;

TEST_F(GUIBalonRecordTest, VersionOneRecordsKeepTheLaterMembersAtTheirDefaults)
{
    Tree<CGUIBalonMsg3> source(new CGUIBalonMsg3);
    source->m_nTileSize = 16;
    source->m_strTexName.Assign(u"t.png");
    source->m_blEnableAddCorner = true;
    std::string bytes = WriteWith([&](CGFile& f) { return source->Save(f); });
    // The balloon part of version 1: without the 19 bytes of versions 2 and 3.
    const std::string common = WriteWith([&](CGFile& f) { return source->CGUIControl3::Save(f); }, "common");
    bytes = bytes.substr(4, bytes.size() - 4 - 19);
    bytes[common.size() - 4] = 1;

    Tree<CGUIBalonMsg3> loaded(new CGUIBalonMsg3);
    loaded->m_nAppendixType = 5; // kept: not in a version-1 record
    CGFile in;
    OpenBytes(in, bytes);
    ASSERT_TRUE(loaded->Load(in, nullptr, nullptr));
    EXPECT_EQ(in.GetRemaining(), 0);
    EXPECT_EQ(loaded->m_nTileSize, 16);
    EXPECT_EQ(std::u16string(loaded->m_strTexName.GetText()), u"t.png");
    EXPECT_TRUE(loaded->m_blEnableAddCorner);
    EXPECT_EQ(loaded->m_nAppendixType, 5);
    EXPECT_EQ(loaded->m_fAppendixPos, 0.5f);
    EXPECT_TRUE(loaded->m_blFixedWidth);
}

} // namespace
