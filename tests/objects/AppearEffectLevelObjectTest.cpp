// The appear-effect template without a device: the events it sends for an object (copies addressed to
// it by name, the template unchanged), its record, clones and its property list.

#include <string>

#include "core/EditParamValue.h"
#include "level/LevelTestFixture.h"
#include "level/MoveEvent.h"
#include "objects/ActiveRectLevelObject.h"
#include "objects/AppearEffectLevelObject.h"

using namespace GE20;
using LevelTest::Bytes;
using LevelTest::HeldObject;
using LevelTest::LevelObjectTest;

namespace
{

// Fixture shared by the tests below; Default builds the template they use, and each test takes it
// into a HeldObject.
class AppearTest : public LevelObjectTest
{
protected:
    // "appear_default" with a shake of the appearing object and a sound, and a shake on disappearing.
    static CGAppearEffectLevelObject* Default()
    {
        auto* p = new CGAppearEffectLevelObject();
        p->SetName(CGAppearEffectLevelObject::DEFAULT_TEMPLATE_NAME);
        // The array name chooses the list and the event ID chooses the class. After these three
        // calls the appear list holds a move and then a sound, and the disappear list holds one
        // move. These are the counts of 2 and 1 that RecordAndClone reads back.
        p->AddArrayElementOfClass(u"m_arrOnAppearEvents", EGEventID_Move);
        p->AddArrayElementOfClass(u"m_arrOnAppearEvents", EGEventID_Sound);
        p->AddArrayElementOfClass(u"m_arrOnDisappearEvents", EGEventID_Move);
        for (CGEventList* pList : {&p->m_arrOnAppearEvents, &p->m_arrOnDisappearEvents})
        {
            // Element 0 of each list is the move event. Setting the variable flag and aiming it at
            // OBJECT_VARIABLE is what makes EventForObject redirect it; the sound event at index 1
            // is left untouched.
            CGEvent* pShake = pList->GetAt(0);
            pShake->m_blLOIDVariable = true;
            pShake->m_strLOID.Assign(CGAppearEffectLevelObject::OBJECT_VARIABLE);
        }
        return p;
    }
};

} // namespace

// An event aimed at "var_appear_obj" (the variable flag set) reaches the object through a copy that
// names it; the template keeps the variable for the next time. Other events go as they stand.
TEST_F(AppearTest, EventsForTheAppearingObject)
{
    HeldObject<CGAppearEffectLevelObject> effect(Default());
    HeldObject<CGActiveRectLevelObject> door(new CGActiveRectLevelObject());
    door->SetName(u"door");
    CGEvent* pShake = effect->m_arrOnAppearEvents.GetAt(0);
    CGEvent* pSound = effect->m_arrOnAppearEvents.GetAt(1);

    // The move event has the flag and the variable target, so the result is a new event. It keeps
    // the flag but names "door", while pShake still names the variable and can serve the next
    // appearance.
    Held<CGEvent> forDoor(CGAppearEffectLevelObject::EventForObject(pShake, door.get()));
    ASSERT_TRUE(forDoor);
    EXPECT_NE(forDoor.get(), pShake);
    EXPECT_EQ(forDoor->GetEventID(), EGEventID_Move);
    EXPECT_EQ(std::u16string(forDoor->m_strLOID.GetText()), u"door");
    EXPECT_TRUE(forDoor->m_blLOIDVariable);
    EXPECT_EQ(std::u16string(pShake->m_strLOID.GetText()), u"var_appear_obj");

    // The sound event does not target the variable, so the same pointer comes back. A null object
    // also returns the template event unchanged.
    Held<CGEvent> same(CGAppearEffectLevelObject::EventForObject(pSound, door.get()));
    EXPECT_EQ(same.get(), pSound);
    Held<CGEvent> noObject(CGAppearEffectLevelObject::EventForObject(pShake, nullptr));
    EXPECT_EQ(noObject.get(), pShake);
    // With the flag cleared, the target text alone does not trigger the redirect.
    pShake->m_blLOIDVariable = false;
    Held<CGEvent> byName(CGAppearEffectLevelObject::EventForObject(pShake, door.get()));
    EXPECT_EQ(byName.get(), pShake) << "a target named var_appear_obj without the flag is an object name";

    // Without a frame offering a logic VM nothing is sent.
    EXPECT_FALSE(CGAppearEffectLevelObject::SendAppearEvents(effect.get(), door.get(), true));
    // A null effect is refused as well, whatever the appear/disappear argument is.
    EXPECT_FALSE(CGAppearEffectLevelObject::SendAppearEvents(nullptr, door.get(), false));
}

