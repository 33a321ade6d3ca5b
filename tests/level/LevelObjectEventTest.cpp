// Events acted on by the level-object base: logic, appear, move and change-property events, and a
// container handing them on to its children.

#include "LevelTestFixture.h"
#include "level/ChangePropertyEvent.h"
#include "level/CmdEvent.h"
#include "level/LogicEvent.h"
#include "level/MoveEvent.h"
#include "objects/ActiveRectLevelObject.h"
#include "objects/ContainerLevelObject.h"

using namespace GE20;
using LevelTest::HeldObject;

// Every case starts from Visible | Enable with the default available set. The cases show that
// availability changes come before the on/off switch, and that off beats on. Case 1: E on and off
// leaves V. Case 2: Click is first made available, then switched on, giving V | E | C. Case 3:
// Visible is taken out of the available set, so the flags drop it at once and only E remains.
TEST(LevelObjectEvents, LogicEventsChangeAvailableFlagsThenSwitchFlags)
{
    const DWORD V = EGLevObjFlag_Visible, E = EGLevObjFlag_Enable, C = EGLevObjFlag_Click;
    // on, off, availableOn and availableOff are copied into the event; flags and available are the
    // results the object must end with.
    const struct
    {
        const char* name;
        DWORD on, off, availableOn, availableOff;
        DWORD flags, available;
    } cases[] = {
        {"on and off: off wins", E, E, 0, 0, V, GELEVOBJ_DEFAULT_AVAILABLE},
        {"a bit made available, then switched on", C, 0, C, 0, V | E | C, GELEVOBJ_DEFAULT_AVAILABLE | C},
        {"Visible taken away hides at once", V, 0, 0, V, E, GELEVOBJ_DEFAULT_AVAILABLE & ~V},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CGLevelObject object;
        object.m_nFlags = V | E;
        Held<CGLogicEvent> event(new CGLogicEvent());
        event->m_nOn = static_cast<int>(c.on);
        event->m_nOff = static_cast<int>(c.off);
        event->m_nAvailableOn = static_cast<int>(c.availableOn);
        event->m_nAvailableOff = static_cast<int>(c.availableOff);
        // An event the base acts on returns true and is also marked processed.
        EXPECT_TRUE(object.OnEvent(event.get()));
        EXPECT_TRUE(event->IsProcessed());
        EXPECT_EQ(object.m_nFlags, c.flags);
        EXPECT_EQ(object.m_nAvailableFlags, c.available);
    }
}

// A fresh object may fade in, so switching Visible on through an appear event also raises
// AlphaFadeIn, the same as a logic event would.
TEST(LevelObjectEvents, AnAppearEventSwitchesFlagsLikeALogicEvent)
{
    CGLevelObject object;
    Held<CGAppearLOEvent> event(new CGAppearLOEvent());
    event->m_nOn = EGLevObjFlag_Visible;
    object.OnEvent(event.get());
    EXPECT_TRUE(event->IsProcessed());
    EXPECT_EQ(object.m_nFlags, EGLevObjFlag_Visible | EGLevObjFlag_AlphaFadeIn);
}

