// The first level's texts as the game reads them, with the GUI manager made over the built graphics
// folder: the default dialog lines among the level strings, the dialog templates, the orchard's text
// message, counter and number laid out with the game's fonts and drawn, and the black bar's sender,
// whose line reaches a black bar of the GUI through the logic VM, the level and the GUI manager. The
// orchard goes to first_level_orchard.png (see WriteScreenshot).

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "ContentTestFixture.h"
#include "Held.h"
#include "gui/GUIBlackBar3.h"
#include "gui/GUIManager3.h"
#include "gui/GUIWnd3.h"
#include "level/ChanelDataEvent.h"
#include "level/CmdStringChanelData.h"
#include "level/Level.h"
#include "level/LevelFrame.h"
#include "level/LevelObjectFactory.h"
#include "level/LogicVM.h"
#include "objects/CounterLevelObject.h"
#include "objects/NumberLevelObject.h"
#include "objects/SendMsgToBlackBarLevelObject.h"
#include "objects/TxtMsgLevelObject.h"
#include "tools/contentbuild/SceneObjectContent.h"

using namespace ContentTest;
using namespace GE20;

namespace
{

class FirstLevelTextsTest : public BuiltLevelTest
{
protected:
    FirstLevelTextsTest() : BuiltLevelTest("L_garden.glv2") {}

