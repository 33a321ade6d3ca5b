// The hint template without a device: the counts and kind it serves, events aimed at the hinted
// object, its life through its children, clones, its record and old records, and its property list.

#include <string>

#include "anim/SpriteAnimBuilder.h"
#include "core/EditParamValue.h"
#include "level/LevelTestFixture.h"
#include "level/MoveEvent.h"
#include "objects/ActiveRectLevelObject.h"
#include "objects/AnimLevelObject.h"
#include "objects/HintLevelObject.h"

using namespace GE20;
using LevelTest::Bytes;
using LevelTest::HeldObject;
using LevelTest::LevelObjectTest;

namespace
{

class HintTest : public LevelObjectTest
{
protected:
    // A hint template for that many hinted objects, with an active rect as its child, a per-object
    // shake aimed at the hinted object and a common event.
    static CGHintLevelObject* Template(int nMin, int nMax, bool blAuto)
    {
        auto* p = new CGHintLevelObject();
        p->m_nMinLettersCount = nMin;
        p->m_nMaxLettersCount = nMax;
        p->m_blAutoHintObject = blAuto;
        Held<CGActiveRectLevelObject> ring(new CGActiveRectLevelObject());
        p->AddObject(ring.get());
        p->AddArrayElementOfClass(u"m_arrOnActivateEvents", EGEventID_Move);
        CGEvent* pShake = p->m_arrOnActivateEvents.GetAt(0);
        pShake->m_blLOIDVariable = true;
        pShake->m_strLOID.Assign(CGHintLevelObject::HINTED_OBJECT_VARIABLE);
        p->AddArrayElementOfClass(u"m_arrOnActivateEventsCommon", EGEventID_Sound);
        return p;
    }
};

} // namespace

// Templates for 1..1 and 2..10000 hinted objects asked for by the player, and 1..10000 automatic.
TEST_F(HintTest, TheCountsAndKindATemplateServes)
{
    HeldObject<CGHintLevelObject> one(Template(1, 1, false));
    HeldObject<CGHintLevelObject> many(Template(2, 10000, false));
    HeldObject<CGHintLevelObject> automatic(Template(1, 10000, true));
    const struct
    {
        int letters;
        bool automatic;
        bool one, many, autoHint;
    } cases[] = {
        {1, false, true, false, false},     {3, false, false, true, false},
        {10000, false, false, true, false}, {10001, false, false, false, false},
        {0, false, false, false, false},    {1, true, false, false, true},
        {3, true, false, false, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.letters << (c.automatic ? " automatic" : " asked for"));
        EXPECT_EQ(one->Serves(c.letters, c.automatic), c.one);
        EXPECT_EQ(many->Serves(c.letters, c.automatic), c.many);
        EXPECT_EQ(automatic->Serves(c.letters, c.automatic), c.autoHint);
    }
}

// "var_hint_obj" with the variable flag names the hinted object; without the flag, or by another name,
// the event is routed by the logic VM like any other.
TEST_F(HintTest, EventsAimedAtTheHintedObject)
{
    const struct
    {
        bool variable;
        const char16_t* name;
        bool aimed;
    } cases[] = {
        {true, u"var_hint_obj", true},
        {false, u"var_hint_obj", false},
        {true, u"var_appear_obj", false},
        {true, u"var_hint_obj2", false},
    };
    for (const auto& c : cases)
    {
        Held<CGMoveEvent> event(new CGMoveEvent());
        event->m_blLOIDVariable = c.variable;
        event->m_strLOID.Assign(c.name);
        EXPECT_EQ(CGHintLevelObject::IsAimedAtHintedObject(event.get()), c.aimed);
    }
    EXPECT_FALSE(CGHintLevelObject::IsAimedAtHintedObject(nullptr));

    // Without a frame offering a logic VM nothing is sent, and the template's events stay as they are.
    HeldObject<CGHintLevelObject> hint(Template(1, 1, false));
    HeldObject<CGActiveRectLevelObject> door(new CGActiveRectLevelObject());
    EXPECT_FALSE(CGHintLevelObject::SendActivateEvents(hint.get(), door.get()));
    EXPECT_FALSE(CGHintLevelObject::SendActivateEventsCommon(hint.get()));
    HeldObject<CGHintLevelObject> frame(new CGHintLevelObject()); // any IGLVCAPI serves as a frame
    hint->SetFrame(frame.get());
    EXPECT_FALSE(CGHintLevelObject::SendActivateEvents(hint.get(), door.get()));
    EXPECT_FALSE(CGHintLevelObject::SendActivateEventsCommon(nullptr));
    EXPECT_EQ(std::u16string(hint->m_arrOnActivateEvents.GetAt(0)->m_strLOID.GetText()), u"var_hint_obj");
    hint->SetFrame(nullptr);
}

