// The button object without a device: its states under the mouse, placement by the shown geometry's
// offset, hit tests over the joined geometries, its world rectangle where its holder puts it, its record
// (geometry counts included), old records, clones and its property list.

#include <string>

#include "core/EditParamValue.h"
#include "level/LevelLogicFixture.h"
#include "level/LevelTestFixture.h"
#include "objects/ButtonLevelObject.h"
#include "objects/ContainerLevelObject.h"
#include "objects/SkipButtonLevelObject.h"
#include "platform/WinMessages.h"
#include "render/ExpGeometryR.h"

using namespace GE20;
using LevelTest::Bytes;
using LevelTest::HeldObject;
using LevelTest::LevelObjectTest;

namespace
{

class ButtonTest : public LevelObjectTest
{
protected:
    // A button with a 40 x 20 quad per state, offset by (10, 5), and one event in each list.
    CGButtonLevelObject* FourStates()
    {
        auto* p = new CGButtonLevelObject();
        const char16_t* ids[] = {u"normal", u"over", u"click", u"disable"};
        for (int i = 0; i < EGButtonState_Count; ++i)
            p->SetGeometry(
                i, Held<CGExpSimpleGeometryR>(Quad(QuadGeometry::Desc(ids[i]).Size(40, 20).Offset(10, 5, 0)))
                       .get());
        p->AddArrayElementOfClass(u"m_arrOnClickEvents", EGEventID_Sound);
        p->AddArrayElementOfClass(u"m_arrOnOverEvents", EGEventID_CmdString);
        p->AddArrayElementOfClass(u"m_arrOnMouseLeaveEvents", EGEventID_Animation);
        return p;
    }
    // The base record of a button, for records written by hand.
    std::string Head()
    {
        HeldObject<CGLevelObject> base(new CGLevelObject());
        base->m_nCLSID = EGLevObjClass_Button;
        return Save(base.get());
    }
};

} // namespace

TEST_F(ButtonTest, StatesFollowTheMouse)
{
    HeldObject<CGButtonLevelObject> button(FourStates());
    EXPECT_EQ(button->m_nFlags, 0x60000206u);
    EXPECT_EQ(button->m_nAvailableFlags, 0x60000206u);
    EXPECT_TRUE(button->IsClickConsumed());

    const struct
    {
        const char* step;
        bool (CGButtonLevelObject::*call)(float, float, DWORD);
        DWORD keys;
        int state;
        bool hovering;
    } steps[] = {
        {"enter", &CGButtonLevelObject::OnMouseMove, 0, EGButtonState_Over, true},
        {"press", &CGButtonLevelObject::OnMouseLBtnDown, MK_LBUTTON, EGButtonState_Pressed, true},
        {"move while pressed", &CGButtonLevelObject::OnMouseMove, MK_LBUTTON, EGButtonState_Pressed, true},
        {"release", &CGButtonLevelObject::OnMouseLBtnUp, 0, EGButtonState_Over, true},
        {"leave", &CGButtonLevelObject::OnMouseLeave, 0, EGButtonState_Normal, false},
        // Entering with the left button held presses the button (its click events go first).
        {"enter held", &CGButtonLevelObject::OnMouseMove, MK_LBUTTON, EGButtonState_Pressed, true},
        {"leave again", &CGButtonLevelObject::OnMouseLeave, 0, EGButtonState_Normal, false},
    };
    for (const auto& s : steps)
    {
        SCOPED_TRACE(s.step);
        EXPECT_TRUE((button.get()->*s.call)(50, 50, s.keys));
        EXPECT_EQ(button->GetState(), s.state);
        EXPECT_EQ(button->IsHovering(), s.hovering);
    }
    // The button never disables itself: "Enable" off, it still changes state.
    button->ChangeFlags(0, EGLevObjFlag_Enable);
    button->OnMouseMove(50, 50, 0);
    EXPECT_EQ(button->GetState(), EGButtonState_Over);
}

