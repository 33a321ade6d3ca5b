// Control records and the class factory: ".gui3" windows built in code, saved, read back and saved
// again byte for byte; the common record's fields; older versions; and readers that meet records they
// cannot read.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GUITestSupport.h"
#include "ScopedFileSizeLimit.h"
#include "core/GLog.h"
#include "core/GRecord.h"
#include "gui/GUIBalonMsg3.h"
#include "gui/GUIClassFactory.h"
#include "gui/GUIMessageQueue.h"
#include "gui/GUIRect3.h"
#include "render/ExpRecordBytes.h"
#include "render/RenderTestFixture.h"

using namespace GE20;
using namespace GUITest;
using ExpRecordTest::Bytes;

namespace
{

// Each test writes its log to gui.log in its own folder. The log is reset in SetUp and shut down
// in TearDown, so Log() returns only this test's lines.
class GUIRecordTest : public ExpRecordTest::RecordFileTest
{
protected:
    void SetUp() override
    {
        const std::u16string folder = Utf8ToUtf16(m_dir.Str());
        GELog_SetWorkFolder(folder.c_str());
        GELog_Reset(u"gui.log", true);
    }
    void TearDown() override { GELog_Shutdown(); }

    // Reads a window as the manager does: the class id, then the window's record.
    CGUIWnd3* ReadWnd(CGFile& file)
    {
        // Starting at -1 means a class id that could not be read shows up as a failed match, not
        // as a stale value.
        std::int32_t nCLSID = -1;
        GERecord_ReadInt(file, nCLSID);
        EXPECT_EQ(nCLSID, EGUIClassID_Wnd);
        auto* wnd = new CGUIWnd3;
        // The window is returned even when Load answers false. This lets the tests look at
        // whatever was read before the failure, and the caller owns the returned window.
        m_loadAnswer = wnd->Load(file, nullptr, nullptr);
        return wnd;
    }
    std::vector<std::string> Log() const
    {
        using namespace RenderTest;
        return ReadLogLines(m_dir / "gui.log");
    }