// A clone lives while one of its children does: one whose only child is a sprite animation that plays
// once with one life cycle is gone when the animation ends.
TEST_F(HintTest, AHintLivesThroughItsChildren)
{
    HeldObject<CGHintLevelObject> empty(new CGHintLevelObject());
    EXPECT_FALSE(empty->IsAlive());
    empty->m_blRemoveIfDeadChilds = false;
    EXPECT_FALSE(empty->IsAlive()) << "whatever remove-if-dead says";

    HeldObject<CGHintLevelObject> hint(new CGHintLevelObject());
    Held<CGAnimLevelObject> ring(new CGAnimLevelObject());
    Held<CGSpriteAnimation> animation(AnimTest::MakeTimeline({0.1f, 0.1f}, 0));
    ring->SetAnimation(animation.get());
    ring->m_nMaxLifeCycles = 1;
    hint->AddObject(ring.get());
    HeldObject<CGHintLevelObject> clone(static_cast<CGHintLevelObject*>(hint->Clone()));
    int nStamp = 0;
    for (; clone->IsAlive() && nStamp < 10; ++nStamp)
        clone->OnTimeUpdate(nStamp + 1, 0.05f);
    EXPECT_EQ(nStamp, 4) << "the second frame's delay runs out in the fourth update";
    EXPECT_TRUE(hint->IsAlive()) << "the template's own child has not played";
}

TEST_F(HintTest, ACloneCopiesTheEventsAndTheRange)
{
    HeldObject<CGHintLevelObject> hint(Template(2, 5, true));
    HeldObject<CGHintLevelObject> clone(static_cast<CGHintLevelObject*>(hint->Clone()));
    ASSERT_TRUE(clone);
    EXPECT_EQ(std::u16string(clone->GetName()), u"hint__clone");
    EXPECT_EQ(clone->m_nMinLettersCount, 2);
    EXPECT_EQ(clone->m_nMaxLettersCount, 5);
    EXPECT_TRUE(clone->m_blAutoHintObject);
    EXPECT_EQ(clone->GetObjectCount(), 1);
    ASSERT_EQ(clone->m_arrOnActivateEvents.GetCount(), 1);
    EXPECT_NE(clone->m_arrOnActivateEvents.GetAt(0), hint->m_arrOnActivateEvents.GetAt(0));
    EXPECT_TRUE(CGHintLevelObject::IsAimedAtHintedObject(clone->m_arrOnActivateEvents.GetAt(0)));
    EXPECT_EQ(clone->m_arrOnActivateEventsCommon.GetCount(), 1);
    EXPECT_EQ(clone->m_nInventoryCategory, EGLevObjInventoryCategory_NoArrangeableItems);
}

