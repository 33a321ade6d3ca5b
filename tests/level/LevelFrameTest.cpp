// Level frames: paths, look-ups by name, the object list and its listeners, hit tests, the frame
// commands and variable events, the tick (dead objects, fades, lock and close delays), the property
// list and the clean-up.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "LevelLogicFixture.h"
#include "core/EditParamValue.h"
#include "level/CmdEvent.h"
#include "level/EventArray.h"
#include "level/LogicVarEvent.h"
#include "level/TargetString.h"
#include "objects/AppearEffectLevelObject.h"
#include "objects/HintLevelObject.h"

using namespace GE20;
using namespace LevelTest;

namespace
{

// Fixture that also records every command the root frame sends. The root listener is added after
// the base SetUp builds the frames and removed before the base TearDown, so the root never keeps a
// pointer to this member past the fixture's life.
class LevelFrameTest : public LevelLogicTest
{
protected:
    // Sends a frame command to the scene itself.
    void Command(int nCmd, float fArg, const char16_t* pszArg1 = u"")
    {
        // The event is sent as a raw pointer while Held keeps it alive. Every command sent through
        // this helper must come back marked processed, so an ignored command fails the calling
        // test here.
        Held<CGCmdEvent> event(new CGCmdEvent(nCmd));
        event->m_fFloatArg = fArg;
        event->m_strArg1.Assign(pszArg1);
        m_scene->OnEvent(event.get());
        EXPECT_TRUE(event->IsProcessed());
    }
    // How many times the scene asked the system for another frame: the system tells the inventory
    // of every change of the active frame it executes.
    int CloseRequests() const
    {
        // Other codes recorded on the root are ignored. For example, codes {0, ActiveFrameChanged,
        // 0} count as one request.
        int n = 0;
        for (int nCode : m_rootListener.codes)
            n += nCode == EGFrameCmd_ActiveFrameChanged;
        return n;
    }
    void SetUp() override
    {
        LevelLogicTest::SetUp();
        m_root->AddCmdListener(&m_rootListener);
    }
    void TearDown() override
    {
        m_root->RemoveCmdListener(&m_rootListener);
        LevelLogicTest::TearDown();
    }

    RecordingListener m_rootListener;
};

// Leaves the frame's listeners when it is told, and takes another listener with it when given one.
class LeavingListener : public RecordingListener
{
public:
    // m_pAlso may be null, and then only this listener leaves.
    LeavingListener(CGLevelFrame* pFrame, IGCmdListener* pAlso) : m_pFrame(pFrame), m_pAlso(pAlso) {}
    void OnCmd(int nCode, void* pData) override
    {
        // It records first, so the notice that makes it leave is still in its codes.
        RecordingListener::OnCmd(nCode, pData);
        m_pFrame->RemoveCmdListener(this);
        if (m_pAlso)
            m_pFrame->RemoveCmdListener(m_pAlso);
    }

private:
    CGLevelFrame* m_pFrame;
    IGCmdListener* m_pAlso;
};

} // namespace

TEST_F(LevelFrameTest, PathsStartWithTheNameOfTheFrameAsked)
{
    // The first component must be the asked frame's own name, with or without a trailing
    // backslash. The match is case sensitive ("root" fails), and a bare child name from the root
    // is not found.
    const struct
    {
        const char16_t* path;
        CGLevelFrame* found;
    } cases[] = {
        {u"Root\\Scene\\", m_scene}, {u"Root\\Scene", m_scene},  {u"Root\\", m_root},  {u"Root", m_root},
        {u"Scene", nullptr},         {u"Root\\Nope\\", nullptr}, {u"root\\", nullptr},
    };
    for (const auto& c : cases)
    {
        // Held lets go of the reference that the look-up returns.
        Held<CGLevelFrame> found(m_root->FindFrameByPath(c.path));
        EXPECT_EQ(found.get(), c.found) << Text(c.path);
    }
    CGString path;
    m_scene->GetPath(path);
    EXPECT_EQ(Text(path.GetText()), "Root\\Scene\\");

    // A removed child is found no more, but keeps its parent link and so its path.
    Held<CGLevelFrame> extra(NewFrame(u"Extra"));
    // ASSERT because the removal and path checks below depend on the child being added.
    ASSERT_TRUE(m_root->AddChild(extra.get()));
    EXPECT_TRUE(m_root->RemoveChild(extra.get()));
    EXPECT_EQ(m_root->IndexOfChild(extra.get()), -1);
    EXPECT_EQ(Held<CGLevelFrame>(m_root->FindFrameByPath(u"Root\\Extra")).get(), nullptr);
    EXPECT_EQ(extra->GetParentFrame(), m_root);
    CGString extraPath;
    extra->GetPath(extraPath);
    EXPECT_EQ(Text(extraPath.GetText()), "Root\\Extra\\");
    // Extra is outside the tree after its removal, so it is cleaned up here.
    extra->CleanUp();
}

