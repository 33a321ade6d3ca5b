// The logic VM: automatic predicates per tick, the automatic-hint timer, advanced mode, system
// handlers, frame activation with its events and fades, the inventory refresh, channel data from the
// GUI and the log file.

#include <gtest/gtest.h>

#include "LevelLogicFixture.h"
#include "level/EventArray.h"
#include "level/LVMEventChanelData.h"

using namespace GE20;
using namespace LevelTest;

namespace
{

using LogicVMTest = LevelLogicTest;

// A system handler that records its updates, draws and skips in a shared list and finishes after a
// number of updates.
class RecordingHandler : public CGSysHandler
{
public:
    // The list is held by reference, so it must outlive the handler; every handler built with the
    // same list writes into one shared record, which is how the test reads the order in which the
    // VM calls them.
    RecordingHandler(std::vector<std::string>& calls, const char* name, int nUpdates)
        : m_calls(calls), m_name(name), m_nLeft(nUpdates)
    {
    }
    // Each update records the index it was called with and counts one update down, so a handler
    // made with 2 updates reports finished after its second update.
    int Update(int, int nIndex, float) override
    {
        m_calls.push_back(m_name + " update " + std::to_string(nIndex));
        --m_nLeft;
        return 0;
    }
    // Finished once no updates are left; a handler made with 0 updates would report finished
    // before its first update.
    bool IsFinished() override { return m_nLeft <= 0; }
    bool Render(CGERenderer*) override
    {
        m_calls.push_back(m_name + " render");
        return true;
    }
    // A skip is only recorded and does not count down, so a skipped handler still needs its
    // remaining updates before it reports finished.
    void Skip(int nIndex) override { m_calls.push_back(m_name + " skip " + std::to_string(nIndex)); }

private:
    std::vector<std::string>& m_calls;
    std::string m_name;
    int m_nLeft;
};

} // namespace

// Four ticks, three ready predicates: OnTimeUpdate must answer true on stamps 1 to 3 and false on
// stamp 4, and the predicates must run in the order first, second, outer.
TEST_F(LogicVMTest, OneReadyAutomaticPredicatePerTickActiveFrameFirst)
{
    AddVariable(m_scene, u"first", true);
    AddVariable(m_scene, u"second", true);
    AddVariable(m_root, u"outer", true);
    // The root's predicate is added before the scene's yet runs last: the active frame's
    // predicates are tried before its parent's.
    AddPredicate(m_root, u"outer", {u"outer"}, {});
    AddPredicate(m_scene, u"first", {u"first"}, {});
    AddPredicate(m_scene, u"second", {u"second"}, {});
    // An object without AutoLogic does not make a predicate ready.
    AddRecorder(m_scene, u"idle", EGLevObjFlag_Visible | EGLevObjFlag_Enable);
    AddPredicate(m_scene, u"idle", {u"idle"}, {});
    // One predicate per tick, so each of the first three stamps runs one, and once all three have
    // run nothing is ready on stamp 4.
    for (int stamp = 1; stamp <= 4; ++stamp)
        EXPECT_EQ(m_vm->OnTimeUpdate(stamp, 0.1f), stamp <= 3) << stamp;
    EXPECT_EQ(m_handler.predicates, (std::vector<std::string>{"first", "second", "outer"}));
}

TEST_F(LogicVMTest, APredicateWithoutLettersRunsEveryTickUnlessOnce)
{
    // With no letters nothing needs binding, so "every" is ready on each tick and, being in the
    // active frame, keeps the root's "once" from running.
    AddPredicate(m_scene, u"every", {}, {});
    AddPredicate(m_root, u"once", {}, {}, EGPredicateFlag_Enabled | EGPredicateFlag_Once);
    for (int stamp = 1; stamp <= 3; ++stamp)
        m_vm->OnTimeUpdate(stamp, 0.1f);
    EXPECT_EQ(m_handler.predicates, (std::vector<std::string>{"every", "every", "every"}));
    // Disabling "every" lets "once" run on stamp 4; on stamp 5 it does not run again, so the list
    // grows by one entry only.
    m_scene->GetPredicate(0)->SetEnabled(false);
    m_vm->OnTimeUpdate(4, 0.1f);
    m_vm->OnTimeUpdate(5, 0.1f);
    EXPECT_EQ(m_handler.predicates.back(), "once");
    EXPECT_EQ(m_handler.predicates.size(), 4u);
}

