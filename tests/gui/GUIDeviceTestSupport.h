#pragma once
// A GUI manager on the offscreen device, its GUI folder the renderer test's temporary folder: the font
// and material effects, the fonts ("ten.fnt", every character 10 wide and lines 20 high, and the baked
// "sans16.fnt" and "serif18.fnt") and the string table "default" made with the engine's writer. Windows
// are built in code and inserted, or written as ".gui3" files and loaded; screenshots are written as
// PNG files beside the other test screenshots.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "GUITestSupport.h"
#include "core/GFile.h"
#include "core/StrLocTable.h"
#include "gui/GUIClassFactory.h"
#include "gui/GUIManager3.h"
#include "render/FontRenderTestFixture.h"

namespace GUITest
{

class GUIDeviceTest : public FontTest::FontRendererTest
{
protected:
    void SetUp() override
    {
        FontRendererTest::SetUp();
        for (const char* effect : {"GERSimpleMaterial.fxo"})
        {
            std::error_code ec;
            std::filesystem::copy_file(FontTest::BuildDir() / "fx" / effect, m_dir / effect, ec);
            ASSERT_FALSE(ec) << effect;
        }
        for (const char* font : {"sans16", "serif18"})
        {
            std::error_code ec;
            std::filesystem::copy_file(FontTest::BakedFont(font), m_dir / (std::string(font) + ".fnt"), ec);
            ASSERT_FALSE(ec) << font;
        }
        ASSERT_TRUE(m_dir.Write("ten.fnt", FontTest::TenPixelFont().Bytes()));
        WriteStrings({{u"Greeting", u"Hello there"}, {u"TitleFont", u"serif18.fnt"}});
        m_manager = new GE20::CGUIManager3;
        InitManager();
    }
    void TearDown() override
    {
        m_manager->CleanUp();
        m_manager->Release();
        FontRendererTest::TearDown();
    }

    void InitManager()
    {
        ASSERT_TRUE(m_manager->Init(nullptr, m_renderer, Utf8ToUtf16(m_dir.Str()).c_str()));
        m_manager->SetScreenRect(0, 0, 800, 600);
    }

    // The string table "default.loc" written by the table's own writer (read at the next Init).
    void WriteStrings(const std::map<std::u16string, std::u16string>& strings)
    {
        GE20::CStrLocTable table;
        for (const auto& [key, value] : strings)
            table.SetString(key.c_str(), value.c_str());
        GE20::CGFile file;
        ASSERT_TRUE(file.Create(Utf8ToUtf16((m_dir / "default.loc").string()).c_str()));
        ASSERT_TRUE(table.WriteText(file));
    }

    // A new window inserted into the manager (the manager holds it).
    GE20::CGUIWnd3* InsertWnd(const char16_t* id, DWORD flags = 0)
    {
        Held<GE20::CGUIWnd3> wnd(new GE20::CGUIWnd3);
        wnd->SetID(id);
        m_manager->InsertWnd(wnd.get(), flags);
        return wnd.get();
    }

    // Saves the control and reads it back (class id first, as a container reads its children) as a
    // child of the window, which holds it; the loaded control, or null. The saved bytes go to pBytes.
    GE20::CGUIControl3* Reload(GE20::CGUIControl3* control, GE20::CGUIControl3* wnd,
                               std::string* pBytes = nullptr)
    {
        const std::u16string path = Utf8ToUtf16((m_dir / "control.bin").string());
        {
            GE20::CGFile out;
            EXPECT_TRUE(out.Create(path.c_str()));
            EXPECT_TRUE(control->Save(out));
        }
        if (pBytes)
            *pBytes = m_dir.Read("control.bin");
        GE20::CGFile in;
        EXPECT_TRUE(in.Open(path.c_str(), GENERIC_READ));
        GE20::CGUIControl3* loaded = GE20::GEGUI_LoadChildControl(in, wnd, m_renderer, nullptr);
        if (loaded)
        {
            wnd->AddChild(loaded);
            loaded->Release();
        }
        return loaded;
    }

    // The window written into the GUI folder under the file name, for the manager's LoadWnd.
    void WriteWnd(GE20::CGUIWnd3* wnd, const std::string& fileName)
    {
        GE20::CGFile file;
        ASSERT_TRUE(file.Create(Utf8ToUtf16((m_dir / fileName).string()).c_str()));
        ASSERT_TRUE(wnd->Save(file));
    }

    // A region of the back buffer written as a PNG under <build>/tests/screenshots.
    void SaveScreenshot(const std::string& name, int x, int y, int width, int height)
    {
        const std::vector<D3DCOLOR> pixels = Pixels(x, y, width, height);
        const RenderTest::Picture shot = RenderTest::MakePicture(
            width, height,
            [&](int i, int j) { return pixels[static_cast<std::size_t>(j) * width + i] | 0xFF000000; });
        const std::filesystem::path out = FontTest::BuildDir() / "tests" / "screenshots" / name;
        std::filesystem::create_directories(out.parent_path());
        std::ofstream(out, std::ios::binary) << RenderTest::EncodePng(shot);
    }

    GE20::CGUIManager3* m_manager = nullptr;
};

} // namespace GUITest
