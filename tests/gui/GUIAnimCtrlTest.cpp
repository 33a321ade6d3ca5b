// Animation controls without a device: end-of-cycle messages, "Reset", hits and bounds that never
// count, the record in every version, copies and properties.

#include <gtest/gtest.h>

#include "GUIControlRecordTest.h"
#include "anim/SpriteAnimBuilder.h"
#include "gui/GUIAnim3.h"
#include "gui/GUIMessageArray.h"

using namespace GE20;
using namespace GUITest;

namespace
{

class GUIAnimCtrlTest : public ControlRecordTest
{
protected:
    // A control holding a timeline of frames without layers.
    static CGUIAnim3* WithTimeline(std::initializer_list<float> delays, DWORD flags)
    {
        auto* control = new CGUIAnim3;
        Held<CGSpriteAnimation> anim(AnimTest::MakeTimeline(delays, flags));
        control->SetAnimation(anim.get());
        return control;
    }
};

TEST_F(GUIAnimCtrlTest, EndOfCycleIsPostedInEveryUpdateWhileTheAnimationStandsAtItsEnd)
{
    const struct
    {
        const char* name;
        DWORD flags;
        DWORD mask;
        std::vector<float> updates;
        std::vector<std::size_t> messagesAfter;
    } cases[] = {
        // Ends in the third update; stays ended afterwards.
        {"once", 0, EGUIAnimEvents_EndOfCycle, {0.05f, 0.1f, 0.1f, 0.1f}, {0, 0, 1, 2}},
        // Wraps in the second update; the next plain frame change clears the end.
        {"looping", GESPRITEANIM_LOOP, EGUIAnimEvents_EndOfCycle, {0.15f, 0.1f, 0.1f}, {0, 1, 1}},
        {"not asked", 0, 0, {0.15f, 0.1f, 0.1f}, {0, 0, 0}},
    };
    for (const auto& c : cases)
    {
        Tree<CGUIAnim3> control(WithTimeline({0.1f, 0.1f}, c.flags));
        control->m_nGUIMsgEventsMask = c.mask;
        RecordingHandler handler(1);
        handler.Attach(control.get());
        for (std::size_t i = 0; i < c.updates.size(); ++i)
        {
            control->Update(c.updates[i]);
            EXPECT_EQ(handler.messages.size(), c.messagesAfter[i]) << c.name << " update " << i;
        }
        for (const SeenMessage& m : handler.messages)
            EXPECT_EQ(m, (SeenMessage{u"anim_", c_nGUIMsg3_Anim3DEndCycle, EGUISysCmd3_None, u"", 0}));
    }
}

TEST_F(GUIAnimCtrlTest, ResetRewindsAndLoopingIsPushedAtOnce)
{
    Tree<CGUIAnim3> control(WithTimeline({0.1f, 0.1f, 0.1f}, GESPRITEANIM_BACKWARD | GESPRITEANIM_LOOP));
    CGSpriteAnimation* anim = control->Rewind();
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->m_nCurFrame, 2); // backwards from the last frame
    control->Update(0.15f);
    EXPECT_EQ(anim->m_nCurFrame, 1);
    anim->m_dwFlags |= GESPRITEANIM_STOPPED | GESPRITEANIM_ENDED;

    // "Reset" naming another control is not for it.
    EXPECT_FALSE(control->HandleSysCommand(u"other", c_nGUIMsg3_Command, EGUISysCmd3_Reset, nullptr, 0));
    EXPECT_EQ(anim->m_nCurFrame, 1);
    for (const char16_t* id : {u"anim_", static_cast<const char16_t*>(nullptr)})
    {
        anim->m_nCurFrame = 1;
        EXPECT_EQ(control->SendMessage(id, c_nGUIMsg3_Command, EGUISysCmd3_Reset, nullptr, 0), 1);
        EXPECT_EQ(anim->m_nCurFrame, 2);
        EXPECT_EQ(anim->m_dwFlags, GESPRITEANIM_BACKWARD | GESPRITEANIM_LOOP);
        EXPECT_EQ(anim->m_fFrameTime, 0.0f);
        EXPECT_EQ(anim->m_fPlayTime, 0.0f);
    }
    // The common commands still work.
    EXPECT_TRUE(control->HandleSysCommand(nullptr, c_nGUIMsg3_Command, EGUISysCmd3_Hide, nullptr, 0));
    EXPECT_FALSE(control->IsVisible());

    CEditParamValue value;
    value.SetBool(false);
    ASSERT_TRUE(control->SetParam(u"m_blPlayLooping", value));
    EXPECT_EQ(anim->m_dwFlags & GESPRITEANIM_LOOP, 0u);
    value.SetBool(true);
    ASSERT_TRUE(control->SetParam(u"m_blPlayLooping", value));
    EXPECT_NE(anim->m_dwFlags & GESPRITEANIM_LOOP, 0u);

    // Without an animation: nothing to rewind, draw or update.
    Tree<CGUIAnim3> empty(new CGUIAnim3);
    EXPECT_EQ(empty->Rewind(), nullptr);
    EXPECT_EQ(empty->GetAnimation(), nullptr);
    EXPECT_FALSE(empty->Render(m_renderer));
    empty->Update(1.0f);
}