TEST_F(HintTest, RecordRoundTripsAndOldRecordsKeepTheirDefaults)
{
    HeldObject<CGHintLevelObject> hint(Template(2, 10000, true));
    hint->SetName(u"hint_many");
    const std::string bytes = Save(hint.get());
    bool blLoaded = false;
    HeldObject<CGHintLevelObject> back(LoadAs<CGHintLevelObject>(bytes, &blLoaded));
    ASSERT_TRUE(back);
    EXPECT_TRUE(blLoaded);
    EXPECT_EQ(std::u16string(back->GetName()), u"hint_many");
    EXPECT_EQ(back->GetObjectCount(), 1);
    EXPECT_TRUE(back->m_blAutoHintObject);
    EXPECT_EQ(back->m_arrOnActivateEvents.GetCount(), 1);
    EXPECT_EQ(back->m_arrOnActivateEventsCommon.GetCount(), 1);
    EXPECT_EQ(Save(back.get()), bytes);

    // The container's record, then the hint's own block of each version.
    HeldObject<CGContainerLevelObject> container(new CGContainerLevelObject());
    container->m_nCLSID = EGLevObjClass_Hint;
    container->SetName(u"old");
    const std::string head = Save(container.get());
    const std::string event = SaveEvent(hint->m_arrOnActivateEvents.GetAt(0));
    const struct
    {
        int version;
        std::string block;
        int common;
        bool automatic;
    } cases[] = {
        {1, Bytes().Int(1).Int(3).Int(4).Int(1).Int(1).Raw(event).s, 0, false},
        {2, Bytes().Int(2).Int(3).Int(4).Int(2).Int(0).Int(1).Raw(event).Int(1).Int(1).Raw(event).s, 1,
         false},
        {3, Bytes().Int(3).Int(3).Int(4).Byte(1).Int(0).Int(0).s, 0, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.version);
        HeldObject<CGHintLevelObject> old(LoadAs<CGHintLevelObject>(head + c.block, &blLoaded));
        ASSERT_TRUE(old);
        EXPECT_TRUE(blLoaded);
        EXPECT_EQ(std::u16string(old->GetName()), u"old");
        EXPECT_EQ(old->m_nMinLettersCount, 3);
        EXPECT_EQ(old->m_nMaxLettersCount, 4);
        EXPECT_EQ(old->m_blAutoHintObject, c.automatic);
        EXPECT_EQ(old->m_arrOnActivateEvents.GetCount(), c.version == 3 ? 0 : 1) << "absent elements skipped";
        EXPECT_EQ(old->m_arrOnActivateEventsCommon.GetCount(), c.common);
    }

    // An event list whose count passes the end of the file fails the read.
    HeldObject<CGLevelObject> bad(Load(head + Bytes().Int(3).Int(1).Int(1).Byte(0).Int(500).s, &blLoaded));
    EXPECT_TRUE(bad);
    EXPECT_FALSE(blLoaded);

    // So does an element of no event kind: records carry no length, so what follows it cannot be read in
    // step (the appear and replace templates read their lists alike).
    HeldObject<CGLevelObject> unknown(
        Load(head + Bytes().Int(3).Int(1).Int(1).Byte(0).Int(1).Int(1).Int(999).Int(0).Int(0).Int(0).s,
             &blLoaded));
    EXPECT_TRUE(unknown);
    EXPECT_FALSE(blLoaded);
}

TEST_F(HintTest, PropertyList)
{
    HeldObject<CGHintLevelObject> hint(new CGHintLevelObject());
    HeldObject<CGContainerLevelObject> container(new CGContainerLevelObject());
    const int nBase = container->GetParamCount();
    ASSERT_EQ(hint->GetParamCount(), nBase + 8);
    EXPECT_EQ(std::u16string(hint->GetParamName(nBase + 4)), u"m_nMaxLettersCount");
    EXPECT_EQ(std::u16string(hint->GetParamName(nBase + 5)), u"m_arrOnActivateEventsCommon");
    CEditParamValue value;
    ASSERT_TRUE(hint->GetParam(u"str_object_help", value));
    EXPECT_EQ(value.m_nType, EGParamType_HelpText);
    EXPECT_EQ(std::u16string(value.GetString()),
              u"Для обращения к подсвечиваемому объекту используйте переменную: var_hint_obj");
    value.SetInt(7);
    ASSERT_TRUE(hint->SetParam(u"m_nMinLettersCount", value));
    EXPECT_EQ(hint->m_nMinLettersCount, 7);
    value.SetString(u"hint_one");
    ASSERT_TRUE(hint->SetParam(u"m_strID", value)) << "the container's properties";
    EXPECT_EQ(std::u16string(hint->GetName()), u"hint_one");
    ASSERT_EQ(hint->GetArrayClassCount(u"m_arrOnActivateEvents"), 22);
    EXPECT_EQ(std::u16string(hint->GetArrayClassNameAt(u"m_arrOnActivateEvents", 12)), u"AppearLO Event");
    EXPECT_TRUE(hint->AddArrayElementOfClass(u"m_arrOnActivateEvents", 3));
    EXPECT_TRUE(hint->ClearArray(u"m_arrOnActivateEvents"));
    EXPECT_EQ(hint->GetArraySize(u"m_arrOnActivateEvents"), 0);
    EXPECT_EQ(hint->InsertArrayElement(u"m_arrOnActivateEvents", 0), false);
}