TEST_F(ButtonTest, PlacedAndHitByItsGeometries)
{
    HeldObject<CGButtonLevelObject> button(FourStates());
    button->SetPos(200, 100, 0);
    EXPECT_EQ(button->m_vPos, CGVector3(190, 95, 0)) << "the geometry's offset lands on the point";
    CGVector3 v;
    button->GetPos(v);
    EXPECT_EQ(v, CGVector3(200, 100, 0));
    button->GetRawPos(v);
    EXPECT_EQ(v, CGVector3(190, 95, 0));

    float fDepth = 1;
    EXPECT_TRUE(button->HitTest(181, 91, &fDepth));
    EXPECT_TRUE(button->HitTest(220, 110, nullptr));
    EXPECT_FALSE(button->HitTest(221, 100, &fDepth));
    EXPECT_FLOAT_EQ(fDepth, 0.0f) << "the depth is given even without a hit";
    CGRect rc;
    ASSERT_TRUE(button->GetRect(&rc, false));
    EXPECT_EQ(rc, CGRect(180, 90, 220, 110, 0));
    EXPECT_FALSE(button->GetRect(nullptr, true));

    // Only an over geometry: nothing is drawn in the normal state, and what is hit is the over
    // geometry's bounds joined with the origin of the holder's space.
    HeldObject<CGButtonLevelObject> over(new CGButtonLevelObject());
    over->SetGeometry(EGButtonState_Over,
                      Held<CGExpSimpleGeometryR>(Quad(QuadGeometry::Desc(u"over").Size(20, 20))).get());
    over->m_vPos.Set(100, 100, 0);
    EXPECT_FALSE(over->Render(m_renderer));
    EXPECT_TRUE(over->HitTest(50, 50, nullptr));
    EXPECT_TRUE(over->HitTest(110, 110, nullptr));
    EXPECT_FALSE(over->HitTest(111, 100, nullptr));
    EXPECT_FLOAT_EQ(over->GetDepth(), 0.0f);
}

// The world rectangle (which a hint marker without a hint position is centred on) is the button's own,
// moved by its holder's world position: a frame's space is the world's, a container adds its position.
// The button's world position is its holder's, from which a hint position is measured.
TEST_F(ButtonTest, TheWorldRectangleStandsWhereTheButtonIsPlaced)
{
    Held<CGLevelFrame> frame(LevelTest::NewFrame(u"Scene"));
    HeldObject<CGContainerLevelObject> container(new CGContainerLevelObject());
    container->m_vPos.Set(400, 300, 0);
    const struct
    {
        const char* holder;
        IGLVCAPI* pHolder;
        CGVector3 vWorld;
        CGRect rcWorld;
    } cases[] = {
        {"frame", frame.get(), CGVector3(0, 0, 0), CGRect(180, 90, 220, 110, 0)},
        {"container", container.get(), CGVector3(400, 300, 0), CGRect(580, 390, 620, 410, 0)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.holder);
        HeldObject<CGButtonLevelObject> button(FourStates());
        button->SetPos(200, 100, 0);
        ASSERT_TRUE(c.pHolder->AddObject(button.get()));
        CGVector3 v;
        button->GetWorldPos(v);
        EXPECT_EQ(v, c.vWorld);
        CGRect rc;
        ASSERT_TRUE(button->GetRect(&rc, true));
        EXPECT_EQ(rc, c.rcWorld);
        ASSERT_TRUE(button->GetRect(&rc, false));
        EXPECT_EQ(rc, CGRect(180, 90, 220, 110, 0)) << "the local rectangle is the holder's space";
    }
    // The frame and its objects hold each other until the frame is cleaned up, as a level does.
    frame->CleanUp();
}

// Clearing a button or a skip button puts back its own fields only: its logic flags and its links to
// its holder stay, for the holder to let go of.
TEST_F(ButtonTest, ClearingKeepsTheBasePartAndItsLinks)
{
    HeldObject<CGContainerLevelObject> holder(new CGContainerLevelObject());
    HeldObject<CGLevelObject> button(FourStates());
    HeldObject<CGLevelObject> skip(new CGSkipButtonLevelObject());
    for (CGLevelObject* pButton : {button.get(), skip.get()})
    {
        ASSERT_TRUE(holder->AddObject(pButton));
        pButton->m_nFlags |= EGLevObjFlag_UILogicClick;
        pButton->Clear();
        EXPECT_EQ(pButton->GetParentObject(), holder.get());
        EXPECT_NE(pButton->m_nFlags & EGLevObjFlag_UILogicClick, 0u);
        CGVector3 vPos;
        pButton->GetPos(vPos);
        EXPECT_EQ(vPos, CGVector3(0.0f, 0.0f, 0.0f));
    }
}

