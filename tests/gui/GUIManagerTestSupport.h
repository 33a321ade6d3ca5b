#pragma once
// What the GUI manager tests share: a window that records the input and activation it is given, and a
// fixture with a manager on a renderer without a device whose GUI folder is a temporary folder, into
// which windows are written as ".gui3" files by the engine's own writer.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GUITestSupport.h"
#include "core/GFile.h"
#include "core/GLog.h"
#include "gui/GUIManager3.h"
#include "platform/Utf16.h"
#include "render/GERenderer.h"
#include "render/RenderTestFixture.h"

namespace GUITest
{

// A window whose area is one rectangle child, recording "<id> <event>" (its input, activation, updates
// and channel commands) into a shared log; it adds the Consumed bit to its mouse answers when asked.
class RecordingWnd : public GE20::CGUIWnd3
{
public:
    RecordingWnd(const char16_t* id, GE20::CGRect area, float z, std::vector<std::string>& log) : m_log(log)
    {
        SetID(id);
        m_vPos.z = z;
        Add(this, new RectControl(u"area", area));
    }

    int OnLButtonDown(float x, float y, DWORD keys) override
    {
        return Record("down", GE20::CGUIWnd3::OnLButtonDown(x, y, keys));
    }
    int OnLButtonUp(float x, float y, DWORD keys) override
    {
        return Record("up", GE20::CGUIWnd3::OnLButtonUp(x, y, keys));
    }
    int OnRButtonDown(float x, float y, DWORD keys) override
    {
        return Record("rdown", GE20::CGUIWnd3::OnRButtonDown(x, y, keys));
    }
    int OnRButtonUp(float x, float y, DWORD keys) override
    {
        return Record("rup", GE20::CGUIWnd3::OnRButtonUp(x, y, keys));
    }
    int OnMouseMove(float x, float y, DWORD keys) override
    {
        return Record("move", GE20::CGUIWnd3::OnMouseMove(x, y, keys));
    }
    int OnChar(UINT code, UINT flags) override { return Record("char", GE20::CGUIWnd3::OnChar(code, flags)); }
    int OnKeyDown(UINT key, UINT flags) override
    {
        return Record("key", GE20::CGUIWnd3::OnKeyDown(key, flags));
    }
    void OnActivate() override
    {
        m_log.push_back(Name() + " activate");
        GE20::CGUIWnd3::OnActivate();
    }
    void OnDeactivate() override
    {
        m_log.push_back(Name() + " deactivate");
        GE20::CGUIWnd3::OnDeactivate();
    }
    bool OnChanelCmd(GE20::CGChanelData* data) override
    {
        m_log.push_back(Name() + " chanel");
        return GE20::CGUIWnd3::OnChanelCmd(data);
    }
    void Update(float dt) override
    {
        m_log.push_back(Name() + " update");
        if (onUpdate)
            onUpdate();
        GE20::CGUIWnd3::Update(dt);
    }

    // Added to every mouse answer.
    int extraBits = 0;
    std::function<void()> onUpdate;

private:
    std::string Name() const { return Utf16ToUtf8(GetID()); }
    int Record(const char* event, int result)
    {
        m_log.push_back(Name() + " " + event);
        return result | extraBits;
    }

    std::vector<std::string>& m_log;
};

// A manager initialised on a renderer without a device, its GUI folder a temporary folder; the
// engine's log goes to a file there.
class ManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.Valid());
        const std::u16string folder = Utf8ToUtf16(m_dir.Str());
        GE20::GELog_SetWorkFolder(folder.c_str());
        GE20::GELog_Reset(u"gui.log", true);
        m_renderer = new GE20::CGERenderer;
        m_manager = new GE20::CGUIManager3;
        ASSERT_TRUE(m_manager->Init(nullptr, m_renderer, folder.c_str()));
        m_manager->SetScreenRect(0, 0, 800, 600);
    }
    void TearDown() override
    {
        m_manager->CleanUp();
        m_manager->Release();
        m_renderer->Release();
        GE20::GELog_Shutdown();
    }

    // Writes the window into the GUI folder with its own Save, as a ".gui3" file.
    void WriteWnd(const std::string& name, GE20::CGUIWnd3* wnd)
    {
        GE20::CGFile file;
        const std::u16string path = Utf8ToUtf16((m_dir / name).string());
        ASSERT_TRUE(file.Create(path.c_str()));
        ASSERT_TRUE(wnd->Save(file));
        file.Close();
    }

    // A recording window inserted into the manager (the manager holds it; so does the test).
    RecordingWnd* Insert(const char16_t* id, GE20::CGRect area, float z, DWORD flags = 0)
    {
        auto* wnd = new RecordingWnd(id, area, z, m_log);
        m_manager->InsertWnd(wnd, flags);
        m_windows.emplace_back(wnd);
        return wnd;
    }

    // The ids of the windows in list order.
    std::vector<std::u16string> Order() const
    {
        std::vector<std::u16string> ids;
        for (int i = 0; i < m_manager->GetWndCount(); ++i)
            ids.push_back(Id(Held<GE20::CGUIWnd3>(m_manager->GetWnd(i)).get()));
        return ids;
    }
    std::u16string ActiveId() const { return Id(Held<GE20::CGUIWnd3>(m_manager->GetActiveWnd()).get()); }
    std::u16string FocusId() const { return Id(Held<GE20::CGUIWnd3>(m_manager->GetFocusWnd()).get()); }

    RenderTest::KeepCurrentDir m_keepDir;
    TempDir m_dir;
    GE20::CGERenderer* m_renderer = nullptr;
    GE20::CGUIManager3* m_manager = nullptr;
    std::vector<std::string> m_log;

private:
    struct Releaser
    {
        void operator()(RecordingWnd* wnd) const { wnd->Release(); }
    };
    std::vector<std::unique_ptr<RecordingWnd, Releaser>> m_windows;
};

} // namespace GUITest
