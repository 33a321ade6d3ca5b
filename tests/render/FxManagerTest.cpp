// The effect cache: one effect per exact file name shared by reference, emptied by every default-pool
// release, and loaded again afterwards from the effect folder of the current mode.

#include <fstream>

#include "FontRenderTestFixture.h"
#include "render/FxManager.h"
#include "render/GERResKind.h"

using namespace GE20;
using namespace FontTest;

namespace
{

int RefCount(ID3DXEffect* effect)
{
    effect->AddRef();
    return static_cast<int>(effect->Release());
}

class FxManagerTest : public FontRendererTest
{
protected:
    CFxManager* Cache() const { return m_renderer->GetFxManager(); }

    // The default of "g_dwColorOp" in the loaded file tells the windowed and full-screen copies apart.
    static int ColorOpDefault(ID3DXEffect* effect)
    {
        INT value = 0;
        EXPECT_EQ(effect->GetInt("g_dwColorOp", &value), D3D_OK);
        return value;
    }
};

TEST_F(FxManagerTest, OneEntryPerExactNameSharedByReference)
{
    ID3DXEffect* first = m_renderer->GetEffect(u"GERFontFX.fxo");
    ID3DXEffect* second = m_renderer->GetEffect(u"GERFontFX.fxo");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(Cache()->GetCount(), 1);
    EXPECT_EQ(RefCount(first), 3); // the cache's and the two callers'
    EXPECT_TRUE(Logged("CFxManager::GetMaterialFx() ->> loading succeded: [GERFontFX.fxo]"));

    // The same file under another letter case is found on disk but cached as a second entry.
    ID3DXEffect* other = m_renderer->GetEffect(u"gerfontfx.FXO");
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, first);
    EXPECT_EQ(Cache()->GetCount(), 2);
    EXPECT_GE(Cache()->Find(u"gerfontfx.FXO"), 0);
    EXPECT_EQ(Cache()->Find(u"GERFONTFX.FXO"), -1);

    // Dropping unused effects keeps the ones still held.
    other->Release();
    m_renderer->FreeUnusedResources();
    EXPECT_EQ(Cache()->GetCount(), 1);
    EXPECT_EQ(RefCount(first), 3);
    first->Release();
    second->Release();
    m_renderer->FreeUnusedResources();
    EXPECT_EQ(Cache()->GetCount(), 0);
}

TEST_F(FxManagerTest, MissingOrBrokenFileAnswersNullAndIsNotCached)
{
    EXPECT_EQ(m_renderer->GetEffect(u"Missing.fxo"), nullptr);
    EXPECT_EQ(m_renderer->GetEffect(nullptr), nullptr);
    ASSERT_TRUE(m_dir.Write("Broken.fxo", "effect 1\nparam\n"));
    EXPECT_EQ(m_renderer->GetEffect(u"Broken.fxo"), nullptr);
    EXPECT_EQ(Cache()->GetCount(), 0);
    EXPECT_TRUE(Logged("CFxManager::GetMaterialFx() ->> failed: hr = D3DERR_NOTFOUND"));
    EXPECT_TRUE(Logged("CFxManager::GetMaterialFx() ->> hr = The requested item was not found."));
    bool compileMessage = false;
    for (const std::string& line : LogLines())
        compileMessage |= line.rfind("CFxManager::GetMaterialFx() ->> failed: Broken.fxo(2): error", 0) == 0;
    EXPECT_TRUE(compileMessage);
}

TEST_F(FxManagerTest, DefaultPoolReleaseEmptiesTheCacheAndTheNextLoadUsesTheModesFolder)
{
    // The full-screen copy differs in one default.
    std::ifstream in(BuiltEffect());
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string from = "param g_dwColorOp int 4";
    ASSERT_NE(text.find(from), std::string::npos);
    text.replace(text.find(from), from.size(), "param g_dwColorOp int 5");
    ASSERT_TRUE(m_dir.Write("Fullscreen/GERFontFX.fxo", text));

    ID3DXEffect* held = m_renderer->GetEffect(u"GERFontFX.fxo");
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(ColorOpDefault(held), 4);

    // Managed-resource events leave effects alone.
    Cache()->OnReleaseResources(EGERResKind_Managed);
    Cache()->OnCreateResources(EGERResKind_Managed);
    EXPECT_EQ(Cache()->GetCount(), 1);
    EXPECT_EQ(RefCount(held), 2);

    // A default-pool release empties the cache; the holder keeps its own object.
    m_renderer->OnReleaseResources(EGERResKind_DefaultPool);
    EXPECT_EQ(Cache()->GetCount(), 0);
    EXPECT_EQ(RefCount(held), 1);
    EXPECT_TRUE(Logged("CFxManager::OnReleaseResources()"));
    EXPECT_TRUE(Logged("CFxManager::OnReleaseResources() ended\n"));
    m_renderer->OnCreateResources(EGERResKind_DefaultPool);
    EXPECT_TRUE(Logged("CFxManager::OnCreateResources()"));
    EXPECT_TRUE(Logged("CFxManager::OnCreateResources() ended\n"));
    held->Release();

    // In full screen the file is read from ".\Fullscreen\" beneath the effect folder.
    ASSERT_EQ(m_renderer->SwitchToFullscreen(), S_OK);
    ID3DXEffect* fullScreen = m_renderer->GetEffect(u"GERFontFX.fxo");
    ASSERT_NE(fullScreen, nullptr);
    EXPECT_EQ(ColorOpDefault(fullScreen), 5);
    EXPECT_EQ(Cache()->GetCount(), 1);
    fullScreen->Release();

    ASSERT_EQ(m_renderer->SwitchToWindowed(), S_OK);
    EXPECT_EQ(Cache()->GetCount(), 0);
    ID3DXEffect* windowed = m_renderer->GetEffect(u"GERFontFX.fxo");
    ASSERT_NE(windowed, nullptr);
    EXPECT_EQ(ColorOpDefault(windowed), 4);
    windowed->Release();
}

} // namespace