// A name never given text answers no look-up by name: otherwise it would stand for every name ("_lock",
// a click sound, an event's object ID, a variable a letter or event names, a frame on a path, "txt_cup"
// in the target list). An event whose object name has no text is aimed at no template variable. Each
// look-up first finds its named entry past a nameless one put before it. A predicate is the one
// exception: one without a name stands for any name, so a rule aimed at any predicate changes it.
TEST_F(LevelFrameTest, ANameWithoutTextAnswersNoLookUp)
{
    // The nameless object comes before "key", so the look-ups must pass it to reach the named one.
    AddRecorder(m_scene, nullptr);
    RecordingObject* pKey = AddRecorder(m_scene, u"key");
    // A nameless true variable and a nameless false one come first, so each variable look-up meets
    // one of them before "on" or "off".
    AddVariable(m_scene, nullptr, true);
    AddVariable(m_scene, nullptr, false);
    CGLogicVariable* pOn = AddVariable(m_scene, u"on", true);
    CGLogicVariable* pOff = AddVariable(m_scene, u"off", false);
    CGPredicate* pOpen = AddPredicate(m_scene, u"p_open", {}, {});
    // The scene goes after a frame without a name.
    Held<CGLevelFrame> nameless(NewFrame(nullptr));
    // The scene is removed and re-added so the nameless frame stands before it among the root's
    // children.
    m_root->RemoveChild(m_scene);
    m_root->AddChild(nameless.get());
    m_root->AddChild(m_scene);
    Held<CGTargetString> blank(new CGTargetString());
    Held<CGTargetString> cup(new CGTargetString());
    cup->m_strID.Assign(u"txt_cup");
    m_level->AddTarget(cup.get(), false);
    m_level->AddTarget(blank.get(), false);
    Held<CGEvent> unnamed(
        NewEvent(EGEventID_Logic, u"unnamed", EGEventFrameAddr_ToCurrent, EGEventHandler_ToLOID));
    // The object name loses its text and is marked as a variable; it is used by the two event
    // checks at the end.
    unnamed->m_strLOID.FreeBuffer();
    unnamed->m_blLOIDVariable = true;

    // The entry found, its reference let go.
    const auto found = [](auto* p) -> const void*
    {
        if (p)
            p->Release();
        return p;
    };
    const struct
    {
        const char* what;
        const char16_t* name;
        // std::function lets the differently typed look-ups share one table.
        std::function<const void*(const char16_t*)> find;
        const void* named;
    } cases[] = {
        {"object", u"key", [&](const char16_t* n) { return found(m_scene->FindObject(n)); }, pKey},
        {"object by mask", u"key", [&](const char16_t* n) { return found(m_scene->FindObjectByMask(n, 0)); },
         pKey},
        {"object by flags", u"key",
         [&](const char16_t* n) { return found(m_scene->FindObjectByFlags(n, 0, 0)); }, pKey},
        {"object by path", u"key", [&](const char16_t* n) { return found(m_scene->FindObjectByPath(n)); },
         pKey},
        {"variable", u"on", [&](const char16_t* n) { return found(m_scene->FindLogicVariable(n)); }, pOn},
        {"true variable", u"on", [&](const char16_t* n) { return found(m_scene->FindTrueVariable(n)); }, pOn},
        {"false variable", u"off", [&](const char16_t* n) { return found(m_scene->FindFalseVariable(n)); },
         pOff},
        {"frame path", u"Root\\Scene\\", [&](const char16_t* n) { return found(m_root->FindFrameByPath(n)); },
         m_scene},
        {"target", u"txt_cup", [&](const char16_t* n) { return found(m_level->FindTargetByID(n)); },
         cup.get()},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.find(c.name), c.named);
        // An unknown name must find nothing, so no nameless entry matches it.
        EXPECT_EQ(c.find(u"another"), nullptr);
    }
    // Only the nameless recorder could answer here, since no object is named "_lock".
    EXPECT_EQ(Held<CGLevelObject>(m_scene->FindObject(CGLevelFrame::LOCK_OBJECT)).get(), nullptr);
    EXPECT_EQ(Held<CGLevelFrame>(m_root->FindFrameByPath(u"Root\\Other\\")).get(), nullptr)
        << "a nameless frame is no frame of every name";
    EXPECT_EQ(m_scene->FindPredicate(u"p_open"), pOpen);
    // Added after "p_open", so "p_open" still comes first when its own name is asked.
    CGPredicate* pAny = AddPredicate(m_scene, nullptr, {}, {});
    EXPECT_EQ(m_scene->FindPredicate(u"p_other"), pAny) << "a predicate without a name answers any name";
    EXPECT_EQ(m_scene->FindPredicate(u"p_open"), pOpen) << "the named one before it is found first";
    EXPECT_FALSE(CGHintLevelObject::IsAimedAtHintedObject(unnamed.get()));
    Held<CGEvent> forDoor(CGAppearEffectLevelObject::EventForObject(unnamed.get(), pKey));
    EXPECT_EQ(forDoor.get(), unnamed.get()) << "sent as it stands, not as a copy for the appearing object";
}

