// The replace template and the system-handler base without a device: defaults, the landing flags,
// clones, records (old ones included) and the property lists.

#include <string>

#include "core/EditParamValue.h"
#include "level/LevelTestFixture.h"
#include "objects/ReplaceLevelObject.h"
#include "objects/SysHandlerLevelObject.h"

using namespace GE20;
using LevelTest::Bytes;
using LevelTest::HeldObject;
using LevelTest::LevelObjectTest;

namespace
{

// Builds a replace template with every setting moved off its default and reads it back through
// clones, copies, records and the property list.
class ReplaceTest : public LevelObjectTest
{
protected:
    // "replace_default" with an event in each list and every setting changed.
    static CGReplaceLevelObject* Default()
    {
        // DEFAULT_TEMPLATE_NAME comes back as "replace_default" after a load. There is one start
        // event, one fly event and two drop events, and every flag is turned from its default true
        // to false. The speeds move from 0.5 and 6.28, so copied values can be told from defaults.
        auto* p = new CGReplaceLevelObject();
        p->SetName(CGReplaceLevelObject::DEFAULT_TEMPLATE_NAME);
        p->AddArrayElementOfClass(u"m_arrOnStartEvents", EGEventID_Sound);
        p->AddArrayElementOfClass(u"m_arrOnFlyEvents", EGEventID_Move);
        p->AddArrayElementOfClass(u"m_arrOnDropEvents", EGEventID_Logic);
        p->AddArrayElementOfClass(u"m_arrOnDropEvents", EGEventID_CmdString);
        p->m_blFlySin = false;
        p->m_fFlyingSpeed = 600.0f;
        p->m_fAngleSpeed = 3.0f;
        p->m_nFlyLOFlagsOn = EGLevObjFlag_Click;
        p->m_nFlyLOFlagsOff = EGLevObjFlag_DragAndDrop;
        p->m_nFlyLOAvailableFlagsOn = EGLevObjFlag_Click;
        p->m_nFlyLOAvailableFlagsOff = EGLevObjFlag_DragAndDrop;
        p->m_blScale = false;
        p->m_blFly = false;
        p->m_blEnable = false;
        return p;
    }
};

} // namespace

TEST_F(ReplaceTest, DefaultsAndTheSystemHandlerBase)
{
    HeldObject<CGReplaceLevelObject> replace(new CGReplaceLevelObject());
    EXPECT_EQ(std::u16string(replace->GetName()), u"replace_");
    EXPECT_TRUE(replace->IsSysHandler());
    EXPECT_TRUE(replace->m_blFlySin && replace->m_blScale && replace->m_blFly && replace->m_blEnable);
    EXPECT_FLOAT_EQ(replace->m_fFlyingSpeed, 0.5f);
    EXPECT_FLOAT_EQ(replace->m_fAngleSpeed, 6.28f);
    // The template draws nothing, so Render returns false.
    EXPECT_FALSE(replace->Render(m_renderer));
    EXPECT_TRUE(replace->IsAlive());

    HeldObject<CGSysHandlerLevelObject> handler(new CGSysHandlerLevelObject());
    // The handler reports no name and ignores SetName. It cannot be cloned, though CopyFrom still
    // takes m_blEnable from a replace object.
    EXPECT_EQ(handler->GetObjectClass(), EGLevObjClass_SysHandler);
    EXPECT_EQ(handler->GetName(), nullptr) << "its name lives only in its record";
    handler->SetName(u"sys_other");
    EXPECT_EQ(handler->GetName(), nullptr);
    EXPECT_EQ(handler->Clone(), nullptr);
    replace->m_blEnable = false;
    handler->CopyFrom(replace.get());
    EXPECT_FALSE(handler->m_blEnable);

    // The handler's record holds its name; the factory makes none of the class from it.
    const std::string bytes = Save(handler.get());
    // The saved record contains the handler's name as a string, yet loading it yields nothing.
    EXPECT_NE(bytes.find(Bytes().Str(u"sys_").s), std::string::npos);
    EXPECT_EQ(Load(bytes), nullptr);
}

// On landing the flown object's available set gains the "on" set and 0x10000000 and loses the "off"
// set; its flags gain the "on" set and "Visible" and lose the "off" set, within the available set.
TEST_F(ReplaceTest, TheLandingFlags)
{
    HeldObject<CGReplaceLevelObject> replace(Default());
    // Worked case: Visible|DragAndDrop gains the "on" Click and 0x10000000 and loses the "off"
    // DragAndDrop. That leaves Visible|Click|0x10000000.
    const DWORD dwAvailable = replace->LandedAvailableFlags(EGLevObjFlag_Visible | EGLevObjFlag_DragAndDrop);
    EXPECT_EQ(dwAvailable, EGLevObjFlag_Visible | EGLevObjFlag_Click | 0x10000000u);
    // DragAndDrop is in the available set here, so it is cleared, while Visible and Click are
    // added.
    EXPECT_EQ(replace->LandedFlags(EGLevObjFlag_DragAndDrop, dwAvailable | EGLevObjFlag_DragAndDrop),
              EGLevObjFlag_Visible | EGLevObjFlag_Click);
    // With only Click available, DragAndDrop is kept and Visible is not added.
    EXPECT_EQ(replace->LandedFlags(EGLevObjFlag_DragAndDrop, EGLevObjFlag_Click),
              EGLevObjFlag_DragAndDrop | EGLevObjFlag_Click)
        << "bits outside the available set are neither set nor cleared";
}

