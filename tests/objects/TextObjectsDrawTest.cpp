// The text objects drawn on the offscreen device: balloons with every tail, centre decorations and
// extra corners, a text message with an icon, text strings (one found, in grey), a counter on an
// anchor at two places and a number. Pixels are checked at a balloon's frame and tail; the whole
// picture goes to <build>/tests/screenshots/text_objects.png.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <fstream>

#include "core/WorkBudget.h"
#include "gui/BalonTilesPicture.h"
#include "objects/BalonMsgLevelObject.h"
#include "objects/CounterLevelObject.h"
#include "objects/NumberLevelObject.h"
#include "objects/TextStringLevelObject.h"
#include "objects/TxtMsgLevelObject.h"
#include "platform/Utf16.h"
#include "render/FontRenderTestFixture.h"
#include "render/GERResKind.h"
#include "render/MaterialTestFixture.h"
#include "tools/common/WholeFile.h"
#include "tools/contentbuild/BalonTiles.h"

using namespace GE20;
using MaterialTest::Near;

namespace
{

constexpr D3DCOLOR CREAM = 0xFFFFF4D6;
constexpr D3DCOLOR BACKGROUND = 0xFF336699;

// A filled box that the layout can place, as an icon or an anchor.
class CBox final : public CGTxtMsgLevelObject
{
public:
    void SetRawPos(float x, float y, float z) override { m_vPos.Set(x, y, z); }
    void GetRawPos(CGVector3& vOut) override { vOut = m_vPos; }
};

class TextObjectsDrawTest : public FontTest::FontRendererTest
{
protected:
    void SetUp() override
    {
        FontRendererTest::SetUp();
        m_font = MakeFont(FontTest::TenPixelFont()); // every character 10 wide, lines 20 high
        WriteGfx("balon_tiles.png", RenderTest::EncodePng(GUITest::TilesPicture()));
        WriteGfx(SAMPLE_TILES,
                 toolkit::ReadWholeFile((FontTest::BuildDir() / "gfx" / contentbuild::balon::FILE).string()));
    }
    void TearDown() override
    {
        for (CGLevelObject* pObject : m_objects)
        {
            pObject->Clear();
            pObject->Release();
        }
        FontRendererTest::TearDown();
    }
    template <class T> T* Keep(T* pObject)
    {
        m_objects.push_back(pObject);
        return pObject;
    }
    // A cream balloon at the point, one line of text, 150 x 36 inside its border (the text width given:
    // that plus 20 across), its frame from the tiles texture named.
    CGBalonMsgLevelObject* Balon(float x, float y, int nAppendixType, float fAppendixPos,
                                 const char16_t* pszTiles = u"balon_tiles.png", float fTextWidth = 130)
    {
        auto* pBalon = Keep(new CGBalonMsgLevelObject);
        pBalon->AttachResources(m_renderer, nullptr);
        pBalon->m_strTexName.Assign(pszTiles);
        EXPECT_TRUE(pBalon->LoadTileTexture());
        pBalon->m_dwBackColor = CREAM;
        pBalon->m_dwBorderColor = CREAM;
        pBalon->m_dwFontColor = 0xFF202020;
        pBalon->m_dwFontTextParams = EGFontTextParam_VCenter | EGFontTextParam_HCenter;
        pBalon->m_fBorderMarginH = 10;
        pBalon->m_fBorderMarginV = 8;
        pBalon->m_fTextWidth = fTextWidth;
        pBalon->m_nAppendixType = nAppendixType;
        pBalon->m_fAppendixPos = fAppendixPos;
        pBalon->SetFont(m_font);
        pBalon->LayoutText(u"Hello");
        pBalon->SetPos(x, y, 0);
        return pBalon;
    }
    // A small filled box without text, as an icon or an anchor.
    CGTxtMsgLevelObject* Box(D3DCOLOR dwColor, float fMarginH, float fMarginV)
    {
        auto* pBox = new CBox;
        pBox->m_dwBackColor = dwColor;
        pBox->m_dwBorderColor = 0xFF000000;
        pBox->m_fBorderMarginH = fMarginH;
        pBox->m_fBorderMarginV = fMarginV;
        pBox->m_fTextWidth = 0; // the narrowest box: 100 across
        pBox->LayoutText(nullptr);
        return pBox;
    }
    void Draw(CGLevelObject* pObject) { ASSERT_TRUE(pObject->Render(m_renderer)); }
    // The balloon alone drawn over the background at the scale; the frame's pixels.
    std::vector<D3DCOLOR> DrawAlone(CGLevelObject* pObject, float fScale)
    {
        BeginFrame(BACKGROUND);
        CGMatrix4 scale;
        scale.SetIdentity();
        scale.m[0][0] = scale.m[1][1] = fScale;
        m_renderer->SetWorldMatrix(scale);
        Draw(pObject);
        EndFrame();
        return Pixels(0, 0, 800, 600);
    }

