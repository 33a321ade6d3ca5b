// Records of the buttons, fill buttons, check boxes and range controls: every part saved, read back
// through the class factory and saved again byte for byte; records of older versions; loading or
// copying into a control that already holds parts (only what the record or source carries replaces
// what is held; message arrays read are appended); and records whose parts cannot be read.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GUIButtonTestSupport.h"
#include "GUIControlRecordTest.h"
#include "core/GRecord.h"
#include "gui/GUIButton3.h"
#include "gui/GUICheckBox3.h"
#include "gui/GUIFillButton3.h"
#include "gui/GUIRangeCtrl3.h"
#include "gui/GUIStaticText3.h"
#include "level/CmdStringChanelData.h"
#include "level/GUIButtonChanelData.h"

using namespace GE20;
using namespace GUITest;
using ExpRecordTest::Bytes;

namespace
{

// Fixture for the button records: builds coloured faces through the renderer the base fixture
// holds, adds captions, and yields the byte pieces that hand-built records of older versions are
// spliced from.
class ButtonRecordTest : public ControlRecordTest
{
protected:
    CGExpSimpleGeometryR* Quad(const char16_t* id, float size)
    {
        // A face whose rectangle is size wide and half as tall (20 gives 20 by 10), so faces of
        // different sizes differ in their saved bytes as well as their ids. Every caller here
        // wraps the result in Held.
        return ColorQuad(m_renderer, CGRect(0, 0, size, size / 2), 0xFF8040C0, id);
    }
    // A caption with a text id and an area, parented to the control.
    static void AddCaption(CGUIControl3* control, const char16_t* textID)
    {
        // GetParam hands out the caption object only once the static-text switch is on, so the
        // switch is set first. An ASSERT failing in this helper returns from the helper alone, as
        // gtest's fatal assertions do, and the test goes on.
        CEditParamValue on;
        on.SetBool(true);
        ASSERT_TRUE(control->SetParam(u"blStaticText_enable", on));
        CEditParamValue text;
        text.SetString(textID);
        CEditParamValue caption;
        ASSERT_TRUE(control->GetParam(u"m_pStaticText", caption));
        // The parameter carries the caption as a bare object pointer. The cast holds because this
        // parameter is the control's static text.
        auto* pCaption = static_cast<CGUIStaticText3*>(caption.m_pObject);
        pCaption->m_strTextID.Assign(textID);
        // Text id, area (with a fifth value of 0.5) and colour are all set, so the round trip
        // compares a caption whose fields are not its defaults.
        pCaption->SetTextArea(CGRect(-20, -8, 20, 8, 0.5f));
        pCaption->m_dwFontColor = 0xFF102030;
    }
    // The bytes of the control's common record alone, as a record of an older version starts.
    std::string CommonPart(CGUIControl3* control)
    {
        // The qualified call skips the override, so only the base record is written. Its length is
        // the offset where the class's own part begins, starting with that part's version word.
        return WriteWith([&](CGFile& f) { return control->CGUIControl3::Save(f); }, "common.bin");
    }
    std::string GeometryRecord(CGExpSimpleGeometryR* geometry)
    {
        // Geometry as it is written inside a control record, for splicing raw into a hand-built
        // record.
        return WriteWith([&](CGFile& f) { return geometry->CreateExpGeometry(f); }, "geometry.bin");
    }
};

// Every member is given a value unlike its default, so a field that is skipped or read into the
// wrong place shows up as a difference in the second save.
TEST_F(ButtonRecordTest, ButtonWithEveryPartReadsBackToTheSameBytes)
{
    Tree<CGUIButton3> button(new CGUIButton3);
    button->SetID(u"btn_play");
    button->m_dwTextColorN = 0xFF000001;
    button->m_dwTextColorDis = 0xFF000004;
    button->m_blActiveAreaEnable = true;
    button->m_blOnlyActiveAreaCollision = true;
    button->m_rcActiveArea = CGRect(-1, -2, 3, 4, 0.5f);
    button->m_nSysCmdID = EGUISysCmd3_UserCommand;
    button->m_strUserCmdID.Assign(u"play");
    button->m_strChanelID.Assign(u"chanel_play");
    button->m_blEnableFadeMouseOver = true;
    button->m_fFadeMouseOverTime = 0.4f;
    button->m_fOnMouseOverExecCmdDelay = 0.75f;
    const char16_t* ids[] = {u"normal", u"over", u"press", u"disable"};
    // Index i of this table is the slot that GetGeometry(i) checks below: normal 0, over 1, press
    // 2, disabled 3. Sizes 20 to 23 keep the four faces distinct.
    const DWORD states[] = {EGUICtrlStateFlags_Normal, EGUICtrlStateFlags_MouseOver,
                            EGUICtrlStateFlags_MousePressed, EGUICtrlStateFlags_Disabled};
    for (int i = 0; i < 4; ++i)
        button->SetStateGeometry(states[i], Held<CGExpSimpleGeometryR>(Quad(ids[i], 20.0f + i)).get());
    AddCaption(button.get(), u"PlayText");
    // A GUI Button datum holding a datum of its own.
    Held<CGGUIButtonChanelData> data(new CGGUIButtonChanelData);
    data->m_nCmdFlags = EGGUIButtonCmd_SetChanelData;
    auto* inner = new CGCmdStringChanelData;
    inner->m_strCmd.Assign(u"inner");
    data->m_pReturnChanelData = inner;
    button->SetChanelCmd(data.get());
    // Two click messages and one mouse-over message, so the counts after the read tell the two
    // arrays apart.
    AddCommands(button->GetOnCmdMsgArray(), u"wnd_menu", {u"a", u"b"});
    AddCommands(button->GetOnMouseOverCmdMsgArray(), u"tip", {u"hover"});

    Tree<CGUIControl3> loaded = RoundTrip(button.get());
    ASSERT_NE(loaded.get(), nullptr);
    auto* back = static_cast<CGUIButton3*>(loaded.get());
    EXPECT_EQ(back->m_dwTextColorN, 0xFF000001u);
    EXPECT_EQ(back->m_rcActiveArea, CGRect(-1, -2, 3, 4, 0.5f));
    EXPECT_TRUE(back->m_blOnlyActiveAreaCollision);
    EXPECT_EQ(std::u16string(back->m_strUserCmdID.GetText()), u"play");
    EXPECT_EQ(back->m_fOnMouseOverExecCmdDelay, 0.75f);
    for (int i = 0; i < 4; ++i)
    {
        ASSERT_NE(back->GetGeometry(i), nullptr);
        EXPECT_EQ(std::u16string(back->GetGeometry(i)->GetID()), ids[i]);
    }
    ASSERT_NE(back->GetCaption(), nullptr);
    EXPECT_EQ(std::u16string(back->GetCaption()->m_strTextID.GetText()), u"PlayText");
    // The caption read back must be parented to the new button, not left detached.
    Held<CGUIControl3> parent(back->GetCaption()->GetParent());
    EXPECT_EQ(parent.get(), back);
    ASSERT_NE(back->GetChanelCmd(), nullptr);
    EXPECT_EQ(back->GetChanelCmd()->GetKind(), EGChanelKind_GUIButton);
    EXPECT_EQ(back->GetOnCmdMsgArray()->GetCount(), 2);
    EXPECT_EQ(back->GetOnMouseOverCmdMsgArray()->GetCount(), 1);

    // A bare button: every presence word 0. Read into a new button, it keeps the new button's empty
    // message arrays.
    Tree<CGUIButton3> bare(new CGUIButton3);
    bare->Clear(); // no arrays either
    // Read goes through the class factory, so the arrays checked next are the ones the factory's
    // new button already had. A presence word of 0 leaves them in place instead of clearing them.
    Tree<CGUIControl3> bareBack = Read(Saved(bare.get()));
    ASSERT_NE(bareBack.get(), nullptr);
    auto* bareButton = static_cast<CGUIButton3*>(bareBack.get());
    ASSERT_NE(bareButton->GetOnCmdMsgArray(), nullptr);
    EXPECT_EQ(bareButton->GetOnCmdMsgArray()->GetCount(), 0);
    ASSERT_NE(bareButton->GetOnMouseOverCmdMsgArray(), nullptr);
    EXPECT_EQ(bareButton->GetOnMouseOverCmdMsgArray()->GetCount(), 0);
    EXPECT_EQ(bareButton->GetChanelCmd(), nullptr);
    EXPECT_EQ(bareButton->GetCaption(), nullptr);
}

TEST_F(ButtonRecordTest, VersionOneButtonReadsColoursAreaFacesAndCaptionOnly)
{
    Tree<CGUIButton3> base(new CGUIButton3);
    Held<CGExpSimpleGeometryR> over(Quad(u"over", 16));
    // Hand-built version-1 part after the common record: the version, four colours (the last read
    // as the disabled one), the active-area flag byte and five area floats. Then come presence
    // words for the four faces, where only the second (over) is 1 and is followed by its geometry,
    // and a last zero word for the caption.
    const std::string record = CommonPart(base.get()) + Bytes()
                                                            .Int(1)
                                                            .Int(static_cast<std::int32_t>(0xFF111111))
                                                            .Int(static_cast<std::int32_t>(0xFF222222))
                                                            .Int(static_cast<std::int32_t>(0xFF333333))
                                                            .Int(static_cast<std::int32_t>(0xFF444444))
                                                            .Byte(1)
                                                            .Float(0)
                                                            .Float(0)
                                                            .Float(10)
                                                            .Float(10)
                                                            .Float(0)
                                                            .Int(0)
                                                            .Int(1)
                                                            .Raw(GeometryRecord(over.get()))
                                                            .Int(0)
                                                            .Int(0)
                                                            .Int(0)
                                                            .s;
    Tree<CGUIControl3> loaded = Read(record);
    ASSERT_NE(loaded.get(), nullptr);
    auto* button = static_cast<CGUIButton3*>(loaded.get());
    EXPECT_EQ(button->m_dwTextColorDis, 0xFF444444u);
    EXPECT_EQ(button->m_rcActiveArea, CGRect(0, 0, 10, 10));
    // Slot 0 had presence word 0, so the normal face stays empty while the over face is read from
    // the embedded record.
    EXPECT_EQ(button->GetGeometry(0), nullptr);
    ASSERT_NE(button->GetGeometry(1), nullptr);
    EXPECT_EQ(std::u16string(button->GetGeometry(1)->GetID()), u"over");
    // The system command, the message arrays and the mouse-over delay are not in a version-1
    // record, so they keep the new button's values: 0, empty and 0.55.
    EXPECT_EQ(button->m_nSysCmdID, 0);
    EXPECT_EQ(button->GetOnCmdMsgArray()->GetCount(), 0);
    EXPECT_EQ(button->m_fOnMouseOverExecCmdDelay, 0.55f);
}

TEST_F(ButtonRecordTest, LoadingOrCopyingIntoAButtonReleasesOnlyWhatItReplaces)
{
    // A source with no face, caption or datum and empty message arrays, and one with each part.
    Tree<CGUIButton3> bare(new CGUIButton3);
    Tree<CGUIButton3> full(new CGUIButton3);
    full->SetStateGeometry(EGUICtrlStateFlags_Normal, Held<CGExpSimpleGeometryR>(Quad(u"new", 10)).get());
    AddCaption(full.get(), u"New");
    full->SetChanelCmd(Held<CGChanelData>(new CGCmdStringChanelData).get());
    AddCommands(full->GetOnCmdMsgArray(), u"w", {u"new"});
    // Lists the user command ids of an array in order, so appended and replaced messages can be
    // told apart.
    const auto commands = [](CGUIMessageArray* array)
    {
        std::vector<std::u16string> out;
        for (int i = 0; i < array->GetCount(); ++i)
            out.emplace_back(array->GetMessage(i)->m_strUserCmdID.GetText());
        return out;
    };
    const struct
    {
        const char* name;
        CGUIButton3* source;
        bool load;
        // The click messages after the old one: a record's are appended, a copy's replace them.
        std::vector<std::u16string> messages;
    } ways[] = {
        {"load a bare record", bare.get(), true, {u"old"}},
        {"copy a bare button", bare.get(), false, {}},
        {"load a full record", full.get(), true, {u"old", u"new"}},
        {"copy a full button", full.get(), false, {u"new"}},
    };
    // Each way starts from a fresh button holding its own face, caption, datum and one "old"
    // message, so every case begins from the same state.
    for (const auto& way : ways)
    {
        SCOPED_TRACE(way.name);
        Tree<CGUIButton3> button(new CGUIButton3);
        Held<CGExpSimpleGeometryR> face(Quad(u"face", 10));
        button->SetStateGeometry(EGUICtrlStateFlags_Normal, face.get());
        AddCaption(button.get(), u"Old");
        CGUIStaticText3* caption = button->GetCaption();
        Held<CGCmdStringChanelData> data(new CGCmdStringChanelData);
        button->SetChanelCmd(data.get());
        AddCommands(button->GetOnCmdMsgArray(), u"w", {u"old"});

        if (way.load)
        {
            CGFile in;
            // The saved bytes start with the class id that the factory reads to pick the class.
            // Calling Load on an existing object needs the stream past that id, so the id word is
            // read off first.
            OpenBytes(in, Saved(way.source));
            std::int32_t nCLSID = 0;
            GERecord_ReadInt(in, nCLSID);
            ASSERT_TRUE(button->Load(in, m_renderer, nullptr));
        }
        else
            button->CopyFrom(way.source);

        // Only the full source carries a face, a caption and a datum. The bare one carries none of
        // these, so the button keeps its own.
        const bool replaced = way.source == full.get();
        ASSERT_NE(button->GetGeometry(0), nullptr);
        EXPECT_EQ(button->GetGeometry(0) == face.get(), !replaced);
        // The Held in this loop owns one reference. A second one exists only while the button
        // still holds the face, so a count of 1 means the button released the face when it was
        // replaced.
        EXPECT_EQ(face->GetRefCount(), replaced ? 1 : 2);
        ASSERT_NE(button->GetCaption(), nullptr);
        EXPECT_EQ(std::u16string(button->GetCaption()->m_strTextID.GetText()), replaced ? u"New" : u"Old");
        // A kept caption must be the very same object, not a fresh one carrying the old text.
        EXPECT_EQ(button->GetCaption() == caption, !replaced);
        ASSERT_NE(button->GetChanelCmd(), nullptr);
        // Same count rule as for the face: 2 while the button still holds the datum, 1 once it has
        // been replaced.
        EXPECT_EQ(data->GetRefCount(), replaced ? 1 : 2);
        EXPECT_EQ(commands(button->GetOnCmdMsgArray()), way.messages);
    }
}

TEST_F(ButtonRecordTest, FillButtonCheckBoxAndRangeKeepTheCaptionAndPartsTheirSourceLacks)
{
    // Hooks for each class, so one loop can check three classes whose caption and optional part
    // are reached through different accessors.
    struct SCase
    {
        const char* name;
        std::function<CGUIControl3*()> make;
        std::function<CGUIStaticText3*(CGUIControl3*)> caption;
        // Gives the control a face, or the fill button a channel datum, and answers what it holds there.
        std::function<CRefCounter*(CGUIControl3*, CGExpSimpleGeometryR*)> part;
    };
    const SCase cases[] = {
        {"fill button", [] { return new CGUIFillButton3; },
         [](CGUIControl3* c) { return static_cast<CGUIFillButton3*>(c)->GetCaption(); },
         [](CGUIControl3* c, CGExpSimpleGeometryR* face) -> CRefCounter*
         {
             // For the fill button the part is a channel datum, and the face argument only signals
             // whether to set one. Passing nullptr makes the call a pure query.
             auto* fill = static_cast<CGUIFillButton3*>(c);
             if (face)
                 fill->SetChanelCmd(Held<CGChanelData>(new CGCmdStringChanelData).get());
             return fill->GetChanelCmd();
         }},
        {"check box", [] { return new CGUICheckBox3; },
         [](CGUIControl3* c) { return static_cast<CGUICheckBox3*>(c)->GetCaption(); },
         [](CGUIControl3* c, CGExpSimpleGeometryR* face) -> CRefCounter*
         {
             auto* box = static_cast<CGUICheckBox3*>(c);
             // A non-null face is set into the check slot. With nullptr the lambda only reads the
             // slot back.
             if (face)
                 box->SetGeometry(CGUICheckBox3::Geometry_Check, face);
             return box->GetGeometry(CGUICheckBox3::Geometry_Check);
         }},
        {"range", [] { return new CGUIRangeCtrl3; },
         [](CGUIControl3* c) { return static_cast<CGUIRangeCtrl3*>(c)->GetCaption(); },
         [](CGUIControl3* c, CGExpSimpleGeometryR* face) -> CRefCounter*
         {
             auto* range = static_cast<CGUIRangeCtrl3*>(c);
             if (face)
                 range->SetGeometry(CGUIRangeCtrl3::Geometry_Slider, face);
             return range->GetGeometry(CGUIRangeCtrl3::Geometry_Slider);
         }},
    };
    for (const SCase& c : cases)
    {
        for (const bool load : {true, false})
        {
            SCOPED_TRACE(std::string(c.name) + (load ? ": load" : ": copy"));
            // A fresh control of the same class with no caption and no part: the source to load
            // from or copy.
            Tree<CGUIControl3> bare(c.make());
            Tree<CGUIControl3> control(c.make());
            AddCaption(control.get(), u"Old");
            Held<CGExpSimpleGeometryR> face(Quad(u"face", 10));
            // This pointer is compared after loading or copying. Equality means the control kept
            // the very same object.
            CRefCounter* part = c.part(control.get(), face.get());
            ASSERT_NE(part, nullptr);
            CGUIStaticText3* caption = c.caption(control.get());

            if (load)
            {
                CGFile in;
                OpenBytes(in, Saved(bare.get()));
                std::int32_t nCLSID = 0;
                GERecord_ReadInt(in, nCLSID);
                ASSERT_TRUE(control->Load(in, m_renderer, nullptr));
            }
            else
                control->CopyFrom(bare.get());
            EXPECT_EQ(c.caption(control.get()), caption);
            EXPECT_EQ(c.part(control.get(), nullptr), part);
        }
    }
}

TEST_F(ButtonRecordTest, PartsThatCannotBeReadFailTheRecord)
{
    Tree<CGUIButton3> button(new CGUIButton3);
    Held<CGCmdStringChanelData> data(new CGCmdStringChanelData);
    button->SetChanelCmd(data.get());
    const std::string good = Saved(button.get());
    const std::string common = CommonPart(button.get());
    // The datum's kind follows the presence word after the version, colours, flag, area, command and
    // the two strings: 4 + 16 + 1 + 20 + 4 + 4 + 4 + 4 bytes into the button's part.
    const std::size_t kindAt = common.size() + 4 + 16 + 1 + 20 + 4 + 4 + 4 + 4;
    // Checks that the computed offset really holds the CmdString kind before it is overwritten. A
    // layout change before that point then fails here instead of silently altering another field.
    ASSERT_EQ(good.substr(kindAt, 4), Bytes().Int(EGChanelKind_CmdString).s);
    std::string unknownKind = good;
    // Kind 9 is one the reader does not know. Reading fails and returns null, and the log says the
    // records after the datum cannot be read.
    unknownKind.replace(kindAt, 4, Bytes().Int(9).s);
    EXPECT_EQ(Read(unknownKind).get(), nullptr);
    EXPECT_EQ(Log().back(), "Chanel data record of unknown kind 9: the records after it cannot be read");

    // A record cut short in the button's own fields fails rather than reading what is not there: in
    // the mouse-over delay, in the fade time, and inside the datum (the faces' presence words are gone).
    for (const std::size_t cut : {std::size_t{13}, std::size_t{20}, good.size() - kindAt - 6})
        EXPECT_EQ(Read(good.substr(0, good.size() - cut)).get(), nullptr) << cut;
}

TEST_F(ButtonRecordTest, ARecordThatEndsInsideItsLastPresenceWordLoadsWithoutThatPart)
{
    // Each control saved without its optional parts (every array empty: a presence word and 8 bytes),
    // then given the version of a record whose last field is the presence word that starts `fromEnd`
    // bytes before the end of the whole record, and cut before that word or inside it.
    Tree<CGUIButton3> button(new CGUIButton3);
    Tree<CGUIFillButton3> fill(new CGUIFillButton3);
    Tree<CGUICheckBox3> box(new CGUICheckBox3);
    Tree<CGUIRangeCtrl3> range(new CGUIRangeCtrl3);
    const struct
    {
        const char* name;
        CGUIControl3* control;
        std::int32_t version;
        std::size_t fromEnd;
    } cases[] = {
        {"button 7: the mouse-over array", button.get(), 7, 12},
        {"button 4: the command array", button.get(), 4, 12 + 10 + 12},
        {"button 3: the caption", button.get(), 3, 4 + 12 + 10 + 12},
        {"fill button 2: the channel datum", fill.get(), 2, 4 + 12 + 12 + 1},
        {"fill button 3: the fill-complete array", fill.get(), 3, 12 + 1},
        {"check box 2: the uncheck array", box.get(), 2, 12},
        {"check box 1: the caption", box.get(), 1, 4 + 12 + 12},
        {"range 1: the caption", range.get(), 1, 4},
    };
    for (const auto& c : cases)
    {
        const std::string whole = Saved(c.control);
        // Keeps the whole record up to two bytes into the presence word that starts fromEnd bytes
        // before the end. For button 7 with fromEnd 12, this drops the last 10 bytes.
        std::string record = whole.substr(0, whole.size() - c.fromEnd + 2);
        // The version word follows the common part directly, so it is overwritten in place to
        // claim an older version whose last field is that presence word.
        record.replace(CommonPart(c.control).size(), 4, Bytes().Int(c.version).s);
        for (const std::size_t inside : {0, 2})
        {
            SCOPED_TRACE(std::string(c.name) + (inside ? ", cut inside" : ", cut before"));
            // With inside at 0 the record ends just before the word; with 2 it ends halfway
            // through it. Either way the control loads, without that part.
            EXPECT_NE(Read(record.substr(0, record.size() - 2 + inside)).get(), nullptr);
        }
    }
}

TEST_F(ButtonRecordTest, FillButtonCheckBoxAndRangeReadBackToTheSameBytes)
{
    Tree<CGUIFillButton3> fill(new CGUIFillButton3);
    fill->m_blActiveAreaEnable = true;
    fill->m_rcActiveArea = CGRect(1, 2, 3, 4, 5);
    fill->m_rcButtonRect = CGRect(-40, -20, 40, 20, 0.25f);
    fill->m_fDelayTime = 12.5f;
    fill->m_nFillMode = EGUIFillMode_RightToLeft;
    fill->m_strTexFilename.Assign(u"power.png");
    fill->m_fMinFillPercent = 0.1f;
    fill->m_fMaxFillPercent = 0.9f;
    fill->m_blOneTime = true;
    fill->m_fFillAlpha = 0.6f;
    fill->m_strChanelID.Assign(u"power");
    fill->m_blOnlyActiveAreaCollision = true;
    fill->SetChanelCmd(Held<CGChanelData>(new CGCmdStringChanelData).get());
    AddCaption(fill.get(), u"Power");
    // Set equal to the caption colour from AddCaption, so the caption saved after loading keeps
    // 0xFF102030 and the second save's bytes match the first.
    fill->m_dwTextColorN = 0xFF102030; // loading shows the caption in the colour of the state
    AddCommands(fill->GetOnFillCompleteMsgArray(), u"hud", {u"ready"});
    Tree<CGUIControl3> fillBack = RoundTrip(fill.get());
    ASSERT_NE(fillBack.get(), nullptr);
    auto* fillCopy = static_cast<CGUIFillButton3*>(fillBack.get());
    EXPECT_EQ(fillCopy->m_nFillMode, EGUIFillMode_RightToLeft);
    EXPECT_EQ(fillCopy->m_fFillAlpha, 0.6f);
    EXPECT_EQ(fillCopy->GetOnFillCompleteMsgArray()->GetCount(), 1);
    EXPECT_EQ(fillCopy->GetTexture(), nullptr); // no manager to load it through

    Tree<CGUICheckBox3> box(new CGUICheckBox3);
    box->m_rcActiveArea = CGRect(0, 0, 16, 16);
    box->m_nSysCmdID = EGUISysCmd3_UserCommand;
    box->m_strUserCmdID.Assign(u"cursor");
    // Sets the checked flag and clears nothing. This state does come back after reading, unlike
    // the range's slider position below.
    box->ModifyCtrlStateFlags(EGUICtrlStateFlags_Checked, 0);
    box->SetGeometry(CGUICheckBox3::Geometry_Check, Held<CGExpSimpleGeometryR>(Quad(u"mark", 8)).get());
    box->SetGeometry(CGUICheckBox3::Geometry_Over, Held<CGExpSimpleGeometryR>(Quad(u"over", 16)).get());
    AddCaption(box.get(), u"Cursor");
    AddCommands(box->GetOnCheckMsgArray(), u"w", {u"on"});
    Tree<CGUIControl3> boxBack = RoundTrip(box.get());
    ASSERT_NE(boxBack.get(), nullptr);
    auto* boxCopy = static_cast<CGUICheckBox3*>(boxBack.get());
    EXPECT_TRUE(boxCopy->IsChecked());
    EXPECT_EQ(std::u16string(boxCopy->GetGeometry(CGUICheckBox3::Geometry_Check)->GetID()), u"mark");
    // A slot that was never set stays empty after reading.
    EXPECT_EQ(boxCopy->GetGeometry(CGUICheckBox3::Geometry_Normal), nullptr);

    Tree<CGUIRangeCtrl3> range(new CGUIRangeCtrl3);
    range->m_rcSliderArea = CGRect(-100, -8, 100, 8, 0.125f);
    range->SetGeometry(CGUIRangeCtrl3::Geometry_Slider, Held<CGExpSimpleGeometryR>(Quad(u"knob", 10)).get());
    range->SetGeometry(CGUIRangeCtrl3::Geometry_Normal, Held<CGExpSimpleGeometryR>(Quad(u"track", 50)).get());
    AddCaption(range.get(), u"Music");
    // The slider position is set only to show that it does not travel with the record.
    range->SetSliderPos(0.5f);
    std::string rangeBytes;
    Tree<CGUIControl3> rangeBack = RoundTrip(range.get(), &rangeBytes);
    ASSERT_NE(rangeBack.get(), nullptr);
    auto* rangeCopy = static_cast<CGUIRangeCtrl3*>(rangeBack.get());
    EXPECT_EQ(rangeCopy->m_rcSliderArea, CGRect(-100, -8, 100, 8, 0.125f));
    EXPECT_EQ(rangeCopy->GetSliderPos(), 0.0f); // the value is not saved
    EXPECT_EQ(std::u16string(rangeCopy->GetGeometry(CGUIRangeCtrl3::Geometry_Slider)->GetID()), u"knob");
}

TEST_F(ButtonRecordTest, VersionOneCheckBoxAndFillButtonKeepTheirLaterParts)
{
    Tree<CGUICheckBox3> box(new CGUICheckBox3);
    // Version-1 check box part: the version, five area floats, the system command with its user
    // command string, and four zero words. No message arrays follow, so both arrays stay the new
    // box's empty ones.
    const std::string boxRecord = CommonPart(box.get()) + Bytes()
                                                              .Int(1)
                                                              .Float(0)
                                                              .Float(0)
                                                              .Float(12)
                                                              .Float(12)
                                                              .Float(0)
                                                              .Int(EGUISysCmd3_Show)
                                                              .Str(u"x")
                                                              .Int(0)
                                                              .Int(0)
                                                              .Int(0)
                                                              .Int(0)
                                                              .s;
    Tree<CGUIControl3> boxBack = Read(boxRecord);
    ASSERT_NE(boxBack.get(), nullptr);
    auto* boxCopy = static_cast<CGUICheckBox3*>(boxBack.get());
    EXPECT_EQ(boxCopy->m_nSysCmdID, EGUISysCmd3_Show);
    EXPECT_EQ(boxCopy->GetOnCheckMsgArray()->GetCount(), 0);
    EXPECT_EQ(boxCopy->GetOnUncheckMsgArray()->GetCount(), 0);

    Tree<CGUIFillButton3> fill(new CGUIFillButton3);
    Bytes part;
    // Version-1 fill button part, in read order: the version, a flag byte, five area floats, four
    // colours, five button-rectangle floats, the delay 3, the fill mode and an empty texture name.
    // After these come two floats 0 and 1, a zero word, the system command and the user command
    // "fire".
    part.Int(1).Byte(0);
    for (int i = 0; i < 5; ++i)
        part.Float(0);
    for (int i = 0; i < 4; ++i)
        part.Int(static_cast<std::int32_t>(0xFFFFFFFF));
    part.Float(-10)
        .Float(-10)
        .Float(10)
        .Float(10)
        .Float(0)
        .Float(3.0f)
        .Int(EGUIFillMode_LeftToRight)
        .Str(u"");
    part.Float(0).Float(1).Int(0).Int(EGUISysCmd3_None).Str(u"fire");
    Tree<CGUIControl3> fillBack = Read(CommonPart(fill.get()) + part.s);
    ASSERT_NE(fillBack.get(), nullptr);
    auto* fillCopy = static_cast<CGUIFillButton3*>(fillBack.get());
    EXPECT_EQ(fillCopy->m_fDelayTime, 3.0f);
    EXPECT_EQ(fillCopy->m_nFillMode, EGUIFillMode_LeftToRight);
    EXPECT_EQ(std::u16string(fillCopy->m_strUserCmdID.GetText()), u"fire");
    // The record ends after the user command, so fill alpha and the one-time flag keep the new
    // control's defaults, 0.8 and false.
    EXPECT_EQ(fillCopy->m_fFillAlpha, 0.8f);
    EXPECT_FALSE(fillCopy->m_blOneTime);
}

} // namespace