    RenderTest::KeepCurrentDir m_keepDir;
    bool m_loadAnswer = false;
};

// A window of every class this program has, with tooltips, a queue and non-default values.
CGUIWnd3* BuildWindow()
{
    // The window gives the record non-default values in the common fields, window flags, tooltips,
    // a nested balloon with its own child, a message queue and an empty container. Each of these
    // then has to survive the round trip.
    auto* wnd = new CGUIWnd3;
    wnd->SetID(u"wnd_about");
    wnd->m_nGUIWndFlags = EGUIWndFlags_ModalMode | EGUIWndFlags_ScreenCentered;
    wnd->m_vPos.Set(12.5f, -3.0f, 0.25f);
    wnd->ModifyMsgEventFlags(EGUIMsgEventFlags_NeedMouseClick, 0);
    wnd->CreateMessageQueue();

    auto* panel = Add(wnd, new CGUIContainer3);
    panel->SetID(u"panel");
    panel->m_vScale.Set(2.0f, 0.5f, 1.0f);
    panel->m_fAngleZ = 0.3f;
    panel->m_strMouseCurID.Assign(u"hand");
    panel->ModifyCtrlStateFlags(EGUICtrlStateFlags_Disabled, 0);
    panel->m_fSysToolTipDelay = 1.25f;
    panel->m_vSysToolTipPlacement.Set(4.0f, 8.0f);
    // Enabling the system tooltip is what makes GetToolTipBalon return a balloon on the next two
    // lines.
    panel->EnableSysToolTip(true);
    panel->GetToolTipBalon()->SetID(u"tip");
    panel->GetToolTipBalon()->m_nAppendixType = EGBalonAppendixType_TopRight;

    auto* balloon = Add(panel, new CGUIBalonMsg3);
    balloon->SetID(u"hint");
    balloon->m_strFontName.Assign(u"serif18");
    balloon->m_strLocID.Assign(u"HintText");
    balloon->m_strTexName.Assign(u"balon_tiles.png");
    balloon->m_fTextWidth = 180.0f;
    balloon->m_dwFontColor = 0xFF102030;
    balloon->m_dwFontTextParams = 0x402;
    balloon->m_dwBackColor = 0xC0FFFFF0;
    balloon->m_dwBorderColor = 0xFF404040;
    balloon->m_fBorderMarginH = 6.0f;
    balloon->m_fBorderMarginV = 4.0f;
    balloon->m_fIconMargin = 3.0f;
    balloon->m_blFullScreenRect = false;
    balloon->m_fDelayComplete = 2.0f;
    balloon->m_nTileSize = 16;
    balloon->m_blEnableAddCorner = true;
    balloon->m_nAddCornerDX = 3;
    balloon->m_nAddCornerDY = -2;
    balloon->m_nAppendixType = EGBalonAppendixType_BottomLeft;
    balloon->m_fAppendixPos = 0.25f;
    balloon->m_blEnableTopCenter = true;
    balloon->m_nCenterDX = 5;
    balloon->m_nCenterDY = 6;
    balloon->m_blFixedWidth = false;
    balloon->m_fBalonAlpha = 0.75f;
    auto* icon = new CGUIContainer3;
    icon->SetID(u"icon");
    balloon->AddChild(icon);
    icon->Release();
    Add(panel, new CGUIContainer3)->SetID(u"empty");
    return wnd;
}

TEST_F(GUIRecordTest, WindowsBuiltInCodeReadBackByteForByte)
{
    Tree<CGUIWnd3> built(BuildWindow());
    const std::string first = WriteWith([&](CGFile& f) { return built->Save(f); }, "wnd_about.gui3");
    ASSERT_GT(first.size(), 400u);

    CGFile in;
    OpenBytes(in, first, "wnd_about.gui3");
    Tree<CGUIWnd3> loaded(ReadWnd(in));
    ASSERT_TRUE(m_loadAnswer);
    // Nothing is left unread, so the reader consumed exactly the bytes the writer produced.
    EXPECT_EQ(in.GetRemaining(), 0);
    const std::string second = WriteWith([&](CGFile& f) { return loaded->Save(f); }, "again.gui3");
    // A second save that matches byte for byte shows that every saved field was read back into the
    // same member.
    EXPECT_EQ(second, first);

    // The tree came back whole: paths, the icon, the tooltip balloon, the queue.
    Held<CGUIControl3> hint(loaded->FindByPath(u"wnd_about\\panel\\hint\\", nullptr));
    ASSERT_NE(hint.get(), nullptr);
    EXPECT_EQ(hint->m_nCLSID, EGUIClassID_BalonMsg);
    EXPECT_EQ(Id(Held<CGUIControl3>(hint->GetChild(0)).get()), u"icon");
    Held<CGUIControl3> panel(loaded->FindChild(u"panel"));
    ASSERT_NE(panel->GetToolTipBalon(), nullptr);
    // The loaded tooltip balloon is attached under the panel, as it was in the built tree.
    EXPECT_EQ(Held<CGUIControl3>(panel->GetToolTipBalon()->GetParent()).get(), panel.get());
    EXPECT_NE(loaded->GetMessageQueue(), nullptr);
    EXPECT_EQ(loaded->m_nGUIWndFlags, 0x80000001u);
}

TEST_F(GUIRecordTest, CommonRecordFieldsInOrder)
{
    Held<RectControl> control(new RectControl(u"btn_ok"));
    control->m_nCLSID = EGUIClassID_Button;
    control->m_strMouseCurID.Assign(u"cur");
    control->SetCtrlStateFlags(1);
    control->ModifyMsgEventFlags(1, 0);
    control->m_vPos.Set(1, 2, 3);
    control->m_fAngleZ = 0.5f;
    control->m_fAlpha = 0.75f;
    control->m_fFadeInSpeed = 2.0f;
    control->m_fFadeOutSpeed = 3.0f;
    control->m_fAnimScale = 0.5f;
    control->m_fScaleOutSpeed = 8.0f;
    control->m_blMouseInside = true;
    Bytes expected;
    // The record opens with the class id, then version 4, then the id and cursor strings. The rest
    // follows member order, with one-byte flags mixed in among the floats near the end.
    expected.Int(5).Int(4).Str(u"btn_ok").Str(u"cur").Int(1).Int(5).Int(1);
    expected.Float(1).Float(2).Float(3).Float(1).Float(1).Float(1).Float(0.5f).Float(0.75f);
    expected.Int(0).Float(1).Float(2).Float(3).Int(0).Int(0);
    expected.Float(0.5f).Float(1).Float(8).Byte(0).Float(0.75f).Float(0.75f).Float(0).Float(32).Byte(1).Int(
        0);
    EXPECT_EQ(WriteWith([&](CGFile& f) { return control->Save(f); }), expected.s);

    // The file was never opened, so both Save and Load answer false.
    CGFile closed;
    EXPECT_FALSE(control->Save(closed));
    EXPECT_FALSE(control->Load(closed, nullptr, nullptr));
}

// The common record of version 1 (fields 3-16) with an animation in it.
Bytes VersionOneRecord()
{
    Bytes b;
    b.Int(1).Str(u"old").Str(u"").Int(0).Int(1).Int(0);
    b.Float(0).Float(0).Float(0).Float(1).Float(1).Float(1).Float(0).Float(1);
    b.Int(EGUIAnimType_FadeOut).Float(0.3f).Float(1).Float(1).Int(1);
    return b;
}

// A version-1 record sets only the fields it holds and does not start its animation. Members added
// later, such as the queue, the animation scale, the scale-in speed and the tooltip, keep the
// values they had before the load.
TEST_F(GUIRecordTest, OlderRecordsKeepTheLaterFieldsAndStartAtRest)
{
    for (bool queueBefore : {false, true})
    {
        Tree<CGUIContainer3> box(new CGUIContainer3);
        if (queueBefore)
            box->CreateMessageQueue();
        box->m_fAnimScale = 0.5f;
        box->m_fScaleInSpeed = 3.0f;
        box->EnableSysToolTip(true);
        box->m_fSysToolTipDelay = 2.0f;
        CGUIBalonMsg3* balloon = box->GetToolTipBalon();

        CGFile in;
        // The two words after the common record are the container's own part, version 1 and zero
        // children.
        OpenBytes(in, VersionOneRecord().Int(1).Int(0).s, queueBefore ? "v1q" : "v1");
        ASSERT_TRUE(box->Load(in, nullptr, nullptr));
        EXPECT_EQ(std::u16string(box->GetID()), u"old");
        EXPECT_EQ(box->m_nAnimType, EGUIAnimType_None);
        EXPECT_EQ(box->m_fAnimAlpha, 1.0f);
        EXPECT_EQ(box->GetMessageQueue() != nullptr, queueBefore);
        EXPECT_EQ(box->m_fAnimScale, 0.5f);
        EXPECT_EQ(box->m_fScaleInSpeed, 3.0f);
        EXPECT_TRUE(box->m_blSysToolTipEnable);
        EXPECT_EQ(box->m_fSysToolTipDelay, 2.0f);
        EXPECT_EQ(box->GetToolTipBalon(), balloon);
    }

    // A record of version 4 without a balloon keeps the balloon the control has.
    Tree<CGUIContainer3> source(new CGUIContainer3);
    const std::string v4 = WriteWith([&](CGFile& f) { return source->Save(f); });
    Tree<CGUIContainer3> box(new CGUIContainer3);
    box->EnableSysToolTip(true);
    CGUIBalonMsg3* balloon = box->GetToolTipBalon();
    CGFile in;
    // The first four bytes are the class id, which the manager reads before calling Load, so they
    // are cut off here.
    OpenBytes(in, v4.substr(4), "v4"); // without the class id
    ASSERT_TRUE(box->Load(in, nullptr, nullptr));
    EXPECT_EQ(box->GetToolTipBalon(), balloon);
    // A version-4 record carries the tooltip flag. Its saved value of false replaces the true set
    // above, while the balloon object itself is kept.
    EXPECT_FALSE(box->m_blSysToolTipEnable); // the record's value
}

// Saves a control in the middle of a fade-out that follows a scale-in. On load it must be at rest,
// with no animation and full alpha, yet with the saved animation scale.
TEST_F(GUIRecordTest, AnAnimationInProgressLoadsAtRestWithItsScale)
{
    Tree<CGUIContainer3> box(new CGUIContainer3);
    box->StartScaleIn(2.0f);
    box->Update(0.25f);
    box->StartFadeOut(1.0f);
    box->Update(0.25f);
    const std::string bytes = WriteWith([&](CGFile& f) { return box->Save(f); });
    Tree<CGUIContainer3> loaded(new CGUIContainer3);
    CGFile in;
    OpenBytes(in, bytes.substr(4));
    ASSERT_TRUE(loaded->Load(in, nullptr, nullptr));
    EXPECT_EQ(loaded->m_nAnimType, EGUIAnimType_None);
    EXPECT_EQ(loaded->m_fAnimAlpha, 1.0f);
    EXPECT_EQ(loaded->m_fAnimScale, 0.5f);
}

TEST_F(GUIRecordTest, FactoryNamesAndMakesTheClassesItHas)
{
    // The factory makes nothing for id 0, for 25 or for -1, even though id 0 has a class name.
    EXPECT_EQ(GEGUI_CreateControl(0), nullptr);
    EXPECT_EQ(GEGUI_CreateControl(25), nullptr);
    EXPECT_EQ(GEGUI_CreateControl(-1), nullptr);
    EXPECT_EQ(std::u16string(GEGUI_GetClassName(0)), u"CGUIControl3");
    EXPECT_EQ(std::u16string(GEGUI_GetClassName(23)), u"\u0421GUIBalonContainer3");
    EXPECT_EQ(std::u16string(GEGUI_GetClassName(24)), u"CGUIBlackBar3");
    EXPECT_EQ(GEGUI_GetClassName(25), nullptr);

    const struct
    {
        int id;
        const char16_t* defaultID;
        DWORD flags;
        int editorCode;
    } made[] = {
        {EGUIClassID_Container, u"container_", 0x7, 0x700}, {EGUIClassID_Wnd, u"wnd_", 0x7, 0x701},
        {EGUIClassID_Static, u"static_", 0x1, 0x702},       {EGUIClassID_StaticText, u"stext_", 0x1, 0x703},
        {EGUIClassID_BalonMsg, u"balon_", 0x5, 0x710},      {EGUIClassID_Rect, u"rc_", 0x1, 0x705},
        {EGUIClassID_BlackBar, u"blackbar_", 0x3, 0x719},
    };
    // Each made control starts with one reference, the default id prefix of its class, its class's
    // control flags and its editor class code.
    for (const auto& m : made)
    {
        Tree<CGUIControl3> control(GEGUI_CreateControl(m.id));
        ASSERT_NE(control.get(), nullptr) << m.id;
        EXPECT_EQ(control->m_nCLSID, m.id);
        EXPECT_EQ(control->GetRefCount(), 1);
        EXPECT_EQ(std::u16string(control->GetID()), m.defaultID);
        EXPECT_EQ(control->GetGUICtrlFlags(), m.flags);
        EXPECT_EQ(control->GetCLSID(), m.editorCode);
    }
}

TEST_F(GUIRecordTest, AnUnknownClassStopsTheContainerWithALogLine)
{
    Tree<CGUIWnd3> built(new CGUIWnd3);
    Add(built.get(), new CGUIContainer3)->SetID(u"first");
    Add(built.get(), new CGUIContainer3)->SetID(u"second");
    std::string bytes = WriteWith([&](CGFile& f) { return built->Save(f); });

    // The second child's class id becomes 99, a class this program does not have.
    const std::string secondRecord =
        WriteWith([&](CGFile& f) { return Held<CGUIControl3>(built->GetChild(1))->Save(f); }, "second.bin");
    const std::size_t at = bytes.find(secondRecord);
    ASSERT_NE(at, std::string::npos);
    // Only the first byte is changed. The expected log line shows it read back as 99, so that byte
    // is the low byte of the class id and the other bytes are zero.
    bytes[at] = 99;

    CGFile in;
    OpenBytes(in, bytes);
    Tree<CGUIWnd3> loaded(ReadWnd(in));
    // The load answers false, but the first child has already been read and stays.
    EXPECT_FALSE(m_loadAnswer);
    EXPECT_EQ(loaded->GetChildCount(), 1);
    const std::vector<std::string> log = Log();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], "GEGUI_LoadChildControl() error: no control class of id 99");
    EXPECT_EQ(log[1], "CGUIContainer3::Load() error: \"wnd_\" stops at child 1 of 2");
}