    // The sample game's tiles texture as the content builder made it.
    static constexpr char SAMPLE_TILES[] = "sample_balon_tiles.png";

    CGImgFontR* m_font = nullptr;
    std::vector<CGLevelObject*> m_objects;
};

} // namespace

TEST_F(TextObjectsDrawTest, BalloonsTextBoxesAndNumbers)
{
    CGBalonMsgLevelObject* pMain = Balon(400, 300, EGBalonAppendixType_BottomLeft, 0.2f);
    ASSERT_EQ(pMain->GetFrameRect().GetWidth(), 150.0f);
    ASSERT_EQ(pMain->GetFrameRect().GetHeight(), 36.0f);
    pMain->m_blEnableTopCenter = true;

    // Every other tail around the edge of the picture; extra corners and a bottom decoration on two.
    const struct
    {
        float x, y;
        int nType;
    } tails[] = {
        {120, 60, EGBalonAppendixType_LeftTop},      {120, 150, EGBalonAppendixType_LeftBottom},
        {680, 60, EGBalonAppendixType_RightTop},     {680, 150, EGBalonAppendixType_RightBottom},
        {400, 60, EGBalonAppendixType_TopLeft},      {400, 170, EGBalonAppendixType_TopRight},
        {680, 300, EGBalonAppendixType_BottomRight}, {120, 300, 9},
    };
    for (const auto& t : tails)
        Balon(t.x, t.y, t.nType, 0.5f);
    static_cast<CGBalonMsgLevelObject*>(m_objects[2])->m_blEnableAddCorner = true;
    static_cast<CGBalonMsgLevelObject*>(m_objects[2])->m_nAddCornerDX = 6;
    static_cast<CGBalonMsgLevelObject*>(m_objects[2])->m_nAddCornerDY = 6;
    static_cast<CGBalonMsgLevelObject*>(m_objects[4])->m_blEnableBtmCenter = true;

    // A text message with an icon.
    auto* pMsg = Keep(new CGTxtMsgLevelObject);
    pMsg->m_dwBackColor = 0xFF204020;
    pMsg->m_dwBorderColor = 0xFFFFFFFF;
    pMsg->m_dwFontColor = 0xFFFFFF00;
    pMsg->m_dwFontTextParams = EGFontTextParam_VCenter | EGFontTextParam_HCenter;
    pMsg->m_fBorderMarginH = 8;
    pMsg->m_fBorderMarginV = 8;
    pMsg->m_fIconMargin = 6;
    CGTxtMsgLevelObject* pIcon = Box(0xFFC03030, 0, 15); // 100 x 30
    pIcon->m_fTextWidth = 0;
    pMsg->AddObject(pIcon);
    pIcon->Release();
    pMsg->SetFont(m_font);
    pMsg->LayoutText(u"An icon");
    pMsg->SetPos(200, 420, 0);

    // Text strings, the second found.
    for (int i = 0; i < 2; ++i)
    {
        auto* pStr = Keep(new CGTextStringLevelObject);
        pStr->m_dwFontColor = 0xFFFFFFFF;
        pStr->m_dwGreyFontColor = 0xFF808080;
        pStr->m_nCounter = 3;
        pStr->SetFont(m_font);
        pStr->LayoutLine(pStr->ComposeLine(u"Key").GetText());
        pStr->SetPos(560, 400.0f + 30.0f * static_cast<float>(i), 0);
        if (i == 1)
            pStr->m_nUserExecFlags |= CGTextStringLevelObject::FOUND_MARK;
    }

    // A counter on an anchor, at the bottom right and at the centre, and a number.
    for (int nPosType : {EGCounterPosType_RightBottom, EGCounterPosType_Center})
    {
        auto* pCounter = Keep(new CGCounterLevelObject);
        CGTxtMsgLevelObject* pAnchor = Box(0xFF3060C0, 0, 20);
        pCounter->AddObject(pAnchor);
        pAnchor->Release();
        pCounter->m_vCounterPos.Set(40, 15, 0);
        pCounter->m_nCounterPosType = nPosType;
        pCounter->m_dwFontColor = 0xFFFFFF00;
        pCounter->SetFont(m_font);
        pCounter->SetValue(7);
        pCounter->SetPos(nPosType == EGCounterPosType_Center ? 400.0f : 400.0f,
                         nPosType == EGCounterPosType_Center ? 540.0f : 440.0f, 0);
    }
    auto* pNumber = Keep(new CGNumberLevelObject);
    pNumber->m_dwFontColor = 0xFF00FF00;
    pNumber->SetFont(m_font);
    pNumber->SetValue(5);
    pNumber->SetPos(700, 520, 0);

    BeginFrame(BACKGROUND);
    for (CGLevelObject* pObject : m_objects)
        Draw(pObject);
    EndFrame();

    const std::uint32_t creamRgb = CREAM & 0xFFFFFF, bgRgb = BACKGROUND & 0xFFFFFF;
    // Inside the main balloon (400 +- 75, 300 +- 18): the fill, away from the text.
    EXPECT_EQ(Rgb(330, 300), creamRgb);
    // Above it: the band, its outline, then the background.
    EXPECT_EQ(Rgb(450, 278), creamRgb);
    EXPECT_EQ(Rgb(450, 275), 0u);
    EXPECT_EQ(Rgb(450, 273), bgRgb);
    // Rounded corners: the outer corner of the corner tile stays clear.
    EXPECT_EQ(Rgb(318, 275), bgRgb);
    EXPECT_EQ(Rgb(322, 280), creamRgb);
    // The tail below at x from 348.6, pointing down-left: cream near its root, background beside its tip.
    EXPECT_EQ(Rgb(359, 338), creamRgb);
    EXPECT_EQ(Rgb(374, 338), bgRgb);
    EXPECT_EQ(Rgb(357, 360), bgRgb);
    // The text message's fill and its icon.
    EXPECT_EQ(Rgb(pMsg->GetFrameRect().right + 200 - 4, 420 - 20), 0x204020u);
    CGRect rcIcon;
    ASSERT_TRUE(pIcon->GetRect(&rcIcon, true));
    EXPECT_EQ(Rgb(static_cast<int>(rcIcon.left) + 5, 420), 0xC03030u);

    const std::vector<D3DCOLOR> pixels = Pixels(0, 0, 800, 600);
    const RenderTest::Picture shot = RenderTest::MakePicture(
        800, 600, [&](int x, int y) { return pixels[static_cast<std::size_t>(y) * 800 + x]; });
    const std::filesystem::path out = FontTest::BuildDir() / "tests" / "screenshots" / "text_objects.png";
    std::filesystem::create_directories(out.parent_path());
    std::ofstream(out, std::ios::binary) << RenderTest::EncodePng(shot);
}