TEST_F(LevelFrameTest, ListenersHearEveryChangeOfTheObjectListOnce)
{
    // The listener is added twice, yet it hears three notices for three changes, so a duplicate
    // add does not double the notices.
    RecordingListener listener, other;
    m_scene->AddCmdListener(&listener);
    m_scene->AddCmdListener(&listener);
    m_scene->AddCmdListener(&other);
    RecordingObject* pA = AddRecorder(m_scene, u"a");
    Held<RecordingObject> b(new RecordingObject(u"b"));
    // Inserting at an index puts the object there and moves the later ones up.
    EXPECT_TRUE(m_scene->SetObject(0, b.get()));
    EXPECT_EQ(m_scene->IndexOfObject(b.get()), 0);
    EXPECT_EQ(m_scene->IndexOfObject(pA), 1);
    // Index 3 is past the two-object list, so this insert fails and sends no notice.
    EXPECT_FALSE(m_scene->SetObject(3, b.get()));
    EXPECT_TRUE(m_scene->RemoveObject(b.get()));
    // The removed object no longer points to the frame.
    EXPECT_EQ(b->GetFrame(), nullptr);
    EXPECT_EQ(listener.codes, (std::vector<int>{0, 0, 0}));
    // With the notify flag off nothing is told; a removed listener hears nothing more.
    m_scene->SetNotify(false);
    m_scene->RemoveObjectAt(0);
    m_scene->SetNotify(true);
    m_scene->RemoveCmdListener(&listener);
    AddRecorder(m_scene, u"c");
    EXPECT_EQ(listener.codes.size(), 3u);
    // Other hears four notices (add a, insert b, remove b, add c); the removal made while
    // notifications were off is not among them.
    EXPECT_EQ(other.codes.size(), 4u);
}

// A listener that leaves while it is told: the one after it hears that notice all the same; one that
// it removes before its turn is not called.
TEST_F(LevelFrameTest, AListenerLeavingWhileToldLeavesTheOthersHearingIt)
{
    RecordingListener next;
    // With no second listener given, it only removes itself.
    LeavingListener leaving(m_scene, nullptr);
    m_scene->AddCmdListener(&leaving);
    m_scene->AddCmdListener(&next);
    AddRecorder(m_scene, u"a");
    AddRecorder(m_scene, u"b");
    // Leaving hears the first add only. Next hears both adds, even the one during which leaving
    // removed itself.
    EXPECT_EQ(leaving.codes, std::vector<int>{0});
    EXPECT_EQ(next.codes, (std::vector<int>{0, 0}));
    m_scene->RemoveCmdListener(&next);

    RecordingListener removed;
    LeavingListener remover(m_scene, &removed);
    // The remover comes before removed, so it takes removed out before removed's turn on the same
    // notice.
    m_scene->AddCmdListener(&remover);
    m_scene->AddCmdListener(&removed);
    AddRecorder(m_scene, u"c");
    EXPECT_EQ(remover.codes, std::vector<int>{0});
    EXPECT_TRUE(removed.codes.empty());
}

