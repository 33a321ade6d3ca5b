// Events for the system: the commands, deleting objects, target strings, rule changes, templates and
// the dialogs they show, clones and the appear template.

#include <algorithm>

#include "level/CloneTemplateLOEvent.h"
#include "level/CmdEvent.h"
#include "level/LogicEvent.h"
#include "level/RuleEvents.h"
#include "level/SceneLogicFixture.h"
#include "level/ShowDialogEvent.h"
#include "level/TargetString.h"
#include "objects/AppearEffectLevelObject.h"
#include "objects/BalonMsgLevelObject.h"
#include "objects/HintLevelObject.h"
#include "platform/WinText.h"

using namespace GE20;
using namespace LevelTest;

namespace
{

// Fixture for system events: it builds command events, sends them with the scene as the sending
// frame, and places hint markers whose Visible flag the tests then check.
class SystemEventsTest : public SceneLogicTest
{
protected:
    // A command for the system, sent from the scene; the event with one reference for the caller.
    CGCmdEvent* Cmd(int nCmd, const char16_t* pszArg1 = u"", const char16_t* pszArg2 = u"")
    {
        // The event comes from new and is returned without a Release, so the caller holds its only
        // reference; each test here keeps it in Held. Omitted arguments default to u"", so Assign
        // always gets a valid string.
        auto* pEvent = new CGCmdEvent(nCmd);
        pEvent->m_strEventName.Assign(u"cmd");
        pEvent->m_strArg1.Assign(pszArg1);
        pEvent->m_strArg2.Assign(pszArg2);
        return pEvent;
    }
    // The result is whatever SendEvent answers. Events addressed to the current frame start from
    // m_scene, which is where the clone test's object lands.
    bool Send(CGEvent* pEvent) { return m_vm->SendEvent(pEvent, m_scene); }
    CGHintLevelObject* AddHintMarker(CGLevelFrame* pFrame)
    {
        // Visible is set in both the available and the current flags. A later clearing of Visible
        // therefore shows up in m_nFlags.
        auto* pMarker = Create<CGHintLevelObject>(EGLevObjClass_Hint);
        pMarker->m_nAvailableFlags |= EGLevObjFlag_Visible;
        pMarker->m_nFlags |= EGLevObjFlag_Visible;
        pFrame->AddObject(pMarker);
        // The frame holds the marker after AddObject, so the pointer returned to the test stays
        // usable while the frame keeps it.
        pMarker->Release();
        return pMarker;
    }
};

} // namespace

TEST_F(SystemEventsTest, SetActiveFrameToAMissingPathKeepsTheFrameAndTellsTheInventory)
{
    CGHintLevelObject* pRootMarker = AddHintMarker(m_root);
    CGHintLevelObject* pSceneMarker = AddHintMarker(m_scene);
    RecordingListener listener;
    m_root->AddCmdListener(&listener);

    Held<CGCmdEvent> event(Cmd(EGCEC_SetActiveFrame));
    // The path names no child of the root, so the active frame does not change.
    event->m_strFrameID.Assign(u"Root\\Nowhere");
    EXPECT_TRUE(Send(event.get()));
    EXPECT_TRUE(event->IsProcessed());
    // GetActiveFrame hands back a reference, which is released after the comparison.
    CGLevelFrame* pActive = m_vm->GetActiveFrame();
    EXPECT_EQ(pActive, m_scene);
    pActive->Release();
    // The markers in the root and in the scene both end hidden, even though the frame stayed the
    // same.
    EXPECT_EQ(pRootMarker->m_nFlags & EGLevObjFlag_Visible, 0u);
    EXPECT_EQ(pSceneMarker->m_nFlags & EGLevObjFlag_Visible, 0u);
    // The root's listener hears exactly one notice, and the client hears no event at all.
    EXPECT_EQ(listener.codes, std::vector<int>{EGFrameCmd_ActiveFrameChanged});
    EXPECT_TRUE(m_handler.events.empty());
    m_root->RemoveCmdListener(&listener);
}

