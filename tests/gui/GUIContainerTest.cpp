// Containers and windows: the child list, paths, depth order, mouse dispatch, keys and focus, copies,
// data blocks and the property lists.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "GUITestSupport.h"
#include "core/EditParamValue.h"
#include "gui/GUIContainerDataBlock.h"
#include "render/ExpRecordBytes.h"

using namespace GE20;
using namespace GUITest;

namespace
{

// Ids of the children in list order.
std::vector<std::u16string> ChildIds(CGUIControl3* container)
{
    std::vector<std::u16string> ids;
    for (int i = 0; i < container->GetChildCount(); ++i)
        ids.push_back(Id(Held<CGUIControl3>(container->GetChild(i)).get()));
    return ids;
}

// wnd_main { panel { btn_ok, btn_cancel }, btn_ok }
class GUITreeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_wnd->SetID(u"wnd_main");
        m_panel = Add(m_wnd.get(), new CGUIContainer3);
        m_panel->SetID(u"panel");
        m_deepOk = Add(m_panel, new RectControl(u"btn_ok"));
        Add(m_panel, new RectControl(u"btn_cancel"));
        m_ok = Add(m_wnd.get(), new RectControl(u"btn_ok"));
    }

    Tree<CGUIWnd3> m_wnd{new CGUIWnd3};
    CGUIContainer3* m_panel = nullptr;
    RectControl* m_deepOk = nullptr;
    RectControl* m_ok = nullptr;
};

TEST_F(GUITreeTest, PathsNameControlsLevelByLevel)
{
    const struct
    {
        const char16_t* path;
        const char16_t* childID;
        CGUIControl3* expected;
    } cases[] = {
        {u"wnd_main\\", nullptr, m_wnd.get()},
        {u"wnd_main", nullptr, m_wnd.get()},
        {u"wnd_main", u"btn_ok", m_ok},
        {u"wnd_main\\", u"btn_ok", m_ok},
        {u"wnd_main\\panel\\", nullptr, m_panel},
        {u"wnd_main\\panel\\btn_ok\\", nullptr, m_deepOk},
        {u"wnd_main\\panel\\", u"btn_ok", m_deepOk},
        {u"wnd_main\\btn_ok\\", nullptr, m_ok},
        {u"wnd_main\\btn_ok\\", u"x", nullptr}, // a leaf has no children
        {u"wnd_main\\btn_ok\\deeper\\", nullptr, nullptr},
        {u"wnd_mai\\", nullptr, nullptr},
        {u"wnd_main_\\", nullptr, nullptr},
        {u"wnd_mainx", nullptr, nullptr},
        {u"wnd_main\\nothing\\", nullptr, nullptr},
        {nullptr, u"wnd_main", m_wnd.get()},
        {nullptr, u"btn_ok", nullptr},
        {nullptr, nullptr, nullptr},
    };
    for (const auto& c : cases)
    {
        Held<CGUIControl3> found(m_wnd->FindByPath(c.path, c.childID));
        EXPECT_EQ(found.get(), c.expected)
            << (c.path ? std::string(c.path, c.path + 8) : "null") << " " << (c.childID != nullptr);
    }

    CGString path;
    m_deepOk->GetPath(path);
    EXPECT_EQ(std::u16string(path.GetText()), u"wnd_main\\panel\\btn_ok\\");
    Held<CGUIControl3> back(m_wnd->FindByPath(path.GetText(), nullptr));
    EXPECT_EQ(back.get(), m_deepOk);
    m_wnd->GetPath(path);
    EXPECT_EQ(std::u16string(path.GetText()), u"wnd_main\\");
}