TEST_F(LogicVMTest, TheAutomaticHintTimerRestartsAndStopsInAdvancedMode)
{
    // Traced: 25 + 25 gives 50; the third tick would reach 75, at least the 60 s interval, so the
    // timer drops to 0 rather than 15.
    m_vm->SetAutoHintInterval(60.0f);
    m_vm->OnTimeUpdate(1, 25.0f);
    m_vm->OnTimeUpdate(2, 25.0f);
    EXPECT_FLOAT_EQ(m_vm->GetAutoHintTimer(), 50.0f);
    // The tick that reaches the interval starts again from 0; the excess is dropped.
    m_vm->OnTimeUpdate(3, 25.0f);
    EXPECT_FLOAT_EQ(m_vm->GetAutoHintTimer(), 0.0f);
    m_vm->OnTimeUpdate(4, 10.0f);
    // In advanced mode the 30 s tick adds nothing, so the timer stays at the 10 s from stamp 4;
    // after leaving it, 5 s more gives 15.
    m_vm->SetAdvancedMode(true);
    m_vm->OnTimeUpdate(5, 30.0f);
    EXPECT_FLOAT_EQ(m_vm->GetAutoHintTimer(), 10.0f);
    m_vm->SetAdvancedMode(false);
    m_vm->OnTimeUpdate(6, 5.0f);
    EXPECT_FLOAT_EQ(m_vm->GetAutoHintTimer(), 15.0f);
}

TEST_F(LogicVMTest, AdvancedModeIsAConstantRootVariable)
{
    // Setting the mode twice must still leave exactly one root variable of that name.
    m_vm->SetAdvancedMode(true);
    m_vm->SetAdvancedMode(true);
    int nVariables = 0;
    for (int i = 0; i < m_root->GetVariableCount(); ++i)
        nVariables += m_root->GetVariable(i)->m_strName.Compare(u"SysVar_AdvancedMode") == 0;
    EXPECT_EQ(nVariables, 1);
    Held<CGBasicLogicVariable> mode(m_root->FindLogicVariable(u"SysVar_AdvancedMode"));
    ASSERT_TRUE(mode);
    EXPECT_TRUE(mode->GetValue());
    EXPECT_TRUE(mode->IsConstant());
    // A predicate that consumes it changes nothing.
    CGPredicate* pPredicate = AddPredicate(m_scene, u"try", {u"SysVar_AdvancedMode"}, {});
    // The predicate runs and ExecPredicate answers true, yet the constant variable stays true.
    EXPECT_TRUE(m_vm->ExecPredicate(m_scene, pPredicate));
    EXPECT_TRUE(mode->GetValue());
    // The level's setter reaches the same variable the VM created, so the value follows it even
    // though predicates cannot change it.
    m_level->SetAdvancedMode(false);
    EXPECT_FALSE(mode->GetValue());
}

TEST_F(LogicVMTest, SystemHandlersRunFromTheLastAndLeaveWhenFinished)
{
    std::vector<std::string> calls;
    // AddSysHandler answers the new handler's index: 0, 1 and 2 in order of addition.
    EXPECT_EQ(m_vm->AddSysHandler(new RecordingHandler(calls, "a", 2)), 0);
    EXPECT_EQ(m_vm->AddSysHandler(new RecordingHandler(calls, "b", 1)), 1);
    EXPECT_EQ(m_vm->AddSysHandler(new RecordingHandler(calls, "c", 1)), 2);
    // One tick updates all three from the highest index down; b and c finish after one update and
    // leave, while a needs two and stays, so the count is 1.
    m_vm->OnTimeUpdate(1, 0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"c update 2", "b update 1", "a update 0"}));
    EXPECT_EQ(m_vm->GetSysHandlerCount(), 1);
    calls.clear();
    // Skip, draw and tick in that order; the tick's update brings a to zero updates left, so it
    // leaves and no handler remains.
    m_vm->SkipSysHandlers();
    m_vm->RenderTopLayer(nullptr);
    m_vm->OnTimeUpdate(2, 0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a skip 0", "a render", "a update 0"}));
    EXPECT_EQ(m_vm->GetSysHandlerCount(), 0);

    // A level save first brings every handler to its end.
    m_vm->AddSysHandler(new RecordingHandler(calls, "d", 1));
    calls.clear();
    // Saving skips d instead of updating it; d's skip is the only call recorded.
    EXPECT_TRUE(m_level->SaveToFile(PathOf("save.glv2").c_str()));
    EXPECT_EQ(calls, std::vector<std::string>{"d skip 0"});
}

