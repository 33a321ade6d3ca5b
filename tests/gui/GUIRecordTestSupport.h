#pragma once
// A fixture for control records without a device: a renderer without a device (meshes, animations and
// particle systems are kept, nothing is drawn), the engine's log in the test's folder, and a round
// trip that saves a control, reads it back as a container reads a child and saves it again.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GUITestSupport.h"
#include "LogLines.h"
#include "core/GLog.h"
#include "gui/GUIClassFactory.h"
#include "render/ExpRecordBytes.h"
#include "render/GERenderer.h"
#include "render/RenderTestFixture.h"

namespace GUITest
{

class ControlRecordTest : public ExpRecordTest::RecordFileTest
{
protected:
    void SetUp() override
    {
        const std::u16string folder = Utf8ToUtf16(m_dir.Str());
        GE20::GELog_SetWorkFolder(folder.c_str());
        GE20::GELog_Reset(u"gui.log", true);
        m_renderer = new GE20::CGERenderer;
    }
    void TearDown() override
    {
        m_renderer->Release();
        GE20::GELog_Shutdown();
    }

    // Saves the control, reads it back through the factory as a container reads a child, and saves
    // that again: both saves must be the same bytes.
    Tree<GE20::CGUIControl3> RoundTrip(GE20::CGUIControl3* control, std::string* pBytes = nullptr)
    {
        const std::string first = WriteWith([&](GE20::CGFile& f) { return control->Save(f); }, "first.bin");
        GE20::CGFile in;
        OpenBytes(in, first, "first.bin");
        GE20::CGUIControl3* loaded = GE20::GEGUI_LoadChildControl(in, nullptr, m_renderer, nullptr);
        EXPECT_NE(loaded, nullptr);
        EXPECT_EQ(Remaining(in), 0);
        if (loaded)
        {
            EXPECT_EQ(WriteWith([&](GE20::CGFile& f) { return loaded->Save(f); }, "second.bin"), first);
        }
        if (pBytes)
            *pBytes = first;
        return Tree<GE20::CGUIControl3>(loaded);
    }

    // Reads the bytes as one child record: the control, or null when it could not be read.
    Tree<GE20::CGUIControl3> ReadBytes(const std::string& bytes)
    {
        GE20::CGFile in;
        OpenBytes(in, bytes, "read.bin");
        return Tree<GE20::CGUIControl3>(GE20::GEGUI_LoadChildControl(in, nullptr, m_renderer, nullptr));
    }

    std::vector<std::string> Log() const { return ReadLogLines(m_dir / "gui.log"); }

    RenderTest::KeepCurrentDir m_keepDir;
    GE20::CGERenderer* m_renderer = nullptr;
};

} // namespace GUITest