TEST_F(SystemEventsTest, EnteringALockedFrameShowsItsLockSignAndMessage)
{
    Held<CGLevelFrame> locked(NewFrame(u"Vault"));
    // The frame is made a child of the root and given the VM before the lock flag and the dialog
    // key are set.
    m_root->AddChild(locked.get());
    locked->SetLogicVM(m_vm);
    locked->m_nFlags |= EGLevFrameFlag_Locked;
    locked->m_strLockedDialogText.Assign(u"vault_locked");
    RecordingObject* pLock = Put(locked.get(), CGLevelFrame::LOCK_OBJECT, 0, 400, 300);
    // The lock sign starts with no flags, but Visible and Enable are available to it. Entering the
    // locked frame turns Visible on.
    pLock->m_nAvailableFlags = SHOWN;
    SetLevelStrings({{u"vault_locked", u"The vault is locked."}});
    AddBlackBar();

    Held<CGCmdEvent> event(Cmd(EGCEC_SetActiveFrame));
    event->m_strFrameID.Assign(u"Root\\Vault");
    EXPECT_TRUE(Send(event.get()));
    EXPECT_NE(pLock->m_nFlags & EGLevObjFlag_Visible, 0u) << "the lock sign";
    // The frame's message follows when the sign has shown.
    for (int i = 0; i < 200 && BlackBarText().empty(); ++i)
        m_level->Update(0.05f);
    EXPECT_EQ(BlackBarText(), "The vault is locked.");
}

