// Scene objects inside a level with its logic VM bound: their event lists travel through the VM in
// order, the variables they announce are set in their frame, the templates' object variables name the
// object the events are for, and a template cleared by its own event sends no more.

#include <string>
#include <vector>

#include "anim/RecordingParticleSystem.h"
#include "anim/SpriteAnimBuilder.h"
#include "level/LevelLogicFixture.h"
#include "objects/ActiveRectLevelObject.h"
#include "objects/AnimLevelObject.h"
#include "objects/AppearEffectLevelObject.h"
#include "objects/ButtonLevelObject.h"
#include "objects/HintLevelObject.h"
#include "objects/PSLevelObject.h"
#include "platform/WinMessages.h"

using namespace GE20;
using LevelTest::HookedObject;
using LevelTest::LevelLogicTest;
using LevelTest::RecordingObject;

namespace
{

using Names = std::vector<std::string>;

class ObjectLogicTest : public LevelLogicTest
{
protected:
    // The object put into the frame, which holds it.
    template <class T> static T* Place(CGLevelFrame* pFrame, T* pObject)
    {
        pFrame->AddObject(pObject);
        pObject->Release();
        return pObject;
    }
    // An event for the object of that name in the current frame.
    static CGEvent* To(const char16_t* pszObject, const char16_t* pszEvent)
    {
        return NewEvent(EGEventID_Logic, pszEvent, EGEventFrameAddr_ToCurrent, EGEventHandler_ToLOID,
                        pszObject);
    }
    // A button whose lists each send one event to "bell", named after the list.
    static CGButtonLevelObject* Button()
    {
        auto* p = new CGButtonLevelObject();
        p->m_arrOnClickEvents.Append(To(u"bell", u"click"));
        p->m_arrOnOverEvents.Append(To(u"bell", u"over"));
        p->m_arrOnMouseLeaveEvents.Append(To(u"bell", u"leave"));
        return p;
    }
    // A particle object named so in the frame, over a recording system that dies after that many updates.
    static CGPSLevelObject* Mortal(CGLevelFrame* pFrame, const char16_t* pszName, int nLives)
    {
        Held<ParticleTest::CRecordingParticleSystem> system(
            new ParticleTest::CRecordingParticleSystem(EGParticleClass_General, nLives));
        CGPSLevelObject* pObject = Place(pFrame, CGPSLevelObject::CreateForParticleSystem(system.get()));
        pObject->SetName(pszName);
        return pObject;
    }
    void Tick(CGLevelObject* p, float fDt, int n = 1)
    {
        for (int i = 0; i < n; ++i)
            p->OnTimeUpdate(++m_nStamp, fDt);
    }

    int m_nStamp = 0;
};

} // namespace

// Entered with the button held down, the button is pressed: its click events go before its over
// events. In a frame the VM is not bound to, nothing is sent.
TEST_F(ObjectLogicTest, AButtonSendsItsListsThroughTheVM)
{
    RecordingObject* bell = AddRecorder(m_scene, u"bell");
    CGButtonLevelObject* button = Place(m_scene, Button());

    button->OnMouseMove(5, 5, MK_LBUTTON);
    EXPECT_EQ(bell->received, (Names{"click", "over"}));
    button->OnMouseMove(6, 6, MK_LBUTTON);
    EXPECT_EQ(bell->received.size(), 2u) << "still hovering: nothing more";
    button->OnMouseLeave(50, 50, 0);
    button->OnMouseMove(5, 5, 0);
    EXPECT_EQ(bell->received, (Names{"click", "over", "leave", "over"}));

    Held<CGLevelFrame> loose(LevelTest::NewFrame(u"Loose"));
    CGButtonLevelObject* outside = Place(loose.get(), Button());
    outside->OnMouseMove(5, 5, MK_LBUTTON);
    EXPECT_EQ(bell->received.size(), 4u);
    loose->CleanUp();
}

