#pragma once
// What the HUD control tests share: the small level of the logic tests (a root frame holding the
// items), recording objects placed in it by category, and the messages a control posted, read from
// its own queue.

#include <string>
#include <vector>

#include "gui/GUIControl3.h"
#include "gui/GUIMessage.h"
#include "gui/GUIMessageArray.h"
#include "gui/GUITestSupport.h"
#include "level/LevelLogicFixture.h"

namespace HUDTest
{

// A message with only a user command, to tell the posted ones apart.
inline void AddMessage(GE20::CGUIMessageArray* pArray, const char16_t* pszUserCmd)
{
    GE20::CGUIMessage3 msg;
    msg.Set(u"", GE20::c_nGUIMsg3_Command, GE20::EGUISysCmd3_None, pszUserCmd, 0);
    pArray->AppendMessage(msg);
}

// The user commands of the messages posted through the control since the last call; the control needs
// a queue of its own (CreateMessageQueue), where posted messages wait.
inline std::vector<std::u16string> Posted(GE20::CGUIControl3* pControl)
{
    std::vector<std::u16string> posted;
    while (GE20::CGUIMessage3* pMsg = pControl->PopMessage())
        posted.emplace_back(pMsg->m_strUserCmdID.GetText());
    return posted;
}

using Commands = std::vector<std::u16string>;
using GUITest::Tree;

class HUDLevelTest : public LevelTest::LevelLogicTest
{
protected:
    // A visible, enabled recording object of the category appended to the root frame (whose listeners
    // hear of it).
    LevelTest::RecordingObject* AddItem(const char16_t* pszName, int nCategory)
    {
        auto* pItem = new LevelTest::RecordingObject(pszName);
        pItem->m_nInventoryCategory = nCategory;
        m_root->AddObject(pItem);
        pItem->Release();
        return pItem;
    }
    static GE20::CGVector3 PosOf(GE20::CGLevelObject* pObject)
    {
        GE20::CGVector3 v;
        pObject->GetPos(v);
        return v;
    }
};

} // namespace HUDTest
