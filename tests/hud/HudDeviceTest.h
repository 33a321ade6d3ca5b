#pragma once
// A GUI manager on the offscreen device whose graphics folder is a copy of the sample game's (the
// build's gfx folder, with its first level and its intro movie: the engine's files lock what they
// open, so test programs running side by side must not share them), and a window holding the control
// under test.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "gui/GUIDeviceTestSupport.h"

namespace HudTest
{

constexpr D3DCOLOR kBackground = 0xFF203040;
constexpr std::uint32_t kBackgroundRgb = kBackground & 0xFFFFFF;

class HudDeviceTest : public GUITest::GUIDeviceTest
{
protected:
    void SetUp() override
    {
        GUIDeviceTest::SetUp();
        m_callback.gfxFolder = m_dir / "gfx";
        std::error_code ec;
        std::filesystem::copy(FontTest::BuildDir() / "gfx", m_callback.gfxFolder,
                              std::filesystem::copy_options::recursive, ec);
        ASSERT_FALSE(ec) << ec.message();
        std::filesystem::current_path(m_callback.gfxFolder);
        m_wnd = InsertWnd(u"wnd_hud");
    }

    void Frame()
    {
        BeginFrame(kBackground);
        ASSERT_TRUE(m_manager->Render());
        EndFrame();
    }

    // A file of the graphics folder by its whole path, as the engine's file calls take it.
    std::u16string GfxPath(const char* name) const
    {
        return Utf8ToUtf16((m_callback.gfxFolder / name).string());
    }

    // The pixels of the region that differ from the background.
    int Lit(int left, int top, int width, int height) const
    {
        const std::vector<D3DCOLOR> pixels = Pixels(left, top, width, height);
        return static_cast<int>(std::count_if(pixels.begin(), pixels.end(),
                                              [](D3DCOLOR c) { return (c & 0xFFFFFF) != kBackgroundRgb; }));
    }

    // Whether a line of the engine's log holds the text.
    bool LogHas(const std::string& text) const
    {
        const std::vector<std::string> lines = LogLines();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    GE20::CGUIWnd3* m_wnd = nullptr;
};

} // namespace HudTest