TEST_F(GUITreeTest, ChildOperationsById)
{
    EXPECT_EQ(Held<CGUIControl3>(m_wnd->FindChild(u"btn_ok")).get(), m_ok);
    EXPECT_EQ(Held<CGUIControl3>(m_wnd->FindChild(u"btn_cancel")).get(), nullptr); // direct children only
    EXPECT_EQ(m_wnd->FindChild(nullptr), nullptr);
    EXPECT_TRUE(m_wnd->ShowChild(u"panel", false));
    EXPECT_FALSE(m_wnd->IsChildVisible(u"panel"));
    EXPECT_FALSE(m_wnd->ShowChild(u"missing", true));
    EXPECT_EQ(m_wnd->ModifyChildStateFlags(u"btn_ok", EGUICtrlStateFlags_Disabled, 0),
              DWORD(EGUICtrlStateFlags_Disabled));
    EXPECT_EQ(m_wnd->ModifyChildMsgEventFlags(u"missing", 1, 0), 0u);
    EXPECT_FALSE(m_wnd->SetChildText(u"btn_ok", u"text")); // the base has no text
    EXPECT_EQ(m_wnd->GetChildText(u"btn_ok"), nullptr);
    CGRect bounds;
    EXPECT_TRUE(m_wnd->GetChildBounds(u"btn_ok", &bounds));
    EXPECT_EQ(bounds, CGRect(0, 0, 10, 10, 0));
    EXPECT_FALSE(m_wnd->GetChildBounds(u"missing", &bounds));
}

TEST(GUIContainer, ListOperationsKeepParentsAndTheContainerRectangle)
{
    Tree<CGUIContainer3> box(new CGUIContainer3);
    EXPECT_EQ(box->m_rcContainerRect, CGRect());
    RectControl* a = Add(box.get(), new RectControl(u"a", CGRect(20, 20, 60, 40)));
    EXPECT_EQ(box->m_rcContainerRect, CGRect(20, 20, 60, 40));
    EXPECT_EQ(Held<CGUIControl3>(a->GetParent()).get(), box.get());

    Held<RectControl> b(new RectControl(u"b", CGRect(-5, 30, 0, 90)));
    EXPECT_FALSE(box->InsertChild(2, b.get())); // past the count
    EXPECT_FALSE(box->InsertChild(-1, b.get()));
    EXPECT_FALSE(box->InsertChild(0, nullptr));
    EXPECT_FALSE(box->AddChild(nullptr));
    EXPECT_EQ(b->GetRefCount(), 1);
    ASSERT_TRUE(box->InsertChild(1, b.get())); // at the count: appended
    Held<RectControl> c(new RectControl(u"c"));
    ASSERT_TRUE(box->InsertChild(0, c.get()));
    EXPECT_EQ(ChildIds(box.get()), (std::vector<std::u16string>{u"c", u"a", u"b"}));
    EXPECT_EQ(box->m_rcContainerRect, CGRect(-5, 0, 60, 90));
    EXPECT_EQ(box->IndexOfChild(b.get()), 2);

    EXPECT_TRUE(box->SwapChildren(0, 2));
    EXPECT_FALSE(box->SwapChildren(0, 3));
    EXPECT_EQ(ChildIds(box.get()), (std::vector<std::u16string>{u"b", u"a", u"c"}));
    EXPECT_TRUE(box->RemoveChild(b.get()));
    EXPECT_EQ(Held<CGUIControl3>(b->GetParent()).get(), nullptr);
    EXPECT_EQ(b->GetRefCount(), 1);
    EXPECT_FALSE(box->RemoveChild(b.get()));
    EXPECT_FALSE(box->RemoveChildAt(2));
    EXPECT_TRUE(box->RemoveChildAt(1));
    EXPECT_EQ(ChildIds(box.get()), std::vector<std::u16string>{u"a"});
    EXPECT_EQ(box->m_rcContainerRect, CGRect(20, 20, 60, 40));

    // Bounds of the container: its rectangle through its own transform.
    box->m_vPos.Set(100, 200, 0);
    box->m_vScale.Set(2, 2, 1);
    CGRect bounds;
    ASSERT_TRUE(box->GetBounds(&bounds));
    EXPECT_EQ(bounds, CGRect(140, 240, 220, 280, 0));
    EXPECT_FALSE(box->GetBounds(nullptr));
}

