// Event routing through the logic VM: frame addresses, handler kinds, the enable rule, the appear
// copy, tree order, the client fallback, lists of events sent whole, and the work of look-ups by path.

#include <gtest/gtest.h>

#include <functional>

#include "LevelLogicFixture.h"
#include "core/WorkBudget.h"
#include "level/ChanelDataEvent.h"
#include "level/EventArray.h"
#include "level/EventFactory.h"
#include "level/LVMEventChanelData.h"
#include "level/LevelObjectFactory.h"

using namespace GE20;
using namespace LevelTest;

namespace
{

class EventRoutingTest : public LevelLogicTest
{
protected:
    void SetUp() override
    {
        LevelLogicTest::SetUp();
        m_a = AddRecorder(m_scene, u"a");
        m_b = AddRecorder(m_scene, u"b", EGLevObjFlag_Visible);
        m_item = AddRecorder(m_root, u"item");
        for (RecordingObject* p : {m_a, m_b, m_item})
            p->pDeliveries = &m_deliveries;
    }
    // Who received the events, in delivery order.
    const std::vector<std::string>& Receivers() const { return m_deliveries; }
    void Forget()
    {
        m_deliveries.clear();
        m_handler.events.clear();
    }

    std::vector<std::string> m_deliveries;
    RecordingObject* m_a = nullptr;
    RecordingObject* m_b = nullptr;
    RecordingObject* m_item = nullptr;
};

} // namespace

