// The lights trigger in a level with its logic VM bound: lamps flipped by inputs in list order, their
// ON and OFF events sent to a recording object as they stand, AutoLogic raised only when every lamp is
// right, the skip, the indexes edited as text, and its records; the trigger has no position, and it, the
// lever and the sound sequence send an event array as it stands.

#include <string>
#include <vector>

#include "MiniGameEvents.h"
#include "core/EditParamValue.h"
#include "level/EventArray.h"
#include "level/LevelLogicFixture.h"
#include "minigames/GameSoundLevelObject.h"
#include "minigames/LeverLevelObject.h"
#include "minigames/LightsTriggerLevelObject.h"

using namespace GE20;
using LevelTest::Bytes;
using LevelTest::HeldObject;
using LevelTest::RecordingObject;

namespace
{

using Names = std::vector<std::string>;

class LightsTriggerTest : public LevelTest::LevelLogicTest
{
protected:
    void SetUp() override
    {
        LevelLogicTest::SetUp();
        m_bell = AddRecorder(m_scene, u"bell");
    }

    // Lamps of those true values, all dark, each sending "on<i>" and "off<i>" to the bell; AutoLogic
    // available; in the scene.
    CGLightsTriggerLevelObject* Trigger(std::initializer_list<bool> trueValues)
    {
        auto* p = LevelTest::Create<CGLightsTriggerLevelObject>(EGLevObjClass_LightsTrigger);
        p->SetName(u"lights");
        p->m_nAvailableFlags |= EGLevObjFlag_AutoLogic;
        int i = 0;
        for (bool blTrue : trueValues)
        {
            CGLightStateObject* pLamp = p->AddLamp(false, blTrue);
            const std::u16string n = Utf8ToUtf16(std::to_string(i++));
            pLamp->m_arrONEvents.Append(ToBell((u"on" + n).c_str()));
            pLamp->m_arrOFFEvents.Append(ToBell((u"off" + n).c_str()));
        }
        m_scene->AddObject(p);
        p->Release();
        return p;
    }
    static CGEvent* ToBell(const char16_t* pszName)
    {
        return NewEvent(EGEventID_Logic, pszName, EGEventFrameAddr_ToCurrent, EGEventHandler_ToLOID, u"bell");
    }
    static bool Press(CGLevelObject* p, const char16_t* pszCmd)
    {
        return MiniGameTest::SendTo(p, MiniGameTest::NewCommandString(pszCmd));
    }
    Names Heard()
    {
        Names heard = m_bell->received;
        m_bell->received.clear();
        return heard;
    }
    static bool Lit(const CGLightsTriggerLevelObject* p)
    {
        return (p->m_nFlags & EGLevObjFlag_AutoLogic) != 0;
    }

    RecordingObject* m_bell = nullptr;
};

} // namespace

TEST_F(LightsTriggerTest, InputsFlipTheirLampsInOrderAndTheLastRightLampRaisesAutoLogic)
{
    CGLightsTriggerLevelObject* lights = Trigger({true, false, true});
    EXPECT_EQ(lights->m_nFlags, 0x60000006u);
    lights->AddInput({0, 1});
    lights->AddInput({1, 2});
    lights->AddInput({0, 0, 7});
    const struct
    {
        const char16_t* cmd;
        Names heard;
        bool raised;
    } steps[] = {
        {u"0", {"on0", "on1"}, false},  // lamp 1 is wrong
        {u" 1", {"off1", "on2"}, true}, // a blank before the number reads the same
        {u"2", {"off0", "on0"}, true},  // a lamp listed twice flips twice; 7 is no lamp
        {u"x", {}, true},               // no number: nothing, still taken
        {u"3", {}, true},               // no such input
        {u"0", {"off0", "on1"}, true},  // the flag is never lowered
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(Utf16ToUtf8(step.cmd));
        EXPECT_TRUE(Press(lights, step.cmd));
        EXPECT_EQ(Heard(), step.heard);
        EXPECT_EQ(Lit(lights), step.raised);
    }
    // Events of other kinds go to the base: a sound event is not taken.
    Held<CGEvent> sound(NewEvent(EGEventID_Sound, u"x", EGEventFrameAddr_ToCurrent, EGEventHandler_ToLOID));
    lights->OnEvent(sound.get());
    EXPECT_FALSE(sound->IsProcessed());
}