// A clone carries copies of all three event lists and every setting, and keeps the name "replace_".
TEST_F(ReplaceTest, ACloneCopiesTheSettings)
{
    HeldObject<CGReplaceLevelObject> replace(Default());
    HeldObject<CGReplaceLevelObject> clone(static_cast<CGReplaceLevelObject*>(replace->Clone()));
    ASSERT_TRUE(clone);
    EXPECT_EQ(std::u16string(clone->GetName()), u"replace_");
    EXPECT_EQ(clone->m_arrOnStartEvents.GetCount(), 1);
    EXPECT_EQ(clone->m_arrOnFlyEvents.GetCount(), 1);
    ASSERT_EQ(clone->m_arrOnDropEvents.GetCount(), 2);
    // The drop events are copies, not shared: the clone's second event is a different object of
    // the same kind.
    EXPECT_NE(clone->m_arrOnDropEvents.GetAt(1), replace->m_arrOnDropEvents.GetAt(1));
    EXPECT_EQ(clone->m_arrOnDropEvents.GetAt(1)->GetEventID(), EGEventID_CmdString);
    EXPECT_FALSE(clone->m_blFlySin || clone->m_blScale || clone->m_blFly || clone->m_blEnable);
    EXPECT_FLOAT_EQ(clone->m_fFlyingSpeed, 600.0f);
    EXPECT_EQ(clone->m_nFlyLOAvailableFlagsOff, static_cast<DWORD>(EGLevObjFlag_DragAndDrop));
    // The clone's new name is not carried by CopyFrom: the target keeps "replace_".
    clone->SetName(u"replace_clone");
    HeldObject<CGReplaceLevelObject> copy(new CGReplaceLevelObject());
    copy->CopyFrom(clone.get());
    EXPECT_EQ(std::u16string(copy->GetName()), u"replace_") << "CopyFrom leaves the name";
}

// CopyFrom appends clones of the source's events to the events the object holds; from itself, each of
// its events is cloned once.
TEST_F(ReplaceTest, CopyFromAppendsTheSourcesEvents)
{
    HeldObject<CGReplaceLevelObject> replace(Default());
    HeldObject<CGReplaceLevelObject> copy(new CGReplaceLevelObject());
    copy->AddArrayElementOfClass(u"m_arrOnDropEvents", EGEventID_Counter);
    // The target's own Counter event comes first. The source's two drop events are then appended,
    // giving 1 + 2 = 3.
    CGEvent* pOwn = copy->m_arrOnDropEvents.GetAt(0);
    copy->CopyFrom(replace.get());
    ASSERT_EQ(copy->m_arrOnDropEvents.GetCount(), 3);
    EXPECT_EQ(copy->m_arrOnDropEvents.GetAt(0), pOwn) << "the event it held stays first";
    EXPECT_EQ(copy->m_arrOnDropEvents.GetAt(1)->GetEventID(), EGEventID_Logic);
    EXPECT_EQ(copy->m_arrOnDropEvents.GetAt(2)->GetEventID(), EGEventID_CmdString);
    EXPECT_EQ(copy->m_arrOnStartEvents.GetCount(), 1);
    EXPECT_FLOAT_EQ(copy->m_fFlyingSpeed, 600.0f);

    // Copying from itself clones each current event once. That doubles the drop list from 3 to 6
    // and the start list from 1 to 2, and index 3 is a new Counter, not the original.
    copy->CopyFrom(copy.get());
    ASSERT_EQ(copy->m_arrOnDropEvents.GetCount(), 6);
    EXPECT_EQ(copy->m_arrOnDropEvents.GetAt(3)->GetEventID(), EGEventID_Counter);
    EXPECT_NE(copy->m_arrOnDropEvents.GetAt(3), pOwn);
    EXPECT_EQ(copy->m_arrOnStartEvents.GetCount(), 2);
    EXPECT_FLOAT_EQ(copy->m_fFlyingSpeed, 600.0f);
}