TEST_F(LevelFrameTest, HitTestsPreferTheNearestAndOnEqualDepthTheEarlier)
{
    RecordingObject* pFirst = AddRecorder(m_scene, u"first");
    RecordingObject* pSecond = AddRecorder(m_scene, u"second");
    RecordingObject* pNear = AddRecorder(m_scene, u"near");
    // First and second share depth 5, while near has the smallest depth but stands away from the
    // probed point.
    pFirst->SetPos(100.0f, 100.0f, 5.0f);
    pSecond->SetPos(105.0f, 100.0f, 5.0f);
    pNear->SetPos(200.0f, 100.0f, 1.0f);
    Held<CGLevelObject> hit(m_scene->HitTestObjects(102.0f, 100.0f, EGLevObjFlag_Visible));
    // At equal depth the earlier object in the list wins.
    EXPECT_EQ(hit.get(), pFirst);
    pSecond->SetPos(105.0f, 100.0f, 2.0f);
    CGLevelObjectArray list;
    // With second at depth 2, the list is ordered nearest first; near is not under the point, so
    // two objects are found.
    EXPECT_EQ(m_scene->CollectObjectsAtPoint(list, 102.0f, 100.0f, EGLevObjFlag_Visible), 2);
    EXPECT_EQ(list.GetAt(0), pSecond);
    EXPECT_EQ(list.GetAt(1), pFirst);
    // No object has the AutoLogic flag, so the mask excludes them all.
    Held<CGLevelObject> none(m_scene->HitTestObjects(102.0f, 100.0f, EGLevObjFlag_AutoLogic));
    EXPECT_FALSE(none);
}

TEST_F(LevelFrameTest, CloseFrameClosesAtOnceOrAfterItsDelay)
{
    m_scene->m_strOnCloseSetActiveFramePath.Assign(u"Root\\");
    // A tiny delay closes the frame at once: one request, and the timer stays -1, meaning no close
    // is pending.
    Command(EGCEC_CloseFrame, 0.000005f);
    EXPECT_EQ(CloseRequests(), 1);
    EXPECT_FLOAT_EQ(m_scene->GetCloseTimer(), -1.0f);

    Command(EGCEC_CloseFrame, 2.0f);
    EXPECT_FLOAT_EQ(m_scene->GetCloseTimer(), 2.0f);
    // No path argument leaves the stored close path as it was.
    EXPECT_EQ(Text(m_scene->m_strOnCloseSetActiveFramePath.GetText()), "Root\\");
    Command(EGCEC_CloseFrame, 2.0f, u"Root\\Other\\");
    EXPECT_EQ(Text(m_scene->m_strOnCloseSetActiveFramePath.GetText()), "Root\\Other\\");
    // 2.0 − 1.5 leaves 0.5 s, so no request yet. The next 0.5 s runs the timer out, sends the
    // request and resets the timer to -1.
    m_scene->OnTimeUpdate(1, 1.5f, false);
    EXPECT_EQ(CloseRequests(), 1);
    m_scene->OnTimeUpdate(2, 0.5f, false);
    EXPECT_EQ(CloseRequests(), 2);
    EXPECT_FLOAT_EQ(m_scene->GetCloseTimer(), -1.0f);
}

TEST_F(LevelFrameTest, LockAndUnlockSwitchTheLockSign)
{
    // The lock sign starts hidden (flags 0) and with no available flags.
    RecordingObject* pLock = AddRecorder(m_scene, u"_lock", 0);
    pLock->m_nAvailableFlags = 0;
    Command(EGCEC_LockFrame, 0.0f, u"Root\\");
    EXPECT_TRUE(m_scene->m_nFlags & EGLevFrameFlag_Locked);
    // The command's path becomes the frame's close path.
    EXPECT_EQ(Text(m_scene->m_strOnCloseSetActiveFramePath.GetText()), "Root\\");
    m_scene->m_fFadeInAlphaSpeed = 4.0f;
    m_scene->ShowLock();
    EXPECT_EQ(pLock->m_nFlags, 0x206u);
    // 0.25 here, the inverse of the speed 4.0 set above.
    EXPECT_FLOAT_EQ(m_scene->GetLockTimer(), 0.25f);
    // A tick of exactly the timer's length runs it out.
    m_scene->OnTimeUpdate(1, 0.25f, false);
    EXPECT_FLOAT_EQ(m_scene->GetLockTimer(), -1.0f);
    Command(EGCEC_UnlockFrame, 0.0f);
    EXPECT_FALSE(m_scene->m_nFlags & EGLevFrameFlag_Locked);
    // Unlocking puts the lock sign's flags back to 0.
    EXPECT_EQ(pLock->m_nFlags, 0u);
}

