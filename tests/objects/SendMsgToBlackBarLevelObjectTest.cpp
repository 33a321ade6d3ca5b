// The black-bar message template: its constructed event and payload, its record with the event's
// channel and payload, and that it is never drawn, hit or cloned.

#include <string>

#include "core/RefCounter.h"
#include "level/ChanelDataEvent.h"
#include "level/CmdStringChanelData.h"
#include "level/LevelTestFixture.h"
#include "objects/SendMsgToBlackBarLevelObject.h"

using namespace GE20;
using LevelTest::HeldObject;
using LevelTest::LevelObjectTest;

namespace
{

using BlackBarTest = LevelObjectTest;

// The static cast is only sound for command-string channel data; the test checks GetKind() before
// calling it.
CGCmdStringChanelData* CommandOf(CGChanelDataEvent* pEvent)
{
    return static_cast<CGCmdStringChanelData*>(pEvent->m_pChanelData);
}

} // namespace

TEST_F(BlackBarTest, HoldsAnEventWithACommandStringThroughItsRecord)
{
    HeldObject<CGSendMsgToBlackBarLevelObject> bar(new CGSendMsgToBlackBarLevelObject);
    EXPECT_EQ(std::u16string(bar->GetName()), u"SendToBlackBar_default");
    EXPECT_EQ(bar->m_nFlags, static_cast<DWORD>(EGLevObjFlag_Enable));
    EXPECT_EQ(bar->m_nAvailableFlags, static_cast<DWORD>(EGLevObjFlag_Enable));
    // The template refuses to be cloned, and it neither hits nor draws.
    EXPECT_EQ(bar->Clone(), nullptr);
    EXPECT_FALSE(bar->HitTest(0, 0, nullptr));
    EXPECT_FALSE(bar->Render(m_renderer));

    // Edits made through this event reach the saved record, so it is the object's own event and
    // not a detached copy.
    Held<CGChanelDataEvent> event(bar->GetChanelData());
    ASSERT_TRUE(event);
    ASSERT_TRUE(event->m_pChanelData);
    EXPECT_EQ(event->m_pChanelData->GetKind(), EGChanelKind_CmdString);
    EXPECT_TRUE(CommandOf(event.get())->m_strCmd.IsEmpty());
    event->m_strChanelID.Assign(u"gui_blackbar");
    CommandOf(event.get())->m_strCmd.Assign(u"Hello");

    const std::string bytes = Save(bar.get());
    bool blLoaded = false;
    // blLoaded reports whether the whole record was read, apart from whether an object came back.
    HeldObject<CGSendMsgToBlackBarLevelObject> back(LoadAs<CGSendMsgToBlackBarLevelObject>(bytes, &blLoaded));
    ASSERT_TRUE(back);
    EXPECT_TRUE(blLoaded);
    Held<CGChanelDataEvent> backEvent(back->GetChanelData());
    EXPECT_EQ(std::u16string(backEvent->m_strChanelID.GetText()), u"gui_blackbar");
    EXPECT_EQ(std::u16string(CommandOf(backEvent.get())->m_strCmd.GetText()), u"Hello");
    // Saving the loaded object again must give the same bytes, so nothing is lost or added on the
    // way through.
    EXPECT_EQ(Save(back.get()), bytes);
}