TEST_F(ReplaceTest, RecordRoundTripsAndOldRecordsKeepTheirDefaults)
{
    HeldObject<CGReplaceLevelObject> replace(Default());
    const std::string bytes = Save(replace.get());
    bool blLoaded = false;
    HeldObject<CGReplaceLevelObject> back(LoadAs<CGReplaceLevelObject>(bytes, &blLoaded));
    ASSERT_TRUE(back);
    EXPECT_TRUE(blLoaded);
    // Unlike Clone and CopyFrom, a record keeps the template's own name.
    EXPECT_EQ(std::u16string(back->GetName()), u"replace_default");
    EXPECT_FALSE(back->m_blEnable);
    EXPECT_EQ(back->m_arrOnDropEvents.GetCount(), 2);
    EXPECT_EQ(Save(back.get()), bytes);

    // The system handler's whole record, then the replace block of each version.
    HeldObject<CGSysHandlerLevelObject> handler(new CGSysHandlerLevelObject());
    // A handler record marked with the replace class serves as the head. Each block below then
    // supplies a replace part of the given version.
    handler->m_nCLSID = EGLevObjClass_Replace;
    const std::string head = Save(handler.get());
    const auto block = [](int nVersion)
    {
        Bytes b;
        // Speed 300 lands in m_fFlyingSpeed. Version 1 ends here, so m_blScale and m_blFly keep
        // their default true.
        b.Int(nVersion).Int(0).Int(0).Int(0).Byte(0).Float(300).Float(1).Int(0).Int(0).Int(0).Int(0);
        if (nVersion >= 2)
            b.Byte(0);
        if (nVersion >= 3)
            b.Byte(0);
        return b.s;
    };
    const struct
    {
        int version;
        bool scale, fly;
    } cases[] = {{1, true, true}, {2, false, true}, {3, false, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.version);
        HeldObject<CGReplaceLevelObject> old(
            LoadAs<CGReplaceLevelObject>(head + block(c.version), &blLoaded));
        ASSERT_TRUE(old);
        EXPECT_TRUE(blLoaded);
        // An old record carries the handler's name "sys_", not the template name.
        EXPECT_EQ(std::u16string(old->GetName()), u"sys_");
        EXPECT_FLOAT_EQ(old->m_fFlyingSpeed, 300.0f);
        EXPECT_EQ(old->m_blScale, c.scale);
        EXPECT_EQ(old->m_blFly, c.fly);
    }
}

TEST_F(ReplaceTest, PropertyLists)
{
    HeldObject<CGReplaceLevelObject> replace(new CGReplaceLevelObject());
    HeldObject<CGSysHandlerLevelObject> handler(new CGSysHandlerLevelObject());
    HeldObject<CGLevelObject> base(new CGLevelObject());
    const int nBase = base->GetParamCount();
    // The handler adds three entries to the base list and the replace object eighteen. m_blEnable
    // comes at base + 1 and str_help at base + 16.
    EXPECT_EQ(handler->GetParamCount(), nBase + 3);
    ASSERT_EQ(replace->GetParamCount(), nBase + 18);
    EXPECT_EQ(std::u16string(replace->GetParamName(nBase + 1)), u"m_blEnable");
    EXPECT_EQ(std::u16string(replace->GetParamName(nBase + 16)), u"str_help");
    EXPECT_EQ(replace->GetFlagCount(u"m_nFlyLOFlagsOff"), 21);

    CEditParamValue value;
    value.SetInt(3);
    // An Int is refused by the float speed and by the bool flag. A flag field accepts it, as well
    // as a Flags value.
    EXPECT_FALSE(replace->SetParam(u"m_fFlyingSpeed", value)) << "an Int is refused";
    EXPECT_FLOAT_EQ(replace->m_fFlyingSpeed, 0.5f);
    EXPECT_FALSE(replace->SetParam(u"m_blEnable", value));
    ASSERT_TRUE(replace->SetParam(u"m_nFlyLOFlagsOn", value));
    EXPECT_EQ(replace->m_nFlyLOFlagsOn, 3u);
    value.m_nType = EGParamType_Flags;
    value.m_nValue = 0x20;
    ASSERT_TRUE(replace->SetParam(u"m_nFlyLOAvailableFlagsOn", value)) << "or a Flags value";
    EXPECT_EQ(replace->m_nFlyLOAvailableFlagsOn, 0x20u);
    value.SetFloat(600.0f);
    ASSERT_TRUE(replace->SetParam(u"m_fFlyingSpeed", value));
    // The help text is fixed and contains the default template name. Reading it leaves the value
    // holding a string.
    ASSERT_TRUE(replace->GetParam(u"str_help", value));
    EXPECT_EQ(std::u16string(value.GetString()), u"Имя по умолчанию replace_default");
    EXPECT_EQ(replace->GetArrayClassCount(u"m_arrOnFlyEvents"), 22);
    EXPECT_TRUE(replace->AddArrayElementOfClass(u"m_arrOnFlyEvents", EGEventID_ChanelData));
    // With the value still holding the help string, setting an element of the fly events list is
    // refused.
    EXPECT_EQ(replace->SetArrayElement(u"m_arrOnFlyEvents", 0, value), false);
}