TEST(GUIContainer, SortByZPutsTheFarthestFirstInEveryContainer)
{
    Tree<CGUIContainer3> box(new CGUIContainer3);
    Add(box.get(), new RectControl(u"near", CGRect(), -5.0f));
    CGUIContainer3* inner = Add(box.get(), new CGUIContainer3);
    inner->SetID(u"inner");
    inner->m_vPos.z = 10.0f;
    Add(inner, new RectControl(u"x", CGRect(), 1.0f));
    Add(inner, new RectControl(u"y", CGRect(), 2.0f));
    Add(box.get(), new RectControl(u"mid", CGRect(), 0.0f));
    Add(box.get(), new RectControl(u"tie", CGRect(), 0.00001f)); // equal to mid after scaling

    box->SortByZ(false);
    EXPECT_EQ(ChildIds(box.get()), (std::vector<std::u16string>{u"inner", u"mid", u"tie", u"near"}));
    EXPECT_EQ(ChildIds(inner), (std::vector<std::u16string>{u"y", u"x"}));
    box->SortByZ(true);
    EXPECT_EQ(ChildIds(box.get()), (std::vector<std::u16string>{u"near", u"mid", u"tie", u"inner"}));
}

TEST(GUIContainer, MouseGoesToTheNearestVisibleChildFromTheLast)
{
    Tree<CGUIWnd3> wnd(new CGUIWnd3);
    wnd->m_vPos.Set(100, 100, 0);
    RectControl* back = Add(wnd.get(), new RectControl(u"back", CGRect(0, 0, 50, 50)));
    RectControl* front = Add(wnd.get(), new RectControl(u"front", CGRect(0, 0, 50, 50)));
    RectControl* nearer = Add(wnd.get(), new RectControl(u"nearer", CGRect(40, 0, 80, 50), -1.0f));
    back->focusable = true;
    front->focusable = true;

    // At equal depth the later child wins; its press arrives in the window's local space.
    EXPECT_EQ(wnd->OnLButtonDown(110, 110, 0), EGUIInputResult_Hit);
    EXPECT_EQ(wnd->GetMouseChild(), front);
    EXPECT_EQ(wnd->GetFocusChild(), front);
    ASSERT_EQ(front->points.size(), 1u);
    EXPECT_EQ(front->points[0], CGVector2(10, 10));
    EXPECT_TRUE(back->points.empty());

    // A smaller depth wins over the list order; the old mouse child is told it was left.
    wnd->OnMouseMove(145, 110, 0);
    EXPECT_EQ(wnd->GetMouseChild(), nearer);
    EXPECT_EQ(front->events.back(), "Leave");

    // A child that cannot focus leaves the focus where it was; a hidden one is not dispatched to.
    wnd->OnLButtonDown(145, 110, 0);
    EXPECT_EQ(wnd->GetFocusChild(), front);
    front->ModifyGUICtrlFlags(0, EGUICtrlFlags_Visible);
    nearer->ModifyGUICtrlFlags(0, EGUICtrlFlags_WantUI);
    wnd->OnLButtonDown(110, 110, 0);
    EXPECT_EQ(wnd->GetFocusChild(), back);
    EXPECT_EQ(front->events, (std::vector<std::string>{"SetFocus", "Leave", "KillFocus"}));

    // Outside every child: no child, the mouse child is left, the answer is the window's own.
    EXPECT_EQ(wnd->OnMouseMove(500, 500, 0), 0);
    EXPECT_EQ(wnd->GetMouseChild(), nullptr);
    EXPECT_EQ(back->events.back(), "Leave");

    // The window's hit test does not filter: a hidden child under the point still hits it.
    back->ModifyGUICtrlFlags(0, EGUICtrlFlags_Visible);
    float depth = 1.0f;
    EXPECT_TRUE(wnd->HitTest(110, 110, &depth));
    EXPECT_EQ(depth, 0.0f);
    EXPECT_EQ(wnd->OnLButtonDown(110, 110, 0), EGUIInputResult_Hit); // hit, but no child takes it
    EXPECT_EQ(Held<CGUIControl3>(wnd->ChildAtPoint(110, 110)).get(), front);
}