TEST_F(LightsTriggerTest, PartlyRightLampsRaiseNothingAndTheSkipSendsEveryLamp)
{
    CGLightsTriggerLevelObject* lights = Trigger({true, true, false});
    lights->AddInput({0});
    EXPECT_TRUE(Press(lights, u"0"));
    EXPECT_EQ(Heard(), Names{"on0"});
    EXPECT_FALSE(Lit(lights)) << "the used input's lamps are right, lamp 1 is not";
    EXPECT_TRUE(Press(lights, u"skip_btn"));
    EXPECT_EQ(Heard(), (Names{"on0", "on1", "off2"})) << "every lamp sends, changed or not";
    EXPECT_TRUE(Lit(lights));
    EXPECT_TRUE(lights->AreAllRight());
    // Command 13 skips as well; any other command is taken and does nothing.
    lights->m_nFlags &= ~EGLevObjFlag_AutoLogic;
    Held<CGEvent> other(MiniGameTest::NewCommand(5));
    lights->OnEvent(other.get());
    EXPECT_TRUE(other->IsProcessed());
    EXPECT_EQ(Heard(), Names{});
    Held<CGEvent> skip(MiniGameTest::NewCommand(EGCEC_Skip));
    lights->OnEvent(skip.get());
    EXPECT_EQ(Heard(), (Names{"on0", "on1", "off2"}));
    EXPECT_TRUE(Lit(lights));
}

TEST_F(LightsTriggerTest, IndexesAreEditedAsText)
{
    CGLightsTriggerLevelObject* lights = Trigger({true});
    ASSERT_EQ(lights->AddArrayElement(u"m_arrLeverInput"), -1) << "inputs are added by class";
    ASSERT_EQ(lights->GetArrayClassCount(u"m_arrLeverInput"), 1);
    EXPECT_EQ(lights->GetArrayClassIDAt(u"m_arrLeverInput", 0), 0x435);
    EXPECT_EQ(Utf16ToUtf8(lights->GetArrayClassNameAt(u"m_arrLightStates", 0)), "Light State");
    ASSERT_TRUE(lights->AddArrayElementOfClass(u"m_arrLeverInput", 0x435));
    EXPECT_FALSE(lights->AddArrayElementOfClass(u"m_arrLeverInput", 0x436));
    CEditParamValue element;
    ASSERT_TRUE(lights->GetArrayElement(u"m_arrLeverInput", 0, element));
    Held<CEditParams> input(element.GetObject());
    const struct
    {
        const char16_t* text;
        const char* read;
    } cases[] = {{u"0, 1", "0,1"}, {u"a,2", "2"}, {u"3,,x,1", "3,1"}, {u"", ""}, {u"-1,12x", "-1,12"}};
    for (const auto& c : cases)
    {
        CEditParamValue value;
        value.SetString(c.text);
        EXPECT_TRUE(input->SetParam(u"m_strLightIndexes", value));
        EXPECT_EQ(LevelTest::ParamText(input.get(), u"m_strLightIndexes"), c.read);
    }
    CEditParamValue number;
    number.SetInt(1);
    EXPECT_FALSE(input->SetParam(u"m_strLightIndexes", number));
}

// The inputs and the lamps are two arrays of one object: every edit reaches the array it names only.
TEST_F(LightsTriggerTest, EachArrayIsEditedOnItsOwn)
{
    CGLightsTriggerLevelObject* lights = Trigger({true, false, true});
    EXPECT_FALSE(lights->AddArrayElementOfClass(u"m_arrLightStates", CGLeverInput::CLSID));
    ASSERT_TRUE(lights->AddArrayElementOfClass(u"m_arrLeverInput", CGLeverInput::CLSID));
    ASSERT_TRUE(lights->AddArrayElementOfClass(u"m_arrLeverInput", CGLeverInput::CLSID));
    EXPECT_EQ(lights->GetArrayElementType(u"m_arrLightStates"), EGParamType_Object);
    EXPECT_EQ(lights->GetArraySize(u"m_arrLeverInput"), 2);
    EXPECT_EQ(lights->GetArraySize(u"m_arrLightStates"), 3);

    CGLightStateObject* pLast = lights->m_arrLightStates.GetAt(2);
    ASSERT_TRUE(lights->SwapArrayElements(u"m_arrLightStates", 0, 2));
    EXPECT_EQ(lights->m_arrLightStates.GetAt(0), pLast);
    EXPECT_FALSE(lights->SwapArrayElements(u"m_arrLeverInput", 0, 2)) << "there is no third input";

    ASSERT_TRUE(lights->RemoveArrayElement(u"m_arrLeverInput", 0));
    EXPECT_EQ(lights->GetArraySize(u"m_arrLeverInput"), 1);
    EXPECT_EQ(lights->GetArraySize(u"m_arrLightStates"), 3);
    ASSERT_TRUE(lights->ClearArray(u"m_arrLightStates"));
    EXPECT_EQ(lights->GetArraySize(u"m_arrLightStates"), 0);
    EXPECT_EQ(lights->GetArraySize(u"m_arrLeverInput"), 1);
}

