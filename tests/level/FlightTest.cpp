// Found objects fly: onto the object they replace (counters and list entries counted down, a new
// object in the old one's place) or into the inventory (a placeholder keeps the cell the inventory
// answered), eased, scaled, with their stage events, and finished at once before a level save.

#include <climits>
#include <cmath>
#include <utility>

#include "level/AddToInventoryEvent.h"
#include "level/ReplaceHandler.h"
#include "level/ReplaceLOEvent.h"
#include "level/SceneLogicFixture.h"
#include "objects/ActiveRectLevelObject.h"
#include "objects/CounterLevelObject.h"
#include "objects/ReplaceLevelObject.h"
#include "objects/TextStringLevelObject.h"

using namespace GE20;
using namespace LevelTest;

namespace
{

// Fixture for replace and inventory flights. Every flight needs a replace template from
// AddReplaceTemplate. Events go to the system through m_vm, and Tick drives the handler that the
// event starts. Tests that loop add one template per round, so each round ends by removing it at
// index 0 of the templates frame.
class FlightTest : public SceneLogicTest
{
protected:
    // Adds the template named replace_default. Its flags choose scaling toward the target's size,
    // flying rather than landing at once, and sine easing instead of linear motion. The speed is
    // in units per second.
    CGReplaceLevelObject* AddReplaceTemplate(bool blScale, bool blFly, float fSpeed = 600.0f,
                                             bool blSin = false)
    {
        CGReplaceLevelObject* pTemplate = AddTemplate(new CGReplaceLevelObject(), u"replace_default");
        pTemplate->m_blScale = blScale;
        pTemplate->m_blFly = blFly;
        pTemplate->m_fFlyingSpeed = fSpeed;
        pTemplate->m_blFlySin = blSin;
        return pTemplate;
    }
    // A replace flight of the object onto the replaced one, sent to the system.
    void Replace(const char16_t* pszFly, const char16_t* pszReplaced, const char16_t* pszNew = u"",
                 bool blDelReplaced = true)
    {
        // Builds a replace event addressed to the system and its handler. Held keeps the event
        // alive while it is sent and its processed flag is read.
        Held<CGReplaceLOEvent> event(static_cast<CGReplaceLOEvent*>(
            NewEvent(EGEventID_ReplaceLO, u"replace", EGEventFrameAddr_ToSystem, EGEventHandler_ToSystem)));
        event->m_strFlyLOID.Assign(pszFly);
        event->m_strReplacedLOID.Assign(pszReplaced);
        event->m_strNewLOID.Assign(pszNew);
        event->m_blRotateFlyLO = false;
        // Passing false keeps the replaced object in its frame, so a counter or text string it
        // holds can be checked after the flight.
        event->m_blDelReplacedLO = blDelReplaced;
        EXPECT_TRUE(m_vm->SendEvent(event.get(), m_scene));
        // Only replace events are required to come back processed. AddToInventory checks only that
        // the send succeeds.
        EXPECT_TRUE(event->IsProcessed());
    }
    // The position type goes to the inventory in its WhereWillItemLand query. RecordingListener
    // keeps it as queriedPosType.
    void AddToInventory(const char16_t* pszFly, const char16_t* pszNew, int nPosType = EGEventInvPos_Last)
    {
        Held<CGAddToInventoryEvent> event(static_cast<CGAddToInventoryEvent*>(NewEvent(
            EGEventID_AddToInventory, u"to_inventory", EGEventFrameAddr_ToSystem, EGEventHandler_ToSystem)));
        event->m_strFlyLOID.Assign(pszFly);
        event->m_strNewLOID.Assign(pszNew);
        event->m_nInvPosType = nPosType;
        EXPECT_TRUE(m_vm->SendEvent(event.get(), m_scene));
    }
    // Index into the VM's system handlers. With two flights running, index 0 is the first one
    // started.
    CGReplaceHandler* Handler(int nIndex = 0)
    {
        return static_cast<CGReplaceHandler*>(m_vm->GetSysHandler(nIndex));
    }
    // Each update gets a fresh, rising stamp; the first Tick passes stamp 1.
    void Tick(float fDt) { m_vm->OnTimeUpdate(++m_nStamp, fDt); }
    // The frame takes its own reference in AddObject, so the creation reference is released. The
    // returned pointer lives only as long as the frame holds the counter.
    CGCounterLevelObject* AddCounter(CGLevelFrame* pFrame, const char16_t* pszName, int nValue)
    {
        auto* pCounter = Create<CGCounterLevelObject>(EGLevObjClass_Counter);
        pCounter->SetName(pszName);
        pCounter->m_nInventoryCategory = EGLevObjInventoryCategory_SilhouetteItems;
        pCounter->m_nAvailableFlags |= SHOWN;
        pCounter->m_nFlags |= SHOWN;
        pCounter->SetValue(nValue);
        pFrame->AddObject(pCounter);
        pCounter->Release();
        return pCounter;
    }