// A marker passed and a particle system that died set their variables in the object's frame; a frame
// without the variable is left alone.
TEST_F(ObjectLogicTest, MarkersAndDeathsSetTheirVariables)
{
    CGLogicVariable* step = AddVariable(m_scene, u"walker.OnFrameMarker.step", false);
    CGLogicVariable* dead = AddVariable(m_scene, u"smoke.OnDead", false);

    auto* pWalker = new CGAnimLevelObject();
    Held<CGSpriteAnimation> animation(new CGSpriteAnimation());
    animation->SetID(u"walker");
    Held<CGExpSimpleGeometryR> body(AnimTest::MakeQuad(m_renderer, u"body", -10, -20, 10, 20));
    animation->AddGeometry(body.get());
    AnimTest::AddFrame(*animation.get(), AnimTest::MakeFrame(0.1f, {AnimTest::MakeLayer(body.get())}));
    AnimTest::AddFrame(*animation.get(),
                       AnimTest::MakeFrame(0.1f, {AnimTest::MakeLayer(body.get())}, u"step"));
    pWalker->SetAnimation(animation.get());
    CGAnimLevelObject* walker = Place(m_scene, pWalker);
    Tick(walker, 0.05f);
    EXPECT_FALSE(step->GetValue()) << "the marked frame is not reached yet";
    Tick(walker, 0.1f);
    EXPECT_TRUE(step->GetValue());

    CGPSLevelObject* smoke = Mortal(m_scene, u"smoke", 2);
    Tick(smoke, 0.1f);
    EXPECT_FALSE(dead->GetValue());
    Tick(smoke, 0.1f);
    EXPECT_TRUE(dead->GetValue());

    CGPSLevelObject* fog = Mortal(m_root, u"smoke", 1);
    dead->SetValue(false);
    Tick(fog, 0.1f);
    EXPECT_FALSE(fog->IsAlive());
    EXPECT_FALSE(dead->GetValue()) << "another frame's variable";
}

// "var_hint_obj" reaches the hinted object itself and the other events go through the VM with the
// hint's frame as sender; "var_appear_obj" becomes the appearing object's name on its way through the
// VM, from a template kept in the templates frame.
TEST_F(ObjectLogicTest, TemplateVariablesNameTheObject)
{
    RecordingObject* door = AddRecorder(m_scene, u"door");
    RecordingObject* bell = AddRecorder(m_scene, u"bell");

    CGHintLevelObject* hint = Place(m_scene, new CGHintLevelObject());
    CGEvent* pShake = To(CGHintLevelObject::HINTED_OBJECT_VARIABLE, u"shake");
    pShake->m_blLOIDVariable = true;
    hint->m_arrOnActivateEvents.Append(pShake);
    hint->m_arrOnActivateEvents.Append(To(u"bell", u"ring"));
    hint->m_arrOnActivateEventsCommon.Append(To(u"bell", u"common"));
    EXPECT_TRUE(CGHintLevelObject::SendActivateEvents(hint, door));
    EXPECT_TRUE(CGHintLevelObject::SendActivateEventsCommon(hint));
    EXPECT_EQ(door->received, (Names{"shake"}));
    EXPECT_EQ(bell->received, (Names{"ring", "common"}));

    Held<CGLevelFrame> templates(m_level->GetTemplatesFrame());
    ASSERT_TRUE(templates);
    CGAppearEffectLevelObject* effect = Place(templates.get(), new CGAppearEffectLevelObject());
    CGEvent* pAppear = To(CGAppearEffectLevelObject::OBJECT_VARIABLE, u"appear");
    pAppear->m_blLOIDVariable = true;
    effect->m_arrOnAppearEvents.Append(pAppear);
    EXPECT_TRUE(CGAppearEffectLevelObject::SendAppearEvents(effect, door, true));
    EXPECT_EQ(door->received, (Names{"shake", "appear"}));
    EXPECT_EQ(std::u16string(pAppear->m_strLOID.GetText()), u"var_appear_obj");
}

// A template's events are sent as its list stands, each one held while it is sent: an event whose
// receiver clears the template (as a level clean-up clears every object) ends the walk there, nothing
// freed is read, and the events after it are not sent.
TEST_F(ObjectLogicTest, ATemplateClearedByItsOwnEventEndsTheWalk)
{
    RecordingObject* door = AddRecorder(m_scene, u"door");
    RecordingObject* bell = AddRecorder(m_scene, u"bell");
    auto* pClearer = Place(m_scene, new HookedObject(u"clearer"));
    Held<CGLevelFrame> templates(m_level->GetTemplatesFrame());
    ASSERT_TRUE(templates);
    CGAppearEffectLevelObject* effect = Place(templates.get(), new CGAppearEffectLevelObject());
    CGHintLevelObject* hint = Place(m_scene, new CGHintLevelObject());
    for (CGEventList* pList : {&effect->m_arrOnAppearEvents, &hint->m_arrOnActivateEvents})
    {
        pList->Append(To(u"clearer", u"first"));
        pList->Append(To(u"bell", u"second"));
    }

    pClearer->hook = [effect] { effect->Clear(); };
    EXPECT_TRUE(CGAppearEffectLevelObject::SendAppearEvents(effect, door, true));
    pClearer->hook = [hint] { hint->Clear(); };
    EXPECT_TRUE(CGHintLevelObject::SendActivateEvents(hint, door));
    EXPECT_EQ(pClearer->received, (Names{"first", "first"}));
    EXPECT_TRUE(bell->received.empty());
    EXPECT_EQ(effect->m_arrOnAppearEvents.GetCount(), 0);
    EXPECT_EQ(hint->m_arrOnActivateEvents.GetCount(), 0);
}