// A container that the mouse leaves is left itself too: its own tooltip stops counting and is no
// longer drawn, as it would stay on the screen while the mouse is over another control.
TEST(GUIContainer, LeavingAContainerLeavesItsOwnTooltip)
{
    Tree<CGUIWnd3> wnd(new CGUIWnd3);
    CGUIContainer3* panel = Add(wnd.get(), new CGUIContainer3);
    RectControl* inside = Add(panel, new RectControl(u"inside", CGRect(0, 0, 50, 50)));
    Add(wnd.get(), new RectControl(u"beside", CGRect(100, 0, 150, 50)));
    panel->RecalcContainerRect();
    wnd->RecalcContainerRect();
    panel->EnableSysToolTip(true);
    panel->m_fSysToolTipDelay = 0.0f;

    wnd->OnMouseMove(10, 10, 0);
    EXPECT_TRUE(panel->m_blMouseInside);
    EXPECT_EQ(panel->GetMouseChild(), inside);
    wnd->OnMouseMove(120, 10, 0);
    EXPECT_FALSE(panel->m_blMouseInside);
    EXPECT_EQ(panel->GetMouseChild(), nullptr);
    EXPECT_EQ(inside->events.back(), "Leave");
    panel->m_fSysToolTipCountdown = 0.25f;
    wnd->Update(0.5f);
    EXPECT_EQ(panel->m_fSysToolTipCountdown, 0.25f);
}

// A child that runs some code when it updates.
class UpdatingControl : public RectControl
{
public:
    UpdatingControl(const char16_t* id, std::vector<std::u16string>& log) : RectControl(id), m_log(log)
    {
        m_nGUICtrlFlags |= EGUICtrlFlags_WantTU;
    }
    void Update(float fDt) override
    {
        m_log.push_back(GetID());
        if (onUpdate)
            onUpdate();
        CGUIControl3::Update(fDt);
    }
    std::function<void()> onUpdate;

private:
    std::vector<std::u16string>& m_log;
};

// A child that takes itself and the next child out of the container while it updates: it finishes its
// update (it is held meanwhile) and the update goes on by index, so the child taken out is not
// updated and the one that moved down into the place already passed waits for the next update.
TEST(GUIContainer, ChildrenTakenOutDuringAnUpdateAreNotUpdatedNorFreedInUse)
{
    std::vector<std::u16string> log;
    Tree<CGUIContainer3> box(new CGUIContainer3);
    auto* a = Add(box.get(), new UpdatingControl(u"a", log));
    auto* b = Add(box.get(), new UpdatingControl(u"b", log));
    Add(box.get(), new UpdatingControl(u"c", log));
    a->onUpdate = [&]
    {
        box->RemoveChild(b);
        box->RemoveChild(a);
    };
    box->Update(0.1f);
    EXPECT_EQ(log, (std::vector<std::u16string>{u"a"}));
    EXPECT_EQ(ChildIds(box.get()), (std::vector<std::u16string>{u"c"}));
    box->Update(0.1f);
    EXPECT_EQ(log, (std::vector<std::u16string>{u"a", u"c"}));
}