TEST_F(GUIAnimCtrlTest, HitsAndBoundsNeverCountButAreMeasured)
{
    Tree<CGUIAnim3> control(new CGUIAnim3);
    Held<CGSpriteAnimation> anim(new CGSpriteAnimation);
    Held<CGExpSimpleGeometryR> quad(AnimTest::MakeQuad(m_renderer, u"quad", 0, 0, 20, 10));
    anim->AddGeometry(quad.get());
    AnimTest::AddFrame(*anim.get(), AnimTest::MakeFrame(0.1f, {AnimTest::MakeLayer(quad.get())}));
    control->SetAnimation(anim.get());
    control->m_vPos.Set(100, 50, 0.25f);
    control->m_vScale.Set(2, 1, 1);

    float depth = -1.0f;
    EXPECT_FALSE(control->HitTest(130, 55, &depth)); // inside: no hit, the depth written
    EXPECT_EQ(depth, 0.25f);
    depth = -1.0f;
    EXPECT_FALSE(control->HitTest(141, 55, &depth)); // outside: nothing written
    EXPECT_EQ(depth, -1.0f);
    EXPECT_FALSE(control->HitTest(130, 55, nullptr));

    CGRect bounds(-1, -1, -1, -1);
    EXPECT_FALSE(control->GetBounds(&bounds)); // filled all the same
    EXPECT_EQ(bounds.left, 100.0f);
    EXPECT_EQ(bounds.right, 140.0f);
    EXPECT_EQ(bounds.bottom, 60.0f);
    EXPECT_FALSE(control->GetBounds(nullptr));

    // A container leaves it out of its rectangle and takes no hit from it.
    Tree<CGUIContainer3> container(new CGUIContainer3);
    container->AddChild(control.get());
    EXPECT_EQ(container->m_rcContainerRect, CGRect());
    EXPECT_FALSE(container->HitTest(130, 55, &depth));
    container->RemoveChild(control.get());
}

TEST_F(GUIAnimCtrlTest, RecordReadsBackWithTheAnimation)
{
    Tree<CGUIAnim3> control(WithTimeline({0.1f, 0.2f, 0.3f}, GESPRITEANIM_LOOP));
    control->SetID(u"spinner");
    Held<CGSpriteAnimation> anim(control->GetAnimation());
    anim->SetID(u"walk");
    anim->m_nCurFrame = 2;
    control->m_dwColor = 0x80FF8040;
    CEditParamValue looping;
    looping.SetBool(false);
    ASSERT_TRUE(control->SetParam(u"m_blPlayLooping", looping));
    control->m_blDrawFiltered = false;
    control->m_nGUIMsgEventsMask = EGUIAnimEvents_EndOfCycle;

    std::string bytes;
    Tree<CGUIControl3> loaded = RoundTrip(control.get(), &bytes);
    ASSERT_NE(loaded.get(), nullptr);
    auto* copy = static_cast<CGUIAnim3*>(loaded.get());
    Held<CGSpriteAnimation> loadedAnim(copy->GetAnimation());
    ASSERT_NE(loadedAnim.get(), nullptr);
    EXPECT_EQ(std::u16string(loadedAnim->GetID()), u"walk");
    EXPECT_EQ(loadedAnim->GetFrameCount(), 3);
    EXPECT_EQ(loadedAnim->m_dwFlags & GESPRITEANIM_LOOP, 0u);
    EXPECT_EQ(loadedAnim->m_nCurFrame, 0); // rewound
    EXPECT_EQ(copy->m_dwColor, 0x80FF8040u);
    EXPECT_FALSE(copy->m_blPlayLooping);
    EXPECT_FALSE(copy->m_blDrawFiltered);
    EXPECT_EQ(copy->m_nGUIMsgEventsMask, 1u);

    // The part of a control without an animation is its last 18 bytes: version, presence, colour,
    // looping, filter, mask.
    Tree<CGUIAnim3> bare(new CGUIAnim3);
    bare->m_nGUIMsgEventsMask = EGUIAnimEvents_EndOfCycle;
    std::string bareBytes;
    RoundTrip(bare.get(), &bareBytes);
    const std::size_t part = bareBytes.size() - 18;

    // Version 1 has no mask.
    std::string v1 = bareBytes.substr(0, bareBytes.size() - 4);
    v1[part] = 1;
    Tree<CGUIControl3> older = Read(v1);
    ASSERT_NE(older.get(), nullptr);
    EXPECT_EQ(static_cast<CGUIAnim3*>(older.get())->m_nGUIMsgEventsMask, 0u);

    // The control's looping is pushed into an animation saved looping behind its back.
    anim->m_dwFlags |= GESPRITEANIM_LOOP;
    Tree<CGUIControl3> pushed = Read(Saved(control.get(), "looping.bin"));
    ASSERT_NE(pushed.get(), nullptr);
    EXPECT_EQ(Held<CGSpriteAnimation>(static_cast<CGUIAnim3*>(pushed.get())->GetAnimation())->m_dwFlags &
                  GESPRITEANIM_LOOP,
              0u);

    // Cut before or inside the presence word: the animation counts present, and what is left of the
    // file (nothing) reads as one without frames.
    for (const std::size_t cut : {part + 4, part + 6})
    {
        Tree<CGUIControl3> read = Read(bareBytes.substr(0, cut));
        ASSERT_NE(read.get(), nullptr) << cut;
        Held<CGSpriteAnimation> empty(static_cast<CGUIAnim3*>(read.get())->GetAnimation());
        ASSERT_NE(empty.get(), nullptr) << cut;
        EXPECT_EQ(empty->GetFrameCount(), 0);
    }

    // An animation block cut short fails the record with a log line (the last 14 bytes follow it).
    EXPECT_EQ(Read(bytes.substr(0, bytes.size() - 14 - 10)).get(), nullptr);
    EXPECT_EQ(Log().back(), "CGUIAnim3::Load() error: the animation of \"spinner\" cannot be read");
}

