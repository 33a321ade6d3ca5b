// Balloon containers without a device: the frame laid around the children, full-screen hits and the
// commands that switch them, clicks that fire the message list, clearing while a click is handled, the
// record in every version, saves without room for the whole record, copies and the property table.

#include <gtest/gtest.h>

#include <algorithm>

#include "GUIControlRecordTest.h"
#include "RecordingQuadBatch.h"
#include "gui/GUIBalonContainer3.h"
#include "gui/GUIMessageArray.h"
#include "gui/GUIRect3.h"

using namespace GE20;
using namespace GUITest;

namespace
{

// The rectangle that the frame's quads span.
CGRect FrameSpan(const CGUIBalonContainer3& container)
{
    RecordingBatch batch;
    CGUIBalonMsg3::EmitFrame(container.GetFrame(), batch);
    const std::vector<Quad> quads = batch.All();
    CGRect span = quads.at(0).rc;
    for (const Quad& q : quads)
    {
        span.left = std::min(span.left, q.rc.left);
        span.top = std::min(span.top, q.rc.top);
        span.right = std::max(span.right, q.rc.right);
        span.bottom = std::max(span.bottom, q.rc.bottom);
    }
    return span;
}

CGUIMessage3 Message(const char16_t* ctrlID, int msgID, int sysCmdID, const char16_t* userCmdID)
{
    CGUIMessage3 msg;
    msg.Set(ctrlID, msgID, sysCmdID, userCmdID, 0);
    return msg;
}

class GUIBalonContainerTest : public ControlRecordTest
{
};

TEST_F(GUIBalonContainerTest, FrameIsLaidAroundTheChildrenAtLeastAsLargeAsTheMinimum)
{
    Tree<CGUIBalonContainer3> balloon(new CGUIBalonContainer3);
    balloon->m_fMinWidth = 200;
    balloon->m_fMinHeight = 100;
    balloon->m_fBorderMarginH = 10;
    balloon->m_fBorderMarginV = 5;
    balloon->RecalcLayout();
    EXPECT_EQ(balloon->m_rcContainerRect, CGRect(-100, -50, 100, 50));
    EXPECT_EQ(balloon->GetFillRect(), CGRect(-110, -55, 110, 55));
    EXPECT_EQ(FrameSpan(*balloon.get()), CGRect(-142, -87, 142, 87));
    balloon->m_vPos.Set(300, 200, 0);
    CGRect bounds;
    ASSERT_TRUE(balloon->GetBounds(&bounds));
    EXPECT_EQ(bounds, CGRect(190, 145, 410, 255));

    // One child: its bounds, widened about its centre to the minimum width.
    Tree<CGUIBalonContainer3> around(new CGUIBalonContainer3);
    Add(around.get(), new RectControl(u"child", CGRect(20, 20, 60, 40)));
    EXPECT_EQ(around->m_rcContainerRect, CGRect(20, 20, 60, 40));
    around->m_fMinWidth = 100;
    EXPECT_EQ(around->m_rcContainerRect, CGRect(20, 20, 60, 40)); // not until the next layout
    CEditParamValue margin;
    margin.SetFloat(0);
    ASSERT_TRUE(around->SetParam(u"m_fBorderMarginH", margin)); // a margin lays out again
    EXPECT_EQ(around->m_rcContainerRect, CGRect(-10, 20, 90, 40));
}

TEST_F(GUIBalonContainerTest, FullScreenHitsAndTheCommandsThatSwitchThem)
{
    Tree<CGUIBalonContainer3> balloon(new CGUIBalonContainer3);
    Add(balloon.get(), new RectControl(u"child", CGRect(0, 0, 10, 10)));
    balloon->m_vPos.Set(0, 0, 0.5f);
    float depth = 0.0f;
    EXPECT_TRUE(balloon->HitTest(500, -300, &depth)); // full screen by default
    EXPECT_EQ(depth, 0.5f);

    EXPECT_FALSE(
        balloon->HandleSysCommand(u"other", c_nGUIMsg3_Command, EGUISysCmd3_SetNormalRect, nullptr, 0));
    EXPECT_TRUE(balloon->m_blFullScreenRect);
    EXPECT_TRUE(
        balloon->HandleSysCommand(nullptr, c_nGUIMsg3_Command, EGUISysCmd3_SetNormalRect, nullptr, 0));
    EXPECT_FALSE(balloon->m_blFullScreenRect);
    EXPECT_FALSE(balloon->HitTest(500, -300, &depth)); // on the frame's place, outside every child
    EXPECT_TRUE(balloon->HitTest(5, 5, &depth));
    EXPECT_TRUE(
        balloon->HandleSysCommand(u"blcont_", c_nGUIMsg3_Command, EGUISysCmd3_SetFullScreenRect, nullptr, 0));
    EXPECT_TRUE(balloon->m_blFullScreenRect);
    // The common commands still work; a command for another control is not taken.
    EXPECT_TRUE(balloon->HandleSysCommand(nullptr, c_nGUIMsg3_Command, EGUISysCmd3_Hide, nullptr, 0));
    EXPECT_FALSE(balloon->IsVisible());
    EXPECT_FALSE(balloon->HandleSysCommand(u"other", c_nGUIMsg3_Command, EGUISysCmd3_Show, nullptr, 0));
}

TEST_F(GUIBalonContainerTest, PressAndReleaseEachFireTheClick)
{
    Tree<CGUIBalonContainer3> balloon(new CGUIBalonContainer3);
    auto* child = Add(balloon.get(), new RectControl(u"child", CGRect(0, 0, 10, 10)));
    balloon->m_blFullScreenRect = false;
    balloon->GetOnCmdMsgArray()->AppendMessage(
        Message(u"wnd_main", c_nGUIMsg3_Command, EGUISysCmd3_UserCommand, u"next_page"));
    RecordingHandler handler(1);
    handler.Attach(balloon.get());

    const int down = balloon->OnLButtonDown(5, 5, MK_LBUTTON);
    EXPECT_EQ(down, EGUIInputResult_Hit | EGUIInputResult_Consumed);
    EXPECT_EQ(balloon->OnLButtonUp(5, 5, 0), EGUIInputResult_Hit);
    const SeenMessage click{u"blcont_", c_nGUIMsg3_Command, EGUISysCmd3_None, u"", 0};
    const SeenMessage listed{u"wnd_main", c_nGUIMsg3_Command, EGUISysCmd3_UserCommand, u"next_page", 0};
    EXPECT_EQ(handler.messages, (std::vector<SeenMessage>{click, listed, click, listed}));
    // The press reaches the child as the container routes a release: it arrives as no press.
    EXPECT_TRUE(child->points.empty());

    // Outside every child without full-screen hits: nothing.
    handler.messages.clear();
    EXPECT_EQ(balloon->OnLButtonDown(50, 50, MK_LBUTTON), 0);
    EXPECT_TRUE(handler.messages.empty());

    // A handler that clears the container while the click is handled: the list is gone and is not
    // posted.
    handler.onMessage = [&](const CGUIMessage3&) { balloon->Clear(); };
    balloon->m_blFullScreenRect = true;
    balloon->OnLButtonUp(0, 0, 0);
    EXPECT_EQ(handler.messages, std::vector<SeenMessage>{click});
    EXPECT_EQ(balloon->GetOnCmdMsgArray(), nullptr);
    handler.onMessage = nullptr;
    handler.messages.clear();
    handler.Attach(balloon.get()); // Clear let go of the handler
    balloon->SetID(u"again");
    balloon->FireClick();
    const SeenMessage again{u"again", c_nGUIMsg3_Command, EGUISysCmd3_None, u"", 0};
    EXPECT_EQ(handler.messages, std::vector<SeenMessage>{again});
    handler.Detach();
}

TEST_F(GUIBalonContainerTest, ClearPutsTheFrameBackAndDropsTheList)
{
    Tree<CGUIBalonContainer3> balloon(new CGUIBalonContainer3);
    balloon->m_vPos.Set(1, 2, 3);
    balloon->m_nTileSize = 64;
    balloon->m_fBorderMarginH = 4;
    balloon->m_fBorderMarginV = 6;
    balloon->m_nAppendixType = EGBalonAppendixType_TopLeft;
    balloon->m_fAppendixPos = 0.1f;
    balloon->m_blEnableTopCenter = true;
    balloon->m_nCenterDY = 3;
    balloon->m_dwBackColor = 0xFF112233;
    balloon->Clear();
    EXPECT_EQ(balloon->m_vPos, CGVector3());
    EXPECT_EQ(balloon->m_nTileSize, 32);
    EXPECT_EQ(balloon->m_fBorderMarginH, 0.0f);
    EXPECT_EQ(balloon->m_fBorderMarginV, 6.0f); // not among the members put back
    EXPECT_EQ(balloon->m_nAppendixType, EGBalonAppendixType_None);
    EXPECT_EQ(balloon->m_fAppendixPos, 0.5f);
    EXPECT_FALSE(balloon->m_blEnableTopCenter);
    EXPECT_EQ(balloon->m_nCenterDY, 0);
    EXPECT_EQ(balloon->m_dwBackColor, 0xFF112233u);
    EXPECT_EQ(std::u16string(balloon->GetID()), u"");
    EXPECT_EQ(balloon->GetOnCmdMsgArray(), nullptr);
}

TEST_F(GUIBalonContainerTest, RecordInEveryVersion)
{
    Tree<CGUIBalonContainer3> balloon(new CGUIBalonContainer3);
    balloon->SetID(u"hint_box");
    auto* rect = Add(balloon.get(), new CGUIRect3);
    rect->m_rcArea = CGRect(0, 0, 120, 40);
    balloon->m_fAlpha = 0.75f;
    balloon->m_dwBackColor = 0xF0FFFFE0;
    balloon->m_dwBorderColor = 0xFF404040;
    balloon->m_fBorderMarginH = 12;
    balloon->m_fBorderMarginV = 8;
    balloon->m_blFullScreenRect = false;
    balloon->m_fDelayComplete = 1.5f;
    balloon->m_nTileSize = 16;
    balloon->m_strTexName.Assign(u"balon_tiles.png");
    balloon->m_blEnableAddCorner = true;
    balloon->m_nAddCornerDX = 2;
    balloon->m_nAddCornerDY = -3;
    balloon->m_nAppendixType = EGBalonAppendixType_RightBottom;
    balloon->m_fAppendixPos = 0.25f;
    balloon->m_blEnableBtmCenter = true;
    balloon->m_nCenterDX = 4;
    balloon->m_nCenterDY = 5;
    balloon->m_fMinWidth = 150;
    balloon->m_fMinHeight = 60;
    balloon->GetOnCmdMsgArray()->AppendMessage(Message(nullptr, c_nGUIMsg3_Command, EGUISysCmd3_Hide, u""));
    balloon->GetOnCmdMsgArray()->AppendMessage(Message(u"wnd", c_nGUIMsg3_CloseWnd, 0, u"hint"));

    Tree<CGUIControl3> loaded = RoundTrip(balloon.get());
    ASSERT_NE(loaded.get(), nullptr);
    auto* copy = static_cast<CGUIBalonContainer3*>(loaded.get());
    EXPECT_EQ(copy->GetChildCount(), 1);
    EXPECT_EQ(copy->GetOnCmdMsgArray()->GetCount(), 2);
    EXPECT_EQ(copy->m_rcContainerRect, CGRect(-15, -10, 135, 50)); // laid out on load
    EXPECT_EQ(copy->m_fAlpha, 0.75f);
    EXPECT_EQ(copy->GetTexture(), nullptr); // no manager: no texture

    // Version 3: no message list, no minimum size; they keep their values. The part of a balloon
    // without messages and texture name ends in the presence word, the empty list (8 bytes) and the
    // two floats, and is 87 bytes long.
    Tree<CGUIBalonContainer3> plain(new CGUIBalonContainer3);
    plain->m_fMinWidth = 50;
    std::string plainBytes;
    RoundTrip(plain.get(), &plainBytes);
    std::string v3 = plainBytes.substr(0, plainBytes.size() - 20);
    v3[plainBytes.size() - 87] = 3;
    Tree<CGUIControl3> older = Read(v3);
    ASSERT_NE(older.get(), nullptr);
    auto* olderBalloon = static_cast<CGUIBalonContainer3*>(older.get());
    EXPECT_EQ(olderBalloon->GetOnCmdMsgArray()->GetCount(), 0);
    EXPECT_EQ(olderBalloon->m_fMinWidth, 0.0f);

    // A message count the file cannot hold fails the record.
    std::string bad = plainBytes;
    bad[plainBytes.size() - 12] = 100; // the list's count
    EXPECT_EQ(Read(bad).get(), nullptr);
}

TEST_F(GUIBalonContainerTest, CopiesTakeTheLookAndTheListButNotTheChildren)
{
    Tree<CGUIBalonContainer3> balloon(new CGUIBalonContainer3);
    Add(balloon.get(), new RectControl(u"child", CGRect(0, 0, 10, 10)));
    balloon->m_fAlpha = 0.5f;
    balloon->m_nAppendixType = EGBalonAppendixType_BottomRight;
    balloon->m_fMinHeight = 77;
    balloon->m_blFullScreenRect = false;
    balloon->GetOnCmdMsgArray()->AppendMessage(Message(u"x", c_nGUIMsg3_Command, 0, u"y"));
    Tree<CGUIControl3> clone(balloon->Clone());
    auto* copy = static_cast<CGUIBalonContainer3*>(clone.get());
    EXPECT_EQ(copy->GetChildCount(), 0);
    EXPECT_EQ(copy->m_fAlpha, 0.5f);
    EXPECT_EQ(copy->m_nAppendixType, EGBalonAppendixType_BottomRight);
    EXPECT_EQ(copy->m_fMinHeight, 77.0f);
    EXPECT_FALSE(copy->m_blFullScreenRect);
    ASSERT_EQ(copy->GetOnCmdMsgArray()->GetCount(), 1);
    EXPECT_NE(copy->GetOnCmdMsgArray(), balloon->GetOnCmdMsgArray());

    // A cleared container gets a list again when it copies one.
    copy->Clear();
    copy->CopyFrom(balloon.get());
    ASSERT_NE(copy->GetOnCmdMsgArray(), nullptr);
    EXPECT_EQ(copy->GetOnCmdMsgArray()->GetCount(), 1);

    // A copy from itself is a copy as any other (its id gains "_clone"), and it keeps its list and its
    // children.
    balloon->SetID(u"box");
    balloon->CopyFrom(balloon.get());
    EXPECT_EQ(std::u16string(balloon->GetID()), u"box_clone");
    ASSERT_NE(balloon->GetOnCmdMsgArray(), nullptr);
    EXPECT_EQ(balloon->GetOnCmdMsgArray()->GetCount(), 1);
    EXPECT_EQ(balloon->GetChildCount(), 1);
    EXPECT_EQ(balloon->m_nAppendixType, EGBalonAppendixType_BottomRight);
}

TEST_F(GUIBalonContainerTest, ASaveAnswersWhetherItsOwnPartWasWritten)
{
    Tree<CGUIBalonContainer3> balloon(new CGUIBalonContainer3);
    balloon->m_strTexName.Assign(u"tiles.png");
    balloon->GetOnCmdMsgArray()->AppendMessage(Message(u"x", c_nGUIMsg3_Command, 0, u"y"));
    // Room for the whole record; then none for the minimum height, for the message list and what
    // follows it, for most of the balloon part.
    EXPECT_TRUE(SaveWithRoomShort(balloon.get(), 0));
    for (std::size_t cut : {4, 20, 60})
    {
        SCOPED_TRACE(cut);
        EXPECT_FALSE(SaveWithRoomShort(balloon.get(), cut));
    }
}

TEST_F(GUIBalonContainerTest, PropertyTable)
{
    Tree<CGUIBalonContainer3> balloon(new CGUIBalonContainer3);
    Tree<CGUIContainer3> container(new CGUIContainer3);
    const int base = container->GetParamCount();
    EXPECT_EQ(balloon->GetParamCount(), base + 22);
    EXPECT_EQ(std::u16string(balloon->GetParamName(base)), u"Balon Container");
    EXPECT_EQ(std::u16string(balloon->GetParamName(base + 21)), u"__Balon Container");
    EXPECT_EQ(std::u16string(balloon->GetParamDisplayName(u"m_fBorderMarginV")), u"Verical margin");
    EXPECT_EQ(balloon->GetEnumCount(u"m_nTileSize"), 4);
    EXPECT_EQ(balloon->GetEnumCount(u"m_nAppendixType"), 9);
    EXPECT_EQ(balloon->GetEnumValueType(u"m_nAppendixType"), EGParamType_Int);
    EXPECT_EQ(balloon->GetEnumCount(u"m_dwBackColor"), 0);

    CEditParamValue value;
    value.SetString(u"tiles.png"); // a file name also as a string
    ASSERT_TRUE(balloon->SetParam(u"m_strTexName", value));
    ASSERT_TRUE(balloon->GetParam(u"m_strTexName", value));
    EXPECT_EQ(value.m_nType, EGParamType_FileName);
    EXPECT_EQ(std::u16string(value.GetString()), u"tiles.png");
    EXPECT_EQ(value.m_strFilter.GetLength(), 78); // 156 bytes
    value.SetInt(64);
    ASSERT_TRUE(balloon->SetParam(u"m_nTileSize", value));
    EXPECT_EQ(balloon->m_nTileSize, 64);
    EXPECT_FALSE(balloon->SetParam(u"m_fMinWidth", value));
    value.SetFloat(1.5f);
    ASSERT_TRUE(balloon->SetParam(u"m_fAppendixPos", value));
    EXPECT_EQ(balloon->m_fAppendixPos, 1.0f);
    ASSERT_TRUE(balloon->GetParam(u"m_pOnCmdMsgArray", value));
    EXPECT_EQ(value.m_pObject, balloon->GetOnCmdMsgArray());
    EXPECT_FALSE(balloon->SetParam(u"m_pOnCmdMsgArray", value)); // not replaced
    EXPECT_EQ(balloon->GetCLSID(), 0x716);
    EXPECT_FALSE(balloon->SetText(u"x"));
    EXPECT_EQ(balloon->GetText(), nullptr);
}

} // namespace
