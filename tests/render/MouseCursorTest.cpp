// The renderer's mouse cursors: the table "MouseCur" with hardware cursors for PNG files and
// window-system cursors with a sprite beside them, selecting and showing cursors by the flags, the
// mouse position over the viewport, the sprite cursor that PresentFrame draws at the mouse and Update
// advances, and the sprites' resource events.

#include <SDL.h>

#include <limits>

#include "MaterialTestFixture.h"
#include "anim/SpriteAnimBuilder.h"
#include "core/GFile.h"
#include "platform/WinCursor.h"
#include "platform/WinWindowSDL.h"
#include "render/GERSimpleMaterial.h"

using namespace GE20;
using namespace MaterialTest;
using RenderTest::MakePicture;

namespace
{

bool SystemCursorShowing()
{
    CURSORINFO info{};
    info.cbSize = sizeof info;
    return GetCursorInfo(&info) && (info.flags & CURSOR_SHOWING);
}

class MouseCursorTest : public MaterialRendererTest
{
protected:
    void SetUp() override
    {
        MaterialRendererTest::SetUp();
        // default: a hardware cursor; drag_object: a window-system cursor (an image under a cursor
        // file's name) and its sprite; wait: a sprite alone (no such cursor file); nothing: no file.
        WriteTexture("arrow.png", MakePicture(16, 24, [](int, int) { return 0xFFFFFFFFu; }));
        WriteTexture("hand.cur", MakePicture(20, 30, [](int, int) { return 0xFF808080u; }));
        WriteSprite("hand.cur.sat", 12.0f);
        WriteSprite("busy.ani.sat", 10.0f);
        ASSERT_TRUE(m_dir.WriteUtf16("MouseCur.loc",
                                     u"default=arrow.png\nwait=busy.ani\ndrag_object=hand.cur\n"
                                     u"nothing=missing.cur\n"));
    }
    void TearDown() override
    {
        // The sprites' meshes hold the renderer.
        if (m_renderer)
            m_renderer->ClearCursorTable();
        while (!SystemCursorShowing())
            ShowCursor(TRUE);
        MaterialRendererTest::TearDown();
    }

    // A looping sprite of two frames of 0.5 s, each a white square of the side at the origin.
    void WriteSprite(const std::string& name, float side)
    {
        CGSpriteAnimation sprite;
        CGExpSimpleGeometryR* pSquare = AnimTest::MakeQuad(m_renderer, u"square", 0, 0, side, side);
        sprite.AddGeometry(pSquare);
        AnimTest::AddFrame(sprite, AnimTest::MakeFrame(0.5f, {AnimTest::MakeLayer(pSquare)}));
        AnimTest::AddFrame(sprite, AnimTest::MakeFrame(0.5f, {AnimTest::MakeLayer(pSquare)}));
        pSquare->Release();
        CGFile file;
        ASSERT_TRUE(file.Create(Utf8ToUtf16((m_dir / name).string()).c_str()));
        ASSERT_TRUE(sprite.Save(file));
    }

    // Whether the device shows its hardware cursor.
    bool DeviceCursorShown()
    {
        const BOOL was = m_renderer->GetDevice()->ShowCursor(FALSE);
        m_renderer->GetDevice()->ShowCursor(was);
        return was != FALSE;
    }
    const SGERCursorEntry* Entry(const char16_t* id) { return m_renderer->FindCursor(CGString(id)); }
    std::u16string Current() const
    {
        const SGERCursorEntry* p = m_renderer->GetCurCursor();
        return p ? std::u16string(p->m_strName.GetText()) : u"(none)";
    }