TEST_F(EventRoutingTest, AddressesAndHandlerKinds)
{
    const struct
    {
        const char* what;
        int addr;
        int handler;
        const char16_t* loid;
        bool forDisabled;
        bool answer;
        std::vector<std::string> receivers;
        int toClient;
    } cases[] = {
        {"to all of the active frame",
         EGEventFrameAddr_ToCurrent,
         EGEventHandler_ToAll,
         u"",
         false,
         true,
         {"a"},
         1},
        {"disabled objects too",
         EGEventFrameAddr_ToCurrent,
         EGEventHandler_ToAll,
         u"",
         true,
         true,
         {"a", "b"},
         1},
        {"by object ID", EGEventFrameAddr_ToCurrent, EGEventHandler_ToLOID, u"a", false, true, {"a"}, 1},
        {"by ID of a disabled object",
         EGEventFrameAddr_ToCurrent,
         EGEventHandler_ToLOID,
         u"b",
         false,
         true,
         {},
         1},
        {"to the inventory",
         EGEventFrameAddr_ToInventory,
         EGEventHandler_ToAll,
         u"",
         false,
         true,
         {"item"},
         1},
        {"to the parent", EGEventFrameAddr_ToParent, EGEventHandler_ToAll, u"", false, true, {"item"}, 1},
        {"to the whole tree",
         EGEventFrameAddr_ToAllTree,
         EGEventHandler_ToAll,
         u"",
         false,
         true,
         {"a", "item"},
         1},
        {"to the client", EGEventFrameAddr_ToUserHandler, EGEventHandler_ToAll, u"", false, false, {}, 2},
        {"to the system", EGEventFrameAddr_ToSystem, EGEventHandler_ToAll, u"", false, false, {}, 1},
        {"to a handler never set",
         EGEventFrameAddr_ToLVMHandler,
         EGEventHandler_ToAll,
         u"",
         false,
         false,
         {},
         1},
        {"to address 9", 9, EGEventHandler_ToAll, u"", false, false, {}, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Forget();
        Held<CGEvent> event(NewEvent(EGEventID_Logic, u"ev", c.addr, c.handler, c.loid));
        event->m_blAvailableForDisabledLO = c.forDisabled;
        EXPECT_EQ(m_vm->SendEvent(event.get(), nullptr), c.answer);
        EXPECT_EQ(Receivers(), c.receivers);
        EXPECT_EQ(static_cast<int>(m_handler.events.size()), c.toClient);
    }
}

TEST_F(EventRoutingTest, ObjectsThatTakeTheEventKeepItFromTheClient)
{
    m_a->consume = true;
    Held<CGEvent> event(
        NewEvent(EGEventID_Logic, u"ev", EGEventFrameAddr_ToCurrent, EGEventHandler_ToFirstHandler));
    event->m_blAvailableForDisabledLO = true;
    EXPECT_TRUE(m_vm->SendEvent(event.get(), m_scene));
    EXPECT_EQ(Receivers(), std::vector<std::string>{"a"});
    EXPECT_TRUE(m_handler.events.empty());
    EXPECT_FALSE(VMLogHas("was not processed"));

    // Sent again, already processed: no object, no frame, no client.
    EXPECT_TRUE(m_vm->SendEvent(event.get(), m_scene));
    EXPECT_EQ(Receivers(), std::vector<std::string>{"a"});
    EXPECT_TRUE(m_handler.events.empty());
}

TEST_F(EventRoutingTest, FramePathsAndTheListOfObjectIDs)
{
    Held<CGEvent> event(
        NewEvent(EGEventID_Logic, u"ev", EGEventFrameAddr_ToFramePath, EGEventHandler_ToLOID, u"a"));
    event->m_strFrameID.Assign(u"Root\\Scene\\");
    event->m_arrStrLOIDS.AppendString(u"nobody");
    event->m_arrStrLOIDS.AppendString(u"a");
    EXPECT_TRUE(m_vm->SendEvent(event.get(), nullptr));
    EXPECT_EQ(Receivers(), (std::vector<std::string>{"a", "a"}));

    Held<CGEvent> lost(
        NewEvent(EGEventID_Logic, u"lost", EGEventFrameAddr_ToFramePath, EGEventHandler_ToAll));
    lost->m_strFrameID.Assign(u"Root\\Gone\\");
    EXPECT_FALSE(m_vm->SendEvent(lost.get(), nullptr));
    EXPECT_EQ(m_handler.events.back(), "lost");
    EXPECT_TRUE(VMLogHas(
        "\t\tSendEvent( <lost> ) info: event was not processed, and redirected to client code part..."));
}

// An empty object ID is looked up as any other: no object of the scene has that name, so the verbose
// line says so, for the event's own ID and for an empty entry of its list alike.
TEST_F(EventRoutingTest, AnEmptyObjectIDIsLookedUpAsAnyOther)
{
    m_vm->SetVerboseLog(true);
    Held<CGEvent> event(NewEvent(EGEventID_Logic, u"ev", EGEventFrameAddr_ToCurrent, EGEventHandler_ToLOID, u""));
    event->m_arrStrLOIDS.AppendString(u"");
    EXPECT_TRUE(m_vm->SendEvent(event.get(), nullptr));
    EXPECT_TRUE(Receivers().empty());
    int nNotFound = 0;
    for (const std::string& line : VMLog())
        nNotFound += line.find("\t\tSendEventToFrameLOID( <ev> ) FAILED: Object <> not found in frame "
                               "<Root\\Scene\\>...") != std::string::npos;
    EXPECT_EQ(nNotFound, 2);
}

// A look-up by path counts every object it passes as work done, as a look-up by name does: the frame's
// objects, and the children of a holder the path enters; so does a look-up by name among a holder's
// children.
TEST_F(EventRoutingTest, LookUpsByPathCountEveryObjectTheyPass)
{
    constexpr int OBJECTS = 1000, CHILDREN = 500;
    for (int i = 0; i < OBJECTS; ++i)
        AddRecorder(m_scene, u"filler");
    Held<CGLevelObject> box(GELevel_CreateLevelObject(EGLevObjClass_Container));
    box->SetName(u"box");
    for (int i = 0; i < CHILDREN; ++i)
    {
        Held<RecordingObject> child(new RecordingObject(u"child"));
        box->AddObject(child.get());
    }
    m_scene->AddObject(box.get());
    const struct
    {
        const char* what;
        std::function<CGLevelObject*()> find;
        std::int64_t passed;
    } cases[] = {
        {"a path in the frame", [&] { return m_scene->FindObjectByPath(u"gone"); }, OBJECTS},
        {"a path into the holder", [&] { return m_scene->FindObjectByPath(u"box\\gone"); }, OBJECTS + CHILDREN},
        {"a name in the holder", [&] { return box->FindObject(u"gone"); }, CHILDREN},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::int64_t before = CGWorkMeter::Read();
        EXPECT_EQ(Held<CGLevelObject>(c.find()).get(), nullptr);
        EXPECT_GE(CGWorkMeter::Read() - before, c.passed);
    }
}

TEST_F(EventRoutingTest, AnAppearEventComesAfterItsLogicCopy)
{
    Held<CGEvent> event(
        NewEvent(EGEventID_AppearLO, u"appear", EGEventFrameAddr_ToCurrent, EGEventHandler_ToLOID, u"a"));
    m_vm->SendEvent(event.get(), nullptr);
    EXPECT_EQ(m_a->receivedIDs, (std::vector<int>{EGEventID_Logic, EGEventID_AppearLO}));
}

TEST_F(EventRoutingTest, VariableEventsReachTheFrameAndDisabledLinesAreVerbose)
{
    CGLogicVariable* pFlag = AddVariable(m_scene, u"flag", false);
    m_vm->SetVerboseLog(true);
    Held<CGEvent> event(
        NewEvent(EGEventID_LogicVar, u"set flag", EGEventFrameAddr_ToCurrent, EGEventHandler_ToAll, u"flag"));
    EXPECT_TRUE(m_vm->SendEvent(event.get(), nullptr));
    EXPECT_TRUE(pFlag->m_blValue);
    EXPECT_TRUE(m_handler.events.empty());
    EXPECT_TRUE(VMLogHas(
        "\t\tSendEventToFrame( <set flag>, ToAll ) FAILED: Object <Root\\Scene\\\\b> is disabled..."));
}

TEST_F(EventRoutingTest, ChannelDataEventsGoToTheGUIOnly)
{
    Held<CGChanelDataEvent> event(new CGChanelDataEvent());
    event->m_pChanelData = GEChanel_CreateChanelData(EGChanelKind_CmdString);
    EXPECT_FALSE(m_vm->SendEvent(event.get(), nullptr));
    EXPECT_TRUE(m_handler.events.empty());
}

TEST_F(EventRoutingTest, ObjectsSendTheirEventsFromTheirFrame)
{
    Held<CGEventArray> events(new CGEventArray());
    events->m_arrEvents.Append(
        NewEvent(EGEventID_Logic, u"mine", EGEventFrameAddr_ToCurrent, EGEventHandler_ToCurrentObject));
    events->m_arrEvents.Append(
        NewEvent(EGEventID_Logic, u"to a", EGEventFrameAddr_ToCurrent, EGEventHandler_ToLOID, u"a"));
    EXPECT_TRUE(m_item->SendEvents(events.get()));
    // "To Current Object" takes the sender's name; the sender's frame is the root.
    EXPECT_EQ(Text(events->m_arrEvents.GetAt(0)->m_strLOID.GetText()), "item");
    EXPECT_TRUE(m_a->received.empty());
    EXPECT_EQ(m_handler.events, (std::vector<std::string>{"mine", "to a"}));

    Held<RecordingObject> loose(new RecordingObject(u"loose"));
    EXPECT_FALSE(loose->SendEvents(events.get()));
}

// The first event of each list lets go of the list (or empties it) when it is received: the walk
// sends the list as it stood when it began, and the event after it still arrives.
TEST_F(EventRoutingTest, AListIsSentAsItStoodWhenTheWalkBegan)
{
    auto* pDropper = new HookedObject(u"dropper");
    pDropper->pDeliveries = &m_deliveries;
    m_scene->AddObject(pDropper);
    pDropper->Release();
    // Both go to the scene whoever sends them.
    const auto fill = [](CGEventList& list)
    {
        for (const char16_t* pszTo : {u"dropper", u"a"})
        {
            CGEvent* pEvent =
                NewEvent(EGEventID_Logic, pszTo, EGEventFrameAddr_ToFramePath, EGEventHandler_ToLOID, pszTo);
            pEvent->m_strFrameID.Assign(u"Root\\Scene\\");
            list.Append(pEvent);
        }
    };
    Held<CGLevelFrame> other(NewFrame(u"Other"));
    m_root->AddChild(other.get());
    Held<CGLVMEventChanelData> data(new CGLVMEventChanelData());
    CGEventArray* pOwned = nullptr;

    const struct
    {
        const char* what;
        std::function<void()> prepare;
        std::function<void()> drop;
        std::function<void()> send;
    } cases[] = {
        {"the events of the frame left",
         [&] { fill((m_scene->m_pOnCloseEvents = new CGEventArray())->m_arrEvents); },
         [&] { GERef_Reset(m_scene->m_pOnCloseEvents); }, [&] { m_vm->SetActiveFrame(other.get()); }},
        {"an object's event array", [&] { fill((pOwned = new CGEventArray())->m_arrEvents); },
         [&] { GERef_Reset(pOwned); }, [&] { EXPECT_TRUE(m_item->SendEvents(pOwned)); }},
        {"channel data from the GUI", [&] { fill(data->m_arrEvents); },
         [&] { data->m_arrEvents.ReleaseAll(); },
         [&] { EXPECT_TRUE(m_vm->OnChanelData(nullptr, data.get())); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Forget();
        c.prepare();
        pDropper->hook = c.drop;
        c.send();
        EXPECT_EQ(Receivers(), (std::vector<std::string>{"dropper", "a"}));
    }
}

// A list sent again leaves each event's processed mark as its receivers left it: a "To First Handler"
// event that an object took acts once.
// A receiver may change the frame's object list while an event is delivered to all its objects (an
// object that deletes another or makes a new one): the objects the frame held when the delivery began
// each get the event once, and none is read after it was freed.
TEST_F(EventRoutingTest, ADeliveryToAllReachesTheObjectsTheFrameHeldWhenItBegan)
{
    auto* pChanger = new HookedObject(u"changer");
    pChanger->pDeliveries = &m_deliveries;
    ASSERT_TRUE(m_scene->SetObject(0, pChanger));
    pChanger->Release();
    pChanger->hook = [this, pChanger]
    {
        pChanger->hook = nullptr;
        m_scene->RemoveObject(m_a);
        RecordingObject* pLate = AddRecorder(m_scene, u"late");
        pLate->pDeliveries = &m_deliveries;
    };
    Held<CGEvent> event(GELevel_CreateEvent(EGEventID_Logic));
    event->m_nEventHandler = EGEventHandler_ToAll;
    event->m_blAvailableForDisabledLO = true;
    m_vm->SendEvent(event.get(), m_scene);
    EXPECT_EQ(Receivers(), (std::vector<std::string>{"changer", "a", "b"}));
}

TEST_F(EventRoutingTest, AListSentAgainKeepsTheProcessedMarks)
{
    m_a->consume = true;
    Held<CGEventArray> events(new CGEventArray());
    events->m_arrEvents.Append(
        NewEvent(EGEventID_Logic, u"once", EGEventFrameAddr_ToCurrent, EGEventHandler_ToFirstHandler));
    for (int i = 0; i < 2; ++i)
        events->SendAll(m_vm, m_scene);
    EXPECT_EQ(Receivers(), std::vector<std::string>{"a"});
    EXPECT_TRUE(m_handler.events.empty());
}