TEST_F(LightsTriggerTest, RecordsKeepTheLampsAndRefuseWhatCannotBeRead)
{
    HeldObject<CGLightsTriggerLevelObject> lights(
        LevelTest::Create<CGLightsTriggerLevelObject>(EGLevObjClass_LightsTrigger));
    lights->SetName(u"lights");
    lights->AddInput({2, 0});
    lights->AddLamp(true, false)->m_arrONEvents.Append(ToBell(u"on"));
    lights->AddLamp(false, true)->m_arrOFFEvents.Append(ToBell(u"off"));
    const std::string first = Save(lights.get());
    bool blLoaded = false;
    HeldObject<CGLightsTriggerLevelObject> back(LoadAs<CGLightsTriggerLevelObject>(first, &blLoaded));
    ASSERT_TRUE(blLoaded);
    EXPECT_EQ(Save(back.get()), first);
    ASSERT_EQ(back->m_arrLightStates.GetCount(), 2);
    EXPECT_TRUE(back->m_arrLightStates.GetAt(0)->m_blLightOn);
    EXPECT_FALSE(back->m_arrLightStates.GetAt(0)->m_blTrueLightValue);

    // A lamp of version 1 has no true value: it must be lit. An absent entry adds nothing.
    Held<CGLevelObject> base(new CGLevelObject());
    base->m_nCLSID = EGLevObjClass_LightsTrigger;
    const std::string head = Save(base.get());
    Bytes v1;
    v1.Int(1).Str(u"old").Int(0).Int(2).Int(0).Int(1).Int(1).Byte(0).Int(0).Int(0);
    HeldObject<CGLightsTriggerLevelObject> old(LoadAs<CGLightsTriggerLevelObject>(head + v1.s, &blLoaded));
    ASSERT_TRUE(blLoaded);
    ASSERT_EQ(old->m_arrLightStates.GetCount(), 1);
    EXPECT_TRUE(old->m_arrLightStates.GetAt(0)->m_blTrueLightValue);

    const struct
    {
        const char* what;
        Bytes bytes;
        const char* log;
    } cases[] = {
        {"inputs past the file", Bytes().Int(1).Str(u"x").Int(100000), "100000 elements cannot fit"},
        {"indexes past the file", Bytes().Int(1).Str(u"x").Int(1).Int(1).Int(1).Int(900000),
         "900000 elements cannot fit"},
        {"an event that cannot be read",
         Bytes().Int(1).Str(u"x").Int(0).Int(1).Int(1).Int(2).Byte(0).Byte(1).Int(1).Int(1).Int(99),
         "CGLightsTriggerLevelObject::LoadBinary() error"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        HeldObject<CGLevelObject> bad(Load(head + c.bytes.s, &blLoaded));
        EXPECT_FALSE(blLoaded);
        EXPECT_TRUE(LogHas(c.log)) << c.log;
    }
}

// The trigger has no position: "m_vPos" is none of its properties, a move keeps none, and its world
// position is its holder's.
TEST_F(LightsTriggerTest, TheTriggerHasNoPosition)
{
    CGLightsTriggerLevelObject* lights = Trigger({true});
    CEditParamValue value;
    value.SetVector3(CGVector3(1, 2, 3));
    EXPECT_FALSE(lights->SetParam(u"m_vPos", value));
    EXPECT_FALSE(lights->GetParam(u"m_vPos", value));
    lights->SetPos(5, 6, 7);
    CGVector3 vPos(9, 9, 9);
    lights->GetPos(vPos);
    EXPECT_EQ(vPos, CGVector3(0, 0, 0));
    CGVector3 vFrame;
    m_scene->GetWorldPos(vFrame);
    lights->GetWorldPos(vPos);
    EXPECT_EQ(vPos, vFrame);
}

// SendEvents of the three event-list games sends the caller's events, in order, as they stand: an event
// "To Current Object" that names another object keeps that name (the base's gives it the sender's).
// Without a frame nothing is sent.
TEST_F(LightsTriggerTest, EventListGamesSendAnEventArrayAsItStands)
{
    const int classes[] = {EGLevObjClass_LightsTrigger, EGLevObjClass_Lever, EGLevObjClass_GameSound};
    for (const int nClassID : classes)
    {
        SCOPED_TRACE(nClassID);
        HeldObject<CGLevelObject> game(LevelTest::Create<CGLevelObject>(nClassID));
        game->SetName(u"game");
        Held<CGEventArray> events(new CGEventArray());
        events->m_arrEvents.Append(NewEvent(EGEventID_Logic, u"here", EGEventFrameAddr_ToCurrent,
                                            EGEventHandler_ToCurrentObject, u"bell"));
        events->m_arrEvents.Append(ToBell(u"rung"));
        EXPECT_FALSE(game->SendEvents(events.get())) << "no frame";
        m_scene->AddObject(game.get());
        EXPECT_TRUE(game->SendEvents(events.get()));
        EXPECT_EQ(Utf16ToUtf8(events->m_arrEvents.GetAt(0)->m_strLOID.GetText()), "bell");
        EXPECT_EQ(Heard(), Names{"rung"});
        m_scene->RemoveObject(game.get());
    }
}