TEST_F(ButtonTest, RecordRoundTrips)
{
    HeldObject<CGButtonLevelObject> button(FourStates());
    button->SetName(u"btn_ok");
    button->m_vPos.Set(300, 200, 5);
    const std::string bytes = Save(button.get());
    bool blLoaded = false;
    HeldObject<CGButtonLevelObject> back(LoadAs<CGButtonLevelObject>(bytes, &blLoaded));
    ASSERT_TRUE(back);
    EXPECT_TRUE(blLoaded);
    EXPECT_EQ(std::u16string(back->GetName()), u"btn_ok");
    for (int i = 0; i < EGButtonState_Count; ++i)
        EXPECT_TRUE(back->GetGeometry(i)) << i;
    EXPECT_EQ(std::u16string(back->GetGeometry(EGButtonState_Pressed)->GetID()), u"click");
    EXPECT_EQ(back->GetArraySize(u"m_arrOnMouseLeaveEvents"), 1);
    EXPECT_EQ(back->GetState(), EGButtonState_Normal);
    EXPECT_EQ(Save(back.get()), bytes);
}

// Four geometries are kept: a smaller count (a negative one too) leaves the rest absent, further ones
// are read and dropped, a count beyond the file fails the read. Version 1 has no over or leave events,
// version 2 no leave events.
TEST_F(ButtonTest, GeometryCountsAndOldVersions)
{
    HeldObject<CGButtonLevelObject> button(FourStates());
    const std::string geometry = WriteWith(
        [&](CGFile& file) { return button->GetGeometry(EGButtonState_Normal)->CreateExpGeometry(file); },
        "geometry.bin");
    const std::string event = SaveEvent(button->m_arrOnClickEvents.GetAt(0));
    const auto record = [&](int nVersion, int nGeometries, int nPresent, int nLists)
    {
        Bytes b;
        b.Raw(Head()).Int(nVersion).Str(u"btn").Float(1).Float(2).Float(3).Int(nGeometries);
        for (int i = 0; i < nPresent; ++i)
            b.Int(1).Raw(geometry);
        for (int i = 0; i < nLists; ++i)
            b.Int(1).Int(1).Raw(event);
        return b.s;
    };
    const struct
    {
        const char* name;
        std::string bytes;
        bool loaded;
        int geometries;
        int lists;
    } cases[] = {
        {"two geometries", record(3, 2, 2, 3), true, 2, 3},
        {"six geometries", record(3, 6, 6, 3), true, 4, 3},
        {"a count beyond the file", record(3, 1000000, 1, 3), false, 0, 0},
        {"a negative count: no geometry", record(3, -1, 0, 3), true, 0, 3},
        {"version 1", record(1, 4, 4, 1), true, 4, 1},
        {"version 2", record(2, 4, 4, 2), true, 4, 2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        bool blLoaded = !c.loaded;
        HeldObject<CGButtonLevelObject> back(LoadAs<CGButtonLevelObject>(c.bytes, &blLoaded));
        ASSERT_TRUE(back);
        EXPECT_EQ(blLoaded, c.loaded);
        if (!c.loaded)
        {
            EXPECT_TRUE(LogHas("geometries do not fit in the file"));
            continue;
        }
        int nGeometries = 0;
        for (int i = 0; i < EGButtonState_Count; ++i)
            nGeometries += back->GetGeometry(i) ? 1 : 0;
        EXPECT_EQ(nGeometries, c.geometries);
        const int nLists = (back->m_arrOnClickEvents.GetCount() > 0) +
                           (back->m_arrOnOverEvents.GetCount() > 0) +
                           (back->m_arrOnMouseLeaveEvents.GetCount() > 0);
        EXPECT_EQ(nLists, c.lists);
    }
}

TEST_F(ButtonTest, ACloneSharesTheGeometriesAndCopiesTheEvents)
{
    HeldObject<CGButtonLevelObject> button(FourStates());
    button->m_vPos.Set(4, 5, 6);
    button->OnMouseMove(0, 0, 0);
    HeldObject<CGButtonLevelObject> clone(static_cast<CGButtonLevelObject*>(button->Clone()));
    ASSERT_TRUE(clone);
    EXPECT_EQ(std::u16string(clone->GetName()), u"btn__clone");
    EXPECT_EQ(clone->m_vPos, CGVector3(4, 5, 6));
    EXPECT_EQ(clone->GetGeometry(EGButtonState_Over), button->GetGeometry(EGButtonState_Over));
    ASSERT_EQ(clone->m_arrOnOverEvents.GetCount(), 1);
    EXPECT_NE(clone->m_arrOnOverEvents.GetAt(0), button->m_arrOnOverEvents.GetAt(0));
    EXPECT_EQ(clone->m_arrOnOverEvents.GetAt(0)->GetEventID(), EGEventID_CmdString);
    EXPECT_EQ(clone->GetState(), EGButtonState_Normal);
    EXPECT_FALSE(clone->IsHovering());

    // Clearing keeps the logic state and drops geometries and events.
    button->Clear();
    EXPECT_EQ(button->GetGeometry(EGButtonState_Normal), nullptr);
    EXPECT_EQ(button->m_arrOnClickEvents.GetCount(), 0);
    EXPECT_EQ(button->m_nFlags, 0x60000206u);
}

TEST_F(ButtonTest, PropertyList)
{
    HeldObject<CGButtonLevelObject> button(FourStates());
    HeldObject<CGLevelObject> base(new CGLevelObject());
    const int nBase = base->GetParamCount();
    ASSERT_EQ(button->GetParamCount(), nBase + 10);
    EXPECT_EQ(std::u16string(button->GetParamName(nBase + 9)), u"__Button Level Object");
    EXPECT_EQ(button->GetParamClassID(u"m_GeometryOver"), EGClassFamily_Geometry);
    EXPECT_EQ(std::u16string(button->GetParamDisplayName(u"m_arrOnMouseLeaveEvents")),
              u"Events on mouse leave");

    CEditParamValue value;
    ASSERT_TRUE(button->GetParam(u"m_GeometryClick", value));
    Held<CEditParams> geometry(value.GetObject());
    EXPECT_EQ(geometry.get(), static_cast<CEditParams*>(button->GetGeometry(EGButtonState_Pressed)));
    ASSERT_TRUE(button->SetParam(u"m_GeometryNormal", value));
    EXPECT_EQ(button->GetGeometry(EGButtonState_Normal), button->GetGeometry(EGButtonState_Pressed));
    value.SetObject(nullptr);
    ASSERT_TRUE(button->SetParam(u"m_GeometryDisable", value));
    EXPECT_EQ(button->GetGeometry(EGButtonState_Disabled), nullptr);
    value.SetInt(3);
    EXPECT_FALSE(button->SetParam(u"m_GeometryOver", value));
    // An object that is not a drawable geometry is refused: the state keeps its own.
    CGExpSimpleGeometryR* pOver = button->GetGeometry(EGButtonState_Over);
    value.SetObject(base.get());
    EXPECT_FALSE(button->SetParam(u"m_GeometryOver", value));
    EXPECT_EQ(button->GetGeometry(EGButtonState_Over), pOver);
    value.SetObject(nullptr);

    // The event lists take the 22 event kinds.
    EXPECT_EQ(button->GetArrayClassCount(u"m_arrOnClickEvents"), 22);
    EXPECT_TRUE(button->AddArrayElementOfClass(u"m_arrOnClickEvents", EGEventID_Move));
    EXPECT_TRUE(button->SwapArrayElements(u"m_arrOnClickEvents", 0, 1));
    EXPECT_EQ(button->m_arrOnClickEvents.GetAt(0)->GetEventID(), EGEventID_Move);
    EXPECT_FALSE(button->SwapArrayElements(u"m_arrOnClickEvents", 0, 2));
    EXPECT_TRUE(button->RemoveArrayElement(u"m_arrOnClickEvents", 0));
    EXPECT_EQ(button->GetArraySize(u"m_arrOnClickEvents"), 1);
    EXPECT_EQ(button->QueryInterface(EGInterfaceID_EditParams), nullptr);
    EXPECT_FALSE(button->IsControllableParam(u"m_vPos"));
}