// A tile size of 0 or less, as a record may hold, covers nothing: the balloon draws no tiles, only its
// text.
TEST_F(TextObjectsDrawTest, ABalloonWithoutATileSizeDrawsNoTiles)
{
    for (int nTile : {0, -32})
    {
        CGBalonMsgLevelObject* pBalon = Balon(400, 300, EGBalonAppendixType_BottomLeft, 0.5f);
        pBalon->m_nTileSize = nTile;
        BeginFrame(BACKGROUND);
        Draw(pBalon);
        EndFrame();
        EXPECT_EQ(Rgb(330, 300), BACKGROUND & 0xFFFFFFu) << nTile;
        EXPECT_EQ(Rgb(450, 275), BACKGROUND & 0xFFFFFFu) << nTile;
    }
}

// The sample game's balloon: every tail reaches out past the frame's outline on its own side only,
// leaning along the edge the way its type names (towards the speaker), with the outline open at its
// root. Drawn at a position between pixels and at the scale of a wide screen.
TEST_F(TextObjectsDrawTest, TheSampleBalloonsTailsPointOutOfTheFrame)
{
    using namespace contentbuild::balon;
    enum ESide
    {
        LEFT,
        RIGHT,
        TOP,
        BOTTOM
    };
    const struct
    {
        int nType;
        ESide side;
        int nLean; // -1 towards the left or top, +1 towards the right or bottom
    } tails[] = {
        {EGBalonAppendixType_LeftTop, LEFT, -1},      {EGBalonAppendixType_LeftBottom, LEFT, +1},
        {EGBalonAppendixType_RightTop, RIGHT, -1},    {EGBalonAppendixType_RightBottom, RIGHT, +1},
        {EGBalonAppendixType_TopLeft, TOP, -1},       {EGBalonAppendixType_TopRight, TOP, +1},
        {EGBalonAppendixType_BottomLeft, BOTTOM, -1}, {EGBalonAppendixType_BottomRight, BOTTOM, +1},
    };
    const std::u16string tiles = Utf8ToUtf16(SAMPLE_TILES);
    for (float fScale : {1.0f, 1.3333f})
        for (const auto& t : tails)
        {
            SCOPED_TRACE(testing::Message() << "tail " << t.nType << " at scale " << fScale);
            CGBalonMsgLevelObject* pBalon = Balon(300.4f, 230.7f, t.nType, 0.5f, tiles.c_str());
            const std::vector<D3DCOLOR> pixels = DrawAlone(pBalon, fScale);
            CGRect r = pBalon->GetFrameRect();
            r = CGRect((r.left + 300.4f) * fScale, (r.top + 230.7f) * fScale, (r.right + 300.4f) * fScale,
                       (r.bottom + 230.7f) * fScale);
            const auto inked = [&](int x, int y) {
                return !Near(pixels[static_cast<std::size_t>(y) * 800 + x] & 0xFFFFFFu, BACKGROUND & 0xFFFFFF,
                             24);
            };

            // Beyond the outline (and its smoothed edge), up to a tile out: only the tail is drawn there.
            const float fNear = (BAND + OUTLINE + 1.5f) * fScale, fFar = TILE * fScale;
            int counts[4] = {};
            double alongSum = 0;
            for (int y = static_cast<int>(r.top - fFar); y <= static_cast<int>(r.bottom + fFar); ++y)
                for (int x = static_cast<int>(r.left - fFar); x <= static_cast<int>(r.right + fFar); ++x)
                {
                    const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
                    int side = -1;
                    if (px < r.left - fNear && py > r.top && py < r.bottom)
                        side = LEFT;
                    else if (px > r.right + fNear && py > r.top && py < r.bottom)
                        side = RIGHT;
                    else if (py < r.top - fNear && px > r.left && px < r.right)
                        side = TOP;
                    else if (py > r.bottom + fNear && px > r.left && px < r.right)
                        side = BOTTOM;
                    if (side < 0 || !inked(x, y))
                        continue;
                    ++counts[side];
                    if (side == t.side)
                        alongSum += side == LEFT || side == RIGHT ? py : px;
                }
            for (int side = 0; side < 4; ++side)
                if (side == t.side)
                    EXPECT_GT(counts[side], 40 * fScale * fScale) << "the tail outside the frame";
                else
                    EXPECT_EQ(counts[side], 0) << "nothing beyond the outline on side " << side;
            if (counts[t.side] == 0)
                continue;
            const bool blAcross = t.side == LEFT || t.side == RIGHT;
            const float fMiddle = blAcross ? (r.top + r.bottom) / 2 : (r.left + r.right) / 2;
            EXPECT_EQ(alongSum / counts[t.side] < fMiddle ? -1 : +1, t.nLean) << "the tail leans";

            // On the outline's middle, where the tail leaves the frame, the fill runs through: the
            // tail's root opens the outline.
            const float fOutline = (BAND + OUTLINE / 2.0f) * fScale;
            int opening = 0;
            for (float a = fMiddle - TILE * fScale / 2; a < fMiddle + TILE * fScale / 2; a += 1.0f)
            {
                const float x = blAcross ? (t.side == LEFT ? r.left - fOutline : r.right + fOutline) : a;
                const float y = blAcross ? a : (t.side == TOP ? r.top - fOutline : r.bottom + fOutline);
                opening +=
                    Near(pixels[static_cast<std::size_t>(y) * 800 + static_cast<std::size_t>(x)] & 0xFFFFFFu,
                         CREAM & 0xFFFFFF, 8);
            }
            EXPECT_GE(opening, 4 * fScale) << "the tail's root opens the outline";
        }
}