    // The pointer moved to client pixel (x, y), as the window system reports it.
    void MovePointer(int x, int y)
    {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = SDL_GetWindowID(WinWindow_GetSDLWindow(m_hWnd));
        e.motion.x = x;
        e.motion.y = y;
        SDL_PushEvent(&e);
        Pump();
        m_renderer->OnMouseMove(x, y);
    }
    // Clears, then ends the frame with PresentFrame, keeping what was drawn readable.
    void PresentKept()
    {
        ASSERT_EQ(m_renderer->Clear(1.0f), S_OK);
        m_device->present.push_back(S_OK);
        ASSERT_EQ(m_renderer->PresentFrame(false), S_OK);
    }
};

TEST_F(MouseCursorTest, TheTableGivesHardwareAndSpriteCursors)
{
    EXPECT_TRUE(m_renderer->LoadCursorTable());
    ASSERT_EQ(m_renderer->GetCursorCount(), 3);
    EXPECT_EQ(std::u16string(m_renderer->GetCursorAt(0)->m_strName.GetText()), u"default");
    EXPECT_EQ(std::u16string(m_renderer->GetCursorAt(1)->m_strName.GetText()), u"drag_object");
    EXPECT_EQ(std::u16string(m_renderer->GetCursorAt(2)->m_strName.GetText()), u"wait");

    const SGERCursorEntry* pDefault = Entry(u"default");
    ASSERT_NE(pDefault, nullptr);
    ASSERT_NE(pDefault->m_pCursor, nullptr);
    EXPECT_EQ(pDefault->m_pCursor->GetWidth(), 16u);
    EXPECT_EQ(pDefault->m_pCursor->GetHeight(), 24u);
    EXPECT_EQ(pDefault->m_hCursor, nullptr);
    EXPECT_EQ(pDefault->m_pSprite, nullptr);

    const SGERCursorEntry* pDrag = Entry(u"drag_object");
    ASSERT_NE(pDrag, nullptr);
    EXPECT_NE(pDrag->m_hCursor, nullptr);
    EXPECT_EQ(pDrag->m_pCursor, nullptr);
    ASSERT_NE(pDrag->m_pSprite, nullptr);
    EXPECT_EQ(pDrag->m_pSprite->GetFrameCount(), 2);
    auto* pMaterial =
        static_cast<CGERSimpleMaterial*>(pDrag->m_pSprite->GetGeometry(0)->PeekVFGR()->GetMaterial());
    EXPECT_TRUE(pMaterial->PeekExpMaterial()->m_blDrawFiltered) << "sprites draw filtered";

    const SGERCursorEntry* pWait = Entry(u"wait");
    ASSERT_NE(pWait, nullptr);
    EXPECT_EQ(pWait->m_hCursor, nullptr);
    EXPECT_NE(pWait->m_pSprite, nullptr);
    EXPECT_EQ(Entry(u"nothing"), nullptr);
    EXPECT_EQ(Entry(u"Default"), nullptr) << "names are case-sensitive";

    // A table that is not there leaves the cursor table empty.
    std::filesystem::remove(m_dir / "MouseCur.loc");
    EXPECT_TRUE(m_renderer->LoadCursorTable());
    EXPECT_EQ(m_renderer->GetCursorCount(), 0);
}

// Selecting shows the cursor by the flags; an unknown id keeps the cursor shown before; null hides all.
TEST_F(MouseCursorTest, SelectingAndShowing)
{
    m_renderer->LoadCursorTable();
    EXPECT_TRUE(m_renderer->SelectCursor(u"default"));
    EXPECT_EQ(Current(), u"default");
    EXPECT_TRUE(DeviceCursorShown());
    EXPECT_EQ(GetCursor(), nullptr);
    EXPECT_EQ(m_renderer->GetCursorSize(), CGVector2(16, 24));
    EXPECT_FALSE(m_renderer->SelectCursor(u"pointer"));
    EXPECT_EQ(Current(), u"default");
    EXPECT_TRUE(DeviceCursorShown());

    // Custom cursors on: the sprite stands alone, the hardware cursor of before is hidden.
    m_renderer->EnableCustomCursor(true);
    EXPECT_TRUE(m_renderer->SelectCursorStr(CGString(u"drag_object")));
    EXPECT_FALSE(DeviceCursorShown());
    EXPECT_EQ(GetCursor(), nullptr);
    EXPECT_EQ(m_renderer->GetCursorSize(), CGVector2(12, 12)) << "the sprite's bounds";
    // Off: the window-system cursor of the same entry comes back.
    m_renderer->EnableCustomCursor(false);
    EXPECT_EQ(GetCursor(), Entry(u"drag_object")->m_hCursor);
    EXPECT_TRUE(SystemCursorShowing());
    EXPECT_EQ(m_renderer->GetCursorSize(), CGVector2(20, 30)) << "the system cursor's bitmap";
    // A sprite-only entry with custom cursors off leaves the cursor seen before.
    EXPECT_TRUE(m_renderer->SelectCursor(u"wait"));
    EXPECT_EQ(GetCursor(), Entry(u"drag_object")->m_hCursor);
    EXPECT_EQ(m_renderer->GetCursorSize(), CGVector2(0, 0));

    EXPECT_TRUE(m_renderer->SelectCursorStr(CGString()));
    EXPECT_EQ(Current(), u"(none)");
    EXPECT_EQ(GetCursor(), nullptr);
    EXPECT_FALSE(DeviceCursorShown());
    EXPECT_EQ(m_renderer->GetCursorSize(), CGVector2(0, 0));
}

// Cursors hidden and asked for many times come back with one request: the display counter is lowered
// only while the cursor shows.
TEST_F(MouseCursorTest, HiddenCursorsComeBackAtOnce)
{
    m_renderer->LoadCursorTable();
    m_renderer->SelectCursor(u"drag_object");
    EXPECT_TRUE(SystemCursorShowing());
    m_renderer->SetCursorVisible(false);
    for (int i = 0; i < 5; ++i)
        m_renderer->ApplyCursor();
    EXPECT_FALSE(SystemCursorShowing());
    EXPECT_EQ(GetCursor(), nullptr);
    m_renderer->SetCursorVisible(true);
    m_renderer->ApplyCursor();
    EXPECT_TRUE(SystemCursorShowing());
    EXPECT_EQ(GetCursor(), Entry(u"drag_object")->m_hCursor);
}

// The mouse position is kept relative to the viewport: on a 1920 x 1080 display pillarboxed to
// {240, 0, 1440, 1080}, the client pixel (340, 300) is (100, 300) and (0.0694, 0.2778) of the viewport.
TEST_F(MouseCursorTest, MousePositionOverThePillarbox)
{
    m_device->pretendDisplay = true;
    ASSERT_TRUE(m_renderer->SetViewport(D3DVIEWPORT9{240, 0, 1440, 1080, 0.0f, 1.0f}));
    m_renderer->OnMouseMove(340, 300);
    EXPECT_EQ(m_renderer->GetMousePos(), CGVector2(100, 300));
    EXPECT_NEAR(m_renderer->GetMousePosNorm().x, 0.0694f, 1e-4f);
    EXPECT_NEAR(m_renderer->GetMousePosNorm().y, 0.2778f, 1e-4f);
    m_renderer->OnMouseMove(100, 0);
    EXPECT_EQ(m_renderer->GetMousePos(), CGVector2(-140, 0));
}

// A viewport of no size is divided by as it stands: the position over it, and the sprite cursor's
// place mapped through it, are not finite (nothing of such a viewport is seen).
TEST_F(MouseCursorTest, AViewportOfNoSizeIsDividedByAsItStands)
{
    m_renderer->LoadCursorTable();
    m_renderer->EnableCustomCursor(true);
    m_renderer->SelectCursor(u"wait");
    MovePointer(200, 150);
    m_renderer->SetViewport(D3DVIEWPORT9{0, 0, 0, 0, 0.0f, 1.0f}); // kept, though the device refuses it
    ASSERT_EQ(m_renderer->GetViewportSize(), CGVector2(0, 0));
    m_renderer->OnMouseMove(200, 150);
    EXPECT_EQ(m_renderer->GetMousePosNorm().x, std::numeric_limits<float>::infinity());
    EXPECT_EQ(m_renderer->GetMousePosNorm().y, std::numeric_limits<float>::infinity());
    m_device->present.push_back(S_OK);
    ASSERT_EQ(m_renderer->PresentFrame(false), S_OK);
    EXPECT_EQ(m_renderer->GetWorldMatrix().m[3][0], std::numeric_limits<float>::infinity());
}

// With custom cursors on, PresentFrame draws the current sprite at the mouse, but not while the mouse
// is outside the window; Update advances it.
TEST_F(MouseCursorTest, TheSpriteCursorFollowsTheMouse)
{
    m_renderer->LoadCursorTable();
    m_renderer->EnableCustomCursor(true);
    m_renderer->SelectCursor(u"wait");
    MovePointer(200, 150);
    PresentKept();
    EXPECT_TRUE(Near(Rgb(205, 155), 0xFFFFFF));
    EXPECT_EQ(Rgb(195, 155), 0u);
    EXPECT_EQ(Rgb(215, 155), 0u);

    m_renderer->OnMouseLeave();
    PresentKept();
    EXPECT_EQ(Rgb(205, 155), 0u);
    MovePointer(400, 300);
    PresentKept();
    EXPECT_TRUE(Near(Rgb(405, 305), 0xFFFFFF));

    // Custom cursors off: nothing drawn, nothing advanced.
    CGSpriteAnimation* pSprite = Entry(u"wait")->m_pSprite;
    m_renderer->Update(0.6f);
    EXPECT_EQ(pSprite->m_nCurFrame, 1);
    m_renderer->EnableCustomCursor(false);
    m_renderer->Update(0.6f);
    EXPECT_EQ(pSprite->m_nCurFrame, 1);
    PresentKept();
    EXPECT_EQ(Rgb(405, 305), 0u);
}

// The sprites follow the renderer's resource events; the clean-up empties the table.
TEST_F(MouseCursorTest, SpritesFollowResourceEventsAndCleanUpEmptiesTheTable)
{
    m_renderer->LoadCursorTable();
    m_renderer->SelectCursor(u"wait");
    CGSpriteAnimation* pSprite = Entry(u"wait")->m_pSprite;
    m_renderer->OnReleaseResources(EGERResKind_DefaultPool);
    EXPECT_FALSE(pSprite->m_bResourcesReady);
    m_renderer->OnCreateResources(EGERResKind_DefaultPool);
    EXPECT_TRUE(pSprite->m_bResourcesReady);

    m_renderer->CleanUp();
    EXPECT_EQ(m_renderer->GetCursorCount(), 0);
    EXPECT_EQ(m_renderer->GetCurCursor(), nullptr);
}

} // namespace