TEST(GUIContainer, NeedMouseClickPostsClicksNamingTheChild)
{
    Tree<CGUIWnd3> wnd(new CGUIWnd3);
    Add(wnd.get(), new RectControl(u"btn", CGRect(0, 0, 50, 50)));
    RecordingHandler handler(1);
    handler.Attach(wnd.get());

    wnd->OnLButtonUp(10, 10, 0);
    EXPECT_TRUE(handler.messages.empty());
    wnd->ModifyMsgEventFlags(EGUIMsgEventFlags_NeedMouseClick, 0);
    wnd->OnLButtonUp(10, 10, 0);
    wnd->OnRButtonUp(10, 10, 0);
    wnd->OnLButtonUp(300, 300, 0); // released outside the window
    wnd->OnRButtonDown(10, 10, 0);
    ASSERT_EQ(handler.messages.size(), 3u);
    EXPECT_EQ(handler.messages[0], (SeenMessage{u"btn", c_nGUIMsg3_MouseClicked, 0, u"", 0}));
    EXPECT_EQ(handler.messages[1], (SeenMessage{u"btn", c_nGUIMsg3_MouseRClicked, 0, u"", 0}));
    EXPECT_EQ(handler.messages[2], (SeenMessage{u"", c_nGUIMsg3_MouseClicked, 0, u"", 0}));

    // Escape posts KeyEsc from the window even without a focus child.
    EXPECT_EQ(wnd->OnKeyDown(27, 0), 0);
    EXPECT_EQ(wnd->OnKeyDown(13, 0), 0);
    ASSERT_EQ(handler.messages.size(), 4u);
    EXPECT_EQ(handler.messages[3].msgID, c_nGUIMsg3_KeyEsc);
    handler.Detach();
}

TEST(GUIContainer, ActivationFocusesTheFirstChildThatCan)
{
    Tree<CGUIWnd3> wnd(new CGUIWnd3);
    CGUIContainer3* panel = Add(wnd.get(), new CGUIContainer3);
    RectControl* a = Add(panel, new RectControl(u"a"));
    RectControl* b = Add(panel, new RectControl(u"b"));
    EXPECT_FALSE(wnd->CanFocus());
    b->focusable = true;
    EXPECT_TRUE(wnd->CanFocus());

    wnd->OnActivate();
    EXPECT_EQ(wnd->GetFocusChild(), panel);
    EXPECT_EQ(panel->GetFocusChild(), b);
    EXPECT_TRUE(a->events.empty());
    wnd->OnDeactivate();
    // Told by the window, by the panel's deactivation and by the window's focus child (the panel).
    EXPECT_EQ(b->events, (std::vector<std::string>{"SetFocus", "KillFocus", "KillFocus", "KillFocus"}));
    EXPECT_EQ(panel->GetFocusChild(), b); // the focus child stays
    wnd->KillChildFocus();
    EXPECT_EQ(wnd->GetFocusChild(), nullptr);
}

TEST(GUIContainer, CopiesCloneTheChildrenOfContainers)
{
    Tree<CGUIContainer3> box(new CGUIContainer3);
    box->SetID(u"box");
    for (const char16_t* id : {u"a", u"b", u"c"})
        Add(box.get(), new RectControl(id, CGRect(0, 0, 5, 5)));
    Tree<CGUIControl3> copy(box->Clone());
    ASSERT_NE(copy.get(), nullptr);
    EXPECT_EQ(copy->m_nCLSID, EGUIClassID_Container);
    EXPECT_EQ(Id(copy.get()), u"box_clone");
    EXPECT_EQ(ChildIds(copy.get()), (std::vector<std::u16string>{u"a_clone", u"b_clone", u"c_clone"}));
    Held<CGUIControl3> first(copy->GetChild(0));
    EXPECT_NE(first.get(), Held<CGUIControl3>(box->GetChild(0)).get());
    EXPECT_EQ(Held<CGUIControl3>(first->GetParent()).get(), copy.get());
    EXPECT_EQ(static_cast<CGUIContainer3*>(copy.get())->m_rcContainerRect, CGRect(0, 0, 5, 5));

    // A container copied from itself holds its children and then a clone of each.
    box->CopyFrom(box.get());
    EXPECT_EQ(Id(box.get()), u"box_clone");
    EXPECT_EQ(ChildIds(box.get()),
              (std::vector<std::u16string>{u"a", u"b", u"c", u"a_clone", u"b_clone", u"c_clone"}));

    // A window's copy is a container's: the children of a window (class 2) are not cloned.
    Tree<CGUIWnd3> wnd(new CGUIWnd3);
    Add(wnd.get(), new RectControl(u"a"));
    Tree<CGUIControl3> wndCopy(wnd->Clone());
    EXPECT_EQ(wndCopy->m_nCLSID, EGUIClassID_Container);
    EXPECT_EQ(wndCopy->GetChildCount(), 0);
}