// The sample game's balloon frame shows no seams where its tiles meet: along its band, its outline and
// the background just outside it, wherever it stands and at the scale of a wide screen.
TEST_F(TextObjectsDrawTest, TheSampleBalloonsFrameHasNoSeams)
{
    using namespace contentbuild::balon;
    const struct
    {
        float x, y, fScale;
    } places[] = {
        {400.0f, 300.0f, 1.0f}, {400.5f, 300.5f, 1.0f}, {401.3f, 299.8f, 1.0f}, {290.6f, 220.2f, 1.3333f}};
    const std::u16string tiles = Utf8ToUtf16(SAMPLE_TILES);
    for (const auto& place : places)
    {
        SCOPED_TRACE(testing::Message() << "at " << place.x << ", " << place.y << " scale " << place.fScale);
        // A wide balloon (several tiles along each edge) with its tail below, in the middle.
        CGBalonMsgLevelObject* pBalon =
            Balon(place.x, place.y, EGBalonAppendixType_BottomLeft, 0.5f, tiles.c_str(), 300);
        const std::vector<D3DCOLOR> pixels = DrawAlone(pBalon, place.fScale);
        CGRect r = pBalon->GetFrameRect();
        const float k = place.fScale;
        r = CGRect((r.left + place.x) * k, (r.top + place.y) * k, (r.right + place.x) * k,
                   (r.bottom + place.y) * k);
        const float fTailLeft = (r.left + r.right) / 2 - TILE * k / 2, fTailRight = fTailLeft + TILE * k;

        // Rows above and below the body at a depth, across the straight part of the edge (the corners'
        // curves excluded); the tail's columns left out where asked.
        const auto row = [&](float fDepth, std::uint32_t rgb, int tolerance, bool blSkipTail)
        {
            int bad = 0;
            for (const float y : {r.top - fDepth * k, r.bottom + fDepth * k})
                for (int x = static_cast<int>(r.left) + 1; x < static_cast<int>(r.right) - 1; ++x)
                {
                    const bool blTail = y > r.bottom && x + 1 > fTailLeft && x < fTailRight;
                    if (blSkipTail && blTail)
                        continue;
                    const std::uint32_t c = pixels[static_cast<std::size_t>(y) * 800 + x] & 0xFFFFFFu;
                    if (!Near(c, rgb, tolerance))
                    {
                        if (bad++ == 0)
                            ADD_FAILURE() << std::hex << c << " at " << std::dec << x << ", " << y;
                    }
                }
            return bad;
        };
        const auto column = [&](float fDepth, std::uint32_t rgb, int tolerance)
        {
            int bad = 0;
            for (const float x : {r.left - fDepth * k, r.right + fDepth * k})
                for (int y = static_cast<int>(r.top) + 1; y < static_cast<int>(r.bottom) - 1; ++y)
                {
                    const std::uint32_t c =
                        pixels[static_cast<std::size_t>(y) * 800 + static_cast<int>(x)] & 0xFFFFFFu;
                    if (!Near(c, rgb, tolerance) && bad++ == 0)
                        ADD_FAILURE() << std::hex << c << " at " << std::dec << x << ", " << y;
                }
            return bad;
        };
        const std::uint32_t cream = CREAM & 0xFFFFFF, background = BACKGROUND & 0xFFFFFF;
        // The atlas's dark grey 0x202020, tinted cream.
        const std::uint32_t outline =
            ((0x20u * 0xFFu / 255) << 16) | ((0x20u * 0xF4u / 255) << 8) | (0x20u * 0xD6u / 255);
        EXPECT_EQ(row(BAND / 2.0f, cream, 3, false), 0) << "the band";
        EXPECT_EQ(column(BAND / 2.0f, cream, 3), 0) << "the band";
        EXPECT_EQ(row(BAND + OUTLINE / 2.0f, outline, 6, true), 0) << "the outline";
        EXPECT_EQ(column(BAND + OUTLINE / 2.0f, outline, 6), 0) << "the outline";
        EXPECT_EQ(row(BAND + OUTLINE + 4.0f, background, 0, true), 0) << "outside";
        EXPECT_EQ(column(BAND + OUTLINE + 4.0f, background, 0), 0) << "outside";
    }
}

