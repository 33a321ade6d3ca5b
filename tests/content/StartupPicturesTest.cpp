// The start-up pictures of the built game through the renderer: the logos load from the game folder
// with their image sizes and, drawn over the screen as the game draws them, show their colour at the
// centre; the cursor table gives hardware cursors of the cursor pictures' size, and the window class's
// cursor file loads as a cursor.

#include <gtest/gtest.h>

#include "ContentTestFixture.h"
#include "platform/D3DX9Tex.h"
#include "platform/WinCursor.h"
#include "render/GERMouseCursor.h"
#include "render/GERTexture.h"

using namespace ContentTest;

namespace
{

class StartupPicturesTest : public BuiltGameTest
{
protected:
    StartupPicturesTest()
        : BuiltGameTest({"logo_1.jpg", "logo_2.jpg", "gfx/MouseCur.loc", "gfx/cursors", "gfx/cursor_ZUB.ani"})
    {
    }
};

TEST_F(StartupPicturesTest, LogosShowTheirColourAtTheCentre)
{
    for (const startup::SLogo& logo : startup::LOGOS)
    {
        std::filesystem::current_path(m_game.Root());
        GE20::CGERTexture* texture =
            m_renderer->LoadTexture(Wide(logo.file).c_str(), nullptr, D3DFMT_UNKNOWN, D3DPOOL_MANAGED,
                                    D3DX_DEFAULT, D3DX_DEFAULT, false);
        ASSERT_NE(texture, nullptr) << logo.file;
        EXPECT_EQ(texture->GetImageWidth(), static_cast<UINT>(logo.width));
        EXPECT_EQ(texture->GetImageHeight(), static_cast<UINT>(logo.height));
        const GE20::CGVector2 uv = texture->GetUVScale();
        BeginFrame();
        ASSERT_EQ(
            m_renderer->DrawTexturedQuad(GE20::CGRect(0, 0, 800, 600), texture, 0xFFFFFFFF, 0, 0, uv.x, uv.y),
            S_OK);
        EndFrame();
        EXPECT_TRUE(Near(Rgb(400, 300), logo.centreColor, 4)) << logo.file;
        WriteScreenshot(std::string(logo.file, std::string_view(logo.file).find('.')));
        texture->Release();
    }
}

TEST_F(StartupPicturesTest, CursorTableGivesHardwareCursors)
{
    ASSERT_TRUE(m_renderer->LoadCursorTable());
    for (const startup::SCursor& cursor : startup::CURSORS)
    {
        const GE20::SGERCursorEntry* entry = m_renderer->FindCursor(GE20::CGString(cursor.id));
        ASSERT_NE(entry, nullptr) << Utf16ToUtf8(cursor.id);
        ASSERT_NE(entry->m_pCursor, nullptr);
        EXPECT_EQ(entry->m_pCursor->GetWidth(), static_cast<UINT>(cursor.size));
        EXPECT_EQ(entry->m_pCursor->GetHeight(), static_cast<UINT>(cursor.size));
    }
    EXPECT_TRUE(m_renderer->SelectCursor(u"default"));
    EXPECT_NE(LoadCursorFromFileW(Wide(GameFilePath(m_game.Gfx(), startup::CLASS_CURSOR_FILE)).c_str()),
              nullptr);
}

} // namespace