TEST(GUIContainer, PropertyListsOfContainerAndWindow)
{
    Tree<CGUIWnd3> wnd(new CGUIWnd3);
    Tree<CGUIContainer3> box(new CGUIContainer3);
    EXPECT_EQ(box->GetParamCount(), 22);
    EXPECT_EQ(wnd->GetParamCount(), 25);
    EXPECT_EQ(box->GetCLSID(), 0x700);
    EXPECT_EQ(wnd->GetCLSID(), 0x701);
    EXPECT_EQ(std::u16string(wnd->GetParamName(20)), u"m_rcContainerRect");
    EXPECT_EQ(std::u16string(wnd->GetParamName(24)), u"__Wnd properties");
    EXPECT_EQ(std::u16string(wnd->GetParamDisplayName(u"m_rcContainerRect")), u"Container Rect (read only)");
    EXPECT_EQ(wnd->GetFlagCount(u"m_nGUIWndFlags"), 5);
    EXPECT_EQ(wnd->GetFlagValues(u"m_nGUIWndFlags")[4], 0x80000000u);
    EXPECT_EQ(wnd->GetFlagCount(u"m_nGUICtrlFlags"), 6); // the base's still answer

    CEditParamValue value;
    value.SetRect(CGRect(1, 2, 3, 4));
    EXPECT_FALSE(wnd->SetParam(u"m_rcContainerRect", value));
    value.SetInt(EGUIWndFlags_ModalMode | EGUIWndFlags_ScreenCentered);
    ASSERT_TRUE(wnd->SetParam(u"m_nGUIWndFlags", value));
    EXPECT_EQ(wnd->m_nGUIWndFlags, 0x80000001u);
    ASSERT_TRUE(wnd->GetParam(u"m_nCLSID", value));
    EXPECT_EQ(std::u16string(value.GetString()), u"CGUIWnd3");
    EXPECT_EQ(Id(wnd.get()), u"wnd_");
    EXPECT_EQ(Id(box.get()), u"container_");
    EXPECT_EQ(box->GetGUICtrlFlags(), 0x7u);
}

using GUIDataBlockTest = ExpRecordTest::RecordFileTest;

TEST_F(GUIDataBlockTest, ContainersCollectAndRestoreTheirChildrensState)
{
    Tree<CGUIWnd3> wnd(new CGUIWnd3);
    wnd->SetID(u"wnd_level");
    CGUIContainer3* panel = Add(wnd.get(), new CGUIContainer3);
    panel->SetID(u"panel");
    panel->ModifyGUICtrlFlags(EGUICtrlFlags_SaveDataBlock, 0);
    RectControl* saved = Add(panel, new RectControl(u"saved"));
    saved->ModifyGUICtrlFlags(EGUICtrlFlags_SaveDataBlock, 0);
    Add(panel, new RectControl(u"unsaved"));

    std::unique_ptr<CGUIControlDataBlock> block(wnd->CreateDataBlock());
    ASSERT_NE(block, nullptr);
    ASSERT_EQ(block->m_nBlockType, EGUIDataBlock_Container);
    const std::string bytes = WriteWith([&](CGFile& f) { return block->Save(f); });
    ExpRecordTest::Bytes expected;
    expected.Int(3).Int(1).Int(0x7).Str(u"wnd_level").Int(1);
    expected.Int(3).Int(1).Int(0x17).Str(u"panel").Int(1);
    expected.Int(0).Int(1).Int(0x15).Str(u"saved");
    EXPECT_EQ(bytes, expected.s);

    // Hidden since: the blocks read back bring the saved flags again.
    panel->ModifyGUICtrlFlags(0, EGUICtrlFlags_Visible);
    saved->ModifyGUICtrlFlags(0, EGUICtrlFlags_Visible);
    wnd->ModifyGUICtrlFlags(0, EGUICtrlFlags_Visible);
    CGFile in;
    OpenBytes(in, bytes);
    std::unique_ptr<CGUIControlDataBlock> loaded(GEGUI_LoadDataBlock(in));
    ASSERT_NE(loaded, nullptr);
    ASSERT_TRUE(wnd->LoadDataBlock(loaded.get()));
    EXPECT_TRUE(wnd->IsVisible());
    EXPECT_TRUE(panel->IsVisible());
    EXPECT_TRUE(saved->IsVisible());
    EXPECT_FALSE(wnd->LoadDataBlock(nullptr));
    EXPECT_FALSE(wnd->SaveDataBlock(nullptr));
}