// The field mask limits the event to position and vibro time. Add applied twice sums them: x goes
// 10 + 10 = 20 and vibro 0.5 + 0.5 = 1.0. Set then replaces both with the event's values, 5,6,7
// and 0.5.
TEST(LevelObjectEvents, MoveEventsSetOrAdd)
{
    HeldObject<CGActiveRectLevelObject> rect(new CGActiveRectLevelObject());
    Held<CGMoveEvent> event(new CGMoveEvent());
    event->m_nCmdID = EGMoveEventOp_Add;
    event->m_vPos.Set(10.0f, 0.0f, 0.0f);
    event->m_fVibroTime = 0.5f;
    event->m_nFieldMask = EGMoveEventField_Pos | EGMoveEventField_VibroTime;
    rect->OnEvent(event.get());
    rect->OnEvent(event.get());
    CGVector3 v;
    rect->GetPos(v);
    EXPECT_EQ(v, CGVector3(20.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(rect->m_fVibroTime, 1.0f);

    event->m_nCmdID = EGMoveEventOp_Set;
    event->m_vPos.Set(5.0f, 6.0f, 7.0f);
    rect->OnEvent(event.get());
    rect->GetPos(v);
    EXPECT_EQ(v, CGVector3(5.0f, 6.0f, 7.0f));
    EXPECT_FLOAT_EQ(rect->m_fVibroTime, 0.5f);

    // Another operation changes nothing and is processed all the same.
    event->m_nCmdID = 2;
    // The processed mark is cleared first, so the check below sees only this call's result.
    event->ResetProcessed();
    rect->OnEvent(event.get());
    EXPECT_TRUE(event->IsProcessed());
    rect->GetPos(v);
    EXPECT_EQ(v, CGVector3(5.0f, 6.0f, 7.0f));
}

// "a" and "b" start at indices 0 and 1. Moving "b" to z 9 with m_blSortByZ makes the parent
// re-sort, and "b" ends up at index 0.
TEST(LevelObjectEvents, AMoveEventMayReSortTheParent)
{
    HeldObject<CGContainerLevelObject> container(new CGContainerLevelObject());
    for (const char16_t* name : {u"a", u"b"})
    {
        auto* pRect = new CGActiveRectLevelObject();
        pRect->SetName(name);
        container->AddObject(pRect);
        pRect->Release();
    }
    HeldObject<CGLevelObject> b(container->GetObject(1));
    Held<CGMoveEvent> event(new CGMoveEvent());
    event->m_vPos.Set(0.0f, 0.0f, 9.0f);
    event->m_blSortByZ = true;
    b->OnEvent(event.get());
    // Farthest first.
    HeldObject<CGLevelObject> first(container->GetObject(0));
    EXPECT_EQ(first.get(), b.get());
}

// A new change-property event defaults to "set if empty". The cursor already holds "hand" and
// keeps it, while the empty disabled cursor takes "no". The inventory category is set either way.
TEST(LevelObjectEvents, ChangePropertyEventsSetOrSetIfEmpty)
{
    CGLevelObject object;
    object.m_strMouseCur.Assign(u"hand");
    object.m_strEnableSound.Assign(u"click");
    Held<CGChangePropertyEvent> event(new CGChangePropertyEvent()); // "Set if empty"
    event->m_strMouseCur.Assign(u"arrow");
    event->m_strMouseCurDisable.Assign(u"no");
    event->m_nInventoryCategory = EGLevObjInventoryCategory_InventoryItems;
    event->m_nFieldMask = EGChangePropertyField_MouseCur | EGChangePropertyField_MouseCurDisable |
                          EGChangePropertyField_InventoryCategory;
    object.OnEvent(event.get());
    EXPECT_TRUE(event->IsProcessed());
    EXPECT_EQ(std::u16string(object.m_strMouseCur.GetText()), u"hand");
    EXPECT_EQ(std::u16string(object.m_strMouseCurDisable.GetText()), u"no");
    EXPECT_EQ(object.m_nInventoryCategory, EGLevObjInventoryCategory_InventoryItems);

    // "Set" with an empty sound clears the object's.
    event->m_nCmdID = EGChangePropertyOp_Set;
    // The mask names EnableSound while the event's sound is empty, so Set copies the empty text
    // over "click".
    event->m_nFieldMask = EGChangePropertyField_MouseCur | EGChangePropertyField_EnableSound;
    object.OnEvent(event.get());
    EXPECT_EQ(std::u16string(object.m_strMouseCur.GetText()), u"arrow");
    EXPECT_TRUE(object.m_strEnableSound.IsEmpty());
}

// A command event is not one the base handles, so it gets false and no processed mark; a null
// event also gets false.
TEST(LevelObjectEvents, OtherKindsStayUnprocessedAndContainersPassEventsOn)
{
    CGLevelObject object;
    Held<CGCmdEvent> command(new CGCmdEvent());
    EXPECT_FALSE(object.OnEvent(command.get()));
    EXPECT_FALSE(command->IsProcessed());
    EXPECT_FALSE(object.OnEvent(nullptr));

    HeldObject<CGContainerLevelObject> container(new CGContainerLevelObject());
    auto* pChild = new CGLevelObject();
    container->AddObject(pChild);
    pChild->Release();
    Held<CGChangePropertyEvent> event(new CGChangePropertyEvent());
    event->m_strMouseCur.Assign(u"arrow");
    // The container applies the event to itself and also passes it on to its child, so both
    // cursors become "arrow".
    container->OnEvent(event.get());
    EXPECT_EQ(std::u16string(container->m_strMouseCur.GetText()), u"arrow");
    EXPECT_EQ(std::u16string(pChild->m_strMouseCur.GetText()), u"arrow");
}
