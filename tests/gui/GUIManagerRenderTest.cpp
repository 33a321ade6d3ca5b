// The GUI manager on the offscreen device: the font cache and the "default" string table, the
// device-resource events, and the drawing passes (depth order, the shade under a ShadeOther window
// and its fade, ViewOnly, hidden and centred windows, the rectangle's own alpha).

#include <gtest/gtest.h>

#include "GUIDeviceTestSupport.h"
#include "gui/GUIRect3.h"
#include "gui/GUIStaticText3.h"
#include "render/GERMouseCursor.h"
#include "render/ImgFontR.h"

using namespace GE20;
using namespace GUITest;

namespace
{

constexpr std::uint32_t kBackground = 0x336699;

using ManagerRenderTest = GUIDeviceTest;

// A filled rectangle child of the window.
CGUIRect3* AddRect(CGUIWnd3* wnd, CGRect area, DWORD color)
{
    auto* rect = Add(wnd, new CGUIRect3);
    rect->m_rcArea = area;
    rect->m_dwColor = color;
    rect->m_blFillRect = true;
    wnd->RecalcLayout();
    return rect;
}

// Each channel within 2 of the expected one.
::testing::AssertionResult Near(std::uint32_t actual, std::uint32_t expected)
{
    for (int shift : {0, 8, 16})
    {
        const int a = static_cast<int>((actual >> shift) & 0xFF);
        const int e = static_cast<int>((expected >> shift) & 0xFF);
        if (std::abs(a - e) > 2)
            return ::testing::AssertionFailure()
                   << std::hex << "0x" << actual << " is not near 0x" << expected;
    }
    return ::testing::AssertionSuccess();
}

// The background under black of that alpha.
std::uint32_t Shaded(std::uint32_t rgb, int alpha)
{
    std::uint32_t out = 0;
    for (int shift : {0, 8, 16})
        out |= static_cast<std::uint32_t>(((rgb >> shift) & 0xFF) * (255 - alpha) / 255) << shift;
    return out;
}

// Records whether the font still had its effect when the window was told of a resource event.
class ResourceHandler : public CGUICtrlHandler3
{
public:
    explicit ResourceHandler(CGImgFontR* font) : m_font(font) {}
    void OnFreeResources(CGERenderer*, int kind) override
    {
        events.push_back("free " + std::to_string(kind) + (m_font->GetEffect() ? " font on" : " font off"));
    }
    void OnRecreateResources(CGERenderer*, int kind) override
    {
        events.push_back("recreate " + std::to_string(kind) +
                         (m_font->GetEffect() ? " font on" : " font off"));
    }
    std::vector<std::string> events;

private:
    CGImgFontR* m_font;
};

TEST_F(ManagerRenderTest, FontCacheAndTheDefaultStringTable)
{
    Held<CGImgFontR> ten(m_manager->GetFont(u"ten.fnt"));
    ASSERT_NE(ten.get(), nullptr);
    EXPECT_EQ(ten->GetLineHeight(), 20);
    Held<CGImgFontR> again(m_manager->GetFont(u"ten.fnt"));
    EXPECT_EQ(again.get(), ten.get());
    EXPECT_EQ(ten->GetRefCount(), 3); // the cache's and the two answers

    // A font name may be a key of the string table.
    Held<CGImgFontR> title(m_manager->GetFont(u"TitleFont"));
    ASSERT_NE(title.get(), nullptr);
    EXPECT_EQ(std::u16string(title->GetName().GetText()), u"serif18.fnt");
    EXPECT_EQ(Held<CGImgFontR>(m_manager->GetFont(u"serif18.fnt")).get(), title.get());

    // A font that cannot be loaded is not cached: the next request reads the file again.
    EXPECT_EQ(m_manager->GetFont(u"later.fnt"), nullptr);
    ASSERT_TRUE(m_dir.Write("later.fnt", FontTest::TenPixelFont().Bytes()));
    Held<CGImgFontR> later(m_manager->GetFont(u"later.fnt"));
    EXPECT_NE(later.get(), nullptr);

    EXPECT_EQ(std::u16string(m_manager->GetLocString(u"Greeting")), u"Hello there");
    EXPECT_EQ(std::u16string(m_manager->FindLocString(u"Greeting")), u"Hello there");
    EXPECT_EQ(std::u16string(m_manager->GetLocString(u"Missing")), u"Missing");
    EXPECT_EQ(m_manager->FindLocString(u"Missing"), nullptr);

    // The table's scrambled twin is read when the plain file is missing.
    const std::string plain = m_dir.Read("default.loc");
    std::filesystem::remove(m_dir / "default.loc");
    ASSERT_TRUE(m_dir.Write("default.cloc", RenderTest::Scramble(plain)));
    InitManager();
    EXPECT_EQ(std::u16string(m_manager->GetLocString(u"Greeting")), u"Hello there");
    // Init started again from nothing: the cache is empty and the font is loaded anew.
    Held<CGImgFontR> fresh(m_manager->GetFont(u"ten.fnt"));
    EXPECT_NE(fresh.get(), ten.get());
}

TEST_F(ManagerRenderTest, ResourcesFreeTheWindowsFirstAndRecreateTheFontsFirst)
{
    CGUIWnd3* wnd = InsertWnd(u"wnd");
    auto* text = Add(wnd, new CGUIStaticText3);
    text->m_strFontName.Assign(u"ten.fnt");
    text->UpdateFont();
    CGImgFontR* font = text->GetFontRef();
    ASSERT_NE(font, nullptr);
    ResourceHandler handler(font);
    handler.Attach(wnd);

    m_manager->OnFreeResources(m_renderer, EGERResKind_DefaultPool);
    EXPECT_EQ(font->GetEffect(), nullptr);
    m_manager->OnRecreateResources(m_renderer, EGERResKind_DefaultPool);
    EXPECT_NE(font->GetEffect(), nullptr);
    m_manager->OnFreeResources(m_renderer, EGERResKind_Managed);
    EXPECT_EQ(font->GetTexture(), nullptr);
    m_manager->OnRecreateResources(m_renderer, EGERResKind_Managed);
    EXPECT_NE(font->GetTexture(), nullptr);
    EXPECT_EQ(handler.events, (std::vector<std::string>{"free 17 font on", "recreate 17 font on",
                                                        "free 16 font on", "recreate 16 font on"}));
    handler.Detach();
}

TEST_F(ManagerRenderTest, WindowsAreDrawnFarthestFirstWithTheShadeUnderTheActiveOne)
{
    CGUIWnd3* back = InsertWnd(u"back");
    AddRect(back, CGRect(100, 100, 300, 300), 0xFFFF0000);
    back->m_vPos.z = 0.5f;
    CGUIWnd3* front = InsertWnd(u"front");
    AddRect(front, CGRect(200, 200, 400, 400), 0xFF00FF00);
    front->m_vPos.z = 0.2f;
    CGUIWnd3* hidden = InsertWnd(u"hidden");
    AddRect(hidden, CGRect(0, 0, 800, 600), 0xFFFFFFFF);
    hidden->ModifyGUICtrlFlags(0, EGUICtrlFlags_Visible);
    m_manager->ActivateAndRaiseWnd(front);

    const auto frame = [&]
    {
        BeginFrame(0xFF000000 | kBackground);
        EXPECT_TRUE(m_manager->Render());
        EndFrame();
    };
    frame();
    EXPECT_EQ(Rgb(150, 150), 0xFF0000u);
    EXPECT_EQ(Rgb(250, 250), 0x00FF00u); // the nearer window over the farther one
    EXPECT_EQ(Rgb(350, 350), 0x00FF00u);
    EXPECT_EQ(Rgb(600, 500), kBackground); // the hidden window is not drawn

    // The active ShadeOther window gets a shade right under it, over the windows behind it; the shade
    // fades with the window.
    front->m_nGUIWndFlags = EGUIWndFlags_ShadeOther;
    frame();
    EXPECT_TRUE(Near(Rgb(600, 500), Shaded(kBackground, 0xB0)));
    EXPECT_TRUE(Near(Rgb(150, 150), Shaded(0xFF0000, 0xB0)));
    EXPECT_EQ(Rgb(250, 250), 0x00FF00u);
    front->m_fAnimAlpha = 0.5f;
    frame();
    EXPECT_TRUE(Near(Rgb(600, 500), Shaded(kBackground, 0x58)));
    // A rectangle keeps its own alpha: the window's fade does not reach it.
    EXPECT_EQ(Rgb(350, 350), 0x00FF00u);
    front->m_fAnimAlpha = 1.0f;

    // While the active window is ViewOnly only it is drawn.
    front->m_nGUIWndFlags = EGUIWndFlags_ViewOnly;
    frame();
    EXPECT_EQ(Rgb(150, 150), kBackground);
    EXPECT_EQ(Rgb(350, 350), 0x00FF00u);

    // A ScreenCentered window is drawn centred on the screen whatever its position.
    front->m_nGUIWndFlags = EGUIWndFlags_ScreenCentered;
    front->m_vPos.x = 123;
    frame();
    EXPECT_EQ(Rgb(300, 200), 0x00FF00u); // (200, 200)-(400, 400) centred: (300, 200)-(500, 400)
    EXPECT_EQ(Rgb(499, 399), 0x00FF00u);
    EXPECT_EQ(Rgb(510, 300), kBackground);

    // Without the window pass nothing of the windows is drawn; without a renderer nothing at all.
    m_manager->SetMode(EGUIManagerMode_All & ~EGUIManagerMode_GUIRender);
    frame();
    EXPECT_EQ(Rgb(350, 350), kBackground);
    Held<CGUIManager3> bare(new CGUIManager3);
    EXPECT_FALSE(bare->Render());
}

TEST_F(ManagerRenderTest, CursorsComeFromTheControlUnderTheMouse)
{
    for (const char* name : {"arrow.png", "hand.png"})
        WriteGfx(name, RenderTest::EncodePng(
                           RenderTest::MakePicture(16, 16, [](int, int) { return 0xFFFFFFFFu; })));
    ASSERT_TRUE(
        m_dir.WriteUtf16("MouseCur.loc", u"default=arrow.png\nhand=hand.png\ndrag_object=hand.png\n"));
    ASSERT_TRUE(m_renderer->LoadCursorTable());
    ASSERT_EQ(m_renderer->GetCursorCount(), 3);
    const auto cursor = [&](const char16_t* id) { return m_renderer->FindCursor(CGString(id)); };

    CGUIWnd3* wnd = InsertWnd(u"wnd");
    wnd->m_strMouseCurID.Assign(u"default");
    CGUIRect3* link = AddRect(wnd, CGRect(100, 100, 200, 150), 0xFF0000FF);
    link->ModifyGUICtrlFlags(EGUICtrlFlags_WantUI, 0);
    link->m_strMouseCurID.Assign(u"hand");
    AddRect(wnd, CGRect(300, 100, 400, 150), 0xFF00FF00)->ModifyGUICtrlFlags(EGUICtrlFlags_WantUI, 0);

    m_manager->OnMouseMove(150, 120, 0); // over the link: its own cursor
    EXPECT_EQ(m_renderer->GetCurCursor(), cursor(u"hand"));
    m_manager->OnMouseMove(350, 120, 0); // over a control without one: the window's
    EXPECT_EQ(m_renderer->GetCurCursor(), cursor(u"default"));
    m_manager->SetDragCursor();
    EXPECT_EQ(m_renderer->GetCurCursor(), cursor(u"drag_object"));
    m_manager->SetCursor(u"unknown"); // an id without a cursor changes nothing
    EXPECT_EQ(m_renderer->GetCurCursor(), cursor(u"drag_object"));
    m_renderer->ClearCursorTable();
}

} // namespace
