// The logic VM's hints: the template chosen by the number of hinted objects and the kind of hint, the
// markers' places (a button's hint position measured from its holder) and frames, the inventory told
// only of hints asked for, the text hint in a balloon or handed to the client, the automatic timer held
// off by presses, hiding markers, and the templates the VM finds by class and name.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelLogicFixture.h"
#include "level/CmdStringEvent.h"
#include "level/LevelObjectFactory.h"
#include "objects/ActiveRectLevelObject.h"
#include "objects/BalonMsgLevelObject.h"
#include "objects/ButtonLevelObject.h"
#include "objects/HintLevelObject.h"

using namespace GE20;
using namespace LevelTest;

namespace
{

// A user handler that keeps the two words of every command-string event it is handed.
class HintMessageHandler : public RecordingUserHandler
{
public:
    std::vector<std::string> messages;

    void OnLevelEvent(CGEvent* pEvent) override
    {
        RecordingUserHandler::OnLevelEvent(pEvent);
        if (pEvent->GetEventID() == EGEventID_CmdString)
        {
            auto* pCmd = static_cast<CGCmdStringEvent*>(pEvent);
            messages.push_back(Text(pCmd->m_strCmdID.GetText()) + " <" +
                               Text(pCmd->m_strSecondCmdID.GetText()) + ">");
        }
    }
};

class LogicVMHintTest : public LevelLogicTest
{
protected:
    void SetUp() override
    {
        LevelLogicTest::SetUp();
        m_templates = m_vm->GetTemplatesFrame();
        m_level->SetUserHandler(&m_messages);
    }
    void TearDown() override
    {
        m_templates->Release();
        LevelLogicTest::TearDown();
    }

    // A hint template of that name in the templates frame; its child keeps its markers alive.
    CGHintLevelObject* AddHintTemplate(const char16_t* pszName, int nMin, int nMax, bool blAutomatic)
    {
        auto* pHint = new CGHintLevelObject();
        pHint->SetName(pszName);
        pHint->m_nMinLettersCount = nMin;
        pHint->m_nMaxLettersCount = nMax;
        pHint->m_blAutoHintObject = blAutomatic;
        Held<CGActiveRectLevelObject> ring(new CGActiveRectLevelObject());
        pHint->AddObject(ring.get());
        m_templates->AddObject(pHint);
        pHint->Release();
        return pHint;
    }
    // A clickable object of half-size 16 at the position, in the frame.
    CGActiveRectLevelObject* AddHintable(CGLevelFrame* pFrame, const char16_t* pszName, float x, float y)
    {
        auto* pObject = new CGActiveRectLevelObject();
        pObject->SetName(pszName);
        pObject->SetPos(x, y, 5.0f);
        pObject->m_nFlags = EGLevObjFlag_Visible | EGLevObjFlag_Enable | EGLevObjFlag_UILogicClick;
        pFrame->AddObject(pObject);
        pObject->Release();
        return pObject;
    }
    // A hintable predicate of the scene over the named objects, each letter hinted.
    CGPredicate* AddHintPredicate(std::initializer_list<std::u16string_view> objects)
    {
        CGPredicate* pPredicate =
            AddPredicate(m_scene, u"next", objects, {}, EGPredicateFlag_Enabled | EGPredicateFlag_Hint);
        for (CGLetter* pLetter : pPredicate->GetLeftLetters())
            pLetter->m_blHint = true;
        return pPredicate;
    }
    // The names of the hint markers of the frame, in order.
    static std::vector<std::string> Markers(CGLevelFrame* pFrame)
    {
        std::vector<std::string> names;
        for (int i = 0; i < pFrame->GetObjectCount(); ++i)
        {
            Held<CGLevelObject> object(pFrame->GetObject(i));
            if (object->GetObjectClass() == EGLevObjClass_Hint)
                names.push_back(Text(object->GetName()));
        }
        return names;
    }
    // The frame's hint markers removed, each cleared first as its frame drops it when it dies (a
    // marker and its children hold each other).
    static void RemoveMarkers(CGLevelFrame* pFrame)
    {
        for (int i = pFrame->GetObjectCount() - 1; i >= 0; --i)
        {
            Held<CGLevelObject> object(pFrame->GetObject(i));
            if (object->GetObjectClass() != EGLevObjClass_Hint)
                continue;
            object->Clear();
            pFrame->RemoveObjectAt(i);
        }
    }
    // A balloon template of that name in the templates frame.
    CGBalonMsgLevelObject* AddBalonTemplate(const char16_t* pszName)
    {
        auto* pBalon = new CGBalonMsgLevelObject();
        pBalon->SetName(pszName);
        m_templates->AddObject(pBalon);
        pBalon->Release();
        return pBalon;
    }