// A file that ends early reads as far as it goes: the children it holds are there, the fields after
// its end keep their values, and the read is a success. Only bytes out of step fail it (above).
TEST_F(GUIRecordTest, AFileThatEndsEarlyReadsAsFarAsItGoes)
{
    // Cuts the same two-child window at three points. In every case the load succeeds, the first
    // child is whole, and the window flags saved as Topmost read as 0 because they lie past the
    // end.
    Tree<CGUIWnd3> built(new CGUIWnd3);
    built->m_nGUIWndFlags = EGUIWndFlags_Topmost;
    auto* first = Add(built.get(), new CGUIRect3);
    first->SetID(u"first");
    first->m_dwColor = 0xFF00FF00;
    auto* second = Add(built.get(), new CGUIRect3);
    second->SetID(u"second");
    second->m_dwColor = 0xFF0000FF;
    const std::string bytes = WriteWith([&](CGFile& f) { return built->Save(f); });
    const std::string secondRecord = WriteWith([&](CGFile& f) { return second->Save(f); }, "second.bin");
    const std::size_t at = bytes.find(secondRecord);
    ASSERT_NE(at, std::string::npos);

    const struct
    {
        const char* name;
        std::size_t size;
        std::vector<std::u16string> ids;
    } cases[] = {
        {"before the second child", at, {u"first"}},
        {"inside the second child's record", at + 8, {u"first", u"rc_"}},
        {"before the window part", at + secondRecord.size(), {u"first", u"second"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CGFile in;
        OpenBytes(in, bytes.substr(0, c.size), c.name);
        Tree<CGUIWnd3> loaded(ReadWnd(in));
        EXPECT_TRUE(m_loadAnswer);
        EXPECT_EQ(loaded->m_nGUIWndFlags, 0u);
        ASSERT_EQ(loaded->GetChildCount(), static_cast<int>(c.ids.size()));
        for (int i = 0; i < loaded->GetChildCount(); ++i)
            EXPECT_EQ(std::u16string(Held<CGUIControl3>(loaded->GetChild(i))->GetID()), c.ids[i]);
        EXPECT_EQ(static_cast<CGUIRect3*>(Held<CGUIControl3>(loaded->GetChild(0)).get())->m_dwColor,
                  0xFF00FF00u);
    }
    // A file that simply ends is not an error, so nothing is logged.
    EXPECT_TRUE(Log().empty());
}

TEST_F(GUIRecordTest, CorruptAndTruncatedRecordsEndCleanly)
{
    Tree<CGUIWnd3> built(BuildWindow());
    const std::string whole = WriteWith([&](CGFile& f) { return built->Save(f); });
    // Every cut of the file reads without a fault.
    for (std::size_t size = 4; size < whole.size(); size += 7)
    {
        CGFile in;
        OpenBytes(in, whole.substr(0, size), "cut" + std::to_string(size));
        Tree<CGUIWnd3> loaded(ReadWnd(in));
        (void)loaded;
    }

    // A container nested far deeper than the bound is refused instead of followed down the stack.
    Bytes deep;
    const std::string common =
        WriteWith([&](CGFile& f) { return Tree<CGUIContainer3>(new CGUIContainer3)->Save(f); }, "common.bin");
    // The last 8 bytes of an empty container's record are its container version and child count.
    // Everything before them is the class id and the common record.
    const std::string header = common.substr(0, common.size() - 8); // without the version and the count
    // Each level is a container, version 1, that claims one child, and that child is the next
    // level. Reading it follows 500 nested levels unless it is stopped.
    for (int i = 0; i < 500; ++i)
        deep.Raw(header).Int(1).Int(1);
    GELog_Reset(u"gui.log", true);
    CGFile in;
    // The first class id is dropped because Load is called directly, while every nested level
    // keeps its own class id for the child reader.
    OpenBytes(in, deep.s.substr(4), "deep");
    Tree<CGUIContainer3> box(new CGUIContainer3);
    EXPECT_FALSE(box->Load(in, nullptr, nullptr));
    EXPECT_EQ(Log().front(), "GEGUI_LoadControlRecord() error: controls nested more than 64 deep");
}

// A child whose record cannot be written.
class UnsavableControl : public RectControl
{
public:
    // Its Save always answers false, so the parent's save sees a child that fails.
    UnsavableControl() : RectControl(u"unsavable") {}
    bool Save(CGFile&) override { return false; }
};

// A container or window saved into a file with room for all but the last bytes of its record, or
// with a child that cannot be saved, answers false.
TEST_F(GUIRecordTest, ASaveAnswersWhetherEveryWriteAndEveryChildSucceeded)
{
    // Each case is a parent that is either a container or a window. It may have a failing child,
    // and it is saved into a file that is `cut` bytes too small for its whole record.
    struct Case
    {
        const char* what;
        bool window;
        bool unsavableChild;
        std::size_t cut; // bytes at the end of the record that the file has no room for
        bool saved;
    };
    const Case cases[] = {
        {"container", false, false, 0, true},
        {"window", true, false, 0, true},
        {"container without room for its child count", false, false, 4, false},
        {"window without room for its flags", true, false, 4, false},
        {"container with a child that fails", false, true, 0, false},
        {"window with a child that fails", true, true, 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Tree<CGUIContainer3> box(c.window ? new CGUIWnd3 : new CGUIContainer3);
        if (c.unsavableChild)
            Add(box.get(), new UnsavableControl);
        // The size is measured with no limit. The lambda answers true whatever Save returns, so
        // the size is known even for a parent whose child fails.
        const std::size_t whole = WriteWith(
                                      [&](CGFile& f)
                                      {
                                          box->Save(f);
                                          return true;
                                      })
                                      .size();
        CGFile file;
        ASSERT_TRUE(file.Create(PathOf("limited.bin").c_str()));
        // This starts opposite to the expected answer, so a check that passes cannot come from the
        // starting value.
        bool saved = !c.saved;
        {
            // Cutting 4 bytes leaves out the last word of the record: the child count for an empty
            // container, and the window flags for a window.
            ScopedFileSizeLimit limit(whole - c.cut);
            ASSERT_TRUE(limit.IsSet());
            saved = box->Save(file);
        }
        // The file is closed only after the limit's scope has ended.
        file.Close();
        EXPECT_EQ(saved, c.saved);
    }
}

} // namespace