    // Last stamp passed to OnTimeUpdate. Direct calls in the tests bump it too, so stamps never
    // repeat.
    int m_nStamp = 0;
};

} // namespace

// Runs once linear and once eased. Each round rebuilds its template and objects and removes them
// at the end, so the rounds do not see each other's handlers.
TEST_F(FlightTest, AFlightTakesItsLengthOverTheSpeedEasedOrNot)
{
    for (const bool blSin : {false, true})
    {
        SCOPED_TRACE(blSin ? "eased" : "linear");
        AddReplaceTemplate(false, true, 600.0f, blSin);
        RecordingObject* pGem = Put(m_scene, u"gem", SHOWN, 100, 100);
        RecordingObject* pSlot = Put(m_scene, u"gem_slot", SHOWN, 400, 100);
        // The slot's half size sets the flight's target scale. With it, the gem shrinks toward
        // 0.5, as the scale check below expects.
        pSlot->halfSize = 5.0f;
        Replace(u"gem", u"gem_slot");
        ASSERT_EQ(m_vm->GetSysHandlerCount(), 1);
        EXPECT_EQ(Handler()->GetState(), EGReplaceState_Flight);
        EXPECT_NE(pGem->m_nFlags & EGLevObjFlag_Detached, 0u) << "the handler draws it now";
        EXPECT_EQ(pGem->m_nFlags & EGLevObjFlag_Enable, 0u);

        Tick(0.25f);
        // The flight covers 300 units at 600 per second, so it takes 0.5 s and 0.25 s in is
        // halfway, t = 0.5. Linear gives e = 0.5, x = 250, scale 0.75. Eased gives e = sin(pi/4) ≈
        // 0.7071, x ≈ 312.13, scale ≈ 0.646.
        const float e = blSin ? std::sin(3.1415927f / 4) : 0.5f;
        CGVector3 vPos;
        pGem->GetPos(vPos);
        EXPECT_NEAR(vPos.x, 100 + 300 * e, 0.01);
        EXPECT_NEAR(pGem->scale, 1 - e * 0.5f, 0.001) << "towards half its size";
        Tick(0.25f);
        EXPECT_EQ(Handler()->GetState(), EGReplaceState_Landed) << "300 units at 600 per second: 0.5 s";
        EXPECT_EQ(m_scene->IndexOfObject(pSlot), -1) << "the replaced object is deleted";

        // The handler stays 1.5 s after landing. Three 0.5 s ticks reach that, and the last one
        // removes the handler and the flown object.
        for (int i = 0; i < 3; ++i)
            Tick(0.5f);
        EXPECT_EQ(m_vm->GetSysHandlerCount(), 0) << "gone 1.5 s after landing";
        EXPECT_EQ(m_scene->IndexOfObject(pGem), -1) << "the flown object is deleted";
        // Clears the scene and takes the single template back out, so the next round's
        // AddReplaceTemplate leaves exactly one template again. The templates frame handed back is
        // then released.
        EmptyFrames();
        CGLevelFrame* pTemplates = m_vm->GetTemplatesFrame();
        pTemplates->RemoveObjectAt(0);
        pTemplates->Release();
    }
}