TEST_F(GUIDataBlockTest, BlockFactoryAndBadRecords)
{
    EXPECT_EQ(GEGUI_CreateDataBlock(2), nullptr);
    EXPECT_EQ(GEGUI_CreateDataBlock(8), nullptr);
    EXPECT_EQ(GEGUI_CreateDataBlock(-1), nullptr);
    std::unique_ptr<CGUIControlDataBlock> plain(GEGUI_CreateDataBlock(0));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->m_nBlockType, 0);
    EXPECT_EQ(plain->m_nGUICtrlFlags, 0u);

    ExpRecordTest::Bytes unknownAfterKnown;
    unknownAfterKnown.Int(3).Int(1).Int(5).Str(u"x").Int(3);
    unknownAfterKnown.Int(0).Int(1).Int(1).Str(u"a");
    unknownAfterKnown.Int(9).Int(1).Int(0).Str(u"");
    unknownAfterKnown.Int(0).Int(1).Int(1).Str(u"b");
    // A record of a type without a block class gives none; a block that stops part of the way (a
    // count past the end, a child it cannot read, blocks nested past the bound) is answered with what
    // was read up to there.
    const struct
    {
        const char* name;
        std::string bytes;
        bool block;
        int children;
    } bad[] = {
        {"unknown type", ExpRecordTest::Bytes().Int(2).Int(1).Int(0).Str(u"x").s, false, 0},
        {"empty file", "", false, 0},
        {"child count past the end", ExpRecordTest::Bytes().Int(3).Int(1).Int(5).Str(u"x").Int(1000).s, true,
         0},
        {"unknown child after a known one", unknownAfterKnown.s, true, 1},
    };
    for (const auto& c : bad)
    {
        CGFile in;
        OpenBytes(in, c.bytes, c.name);
        std::unique_ptr<CGUIControlDataBlock> block(GEGUI_LoadDataBlock(in));
        ASSERT_EQ(block != nullptr, c.block) << c.name;
        if (!block)
            continue;
        EXPECT_EQ(block->m_nGUICtrlFlags, 5u) << c.name;
        EXPECT_EQ(block->m_strCtrlID.Compare(u"x"), 0) << c.name;
        EXPECT_EQ(static_cast<CGUIContainerDataBlock*>(block.get())->m_arrChildren.GetCount(), c.children)
            << c.name;
    }

    // Container blocks nested past the bound are not followed down the stack: the reading stops at the
    // block 64 levels down, which keeps its own part.
    ExpRecordTest::Bytes deep;
    for (int i = 0; i < 200; ++i)
        deep.Int(3).Int(1).Int(i).Str(u"").Int(1);
    deep.Int(0).Int(1).Int(0).Str(u"");
    CGFile in;
    OpenBytes(in, deep.s, "deep");
    std::unique_ptr<CGUIControlDataBlock> top(GEGUI_LoadDataBlock(in));
    ASSERT_NE(top, nullptr);
    int levels = 0;
    for (auto* p = static_cast<CGUIContainerDataBlock*>(top.get()); p;
         p = static_cast<CGUIContainerDataBlock*>(p->m_arrChildren.GetAt(0)))
    {
        EXPECT_EQ(p->m_nGUICtrlFlags, static_cast<DWORD>(levels));
        ++levels;
    }
    EXPECT_EQ(levels, CGUIContainerDataBlock::MAX_DEPTH + 1);
}

} // namespace