TEST_F(GUIAnimCtrlTest, CopiesCloneTheAnimation)
{
    Tree<CGUIAnim3> control(WithTimeline({0.1f, 0.2f}, GESPRITEANIM_LOOP));
    Held<CGSpriteAnimation> anim(control->GetAnimation());
    anim->SetID(u"walk");
    control->m_dwColor = 0xFF00FF00;
    control->m_nGUIMsgEventsMask = 1;
    Tree<CGUIControl3> clone(control->Clone());
    auto* copy = static_cast<CGUIAnim3*>(clone.get());
    Held<CGSpriteAnimation> copied(copy->GetAnimation());
    ASSERT_NE(copied.get(), nullptr);
    EXPECT_NE(copied.get(), anim.get());
    EXPECT_EQ(copied->GetFrame(1), anim->GetFrame(1)); // frames shared
    EXPECT_EQ(std::u16string(copied->GetID()), u"");   // no ID
    EXPECT_EQ(copy->m_dwColor, 0xFF00FF00u);
    EXPECT_EQ(copy->m_nGUIMsgEventsMask, 1u);

    // Copying a control without an animation drops the one held.
    Tree<CGUIAnim3> empty(new CGUIAnim3);
    copy->CopyFrom(empty.get());
    EXPECT_EQ(Held<CGSpriteAnimation>(copy->GetAnimation()).get(), nullptr);
}

TEST_F(GUIAnimCtrlTest, PropertyTable)
{
    Tree<CGUIAnim3> control(new CGUIAnim3);
    EXPECT_EQ(control->GetParamCount(), 19 + 7);
    EXPECT_EQ(std::u16string(control->GetParamName(19)), u"Anim properties");
    EXPECT_EQ(std::u16string(control->GetParamDisplayName(u"Anim properties")), u"Anim properties");
    EXPECT_EQ(std::u16string(control->GetParamName(25)), u"__Anim properties");
    EXPECT_EQ(control->GetParamType(u"m_pAnim"), EGParamType_String);
    EXPECT_EQ(control->GetParamClassID(u"m_pAnim"), 258);
    EXPECT_EQ(control->GetFlagCount(u"m_nGUIMsgEventsMask"), 1);
    EXPECT_EQ(std::u16string(control->GetFlagNames(u"m_nGUIMsgEventsMask")[0]), u"End Of Cycle");

    CEditParamValue value;
    ASSERT_TRUE(control->GetParam(u"m_pAnim", value));
    EXPECT_EQ(std::u16string(value.GetString()), u"NULL");

    // The animation is set as an object: a sprite animation or none, nothing else.
    Held<CGSpriteAnimation> anim(AnimTest::MakeTimeline({0.1f}, 0));
    anim->SetID(u"blink");
    value.SetObject(anim.get());
    ASSERT_TRUE(control->SetParam(u"m_pAnim", value));
    ASSERT_TRUE(control->GetParam(u"m_pAnim", value));
    EXPECT_EQ(std::u16string(value.GetString()), u"blink");
    EXPECT_FALSE(control->SetParam(u"m_pAnim", value)); // a string does not replace it
    Held<CGUIMessageArray> notAnAnimation(new CGUIMessageArray);
    value.SetObject(notAnAnimation.get());
    EXPECT_FALSE(control->SetParam(u"m_pAnim", value));
    value.SetObject(nullptr);
    ASSERT_TRUE(control->SetParam(u"m_pAnim", value));
    EXPECT_EQ(Held<CGSpriteAnimation>(control->GetAnimation()).get(), nullptr);

    value.SetInt(1);
    ASSERT_TRUE(control->SetParam(u"m_nGUIMsgEventsMask", value));
    EXPECT_EQ(control->m_nGUIMsgEventsMask, 1u);
    EXPECT_FALSE(control->SetParam(u"m_dwColor", value));
    value.SetColorARGB(0x11223344);
    ASSERT_TRUE(control->SetParam(u"m_dwColor", value));
    EXPECT_EQ(control->m_dwColor, 0x11223344u);
}

} // namespace