// With neither flight nor scale, landing happens inside Replace itself. The drop events reach the
// witness before the start events.
TEST_F(FlightTest, WithoutScaleAndFlightTheObjectLandsAtOnceDropEventsFirst)
{
    CGReplaceLevelObject* pTemplate = AddReplaceTemplate(false, false);
    RecordingObject* pWitness = Put(m_root, u"witness", SHOWN, 0, 0);
    pTemplate->m_arrOnStartEvents.Append(
        NewEvent(EGEventID_Logic, u"start", EGEventFrameAddr_ToInventory, EGEventHandler_ToLOID, u"witness"));
    pTemplate->m_arrOnDropEvents.Append(
        NewEvent(EGEventID_Logic, u"drop", EGEventFrameAddr_ToInventory, EGEventHandler_ToLOID, u"witness"));
    Put(m_scene, u"gem", SHOWN, 100, 100);
    Put(m_scene, u"gem_slot", SHOWN, 400, 100);

    Replace(u"gem", u"gem_slot");
    EXPECT_EQ(pWitness->received, (std::vector<std::string>{"drop", "start"}));
    EXPECT_EQ(Handler()->GetState(), EGReplaceState_Landed);
    // Landed at once, yet the handler still waits out its 1.5 s: it is present after 1.0 s and
    // gone after another 0.5 s.
    Tick(1.0f);
    EXPECT_EQ(m_vm->GetSysHandlerCount(), 1);
    Tick(0.5f);
    EXPECT_EQ(m_vm->GetSysHandlerCount(), 0);
}

// A speed of 0 or below, or a zero distance (slot on the gem), must land on the first update. The
// position must not become NaN from dividing the length by the speed.
TEST_F(FlightTest, FlightsWithoutSpeedOrLengthLandAtOnce)
{
    struct Case
    {
        const char* what;
        float speed;
        float targetX;
    };
    for (const Case& c : {Case{"speed 0", 0.0f, 400.0f}, Case{"negative speed", -5.0f, 400.0f},
                          Case{"length 0", 600.0f, 100.0f}})
    {
        SCOPED_TRACE(c.what);
        AddReplaceTemplate(false, true, c.speed);
        RecordingObject* pGem = Put(m_scene, u"gem", SHOWN, 100, 100);
        Put(m_scene, u"gem_slot", SHOWN, c.targetX, 100);
        Replace(u"gem", u"gem_slot");
        // A zero-length tick is enough to land these flights.
        m_vm->OnTimeUpdate(++m_nStamp, 0.0f);
        EXPECT_EQ(Handler()->GetState(), EGReplaceState_Landed);
        CGVector3 vPos;
        pGem->GetPos(vPos);
        EXPECT_FALSE(std::isnan(vPos.x));
        // Finishes the handler at once. The short tick then lets the VM drop it before the frames
        // are emptied.
        m_vm->SkipSysHandlers();
        Tick(0.01f);
        EmptyFrames();
        CGLevelFrame* pTemplates = m_vm->GetTemplatesFrame();
        pTemplates->RemoveObjectAt(0);
        pTemplates->Release();
    }
}

// Rects are left, top, right, bottom. The numbers fit the smaller side ratio, min(20/40, 10/40) =
// 0.25. A source of zero width or zero height gives 1 instead of dividing by zero.
TEST_F(FlightTest, TheTargetScaleOfAnObjectWithoutSizeIsOne)
{
    const CGRect target(0, 0, 20, 10);
    EXPECT_EQ(GELevel_FlightTargetScale(target, CGRect(0, 0, 40, 40)), 0.25f);
    EXPECT_EQ(GELevel_FlightTargetScale(target, CGRect(5, 5, 5, 40)), 1.0f);
    EXPECT_EQ(GELevel_FlightTargetScale(target, CGRect(5, 5, 40, 5)), 1.0f);
}

