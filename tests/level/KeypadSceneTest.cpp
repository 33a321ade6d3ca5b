// The sample game's keypad close-up, loaded from the first level with the GUI manager's fonts on the
// offscreen device and played by pressing its keys: a wrong key empties the code line, the
// code typed in order solves the code line and the sequence trigger. The solved keypad is written to
// <build>/tests/screenshots/keypad_solved.png.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Held.h"
#include "gui/GUIDeviceTestSupport.h"
#include "level/Level.h"
#include "level/LevelFrame.h"
#include "objects/EditStringLevelObject.h"
#include "objects/SequenceTriggerLevelObject.h"
#include "platform/WinMessages.h"
#include "render/MaterialTestFixture.h"
#include "tools/contentbuild/KeypadContent.h"

using namespace GE20;
using MaterialTest::Near;

namespace
{

constexpr DWORD SOLVED = 0xC1;

class KeypadSceneTest : public GUITest::GUIDeviceTest
{
protected:
    void SetUp() override
    {
        GUIDeviceTest::SetUp();
        std::error_code ec;
        std::filesystem::create_directories(m_dir / "fonts", ec);
        std::filesystem::copy_file(FontTest::BakedFont("sansbold24"), m_dir / "fonts" / "sansbold24.fnt", ec);
        ASSERT_FALSE(ec);
        m_callback.gfxFolder = FontTest::BuildDir() / "gfx";
        // A copy of its own: a level file is opened without sharing, and other tests read the built one.
        std::filesystem::copy_file(FontTest::BuildDir() / "gfx" / "L_garden.glv2", m_dir / "L_garden.glv2",
                                   ec);
        ASSERT_FALSE(ec);
        const std::u16string path = Utf8ToUtf16((m_dir / "L_garden.glv2").string());
        m_level = CGLevel::LoadFromFile(path.c_str(), m_renderer, m_manager, nullptr);
        ASSERT_NE(m_level, nullptr);
        ASSERT_TRUE(m_level->SetActiveFrameByPath(u"Root\\Garden\\Keypad\\"));
        m_keypad = m_level->GetActiveFrame();
        m_level->Update(2.0f); // the fade in is over
        m_code = static_cast<CGEditStringLevelObject*>(m_keypad->FindObject(u"edit_string_keypad"));
        m_trigger =
            static_cast<CGSequenceTriggerLevelObject*>(m_keypad->FindObject(u"sequence_trigger_keypad"));
        ASSERT_NE(m_code, nullptr);
        ASSERT_NE(m_trigger, nullptr);
    }
    void TearDown() override
    {
        for (CGLevelObject* pObject :
             {static_cast<CGLevelObject*>(m_code), static_cast<CGLevelObject*>(m_trigger)})
            if (pObject)
                pObject->Release();
        if (m_keypad)
            m_keypad->Release();
        if (m_level)
        {
            m_level->CleanUp();
            m_level->Release();
        }
        GUIDeviceTest::TearDown();
    }

    // The key of that digit pressed and released, as the scene input hands a click to a button.
    void Click(int nDigit)
    {
        const std::u16string name = u"btn_key_" + std::u16string(1, static_cast<char16_t>(u'0' + nDigit));
        Held<CGLevelObject> key(m_keypad->FindObject(name.c_str()));
        ASSERT_TRUE(key) << nDigit;
        key->OnMouseLBtnDown(0.0f, 0.0f, MK_LBUTTON);
        key->OnMouseLBtnUp(0.0f, 0.0f, 0);
        m_level->Update(0.05f);
    }
    std::u16string Code() const { return m_code->m_strValue.GetText(); }

    CGLevel* m_level = nullptr;
    CGLevelFrame* m_keypad = nullptr;
    CGEditStringLevelObject* m_code = nullptr;
    CGSequenceTriggerLevelObject* m_trigger = nullptr;
};

} // namespace

TEST_F(KeypadSceneTest, TheCodeTypedInOrderSolvesTheLineAndTheTrigger)
{
    ASSERT_NE(m_code->GetFont(), nullptr) << "the font comes from the GUI manager";
    Click(5);
    EXPECT_EQ(Code(), u"") << "a wrong first key empties the line";
    EXPECT_EQ(m_trigger->GetCurIndex(), 0);
    for (int nDigit : {1, 7, 9})
        Click(nDigit);
    EXPECT_EQ(Code(), u"179");
    EXPECT_EQ(m_trigger->GetCurIndex(), 3);
    EXPECT_EQ(m_code->m_nFlags & SOLVED, 0u);
    Click(3);
    EXPECT_EQ(Code(), u"1793");
    EXPECT_EQ(m_code->m_nFlags & SOLVED, SOLVED);
    EXPECT_EQ(m_trigger->m_nFlags & SOLVED, SOLVED);
    Click(2);
    EXPECT_EQ(Code(), u"1793") << "the line keeps four characters";

    ASSERT_EQ(m_renderer->Clear(1.0f), S_OK);
    ASSERT_EQ(m_renderer->BeginScene(), S_OK);
    m_level->Render(m_renderer);
    m_level->RenderTopLayer(m_renderer);
    m_renderer->EndScene();
    SaveScreenshot("keypad_solved.png", 0, 0, 800, 600);
    // The code's light green glyphs in the dark display window, centred on (400, 116 + the drop).
    constexpr int DROP = static_cast<int>(contentbuild::KEYPAD_DROP);
    const CGRect& rc = m_code->GetTextRect();
    EXPECT_GT(rc.right - rc.left, 40.0f);
    int nGreen = 0;
    for (int y = 100 + DROP; y <= 132 + DROP; ++y)
        for (int x = 300; x <= 500; ++x)
        {
            const std::uint32_t rgb = Pixel(x, y);
            nGreen += ((rgb >> 8) & 0xFF) > 160 && ((rgb >> 16) & 0xFF) < 160;
        }
    EXPECT_GT(nGreen, 100);
    EXPECT_TRUE(Near(Pixel(310, 140 + DROP) & 0xFFFFFFu, 0x0E1A12, 24))
        << "the display window beside the code";
}