TEST_F(LogicVMTest, HintPredicatesTryTheHintMasksInTurn)
{
    // Visible, enabled and clickable, but not draggable: the second mask binds it.
    AddRecorder(m_scene, u"vase", EGLevObjFlag_Visible | EGLevObjFlag_Enable | EGLevObjFlag_UILogicClick);
    // This predicate lacks the Hint flag, so FindHintPredicate passes over it even though it comes
    // first.
    AddPredicate(m_scene, u"not hintable", {u"vase"}, {});
    CGPredicate* pHint =
        AddPredicate(m_scene, u"hint", {u"vase"}, {}, EGPredicateFlag_Enabled | EGPredicateFlag_Hint);
    // Only letters marked m_blHint count as hinted objects, which is why CountHintObjects gives 1.
    pHint->GetLeftLetters().GetAt(0)->m_blHint = true;
    CGLevelFrame* pFrame = nullptr;
    // The found frame comes back through the out pointer with a reference the caller releases, as
    // the test does before unbinding.
    EXPECT_EQ(m_vm->FindHintPredicate(&pFrame), pHint);
    EXPECT_EQ(pFrame, m_scene);
    EXPECT_EQ(pHint->CountHintObjects(), 1);
    pFrame->Release();
    // UnbindAll frees the letter bound by the search so the next search starts with nothing bound.
    pHint->UnbindAll();
    // Without any of the UI logic bits nothing is hinted.
    Held<CGLevelObject> vase(m_scene->FindObject(u"vase"));
    vase->m_nFlags = EGLevObjFlag_Visible | EGLevObjFlag_Enable;
    // A null out pointer is accepted when only the predicate is wanted; with none of the UI logic
    // bits set, no predicate is found.
    EXPECT_EQ(m_vm->FindHintPredicate(nullptr), nullptr);
}

TEST_F(LogicVMTest, ActivationSendsTheFramesEventsAndStartsTheirFades)
{
    RecordingObject* pA = AddRecorder(m_scene, u"a");
    Held<CGLevelFrame> next(NewFrame(u"Next"));
    m_root->AddChild(next.get());
    // The scene is made active before the events, fades and handler are set up, so only the later
    // switch to Next is measured.
    m_level->BindLogicVM();
    m_level->SetActiveFrame(m_scene);
    m_level->SetUserHandler(&m_handler);
    RecordingObject* pB = AddRecorder(next.get(), u"b");

    // Close events of the old frame reach its object a and open events of the new frame reach b,
    // each object getting only its own frame's event.
    m_scene->m_pOnCloseEvents = new CGEventArray();
    m_scene->m_pOnCloseEvents->m_arrEvents.Append(
        NewEvent(EGEventID_Logic, u"closing", EGEventFrameAddr_ToCurrent, EGEventHandler_ToAll));
    next->m_pOnAciveEvents = new CGEventArray();
    next->m_pOnAciveEvents->m_arrEvents.Append(
        NewEvent(EGEventID_Logic, u"opening", EGEventFrameAddr_ToCurrent, EGEventHandler_ToAll));
    // The old frame gets the fade-out flag and the new one fade-in; the switch starts both fades
    // and leaves one frame in the level's fading list.
    m_scene->m_blDrawWithParent = true;
    m_scene->m_nFlags = EGLevFrameFlag_AlphaFadeOut;
    next->m_nFlags = EGLevFrameFlag_AlphaFadeIn;

    m_level->SetActiveFrame(next.get());
    EXPECT_EQ(pA->received, std::vector<std::string>{"closing"});
    EXPECT_EQ(pB->received, std::vector<std::string>{"opening"});
    EXPECT_EQ(m_scene->GetFadeState(), EGLevFrameFade_Out);
    EXPECT_EQ(next->GetFadeState(), EGLevFrameFade_In);
    EXPECT_EQ(m_level->GetFadingFrameCount(), 1);
    Held<CGLevelFrame> active(m_vm->GetActiveFrame());
    EXPECT_EQ(active.get(), next.get());

    // The fading frame is ticked and drawn until its fade has ended.
    m_level->Update(0.1f);
    EXPECT_EQ(m_level->GetFadingFrameCount(), 1);
    // Rendering with a null renderer still draws the fading frame's object once.
    m_level->Render(nullptr);
    EXPECT_EQ(pA->renders, 1);
    m_level->Update(1.0f);
    EXPECT_EQ(m_level->GetFadingFrameCount(), 0);
}