TEST_F(FlightTest, CountersCountDownAndGiveWayToTheNewObjectAtZero)
{
    AddReplaceTemplate(false, false);
    struct Case
    {
        int value;
        int after;
        bool counterVisible;
        bool newShown;
    };
    // A count at the bottom of the int range stays there (hidden, as any count of 0 or less is).
    for (const Case& c :
         {Case{3, 2, true, false}, Case{1, 0, false, true}, Case{INT_MIN, INT_MIN, false, false}})
    {
        SCOPED_TRACE(c.value);
        CGCounterLevelObject* pCounter = AddCounter(m_root, u"gem_sil", c.value);
        // The icon is enabled but not shown. Only the count reaching zero makes it visible.
        RecordingObject* pIcon = Put(m_root, u"gem_icon", EGLevObjFlag_Enable, 0, 0);
        Put(m_scene, u"gem", SHOWN, 100, 100);
        Replace(u"gem", u"gem_sil", u"gem_icon", false);
        EXPECT_EQ(pCounter->GetValue(), c.after);
        EXPECT_EQ((pCounter->m_nFlags & EGLevObjFlag_Visible) != 0, c.counterVisible);
        EXPECT_EQ((pIcon->m_nFlags & EGLevObjFlag_Visible) != 0, c.newShown);
        if (c.newShown)
        {
            // The new object is inserted at the counter's index, which pushes the kept counter one
            // place later.
            EXPECT_LT(m_root->IndexOfObject(pIcon), m_root->IndexOfObject(pCounter))
                << "in the counter's place";
        }
        // Ends the landed handler now, so the next case starts with no system handler.
        m_vm->SkipSysHandlers();
        Tick(0.01f);
        EmptyFrames();
    }
}

TEST_F(FlightTest, TextStringsCountDownAndAreMarkedFoundAtZero)
{
    AddReplaceTemplate(false, false);
    auto* pEntry = Create<CGTextStringLevelObject>(EGLevObjClass_TextString);
    pEntry->SetName(u"gem_i");
    pEntry->m_nAvailableFlags |= SHOWN;
    pEntry->m_nFlags |= SHOWN;
    // Two finds are needed. The found bit, 0x2 of m_nUserExecFlags, is set only when the count
    // reaches 0.
    pEntry->m_nCounter = 2;
    m_root->AddObject(pEntry);
    pEntry->Release();

    Put(m_scene, u"gem_1", SHOWN, 100, 100);
    Replace(u"gem_1", u"gem_i", u"", false);
    EXPECT_EQ(pEntry->m_nCounter, 1);
    EXPECT_EQ(pEntry->m_nUserExecFlags & 0x2, 0);
    Put(m_scene, u"gem_2", SHOWN, 100, 100);
    Replace(u"gem_2", u"gem_i", u"", false);
    EXPECT_EQ(pEntry->m_nCounter, 0);
    EXPECT_EQ(pEntry->m_nUserExecFlags & 0x2, 0x2) << "found";
    EXPECT_NE(pEntry->m_nFlags & EGLevObjFlag_Visible, 0u) << "and still shown";

    // A count at the bottom of the int range stays there, and is found.
    pEntry->m_nCounter = INT_MIN;
    // The flags are cleared so the next check shows that the INT_MIN case sets the found bit
    // again.
    pEntry->m_nUserExecFlags = 0;
    Put(m_scene, u"gem_3", SHOWN, 100, 100);
    Replace(u"gem_3", u"gem_i", u"", false);
    EXPECT_EQ(pEntry->m_nCounter, INT_MIN);
    EXPECT_EQ(pEntry->m_nUserExecFlags & 0x2, 0x2);
}

