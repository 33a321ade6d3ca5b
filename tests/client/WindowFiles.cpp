/*
 * Writes a window to a file through the engine's file writer, and builds a control message
 * carrying a control id and flags.
 */
#include "WindowFiles.h"

#include <gtest/gtest.h>

#include "core/GFile.h"
#include "platform/Utf16.h"

namespace ClientTest
{

void SaveWindow(GE20::CGUIWnd3* wnd, const std::filesystem::path& file)
{
    GE20::CGFile out;
    // A failed assertion returns from the helper, so the file is closed only after both the create
    // and the save succeed.
    ASSERT_TRUE(out.Create(Utf8ToUtf16(file.string()).c_str()));
    ASSERT_TRUE(wnd->Save(out));
    out.Close();
}

GE20::CGUIMessage3 ControlMessage(int nMsgID, const std::u16string& id, int nFlags)
{
    GE20::CGUIMessage3 msg;
    msg.m_nMsgID = nMsgID;
    msg.m_strCtrlID.Assign(id.c_str());
    msg.m_nFlags = nFlags;
    return msg;
}

} // namespace ClientTest