    // The object of that name in the frame at the path (or in the templates frame), with a reference;
    // null, failing the test, when it is missing or of another class.
    template <class T> T* Find(const char16_t* pszFrame, const char16_t* pszName, int nClass)
    {
        Held<CGLevelFrame> root(m_level->GetRootFrame());
        Held<CGLevelFrame> frame(pszFrame ? root->FindFrameByPath(pszFrame) : m_level->GetTemplatesFrame());
        EXPECT_TRUE(frame);
        CGLevelObject* pObject = frame ? frame->FindObject(pszName) : nullptr;
        if (pObject && pObject->GetObjectClass() == nClass)
            return static_cast<T*>(pObject);
        ADD_FAILURE() << Utf16ToUtf8(pszName) << " is missing or of another class";
        if (pObject)
            pObject->Release();
        return nullptr;
    }
};

TEST_F(FirstLevelTextsTest, TheDefaultDialogLinesAreLevelStrings)
{
    for (const auto& [count, prefix, expected] : {std::tuple{u"def_dlg_click_count", u"def_dlg_click_", 3},
                                                  {u"def_dlg_drag_count", u"def_dlg_drag_", 2}})
    {
        ASSERT_EQ(m_level->GetInt(count), expected) << Utf16ToUtf8(count);
        for (int i = 0; i < expected; ++i)
        {
            const std::u16string key = prefix + Utf8ToUtf16(std::to_string(i));
            const WCHAR* pszLine = m_level->GetString(key.c_str());
            EXPECT_TRUE(pszLine && *pszLine) << Utf16ToUtf8(key);
        }
    }
}

TEST_F(FirstLevelTextsTest, TheTemplatesFrameHoldsTheDialogTemplates)
{
    const struct
    {
        const char16_t* name;
        int clsid;
    } templates[] = {
        {u"blmsg_default", EGLevObjClass_BalonMsg},
        {u"blmsg_DefTextHint", EGLevObjClass_BalonMsg},
        {u"str_ispy_default", EGLevObjClass_TextString},
        {u"SendToBlackBar_default", EGLevObjClass_SendMsgToBlackBar},
    };
    for (const auto& t : templates)
        Held<CGLevelObject> found(Find<CGLevelObject>(nullptr, t.name, t.clsid));
}

TEST_F(FirstLevelTextsTest, TheOrchardsTextsAreLaidOutWithTheGamesFonts)
{
    constexpr const char16_t* ORCHARD = u"Root\\Orchard\\";
    Held<CGTxtMsgLevelObject> message(
        Find<CGTxtMsgLevelObject>(ORCHARD, u"txtmsg_orchard", EGLevObjClass_TxtMsg));
    Held<CGCounterLevelObject> counter(
        Find<CGCounterLevelObject>(ORCHARD, u"counter_apples", EGLevObjClass_Counter));
    Held<CGNumberLevelObject> number(
        Find<CGNumberLevelObject>(ORCHARD, u"num_apples_left", EGLevObjClass_Number));
    ASSERT_TRUE(message && counter && number);

    ASSERT_NE(message->GetFont(), nullptr);
    ASSERT_GE(message->GetTextBlock().GetLineCount(), 2) << "wrapped at 240 units";
    EXPECT_EQ(std::u16string(message->GetTextBlock().GetLine(0)).rfind(u"Pick the ripe apples", 0), 0u);
    ASSERT_NE(message->GetIcon(), nullptr);
    CGVector3 vIcon;
    message->GetIcon()->GetPos(vIcon);
    EXPECT_LT(vIcon.x, message->GetTextRect().left) << "the apple stands left of the text";

    ASSERT_NE(counter->GetFont(), nullptr);
    ASSERT_NE(counter->GetAnchor(), nullptr);
    EXPECT_EQ(std::u16string(counter->GetText().GetText()), u"0/5");
    ASSERT_NE(number->GetFont(), nullptr);
    EXPECT_EQ(std::u16string(number->GetShownText().GetText()), u"5");

    // Drawn once the orchard has faded in: the message's cream box and the counter's apple.
    ASSERT_TRUE(m_level->SetActiveFrameByPath(ORCHARD));
    m_level->Update(2.0f);
    Shot("first_level_orchard");
    CGRect rcBox;
    ASSERT_TRUE(message->GetRect(&rcBox, true));
    const int boxX = static_cast<int>(rcBox.right) - 4, boxY = static_cast<int>(rcBox.top) + 4;
    EXPECT_TRUE(Near(Rgb(boxX, boxY), 0xFEEFD3u, 12)) << std::hex << Rgb(boxX, boxY);
    constexpr int counterX = static_cast<int>(contentbuild::ORCHARD_COUNTER_X);
    constexpr int counterY = static_cast<int>(contentbuild::ORCHARD_COUNTER_Y);
    EXPECT_TRUE(Near(Rgb(counterX, counterY), 0xD03A2Au, 12)) << std::hex << Rgb(counterX, counterY);
}

TEST_F(FirstLevelTextsTest, TheBlackBarsSenderCarriesALineToTheGuisBlackBar)
{
    // The in-game window the sender is addressed to, with its black bar hidden.
    Held<CGUIWnd3> hud(new CGUIWnd3);
    hud->SetID(u"hud");
    auto* pBar = new CGUIBlackBar3;
    pBar->SetID(u"blackbar");
    pBar->ModifyGUICtrlFlags(0, EGUICtrlFlags_Visible);
    ASSERT_TRUE(hud->AddChild(pBar));
    pBar->Release();
    m_gui->InsertWnd(hud.get(), 0);
    ASSERT_EQ(pBar->GetBarState(), EGBlackBarState_Idle);

    // What the logic VM does with a dialog line when there is no balloon to show it in.
    Held<CGSendMsgToBlackBarLevelObject> sender(Find<CGSendMsgToBlackBarLevelObject>(
        nullptr, CGSendMsgToBlackBarLevelObject::DEFAULT_NAME, EGLevObjClass_SendMsgToBlackBar));
    ASSERT_TRUE(sender);
    Held<CGChanelDataEvent> event(sender->GetChanelData());
    ASSERT_TRUE(event && event->m_pChanelData && event->m_pChanelData->GetKind() == EGChanelKind_CmdString);
    const std::u16string line = m_level->TranslateString(u"def_dlg_click_0");
    static_cast<CGCmdStringChanelData*>(event->m_pChanelData)->m_strCmd.Assign(line.c_str());
    Held<CGLogicVM> vm(m_level->GetLogicVM());
    ASSERT_TRUE(vm);
    EXPECT_TRUE(vm->SendEvent(event.get(), nullptr));

    EXPECT_EQ(std::u16string(pBar->GetText()), line);
    EXPECT_EQ(pBar->GetBarState(), EGBlackBarState_Appearing);
    EXPECT_TRUE(pBar->IsVisible());
}

} // namespace