TEST_F(LogicVMTest, SilhouetteItemsAreMarkedWhileTheSceneHasNoCounterpart)
{
    RecordingObject* pVase = AddRecorder(m_root, u"vase_inv");
    pVase->m_nInventoryCategory = EGLevObjInventoryCategory_SilhouetteItems;
    RecordingListener listener;
    m_root->AddCmdListener(&listener);
    m_vm->UpdateInventory();
    // Bit 1 of m_nUserExecFlags marks the silhouette item while the scene holds no counterpart for
    // it.
    EXPECT_EQ(pVase->m_nUserExecFlags & 1, 1);

    // An object whose second-to-last segment is the item's stem is its counterpart.
    RecordingObject* pShard = AddRecorder(m_scene, u"broken_vase_3");
    // Adding the shard clears the mark, and the listener gets one ItemChanged with the item as its
    // data; the first refresh, which set the mark, sent no code.
    m_vm->UpdateInventory();
    EXPECT_EQ(pVase->m_nUserExecFlags & 1, 0);
    EXPECT_EQ(listener.codes, std::vector<int>{EGFrameCmd_ItemChanged});
    EXPECT_EQ(listener.data, std::vector<void*>{pVase});

    const struct
    {
        const char16_t* object;
        const char16_t* item;
        bool counterpart;
    } names[] = {
        {u"broken_vase_3", u"vase_inv", true},
        {u"vase_3", u"vase_inv", false},
        {u"a_vase_b", u"vase", true},
        {u"broken_urn_3", u"vase_inv", false},
    };
    // Only the shard's name changes, so each case tests the name rule alone; with a null frame the
    // search still finds the shard in the scene. "vase_3" is not matched though it begins with the
    // stem, and "broken_urn_3" differs in the stem.
    for (const auto& n : names)
    {
        pShard->SetName(n.object);
        Held<CGLevelObject> found(m_vm->FindSceneCounterpart(nullptr, n.item));
        EXPECT_EQ(found.get() == pShard, n.counterpart) << Text(n.object) << " / " << Text(n.item);
    }
    pShard->SetName(u"broken_vase_3");
    // With every flag cleared the shard no longer counts as a counterpart, and the search finds
    // nothing.
    pShard->m_nFlags = 0;
    Held<CGLevelObject> hidden(m_vm->FindSceneCounterpart(nullptr, u"vase_inv"));
    EXPECT_FALSE(hidden);
}

TEST_F(LogicVMTest, ChannelDataRunsOnlySentSystemEventData)
{
    RecordingObject* pA = AddRecorder(m_scene, u"a");
    const struct
    {
        const char* what;
        int kind;
        int method;
        int hdl;
        const char16_t* chanel;
        bool answer;
        std::size_t delivered;
    } cases[] = {
        {"sent to the system", EGChanelKind_LVMEvents, EGChanelMethod_Send, EGChanelHdl_ToSystem, nullptr,
         true, 2},
        {"an empty channel id", EGChanelKind_LVMEvents, EGChanelMethod_Send, EGChanelHdl_ToSystem, u"", true,
         2},
        {"posted", EGChanelKind_LVMEvents, EGChanelMethod_Post, EGChanelHdl_ToSystem, nullptr, true, 0},
        {"to an object", EGChanelKind_LVMEvents, EGChanelMethod_Send, EGChanelHdl_ToObject, nullptr, true, 0},
        {"another kind", EGChanelKind_CmdString, EGChanelMethod_Send, EGChanelHdl_ToSystem, nullptr, true, 0},
        {"a channel id", EGChanelKind_LVMEvents, EGChanelMethod_Send, EGChanelHdl_ToSystem, u"chan", false,
         0},
    };
    // Only events sent to the system in an LVM-event channel reach the object, both of them; the
    // call answers false only for a non-empty channel id.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        pA->received.clear();
        Held<CGChanelData> data(GEChanel_CreateChanelData(c.kind));
        data->m_nMethod = c.method;
        data->m_nHdl = c.hdl;
        if (c.kind == EGChanelKind_LVMEvents)
            for (const char16_t* psz : {u"one", u"two"})
                static_cast<CGLVMEventChanelData*>(data.get())
                    ->m_arrEvents.Append(
                        NewEvent(EGEventID_Logic, psz, EGEventFrameAddr_ToCurrent, EGEventHandler_ToAll));
        // Each case makes new channel data and counts only the events that case delivered, because
        // the received list is cleared first.
        EXPECT_EQ(m_level->OnChanelData(c.chanel, data.get()), c.answer);
        EXPECT_EQ(pA->received.size(), c.delivered);
    }
    // Null data is refused with false.
    EXPECT_FALSE(m_level->OnChanelData(nullptr, nullptr));
}

TEST_F(LogicVMTest, TheLogIsUTF16LinesEndedByCRLFAndEmptiedAtEveryLoad)
{
    // Log takes a printf-style format whose %s reads a UTF-16 string.
    m_vm->Log(u"first %s %d", u"line", 1);
    m_vm->LogVerbose(u"hidden");
    m_vm->SetVerboseLog(true);
    m_vm->LogVerbose(u"shown");
    // The file starts with the UTF-16 little-endian byte order mark FF FE and its last line ends
    // in CR LF as two-byte units.
    const std::string bytes = m_dir.Read("LogicVM.log");
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
    EXPECT_EQ(bytes.substr(bytes.size() - 4), std::string("\r\0\n\0", 4));
    // LogVerbose writes only after SetVerboseLog(true), so "hidden" never reaches the file.
    EXPECT_EQ(VMLog(), (std::vector<std::string>{"first line 1", "shown"}));
    // Binding the VM again empties the log down to its byte order mark.
    m_level->BindLogicVM();
    EXPECT_EQ(m_dir.Read("LogicVM.log"), "\xFF\xFE");
}