TEST_F(LevelFrameTest, VariableEventsWorkOnTheFramesVariables)
{
    CGLogicVariable* pFlag = AddVariable(m_scene, u"flag", false);
    const struct
    {
        int op;
        bool value;
        bool before;
        bool after;
    } cases[] = {
        {EGLogicVarOp_Set, true, false, true},  {EGLogicVarOp_OR, true, false, true},
        {EGLogicVarOp_AND, false, true, false}, {EGLogicVarOp_XOR, true, true, false},
        {EGLogicVarOp_NOT, false, false, true},
    };
    // Each case sets the variable to before, applies op with value and expects after. For example,
    // XOR: true ^ true = false. NOT ignores the value: !false = true.
    for (const auto& c : cases)
    {
        Held<CGLogicVarEvent> event(new CGLogicVarEvent());
        event->m_strLOID.Assign(u"flag");
        event->m_nCmdID = c.op;
        event->m_blValue = c.value;
        pFlag->m_blValue = c.before;
        m_scene->OnEvent(event.get());
        EXPECT_EQ(pFlag->m_blValue, c.after) << c.op;
        EXPECT_TRUE(event->IsProcessed());
    }
    Held<CGLogicVarEvent> unknown(new CGLogicVarEvent());
    unknown->m_strLOID.Assign(u"nothing");
    // A name with no variable leaves the event unprocessed, and OnEvent returns false.
    EXPECT_FALSE(m_scene->OnEvent(unknown.get()));
    EXPECT_FALSE(unknown->IsProcessed());
}

TEST_F(LevelFrameTest, DeadObjectsLeaveOnlyWhileTheUILogicIsOn)
{
    RecordingObject* pSpark = AddRecorder(m_scene, u"spark");
    RecordingListener listener;
    m_scene->AddCmdListener(&listener);
    pSpark->alive = false;
    m_level->SetUILogic(false);
    // With the UI logic off, the dead object survives the tick.
    m_scene->OnTimeUpdate(1, 0.1f, false);
    EXPECT_EQ(m_scene->GetObjectCount(), 1);
    m_level->SetUILogic(true);
    m_scene->OnTimeUpdate(2, 0.1f, false);
    EXPECT_EQ(m_scene->GetObjectCount(), 0);
    // Dropping dead objects sends no notice to the frame's listeners.
    EXPECT_TRUE(listener.codes.empty());
}

TEST_F(LevelFrameTest, FadesRunOnlyWhenTheirFlagIsSet)
{
    // Without the fade flags, StartFadeIn changes neither the state nor the alpha.
    m_scene->StartFadeIn(2.0f);
    EXPECT_EQ(m_scene->GetFadeState(), EGLevFrameFade_None);
    EXPECT_FLOAT_EQ(m_scene->GetAlpha(), 1.0f);
    m_scene->m_nFlags = EGLevFrameFlag_AlphaFadeIn | EGLevFrameFlag_AlphaFadeOut;
    m_scene->StartFadeIn(2.0f);
    EXPECT_FLOAT_EQ(m_scene->GetAlpha(), 0.0f);
    m_scene->OnTimeUpdate(1, 0.25f, false);
    // The argument is a rate per second: 2.0 × 0.25 s = 0.5.
    EXPECT_FLOAT_EQ(m_scene->GetAlpha(), 0.5f);
    // 0.5 + 2.0 × 0.5 would pass 1, so the fade ends with the alpha at exactly 1.
    m_scene->OnTimeUpdate(2, 0.5f, false);
    EXPECT_EQ(m_scene->GetFadeState(), EGLevFrameFade_None);
    EXPECT_FLOAT_EQ(m_scene->GetAlpha(), 1.0f);
    m_scene->StartFadeOut(4.0f);
    m_scene->OnTimeUpdate(3, 0.125f, false);
    // Fading out at 4.0 for 0.125 s takes the alpha from 1 down to 0.5.
    EXPECT_FLOAT_EQ(m_scene->GetAlpha(), 0.5f);
}