// A counter put in the place of the replaced object counts one up, up to the top of the int range.
TEST_F(FlightTest, ANewCounterCountsUpWithinTheIntRange)
{
    AddReplaceTemplate(false, false);
    // 4 becomes 5; INT_MAX stays INT_MAX instead of overflowing.
    for (const auto& [value, after] : {std::pair{4, 5}, std::pair{INT_MAX, INT_MAX}})
    {
        SCOPED_TRACE(value);
        // The object replaced here is kept, and gem_count, the new object, is what counts up.
        Put(m_root, u"gem_place", SHOWN, 0, 0);
        CGCounterLevelObject* pCounter = AddCounter(m_root, u"gem_count", value);
        Put(m_scene, u"gem", SHOWN, 100, 100);
        Replace(u"gem", u"gem_place", u"gem_count", false);
        EXPECT_EQ(pCounter->GetValue(), after);
        m_vm->SkipSysHandlers();
        Tick(0.01f);
        EmptyFrames();
    }
}

TEST_F(FlightTest, AnInventoryFlightLandsOnAPlaceholderOrOnTheShownItem)
{
    AddReplaceTemplate(false, true);
    RecordingListener listener;
    // The listener answers the landing query with this cell and with list index 1, so the
    // placeholder lands between a and b.
    listener.landingCell = CGRect(700, 500, 740, 540);
    listener.landingIndex = 1;
    Put(m_root, u"a", SHOWN, 0, 0);
    Put(m_root, u"b", SHOWN, 0, 0);
    Put(m_scene, u"gem", SHOWN, 100, 100);
    m_root->AddCmdListener(&listener);

    AddToInventory(u"gem", u"gem_inv");
    EXPECT_EQ(listener.codes.front(), EGFrameCmd_WhereWillItemLand);
    EXPECT_EQ(listener.queriedPosType, EGEventInvPos_Last);
    ASSERT_EQ(m_root->GetObjectCount(), 3);
    CGLevelObject* pPlaceholder = m_root->GetObject(1);
    EXPECT_EQ(pPlaceholder->GetObjectClass(), EGLevObjClass_ActiveRect);
    EXPECT_EQ(pPlaceholder->m_nInventoryCategory, EGLevObjInventoryCategory_InventoryItems);
    EXPECT_EQ(pPlaceholder->m_nFlags & EGLevObjFlag_Enable, 0u);
    // Shown, so that the inventory lays it out in the cell as it hears of it; until then it stands
    // where an active rect is made (this listener lays out nothing).
    EXPECT_NE(pPlaceholder->m_nFlags & EGLevObjFlag_Visible, 0u);
    // Starts off zero, so the check proves GetPos wrote the origin rather than leaving the vector
    // as it was.
    CGVector3 vPlaceholder(1, 1, 1);
    pPlaceholder->GetPos(vPlaceholder);
    EXPECT_EQ(vPlaceholder, CGVector3(0, 0, 0));
    // GetObject returns a reference the caller must release, as the Held uses elsewhere show.
    pPlaceholder->Release();
    // Ticks until landing or 2 s at most, so a flight that never lands fails the next check
    // instead of hanging.
    for (int i = 0; i < 20 && Handler()->GetState() == EGReplaceState_Flight; ++i)
        Tick(0.1f);
    EXPECT_EQ(Handler()->GetState(), EGReplaceState_Landed);
    EXPECT_EQ(m_root->GetObjectCount(), 2) << "the placeholder is gone on landing";
    m_vm->SkipSysHandlers();
    Tick(0.01f);

    // The item shown in the inventory already is the target: no placeholder.
    RecordingObject* pShown = Put(m_root, u"gem2_inv", SHOWN, 720, 520);
    Put(m_scene, u"gem2", SHOWN, 100, 100);
    listener.codes.clear();
    listener.data.clear();
    AddToInventory(u"gem2", u"gem2_inv");
    EXPECT_EQ(listener.codes, std::vector<int>{EGFrameCmd_TargetVisible});
    EXPECT_EQ(listener.data.front(), pShown);
    EXPECT_EQ(m_root->GetObjectCount(), 3);
    m_root->RemoveCmdListener(&listener);
}

