// The text objects drawn on the offscreen device: balloons with every tail, centre decorations and
// extra corners, a text message with an icon, text strings (one found, in grey), a counter on an
// anchor at two places and a number. Pixels are checked at a balloon's frame and tail; the whole
// picture goes to <build>/tests/screenshots/text_objects.png.

#include <gtest/gtest.h>

#include <fstream>

#include "gui/BalonTilesPicture.h"
#include "objects/BalonMsgLevelObject.h"
#include "objects/CounterLevelObject.h"
#include "objects/NumberLevelObject.h"
#include "objects/TextStringLevelObject.h"
#include "objects/TxtMsgLevelObject.h"
#include "render/FontRenderTestFixture.h"
#include "render/GERResKind.h"

using namespace GE20;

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
    // A cream balloon at the point, one line of text, 150 x 36 inside its border.
    CGBalonMsgLevelObject* Balon(float x, float y, int nAppendixType, float fAppendixPos)
    {
        auto* pBalon = Keep(new CGBalonMsgLevelObject);
        pBalon->AttachResources(m_renderer, nullptr);
        pBalon->m_strTexName.Assign(u"balon_tiles.png");
        EXPECT_TRUE(pBalon->LoadTileTexture());
        pBalon->m_dwBackColor = CREAM;
        pBalon->m_dwBorderColor = CREAM;
        pBalon->m_dwFontColor = 0xFF202020;
        pBalon->m_dwFontTextParams = EGFontTextParam_VCenter | EGFontTextParam_HCenter;
        pBalon->m_fBorderMarginH = 10;
        pBalon->m_fBorderMarginV = 8;
        pBalon->m_fTextWidth = 130;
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
