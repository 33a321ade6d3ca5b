#pragma once
// A fixture for control records: the engine's log in a temporary folder, a renderer without a device
// (geometries are kept and answer hit tests, nothing is drawn), and controls saved, read back through
// the class factory as a container reads a child, and saved again.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GUITestSupport.h"
#include "LogLines.h"
#include "ScopedFileSizeLimit.h"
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

    // The control's whole record as its Save writes it.
    std::string Saved(GE20::CGUIControl3* control, const std::string& name = "saved.bin")
    {
        return WriteWith([&](GE20::CGFile& f) { return control->Save(f); }, name);
    }

    // The control read from the bytes through the factory (class id first), with the file read to its
    // end; null when the record cannot be read.
    Tree<GE20::CGUIControl3> Read(const std::string& bytes, const std::string& name = "read.bin")
    {
        return Tree<GE20::CGUIControl3>(ReadControl(bytes, name));
    }

    // Saves the control, reads it back and saves that again: both saves must be the same bytes.
    Tree<GE20::CGUIControl3> RoundTrip(GE20::CGUIControl3* control, std::string* pBytes = nullptr)
    {
        const std::string first = Saved(control, "first.bin");
        if (pBytes)
            *pBytes = first;
        GE20::CGUIControl3* loaded = ReadControl(first, "first.bin");
        EXPECT_NE(loaded, nullptr);
        if (loaded)
        {
            EXPECT_EQ(Saved(loaded, "second.bin"), first);
        }
        return Tree<GE20::CGUIControl3>(loaded);
    }

    // Saves the control into a file with room for all but the last `cut` bytes of its record, as on a
    // full disk; answers what Save answered.
    bool SaveWithRoomShort(GE20::CGUIControl3* control, std::size_t cut)
    {
        const std::size_t whole = Saved(control, "whole.bin").size();
        GE20::CGFile file;
        EXPECT_TRUE(file.Create(PathOf("limited.bin").c_str()));
        bool saved = false;
        {
            ScopedFileSizeLimit limit(whole - cut);
            EXPECT_TRUE(limit.IsSet());
            saved = control->Save(file);
        }
        file.Close();
        return saved;
    }

    std::vector<std::string> Log() const { return ReadLogLines(m_dir / "gui.log"); }

    RenderTest::KeepCurrentDir m_keepDir;
    GE20::CGERenderer* m_renderer = nullptr;

private:
    GE20::CGUIControl3* ReadControl(const std::string& bytes, const std::string& name)
    {
        GE20::CGFile in;
        OpenBytes(in, bytes, name);
        GE20::CGUIControl3* loaded = GE20::GEGUI_LoadChildControl(in, nullptr, m_renderer, nullptr);
        if (loaded)
        {
            EXPECT_EQ(Remaining(in), 0);
        }
        return loaded;
    }
};

} // namespace GUITest