    CGLevelFrame* m_templates = nullptr;
    HintMessageHandler m_messages;
};

} // namespace

TEST_F(LogicVMHintTest, TheTemplateServesTheCountOfHintedObjectsAndTheKindOfHint)
{
    AddHintTemplate(u"one", 1, 1, false);
    AddHintTemplate(u"many", 2, 10000, false);
    AddHintTemplate(u"auto", 1, 10000, true);
    AddHintable(m_scene, u"a", 100, 100);
    AddHintable(m_scene, u"b", 200, 100);
    AddHintable(m_scene, u"c", 300, 100);
    CGPredicate* pThree = AddHintPredicate({u"a", u"b", u"c"});
    CGPredicate* pOne = AddHintPredicate({u"a"});
    m_vm->SetVerboseLog(true);

    const struct
    {
        CGPredicate* predicate;
        bool automatic;
        std::vector<std::string> markers;
    } cases[] = {
        {pThree, false, {"many_clone", "many_clone", "many_clone"}},
        {pThree, true, {"auto_clone", "auto_clone", "auto_clone"}},
        {pOne, false, {"one_clone"}},
        {pOne, true, {"auto_clone"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.markers.size() << (c.automatic ? " automatic" : " asked for"));
        pThree->SetEnabled(c.predicate == pThree);
        pOne->SetEnabled(c.predicate == pOne);
        if (c.automatic)
            EXPECT_EQ(m_vm->DoAutoHint(true), CGLogicVM::EGHintResult_Marked);
        else
            EXPECT_TRUE(m_vm->DoHint());
        EXPECT_EQ(Markers(m_scene), c.markers);
        for (const CGLetter* pLetter : c.predicate->GetLeftLetters())
            EXPECT_FALSE(pLetter->IsBound()) << "the letters are unbound after the hint";
        RemoveMarkers(m_scene);
    }
    EXPECT_TRUE(m_messages.messages.empty());
    EXPECT_TRUE(VMLogHas("DoHint(): find predicate <next>, HintObjectsCount = 3..."));
    EXPECT_TRUE(VMLogHas("DoAutoHint(): find predicate <next>, HintObjectsCount = 1..."));
}

TEST_F(LogicVMHintTest, MarkersSitOnTheHintPositionOrTheRectangleCentre)
{
    AddHintTemplate(u"mark", 1, 10000, false);
    AddHintable(m_scene, u"plain", 100, 200);
    CGActiveRectLevelObject* pPointed = AddHintable(m_scene, u"pointed", 300, 50);
    pPointed->m_blHintPosEnable = true;
    pPointed->m_vHintPos.Set(10.0f, -20.0f, 1.0f);
    // A button's hint position is measured from its holder's world position, not from its own.
    auto* pButton = new CGButtonLevelObject();
    pButton->SetName(u"button");
    pButton->SetRawPos(500.0f, 400.0f, 2.0f);
    pButton->m_nFlags |= EGLevObjFlag_UILogicClick;
    pButton->m_nAvailableFlags |= EGLevObjFlag_UILogicClick;
    pButton->m_blHintPosEnable = true;
    pButton->m_vHintPos.Set(500.0f, 380.0f, 0.0f);
    m_scene->AddObject(pButton);
    pButton->Release();
    AddHintPredicate({u"plain", u"pointed", u"button"});

    ASSERT_TRUE(m_vm->DoHint());
    std::vector<CGVector3> positions;
    for (int i = 0; i < m_scene->GetObjectCount(); ++i)
    {
        Held<CGLevelObject> object(m_scene->GetObject(i));
        if (object->GetObjectClass() != EGLevObjClass_Hint)
            continue;
        CGVector3 vPos;
        object->GetPos(vPos);
        positions.push_back(vPos);
        EXPECT_TRUE(object->m_nFlags & EGLevObjFlag_Visible);
    }
    ASSERT_EQ(positions.size(), 3u);
    EXPECT_FLOAT_EQ(positions[0].x, 100.0f);
    EXPECT_FLOAT_EQ(positions[0].y, 200.0f);
    EXPECT_FLOAT_EQ(positions[0].z, 0.0f) << "the rectangle's centre lies at depth 0";
    EXPECT_FLOAT_EQ(positions[1].x, 310.0f);
    EXPECT_FLOAT_EQ(positions[1].y, 30.0f);
    EXPECT_FLOAT_EQ(positions[1].z, 6.0f);
    EXPECT_EQ(positions[2], CGVector3(500.0f, 380.0f, 0.0f));
}

// One hinted object in the scene and one in the inventory: both are marked; only a hint the player
// asked for tells the inventory (code 4).
TEST_F(LogicVMHintTest, OnlyAskedForHintsTellTheInventory)
{
    AddHintTemplate(u"asked", 1, 10000, false);
    AddHintTemplate(u"auto", 1, 10000, true);
    AddHintable(m_scene, u"key", 100, 100);
    AddHintable(m_root, u"lock", 20, 500);
    AddHintPredicate({u"key", u"lock"});
    RecordingListener inventory;
    m_root->AddCmdListener(&inventory);

    EXPECT_EQ(m_vm->DoAutoHint(true), CGLogicVM::EGHintResult_Marked | CGLogicVM::EGHintResult_InInventory);
    EXPECT_EQ(Markers(m_scene), std::vector<std::string>{"auto_clone"});
    EXPECT_EQ(Markers(m_root), std::vector<std::string>{"auto_clone"});
    EXPECT_EQ(inventory.codes, std::vector<int>{EGFrameCmd_ObjectsChanged}) << "the marker's arrival only";

    inventory.codes.clear();
    EXPECT_TRUE(m_vm->DoHint());
    EXPECT_EQ(inventory.codes, (std::vector<int>{EGFrameCmd_ObjectsChanged, EGFrameCmd_HintInInventory}));
    m_root->RemoveCmdListener(&inventory);
}

// A hint marks nothing unless a hinted object lies in the active frame, or when no template serves
// its kind; a hint asked for then falls back on the text hint.
TEST_F(LogicVMHintTest, NothingToMarkFallsBackOnTheTextHint)
{
    AddHintTemplate(u"auto", 1, 10000, true);
    AddHintable(m_root, u"item", 20, 500);
    AddHintable(m_scene, u"door", 100, 100);
    CGPredicate* pInventoryOnly = AddHintPredicate({u"item"});
    m_level->SetTextHint(u"Look around the garden.");

    EXPECT_EQ(m_vm->DoAutoHint(true), 0) << "the hinted object lies in the inventory only";
    EXPECT_FALSE(m_vm->DoHint());
    EXPECT_TRUE(Markers(m_root).empty());

    pInventoryOnly->SetEnabled(false);
    AddHintPredicate({u"door"});
    m_vm->SetVerboseLog(true);
    EXPECT_EQ(m_vm->DoAutoHint(true), CGLogicVM::EGHintResult_Marked);
    EXPECT_FALSE(m_vm->DoHint()) << "no template serves a hint asked for";
    EXPECT_EQ(m_messages.messages, (std::vector<std::string>{"SHOW_HINT_MSG <Look around the garden.>",
                                                             "SHOW_HINT_MSG <Look around the garden.>"}));
    EXPECT_TRUE(VMLogHas("DoHint(): cant find TemplateHintObject for HintObjectsCount = 1..."));
    EXPECT_TRUE(VMLogHas("\tDoHint() CALL USER HANDLER WITH TEXT <Look around the garden.>..."));
}

// Without markers: the text hint in a modal balloon cloned from "blmsg_DefTextHint" when the level has
// a text and the template exists, else "SHOW_HINT_MSG" with the text (or none) to the client.
TEST_F(LogicVMHintTest, TheTextHintGoesToABalloonOrToTheClient)
{
    const struct
    {
        const char16_t* text;
        bool balloonTemplate;
        bool handler;
        bool balloon;
        std::vector<std::string> messages;
    } cases[] = {
        {u"Try the shed.", true, true, true, {}},
        {u"Try the shed.", false, true, false, {"SHOW_HINT_MSG <Try the shed.>"}},
        {u"", true, true, false, {"SHOW_HINT_MSG <>"}},
        {u"", false, true, false, {"SHOW_HINT_MSG <>"}},
        {u"Try the shed.", false, false, false, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << Text(c.text) << (c.balloonTemplate ? ", template" : "")
                                        << (c.handler ? ", handler" : ""));
        m_messages.messages.clear();
        m_level->SetTextHint(c.text);
        m_level->SetUserHandler(c.handler ? &m_messages : nullptr);
        if (c.balloonTemplate)
            AddBalonTemplate(CGLogicVM::TEXT_HINT_TEMPLATE)->m_strOnCloseVarName.Assign(u"var_template");

        // The balloon is a hint given; a text handed to the client is not.
        EXPECT_EQ(m_vm->DoHint(), c.balloon);
        EXPECT_EQ(m_messages.messages, c.messages);
        Held<CGLevelObject> dialog(m_scene->FindObject(CGLogicVM::TEXT_HINT_DIALOG));
        ASSERT_EQ(dialog.get() != nullptr, c.balloon);
        if (dialog)
        {
            auto* pBalon = static_cast<CGBalonMsgLevelObject*>(dialog.get());
            EXPECT_TRUE(pBalon->m_blModalDialog);
            EXPECT_TRUE(pBalon->m_strOnCloseVarName.IsEmpty());
            EXPECT_TRUE(pBalon->m_nFlags & EGLevObjFlag_Visible);
            CGVector3 vPos;
            pBalon->GetPos(vPos);
            EXPECT_FLOAT_EQ(vPos.x, CGLogicVM::TEXT_HINT_X);
            EXPECT_FLOAT_EQ(vPos.y, CGLogicVM::TEXT_HINT_Y);
            m_scene->RemoveObject(dialog.get());
        }
        if (Held<CGLevelObject> balloonTemplate{m_templates->FindObject(CGLogicVM::TEXT_HINT_TEMPLATE)})
            m_templates->RemoveObject(balloonTemplate.get());
    }
}

// A second text hint closes the first: the active frame keeps one open modal balloon. A template that
// keeps its own position is not moved.
TEST_F(LogicVMHintTest, ATextHintClosesTheOpenModalBalloons)
{
    CGBalonMsgLevelObject* pTemplate = AddBalonTemplate(CGLogicVM::TEXT_HINT_TEMPLATE);
    pTemplate->SetPos(40.0f, 60.0f, 0.0f);
    pTemplate->m_blModalDialogPosByTemplate = true;
    m_level->SetTextHint(u"Look up.");
    m_vm->DoHint();
    Held<CGLevelObject> first(m_scene->FindObject(CGLogicVM::TEXT_HINT_DIALOG));
    ASSERT_TRUE(first);
    m_vm->DoHint();

    std::vector<bool> closed;
    for (int i = 0; i < m_scene->GetObjectCount(); ++i)
    {
        Held<CGLevelObject> object(m_scene->GetObject(i));
        auto* pBalon = static_cast<CGBalonMsgLevelObject*>(object.get());
        closed.push_back(pBalon->IsClosed());
        CGVector3 vPos;
        pBalon->GetPos(vPos);
        EXPECT_FLOAT_EQ(vPos.x, 40.0f);
        EXPECT_FLOAT_EQ(vPos.y, 60.0f);
    }
    EXPECT_EQ(closed, (std::vector<bool>{true, false}));
}

// With the interval at 40 s a hint comes after 40 s without a press; a press every 30 s keeps it off.
TEST_F(LogicVMHintTest, PressesEveryThirtySecondsKeepTheFortySecondHintAway)
{
    AddHintTemplate(u"auto", 1, 10000, true);
    AddHintable(m_scene, u"door", 100, 100);
    AddHintPredicate({u"door"});
    m_vm->SetAutoHintInterval(40.0f);

    int stamp = 0;
    const auto run = [&](float seconds, float pressEvery)
    {
        float sincePress = 0.0f;
        for (float t = 0.0f; t < seconds; t += 0.5f)
        {
            m_vm->OnTimeUpdate(++stamp, 0.5f);
            sincePress += 0.5f;
            if (pressEvery > 0.0f && sincePress >= pressEvery)
            {
                m_vm->ResetAutoHintTimer();
                sincePress = 0.0f;
            }
        }
    };
    run(600.0f, 30.0f);
    EXPECT_TRUE(Markers(m_scene).empty());

    run(39.5f, 0.0f);
    EXPECT_TRUE(Markers(m_scene).empty());
    run(0.5f, 0.0f);
    EXPECT_EQ(Markers(m_scene), std::vector<std::string>{"auto_clone"});
    EXPECT_EQ(m_vm->GetAutoHintTimer(), 0.0f);
}

TEST_F(LogicVMHintTest, HidingMarkersLeavesOtherObjectsShown)
{
    AddHintTemplate(u"mark", 1, 10000, false);
    CGActiveRectLevelObject* pDoor = AddHintable(m_scene, u"door", 100, 100);
    AddHintPredicate({u"door"});
    ASSERT_TRUE(m_vm->DoHint());
    m_vm->HideHintMarkers(nullptr); // no frame: nothing
    m_vm->HideHintMarkers(m_scene);

    Held<CGLevelObject> marker(m_scene->FindObject(u"mark_clone"));
    ASSERT_TRUE(marker);
    EXPECT_FALSE(marker->m_nFlags & EGLevObjFlag_Visible);
    EXPECT_TRUE(pDoor->m_nFlags & EGLevObjFlag_Visible);
}

TEST_F(LogicVMHintTest, TemplatesAreFoundByClassAndName)
{
    AddBalonTemplate(u"blmsg_default");
    AddBalonTemplate(u"blmsg_red");
    AddHintTemplate(u"blmsg_hint", 1, 1, false);
    const struct
    {
        const char16_t* name;
        int classID;
        bool strict;
        const char* found;
    } cases[] = {
        {u"blmsg_red", EGLevObjClass_BalonMsg, true, "blmsg_red"},
        {nullptr, EGLevObjClass_BalonMsg, false, "blmsg_default"},
        {u"", EGLevObjClass_BalonMsg, false, "blmsg_default"},
        {nullptr, EGLevObjClass_BalonMsg, true, nullptr},
        {u"blmsg_hint", EGLevObjClass_BalonMsg, false, nullptr},
        {u"blmsg_hint", EGLevObjClass_Hint, true, "blmsg_hint"},
        {nullptr, EGLevObjClass_Hint, false, nullptr},
        {u"blmsg_Red", EGLevObjClass_BalonMsg, false, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << Text(c.name) << " class " << c.classID);
        Held<CGLevelObject> found(m_vm->FindTemplate(c.name, c.classID, c.strict));
        EXPECT_EQ(found ? Text(found->GetName()) : "none", c.found ? c.found : "none");
    }
}