TEST_F(AppearTest, RecordAndClone)
{
    HeldObject<CGAppearEffectLevelObject> effect(Default());
    EXPECT_EQ(effect->m_nInventoryCategory, EGLevObjInventoryCategory_Default);
    // Saving the loaded copy must give the same bytes, so any field that is written but not read
    // back shows up at the last check.
    const std::string bytes = Save(effect.get());
    bool blLoaded = false;
    HeldObject<CGAppearEffectLevelObject> back(LoadAs<CGAppearEffectLevelObject>(bytes, &blLoaded));
    ASSERT_TRUE(back);
    EXPECT_TRUE(blLoaded);
    EXPECT_EQ(std::u16string(back->GetName()), u"appear_default");
    EXPECT_EQ(back->m_arrOnAppearEvents.GetCount(), 2);
    EXPECT_EQ(back->m_arrOnDisappearEvents.GetCount(), 1);
    EXPECT_EQ(Save(back.get()), bytes);

    HeldObject<CGLevelObject> base(new CGLevelObject());
    base->m_nCLSID = EGLevObjClass_AppearEffect;
    Bytes skipped;
    // The effect's own block is written by hand after a base record of the appear-effect class. As
    // the message below states, elements written as absent are skipped: the load still succeeds
    // and the appear list comes back empty.
    skipped.Raw(Save(base.get())).Int(1).Str(u"appear_x").Int(2).Int(0).Int(0).Int(0);
    HeldObject<CGAppearEffectLevelObject> absent(LoadAs<CGAppearEffectLevelObject>(skipped.s, &blLoaded));
    ASSERT_TRUE(absent);
    EXPECT_TRUE(blLoaded);
    EXPECT_EQ(absent->m_arrOnAppearEvents.GetCount(), 0) << "absent elements are skipped";

    // The click flag is set before cloning to show that the clone carries the flags. The clone's
    // name gets "_clone" appended, and its events are separate objects.
    effect->m_nFlags |= EGLevObjFlag_Click;
    HeldObject<CGAppearEffectLevelObject> clone(static_cast<CGAppearEffectLevelObject*>(effect->Clone()));
    ASSERT_TRUE(clone);
    EXPECT_EQ(std::u16string(clone->GetName()), u"appear_default_clone");
    EXPECT_TRUE(clone->m_nFlags & EGLevObjFlag_Click);
    ASSERT_EQ(clone->m_arrOnAppearEvents.GetCount(), 2);
    EXPECT_NE(clone->m_arrOnAppearEvents.GetAt(0), effect->m_arrOnAppearEvents.GetAt(0));
    EXPECT_EQ(clone->m_arrOnDisappearEvents.GetCount(), 1);
}

TEST_F(AppearTest, PropertyList)
{
    // A fresh object rather than Default, so the property list does not depend on the template's
    // events.
    HeldObject<CGAppearEffectLevelObject> effect(new CGAppearEffectLevelObject());
    HeldObject<CGLevelObject> base(new CGLevelObject());
    const int nBase = base->GetParamCount();
    // The effect adds five entries after the base list; the help text sits third among them.
    ASSERT_EQ(effect->GetParamCount(), nBase + 5);
    EXPECT_EQ(std::u16string(effect->GetParamName(nBase + 3)), u"str_object_help");
    EXPECT_EQ(effect->GetParamType(u"m_strID"), EGParamType_None) << "the name is not listed";
    CEditParamValue value;
    ASSERT_TRUE(effect->GetParam(u"str_object_help", value));
    EXPECT_EQ(std::u16string(value.GetString()),
              u"В событиях для обращения к появляющемуся/исчезающему объекту используйте имя переменной: "
              u"var_appear_obj.\n Имя CGAppearEffectLevelObject-объекта по умолчанию в Templates-фрейме: "
              u"appear_default");
    // The help entry is read-only: writing back its own value is refused.
    EXPECT_FALSE(effect->SetParam(u"str_object_help", value));
    EXPECT_EQ(effect->GetArrayElementType(u"m_arrOnDisappearEvents"), EGParamType_Object);
    // The disappear list accepts a logic event, and element 0 is then read back as an object
    // value.
    EXPECT_TRUE(effect->AddArrayElementOfClass(u"m_arrOnDisappearEvents", EGEventID_Logic));
    ASSERT_TRUE(effect->GetArrayElement(u"m_arrOnDisappearEvents", 0, value));
    Held<CEditParams> event(value.GetObject());
    EXPECT_EQ(event->GetCLSID(), 0x41A);
    EXPECT_EQ(effect->FindArrayValue(u"m_arrOnDisappearEvents", value), -1);
}