TEST_F(SystemEventsTest, DeleteObject)
{
    struct Case
    {
        const char* what;
        int nFrameAddr;
        std::vector<const char16_t*> ids;
        bool answer;
        bool processed;
        int left;
    };
    // Each case starts from objects "a" and "b" in the scene; "left" is how many remain
    // afterwards. The path "Root\\Nowhere" only matters for the frame-path address.
    const Case cases[] = {
        {"To All Tree deletes nothing", EGEventFrameAddr_ToAllTree, {u"a"}, false, false, 2},
        {"two IDs of which one exists", EGEventFrameAddr_ToSystem, {u"a", u"missing"}, true, true, 1},
        {"To Frame Path to a missing frame", EGEventFrameAddr_ToFramePath, {u"a"}, false, false, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Put(m_scene, u"a", SHOWN, 0, 0);
        Put(m_scene, u"b", SHOWN, 0, 0);
        Held<CGCmdEvent> event(Cmd(EGCEC_DeleteObject));
        event->m_nFrameAddr = c.nFrameAddr;
        event->m_strFrameID.Assign(u"Root\\Nowhere");
        // The first ID goes into m_strLOID and the rest are appended to m_arrStrLOIDS. For the
        // second case that gives "a", then "missing".
        event->m_strLOID.Assign(c.ids[0]);
        for (std::size_t i = 1; i < c.ids.size(); ++i)
            event->m_arrStrLOIDS.Append(new CGString(c.ids[i]));
        // The system handler is called directly, and its answer and the processed flag are checked
        // separately.
        EXPECT_EQ(m_vm->ExecSystemEvent(m_scene, event.get()), c.answer);
        EXPECT_EQ(event->IsProcessed(), c.processed);
        EXPECT_EQ(m_scene->GetObjectCount(), c.left);
        // Both frames are emptied and their predicates disabled, so the next case starts from the
        // same two objects.
        EmptyFrames();
    }
}

TEST_F(SystemEventsTest, SendMouseLBtnDownPressesAtItsArgumentsOrFarAway)
{
    struct Case
    {
        const char16_t* x;
        const char16_t* y;
        float fx;
        float fy;
    };
    // Each coordinate is read on its own, and an empty or non-numeric one becomes -1000. For
    // example, "abc" and "12.5" give (-1000, 12.5).
    for (const Case& c :
         {Case{u"", u"", -1000, -1000}, Case{u"abc", u"12.5", -1000, 12.5f}, Case{u"250", u"300", 250, 300}})
    {
        Held<CGCmdEvent> event(Cmd(EGCEC_SendMouseLBtnDown, c.x, c.y));
        Send(event.get());
        EXPECT_TRUE(event->IsProcessed());
        // clickPositions records the position of every press the client heard.
        EXPECT_EQ(m_handler.clickPositions.back(), std::make_pair(c.fx, c.fy));
    }
}

TEST_F(SystemEventsTest, TargetsAreAddedOnceAndRemoved)
{
    // The target's text is looked up in the string table under the target's ID.
    SetLevelStrings({{u"tgt_cup", u"A cup"}});
    Held<CGCmdEvent> add(Cmd(EGCEC_AddTarget));
    add->m_strLOID.Assign(u"tgt_cup");
    EXPECT_TRUE(Send(add.get()));
    // Sending the same add a second time leaves the count at one.
    EXPECT_TRUE(Send(add.get()));
    ASSERT_EQ(m_level->GetTargetCount(), 1);
    CGTargetString* pTarget = m_level->GetTarget(0);
    EXPECT_EQ(Text(pTarget->m_strText.GetText()), "A cup");
    pTarget->Release();

    Held<CGCmdEvent> del(Cmd(EGCEC_DelTarget));
    del->m_strLOID.Assign(u"tgt_cup");
    EXPECT_TRUE(Send(del.get()));
    CGTargetString* pLeft = m_level->FindTargetByID(u"tgt_cup");
    // A nonzero state is accepted as the target still fading out before it is removed.
    EXPECT_TRUE(pLeft == nullptr || pLeft->GetState() != 0) << "removed (it may fade out first)";
    if (pLeft)
        pLeft->Release();
}

TEST_F(SystemEventsTest, UpdateInventoryReachesTheClientToo)
{
    Held<CGCmdEvent> event(Cmd(EGCEC_UpdateInventory));
    // The event is given a name so that the client's record of it can be matched.
    event->m_strEventName.Assign(u"update_inventory");
    Send(event.get());
    // The VM does not process it itself, passes it on to the client, and writes that to the
    // verbose log turned on in SetUp.
    EXPECT_FALSE(event->IsProcessed());
    EXPECT_EQ(m_handler.events, std::vector<std::string>{"update_inventory"});
    EXPECT_TRUE(VMLogHas("event was not processed, and redirected to client code part"));
}

TEST_F(SystemEventsTest, CommandsSwitchTheClickLogicAndMoveTheCursorObject)
{
    Held<CGCmdEvent> off(Cmd(EGCEC_DisableUILogic));
    Send(off.get());
    EXPECT_FALSE(m_vm->IsClickLogicOn());
    Held<CGCmdEvent> on(Cmd(EGCEC_EnableUILogic));
    Send(on.get());
    EXPECT_TRUE(m_vm->IsClickLogicOn());

    // The coin lies in the root frame, the inventory. The take command finds it by the name given
    // in the first argument.
    Put(m_root, u"coin", SHOWN, 0, 0);
    Held<CGCmdEvent> take(Cmd(EGCEC_SetCursorObjectFromInventory, u"coin"));
    Send(take.get());
    EXPECT_EQ(CursorName(), "coin");
    Held<CGCmdEvent> drop(Cmd(EGCEC_DropDraggedObjectToInventory));
    Send(drop.get());
    EXPECT_FALSE(m_vm->HasCursorObject());
    // Dropping puts the coin back, so the root again holds exactly one object.
    EXPECT_EQ(m_root->GetObjectCount(), 1);
}

TEST_F(SystemEventsTest, RuleEventsChangeTheNamedPredicates)
{
    // Three enabled predicates are created. The rule names "first" in its LOID and "second" in its
    // list, and never names "other".
    CGPredicate* pFirst = AddPredicate(m_scene, u"first", {}, {}, EGPredicateFlag_Enabled);
    CGPredicate* pSecond = AddPredicate(m_scene, u"second", {}, {}, EGPredicateFlag_Enabled);
    CGPredicate* pOther = AddPredicate(m_scene, u"other", {}, {}, EGPredicateFlag_Enabled);
    auto* pRule = static_cast<CGRuleParamsEvent*>(NewEvent(
        EGEventID_RuleParams, u"rule", EGEventFrameAddr_ToSystem, EGEventHandler_ToSystem, u"first"));
    Held<CGEvent> held(pRule);
    pRule->m_arrStrLOIDS.Append(new CGString(u"second"));
    // The m_nOn bits are set and the m_nOff bits cleared, so Enabled is replaced by Once and each
    // named predicate ends with exactly Once.
    pRule->m_nOn = EGPredicateFlag_Once;
    pRule->m_nOff = EGPredicateFlag_Enabled;
    EXPECT_TRUE(m_vm->SendEvent(pRule, m_scene));
    EXPECT_TRUE(pRule->IsProcessed());
    for (CGPredicate* pChanged : {pFirst, pSecond})
        EXPECT_EQ(pChanged->m_nFlags, EGPredicateFlag_Once);
    EXPECT_EQ(pOther->m_nFlags, EGPredicateFlag_Enabled);

    auto* pHint = static_cast<CGSetHintRuleEvent*>(NewEvent(
        EGEventID_SetHintRule, u"hint_rule", EGEventFrameAddr_ToSystem, EGEventHandler_ToSystem, u"other"));
    Held<CGEvent> heldHint(pHint);
    // A true value adds the Hint bit to "other" and keeps its Enabled bit.
    pHint->m_blValue = true;
    m_vm->SendEvent(pHint, m_scene);
    EXPECT_EQ(pOther->m_nFlags, EGPredicateFlag_Enabled | EGPredicateFlag_Hint);
}

TEST_F(SystemEventsTest, AClickWithoutTextTakesOneOfTheDefaultTexts)
{
    // The count key "3" selects among the default texts _0 to _2.
    SetLevelStrings({{u"def_dlg_click_count", u"3"},
                     {u"def_dlg_click_0", u"zero"},
                     {u"def_dlg_click_1", u"one"},
                     {u"def_dlg_click_2", u"two"}});
    AddBlackBar();
    const std::vector<std::string> texts = {"zero", "one", "two"};
    // Seeding the draw makes the chosen texts repeatable in the second loop.
    WinSrand(7);
    std::vector<std::string> seen;
    for (int i = 0; i < 3; ++i)
    {
        // The key is missing from the table, so one of the default click texts goes to the black
        // bar instead.
        m_vm->ShowDialog(u"no_such_key", nullptr, 10, 10, nullptr, false, true, nullptr);
        seen.push_back(BlackBarText());
        EXPECT_NE(std::find(texts.begin(), texts.end(), seen.back()), texts.end()) << seen.back();
    }
    // The same seed draws the same texts again.
    WinSrand(7);
    for (const std::string& text : seen)
    {
        m_vm->ShowDialog(u"no_such_key", nullptr, 10, 10, nullptr, false, true, nullptr);
        EXPECT_EQ(BlackBarText(), text);
    }
}

TEST_F(SystemEventsTest, DialogsCloneTheBalloonTemplateAsAModalBalloon)
{
    SetLevelStrings({{u"greeting", u"Hello"}});
    // The balloon template sits in the templates frame under the name the dialog looks for.
    // Visible is available so that its clone can be shown.
    CGBalonMsgLevelObject* pTemplate = AddTemplate(new CGBalonMsgLevelObject(), u"blmsg_default");
    pTemplate->m_nAvailableFlags |= EGLevObjFlag_Visible;
    // The dialog's close sets this variable to true.
    CGLogicVariable* pClosed = AddVariable(m_scene, u"greeting_closed", false);

    auto* pEvent = static_cast<CGShowDialogEvent*>(
        NewEvent(EGEventID_ShowDialog, u"say", EGEventFrameAddr_ToSystem, EGEventHandler_ToSystem));
    Held<CGEvent> held(pEvent);
    pEvent->m_strLocID.Assign(u"greeting");
    pEvent->m_strOnCloseVarName.Assign(u"greeting_closed");
    // The position comes from explicit coordinates with the appendix turned off, so the balloon's
    // x is 200.
    pEvent->m_nPosSrc = EGEventPosSrc_Coords;
    pEvent->m_vPos.Set(200, 100, 0);
    pEvent->m_blPosByAppendix = false;
    m_vm->SendEvent(pEvent, m_scene);
    EXPECT_TRUE(pEvent->IsProcessed());

    // The clone lands in the scene as its only object. GetObject returns a reference, which is
    // released at the end.
    ASSERT_EQ(m_scene->GetObjectCount(), 1);
    CGLevelObject* pObject = m_scene->GetObject(0);
    ASSERT_EQ(pObject->GetObjectClass(), EGLevObjClass_BalonMsg);
    auto* pBalloon = static_cast<CGBalonMsgLevelObject*>(pObject);
    CGVector3 vPos;
    pBalloon->GetPos(vPos);
    EXPECT_EQ(vPos.x, 200.0f);
    EXPECT_NE(pBalloon->m_nFlags & EGLevObjFlag_WantUI, 0u) << "modal";
    EXPECT_TRUE(pBalloon->Close());
    EXPECT_TRUE(pClosed->m_blValue);
    pObject->Release();
}

TEST_F(SystemEventsTest, AppearEventsSendTheAppearTemplatesEvents)
{
    // The witness records every event it receives.
    RecordingObject* pWitness = Put(m_scene, u"witness", SHOWN, 0, 0);
    // A real object: it handles the appear event itself.
    CGLevelObject* pFlower = GELevel_CreateLevelObject(EGLevObjClass_ActiveRect);
    pFlower->SetName(u"flower");
    m_scene->AddObject(pFlower);
    pFlower->Release();
    auto* pTemplate = AddTemplate(Create<CGAppearEffectLevelObject>(EGLevObjClass_AppearEffect),
                                  CGAppearEffectLevelObject::DEFAULT_TEMPLATE_NAME);
    // The template's on-appear list holds a logic event addressed to "witness" in the current
    // frame.
    pTemplate->m_arrOnAppearEvents.Append(
        NewEvent(EGEventID_Logic, u"sparkle", EGEventFrameAddr_ToCurrent, EGEventHandler_ToLOID, u"witness"));

    Held<CGEvent> appear(NewEvent(EGEventID_AppearLO, u"appear", EGEventFrameAddr_ToCurrent,
                                  EGEventHandler_ToLOID, u"flower"));
    // The appear event is addressed to "flower", yet "witness" hears "sparkle", the template's
    // event.
    m_vm->SendEvent(appear.get(), m_scene);
    EXPECT_EQ(pWitness->received, std::vector<std::string>{"sparkle"});
}

TEST_F(SystemEventsTest, ACloneForAMissingHandlerGoesNowhere)
{
    // GetTemplatesFrame returns a reference, which is released once "spark" is placed there.
    CGLevelFrame* pTemplates = m_vm->GetTemplatesFrame();
    Put(pTemplates, u"spark", SHOWN, 0, 0);
    pTemplates->Release();
    m_level->SetRenderer(m_renderer);
    auto* pClone = static_cast<CGCloneTemplateLOEvent*>(NewEvent(
        EGEventID_CloneTemplateLO, u"clone", EGEventFrameAddr_ToLVMHandler, EGEventHandler_ToSystem));
    Held<CGEvent> held(pClone);
    pClone->m_strTemplateID.Assign(u"spark");
    pClone->m_strCreatedLOID.Assign(u"spark_1");
    m_vm->SendEvent(pClone, m_scene);
    EXPECT_TRUE(pClone->IsProcessed());
    EXPECT_EQ(m_scene->GetObjectCount(), 0);

    // Addressed to the frame it lands there, where the last click was.
    pClone->m_nFrameAddr = EGEventFrameAddr_ToCurrent;
    pClone->m_nEventHandler = EGEventHandler_ToSystem;
    // The position is taken from the last click. Press(120, 130) sets it, so the clone ends at x =
    // 120.
    pClone->m_nPosSrc = EGEventPosSrc_LastMouseClick;
    Press(120, 130);
    m_vm->SendEvent(pClone, m_scene);
    ASSERT_EQ(m_scene->GetObjectCount(), 1);
    CGLevelObject* pMade = m_scene->GetObject(0);
    EXPECT_EQ(Text(pMade->GetName()), "spark_1");
    CGVector3 vPos;
    pMade->GetPos(vPos);
    EXPECT_EQ(vPos.x, 120.0f);
    pMade->Release();
}