TEST_F(LevelFrameTest, CountsShownObjectsOfACategory)
{
    AddRecorder(m_root, u"shown")->m_nInventoryCategory = EGLevObjInventoryCategory_InventoryItems;
    AddRecorder(m_root, u"hidden", 0)->m_nInventoryCategory = EGLevObjInventoryCategory_InventoryItems;
    RecordingObject* pFlown = AddRecorder(m_root, u"flown");
    pFlown->m_nInventoryCategory = EGLevObjInventoryCategory_InventoryItems;
    pFlown->m_nFlags |= EGLevObjFlag_Detached;
    AddRecorder(m_root, u"plain");
    // Only "shown" counts: "hidden" has no flags and "flown" is detached. "plain" is the single
    // object counted in the default category.
    EXPECT_EQ(m_root->CountShownObjectsInCategory(EGLevObjInventoryCategory_InventoryItems), 1);
    EXPECT_EQ(m_root->CountShownObjectsInCategory(EGLevObjInventoryCategory_Default), 1);
}

TEST_F(LevelFrameTest, PropertyListAndEventSwitches)
{
    // Indexes 0 and 14 are the group's opening and closing markers.
    EXPECT_EQ(m_scene->GetParamCount(), 15);
    EXPECT_EQ(Text(m_scene->GetParamName(0)), "Common properties");
    EXPECT_EQ(Text(m_scene->GetParamName(11)), "m_pOnAciveEvents");
    EXPECT_EQ(Text(m_scene->GetParamName(14)), "__Common properties");
    EXPECT_EQ(Text(m_scene->GetParamDisplayName(u"m_strOnCloseSetActiveFramePath")),
              "OnClose SetActiveFramePath");
    EXPECT_EQ(Text(m_scene->GetParamTypeName(u"m_strLockedDialogId")), "CGString_TemplateObjectName");
    CEditParamValue value;
    value.SetInt(EGLevFrameFlag_Locked | EGLevFrameFlag_AlphaFadeIn);
    EXPECT_TRUE(m_scene->SetParam(u"m_nFlags", value));
    // Locked | AlphaFadeIn reads back as the decimal 5.
    EXPECT_EQ(ParamText(m_scene, u"m_nFlags"), "5");
    EXPECT_EQ(m_scene->GetFlagCount(u"m_nFlags"), 3);

    value.SetBool(true);
    // Switching the bool on creates the close event array, and GetParam hands back that same
    // object.
    EXPECT_TRUE(m_scene->SetParam(u"bl_OnCloseEvents", value));
    ASSERT_NE(m_scene->m_pOnCloseEvents, nullptr);
    EXPECT_EQ(ParamText(m_scene, u"bl_OnCloseEvents"), "true");
    CEditParamValue held;
    ASSERT_TRUE(m_scene->GetParam(u"m_pOnCloseEvents", held));
    Held<CEditParams> array(held.GetObject());
    EXPECT_EQ(array.get(), m_scene->m_pOnCloseEvents);
    value.SetBool(false);
    EXPECT_TRUE(m_scene->SetParam(u"bl_OnCloseEvents", value));
    // Switching it off drops the array again.
    EXPECT_EQ(m_scene->m_pOnCloseEvents, nullptr);
}

TEST_F(LevelFrameTest, CleanUpNamesObjectsStillHeldElsewhere)
{
    RecordingObject* pKept = AddRecorder(m_scene, u"kept");
    // The extra reference is taken over by held, which keeps the object alive after both frames
    // let go.
    pKept->AddRef();
    Held<CGLevelFrame> extra(NewFrame(u"Extra"));
    Held<RecordingObject> held(pKept);
    extra->AddObject(pKept);
    m_scene->RemoveObject(pKept);
    extra->CleanUp();
    // The log names the object still held elsewhere and its remaining count, the reference kept by
    // held.
    EXPECT_TRUE(LogHas("CGLevelFrame::CleanUp(Extra) [GLevelObject].kept, n_refs = 1 "));
    EXPECT_EQ(extra->GetObjectCount(), 0);
    // Besides emptying its list, CleanUp leaves the frame not visible.
    EXPECT_FALSE(extra->m_blVisible);
}