// A frame laid with tiles of one unit is drawn whole however many quads a piece takes while the
// frame's quads and the steps that count its pieces' rows and columns fit the work budget (a unit
// each): the body of a 300 x 300 box alone takes 90,000 quads. Past the budget the piece that no
// longer fits is left out.
TEST_F(TextObjectsDrawTest, ABalloonOfOneUnitTilesIsDrawnWholeWithinTheBudget)
{
    WriteGfx("white_tiles.png",
             RenderTest::EncodePng(RenderTest::MakePicture(4, 4, [](int, int) { return 0xFFFFFFFFu; })));
    CGBalonMsgLevelObject* pBalon = Balon(400, 300, EGBalonAppendixType_None, 0.5f, u"white_tiles.png", 280);
    pBalon->m_nTileSize = 1;
    pBalon->m_fBorderMarginV = 140;
    pBalon->LayoutText(u"Hello");
    ASSERT_EQ(pBalon->GetFrameRect(), CGRect(-150, -150, 150, 150));
    BeginFrame(BACKGROUND);
    Draw(pBalon);
    EndFrame();
    // The body at its corners and the one-unit border just outside it.
    for (const auto& [x, y] :
         {std::pair{252, 152}, {547, 152}, {252, 447}, {547, 447}, {249, 300}, {550, 300}})
        EXPECT_EQ(Rgb(x, y), CREAM & 0xFFFFFFu) << x << ", " << y;
    EXPECT_EQ(Rgb(247, 300), BACKGROUND & 0xFFFFFFu);

    // The quads handed to the device (counted, not rasterised: the pixels of one-unit tiles are checked
    // above), less the text's: its glyphs are drawn in triangle lists as well, five of them.
    const auto quadsDrawn = [&]
    {
        IDirect3DDevice9* device = m_renderer->GetDevice();
        FontTest::CountingDevice counting(device);
        counting.drawPrimitives = false;
        BeginFrame(BACKGROUND);
        m_swapRenderer->SwapDevice(&counting);
        Draw(pBalon);
        m_swapRenderer->SwapDevice(device);
        EndFrame();
        return counting.primitives / 2 - 5;
    };
    // A body of W x H units takes (W + 2) x (H + 2) quads with its border, and its pieces' rows and
    // columns 3 (W + H) + 12 steps: (W + 5) x (H + 5) - 9 units in all. 2,498 across, the highest body
    // within the budget is 3,990 units high.
    const float fWide = 2498, fHigh = static_cast<float>((CGWorkBudget::UNITS + 9) / 2503 - 5);
    pBalon->m_fTextWidth = fWide - 20;
    pBalon->m_fBorderMarginV = (fHigh - 20) / 2;
    pBalon->LayoutText(u"Hello");
    ASSERT_EQ(pBalon->GetFrameRect(), CGRect(-fWide / 2, -fHigh / 2, fWide / 2, fHigh / 2));
    EXPECT_EQ(quadsDrawn(), 2500 * static_cast<long long>(fHigh + 2));

    // One row higher the frame passes the budget: the body and the edges up to the left one fit, the
    // right edge is left out, and the corners still fit.
    pBalon->m_fBorderMarginV += 0.5f;
    pBalon->LayoutText(u"Hello");
    ASSERT_EQ(pBalon->GetFrameRect().GetHeight(), fHigh + 1);
    const long long nWide = static_cast<long long>(fWide), nHigh = static_cast<long long>(fHigh) + 1;
    EXPECT_EQ(quadsDrawn(), nWide * nHigh + 2 * nWide + nHigh + 4);
}

// A place outside the table of nine, as a record may hold, leaves the text where it was instead of
// reading beyond the table.
TEST_F(TextObjectsDrawTest, ACounterPlaceOutsideTheTableKeepsTheTextWhereItWas)
{
    auto* pCounter = Keep(new CGCounterLevelObject);
    pCounter->SetFont(m_font);
    pCounter->m_vCounterPos.Set(5, 6, 0);
    pCounter->m_nCounterPosType = EGCounterPosType_RightBottom;
    pCounter->SetValue(2);
    CGRect rcBefore;
    ASSERT_TRUE(pCounter->GetRect(&rcBefore, false));
    EXPECT_FLOAT_EQ((rcBefore.left + rcBefore.right) * 0.5f, 5.0f);
    for (int nType : {10, -1, INT_MIN})
    {
        pCounter->m_nCounterPosType = nType;
        pCounter->SetValue(3);
        CGRect rc;
        ASSERT_TRUE(pCounter->GetRect(&rc, false));
        EXPECT_EQ(rc, rcBefore) << nType;
    }
}