// The inventory's answer is held to the root frame's list, below 0 as well as past its end.
TEST_F(FlightTest, APlaceholderIndexOffTheListIsHeldToIt)
{
    AddReplaceTemplate(false, true);
    RecordingListener listener;
    listener.landingCell = CGRect(700, 500, 740, 540);
    RecordingObject* pItem = Put(m_root, u"a", SHOWN, 0, 0);
    Put(m_scene, u"gem", SHOWN, 100, 100);
    Put(m_scene, u"coin", SHOWN, 100, 100);
    m_root->AddCmdListener(&listener);
    // -5 is held to 0, putting the first placeholder before a. 99 is held to the list's end, past
    // a, which gives placeholder, a, placeholder.
    listener.landingIndex = -5;
    AddToInventory(u"gem", u"gem_inv");
    listener.landingIndex = 99;
    AddToInventory(u"coin", u"coin_inv");
    m_root->RemoveCmdListener(&listener);

    ASSERT_EQ(m_root->GetObjectCount(), 3);
    for (int i : {0, 2})
    {
        Held<CGLevelObject> pPlaceholder(m_root->GetObject(i));
        EXPECT_EQ(pPlaceholder->GetObjectClass(), EGLevObjClass_ActiveRect) << i;
    }
    Held<CGLevelObject> pMiddle(m_root->GetObject(1));
    EXPECT_EQ(pMiddle.get(), pItem);
}

TEST_F(FlightTest, ASaveMidFlightFinishesTheFlightsAndReloadsWithoutThem)
{
    m_level->SetRenderer(m_renderer);
    // At 100 units per second both flights are still in the air when the level is saved.
    AddReplaceTemplate(false, true, 100.0f);
    CGCounterLevelObject* pCounter = AddCounter(m_root, u"gem_sil", 2);
    auto* pGem = Create<CGActiveRectLevelObject>(EGLevObjClass_ActiveRect);
    pGem->SetName(u"gem");
    pGem->m_nFlags |= SHOWN;
    pGem->SetPos(100, 100, 0);
    m_scene->AddObject(pGem);
    pGem->Release();
    // The counter starts at 2 and the replaced object is kept, so landing shows up as the count
    // dropping to 1.
    Replace(u"gem", u"gem_sil");
    RecordingListener listener;
    listener.landingCell = CGRect(700, 500, 740, 540);
    m_root->AddCmdListener(&listener);
    auto* pCoin = Create<CGActiveRectLevelObject>(EGLevObjClass_ActiveRect);
    pCoin->SetName(u"coin");
    pCoin->m_nFlags |= SHOWN;
    pCoin->SetPos(100, 100, 0); // away from the placeholder, which nothing lays out here
    m_scene->AddObject(pCoin);
    pCoin->Release();
    AddToInventory(u"coin", u"coin_inv");
    Tick(0.1f);
    // Two flights are running: the replace onto the counter and the inventory flight with its
    // placeholder.
    ASSERT_EQ(m_vm->GetSysHandlerCount(), 2);
    ASSERT_EQ(m_root->GetObjectCount(), 2) << "counter and placeholder";

    // Saving forces every flight to finish first. The counter is counted down, the placeholder is
    // removed, and both handlers report finished.
    ASSERT_TRUE(m_level->SaveToFile(PathOf("midflight.glv2").c_str()));
    EXPECT_EQ(pCounter->GetValue(), 1) << "landed before the save";
    EXPECT_EQ(m_root->GetObjectCount(), 1) << "the placeholder went before the save";
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(Handler(i)->IsFinished());
    m_root->RemoveCmdListener(&listener);

    // The reloaded level has no system handlers, so finished flights are not written to the file.
    CGLevel* pLoaded = CGLevel::LoadFromFile(PathOf("midflight.glv2").c_str(), m_renderer, nullptr, nullptr);
    ASSERT_NE(pLoaded, nullptr);
    CGLogicVM* pVM = pLoaded->GetLogicVM();
    EXPECT_EQ(pVM->GetSysHandlerCount(), 0);
    pVM->Release();
    pLoaded->CleanUp();
    pLoaded->Release();
}
