// The scene's mouse logic: presses that run click predicates, show dialogs and play click sounds,
// objects taken on the cursor and dropped onto others, the right press that returns them, "CatchUI",
// the root frame's input switch and a press made from inside a press.

#include "level/CmdEvent.h"
#include "level/SceneLogicFixture.h"
#include "level/ScenePress.h"
#include "objects/ActiveRectLevelObject.h"
#include "platform/WinMessages.h"

using namespace GE20;
using namespace LevelTest;

namespace
{

class SceneInputTest : public SceneLogicTest
{
protected:
    // An object of the scene, taken on the cursor by a press on it.
    RecordingObject* Drag(const char16_t* pszName, DWORD dwExtra = 0)
    {
        RecordingObject* pObject = Put(m_scene, pszName, SHOWN | EGLevObjFlag_DragAndDrop | dwExtra, 50, 50);
        EXPECT_EQ(Press(50, 50), EGScenePress_Attached);
        EXPECT_EQ(CursorName(), Text(pszName));
        return pObject;
    }
};

} // namespace

TEST_F(SceneInputTest, ClickRunsThePredicateAndNeverAttachesAClickableDraggable)
{
    Put(m_scene, u"key", SHOWN | EGLevObjFlag_Click | EGLevObjFlag_DragAndDrop | EGLevObjFlag_UILogicClick,
        100, 100);
    AddPredicate(m_scene, u"use_key", {u"key"}, {u"door_open"});

    EXPECT_EQ(Press(100, 100), EGScenePress_ClickPredicate);
    EXPECT_FALSE(m_vm->HasCursorObject());
    EXPECT_EQ(m_handler.predicates, std::vector<std::string>{"use_key"});
    CGBasicLogicVariable* pOpen = m_scene->FindTrueVariable(u"door_open");
    ASSERT_NE(pOpen, nullptr);
    pOpen->Release();

    // Without a predicate left the press does nothing, and it attaches nothing either.
    EXPECT_EQ(Press(100, 100), 0);
    EXPECT_FALSE(m_vm->HasCursorObject());
    EXPECT_TRUE(VMLogHas("Object <key> mouse click, find production ..."));
}

TEST_F(SceneInputTest, ObjectsThatWantTheMouseGetThePressAndMayConsumeIt)
{
    RecordingObject* pButton =
        Put(m_scene, u"button", SHOWN | EGLevObjFlag_WantUI | EGLevObjFlag_Click, 10, 10);
    AddPredicate(m_scene, u"press_button", {u"button"}, {u"button"});
    EXPECT_EQ(Press(10, 10), EGScenePress_MouseDown | EGScenePress_ClickPredicate);

    pButton->consumeClick = true;
    EXPECT_EQ(Press(10, 10), EGScenePress_MouseDown | EGScenePress_Consumed)
        << "a consumed press runs nothing";
    EXPECT_EQ(m_handler.predicates.size(), 1u);
    EXPECT_EQ(pButton->mouse, (std::vector<std::string>{"down", "down"}));
    m_vm->OnMouseLBtnUp(10, 10, 0);
    EXPECT_EQ(pButton->mouse.back(), "up");
}

TEST_F(SceneInputTest, DisabledObjectShowsItsDialogAndPlaysItsDisabledSound)
{
    SetLevelStrings({{u"chest_d", u"It is locked."}});
    AddBlackBar();
    RecordingObject* pSound = Put(m_root, u"snd_locked", SHOWN, -100, -100);
    RecordingObject* pChest =
        Put(m_scene, u"chest", EGLevObjFlag_Visible | EGLevObjFlag_OnClickShowModalDialog, 30, 30);
    pChest->m_strDisableSound.Assign(u"snd_locked");

    EXPECT_EQ(Press(30, 30), EGScenePress_Dialog | EGScenePress_DisabledSound);
    EXPECT_EQ(pSound->receivedIDs, std::vector<int>{EGEventID_Sound});
    EXPECT_EQ(BlackBarText(), "It is locked.");

    // Enabled, it plays its enabled sound and shows its "_e" text.
    SetLevelStrings({{u"chest_e", u"It opens."}});
    pChest->m_nFlags |= EGLevObjFlag_Enable;
    pChest->m_strEnableSound.Assign(u"snd_locked");
    EXPECT_EQ(Press(30, 30), EGScenePress_Dialog | EGScenePress_EnabledSound);
    EXPECT_EQ(BlackBarText(), "It opens.");
}

TEST_F(SceneInputTest, ADropNobodyTakesShowsTheDragDialogOnlyInAScene)
{
    struct Case
    {
        const char* what;
        bool target;
        bool targetInRoot;
        int result;
        bool staysOnCursor;
        // What the root frame's listeners hear of the press: after its silent parking there while the
        // target decides, the object leaving the inventory again for the cursor, then in a scene its
        // return to the inventory.
        int rootNotices;
    };
    const Case cases[] = {
        {"over an object of the scene", true, false, EGScenePress_Dialog, false, 2},
        {"over an object of the root frame", true, true, 0, true, 1},
        {"over nothing", false, false, 0, true, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        RecordingObject* pApple = Drag(u"apple");
        if (c.target)
            Put(c.targetInRoot ? m_root : m_scene, u"stone", SHOWN, 200, 200);
        RecordingListener listener;
        m_root->AddCmdListener(&listener);
        EXPECT_EQ(Press(200, 200), c.result);
        m_root->RemoveCmdListener(&listener);
        EXPECT_EQ(static_cast<int>(listener.codes.size()), c.rootNotices);
        EXPECT_EQ(m_vm->HasCursorObject(), c.staysOnCursor);
        if (!c.staysOnCursor)
        {
            EXPECT_EQ(m_root->IndexOfObject(pApple), m_root->GetObjectCount() - 1) << "back in the inventory";
            EXPECT_EQ(pApple->GetDragState(), EGLevObjViewMode_Inventory);
            CGVector3 vPos;
            pApple->GetPos(vPos);
            EXPECT_EQ(vPos.x, 550.0f) << "at its initial position";
        }
        EmptyFrames();
    }
}

TEST_F(SceneInputTest, DropsOntoTargetsThatAnswer)
{
    struct Case
    {
        const char* what;
        int dropAnswer;
        DWORD draggedExtra;
        bool pairPredicate;
        int result;
        bool staysOnCursor;
    };
    const Case cases[] = {
        {"answer 2 without pair predicate", EGLevObjOnDropRet_FindDragPredicate, 0, false,
         EGScenePress_Dropped | EGScenePress_Consumed, true},
        {"answer 2 with pair predicate", EGLevObjOnDropRet_FindDragPredicate, 0, true,
         EGScenePress_Dropped | EGScenePress_PairPredicate, false},
        {"MultiAction after its pair predicate", EGLevObjOnDropRet_FindDragPredicate,
         EGLevObjFlag_MultiAction, true, EGScenePress_Dropped | EGScenePress_PairPredicate, true},
        {"answer 3 to the inventory", EGLevObjOnDropRet_DropCursorObjectToInventory, 0, false,
         EGScenePress_Dropped | EGScenePress_Consumed, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        RecordingObject* pApple = Drag(u"apple", EGLevObjFlag_UILogicDrag | c.draggedExtra);
        RecordingObject* pBasket = Put(
            m_scene, u"basket", SHOWN | EGLevObjFlag_WantDropObjects | EGLevObjFlag_UILogicDrag, 300, 300);
        pBasket->dropAnswer = c.dropAnswer;
        // A target that takes the press: a drop that ran nothing shows no default dialog.
        pBasket->consumeClick = !c.pairPredicate;
        if (c.pairPredicate)
            AddPredicate(m_scene, u"fill_basket", {u"apple", u"basket"}, {u"apple", u"basket"});
        EXPECT_EQ(Press(300, 300), c.result);
        EXPECT_EQ(pBasket->drops, std::vector<std::string>{"apple"});
        EXPECT_EQ(m_vm->HasCursorObject(), c.staysOnCursor);
        if (!c.staysOnCursor)
        {
            EXPECT_NE(m_root->IndexOfObject(pApple), -1);
        }
        EmptyFrames();
    }
}

TEST_F(SceneInputTest, ARightPressReturnsTheObjectAndClearsItsCursorVariable)
{
    CGLogicVariable* pOnCursor = AddVariable(m_root, u"OnSetObjToCursor_apple", false);
    RecordingObject* pApple = Drag(u"apple");
    EXPECT_TRUE(pOnCursor->m_blValue);
    EXPECT_EQ(pApple->GetDragState(), EGLevObjViewMode_MouseCursor);
    EXPECT_EQ(m_scene->IndexOfObject(pApple), -1) << "it left its frame";

    // It follows the pointer, keeping its depth.
    pApple->SetPos(50, 50, 7);
    m_vm->OnMouseMove(120, 80, 0);
    CGVector3 vPos;
    pApple->GetPos(vPos);
    EXPECT_EQ(vPos.x, 120.0f);
    EXPECT_EQ(vPos.z, 7.0f);

    EXPECT_TRUE(m_vm->OnMouseRBtnDown(120, 80, 0));
    EXPECT_FALSE(m_vm->HasCursorObject());
    EXPECT_EQ(pApple->GetDragState(), EGLevObjViewMode_Inventory);
    EXPECT_NE(m_root->IndexOfObject(pApple), -1);
    EXPECT_FALSE(pOnCursor->m_blValue);
}

TEST_F(SceneInputTest, ALevelSavedWithAnObjectOnTheCursorHoldsItInTheInventory)
{
    m_level->SetRenderer(m_renderer);
    CGLogicVariable* pOnCursor = AddVariable(m_root, u"OnSetObjToCursor_key", false);
    auto* pKey = Create<CGActiveRectLevelObject>(EGLevObjClass_ActiveRect);
    pKey->SetName(u"key");
    pKey->m_nFlags |= SHOWN | EGLevObjFlag_DragAndDrop;
    m_scene->AddObject(pKey);
    pKey->Release();
    ASSERT_TRUE(m_vm->AttachCursorObject(pKey, m_scene));
    ASSERT_EQ(m_scene->IndexOfObject(pKey), -1);

    ASSERT_TRUE(m_level->SaveToFile(PathOf("held.glv2").c_str()));
    EXPECT_FALSE(m_vm->HasCursorObject());
    EXPECT_NE(m_root->IndexOfObject(pKey), -1);
    EXPECT_EQ(pKey->GetDragState(), EGLevObjViewMode_Inventory);
    EXPECT_FALSE(pOnCursor->m_blValue);

    Held<CGLevel> loaded(CGLevel::LoadFromFile(PathOf("held.glv2").c_str(), m_renderer, nullptr, nullptr));
    ASSERT_TRUE(loaded);
    Held<CGLevelFrame> root(loaded->GetRootFrame());
    EXPECT_TRUE(Held<CGLevelObject>(root->FindObject(u"key")));
    loaded->CleanUp();
}

TEST_F(SceneInputTest, CatchUIHidesWhatLiesBehind)
{
    RecordingObject* pBehind =
        Put(m_scene, u"behind", SHOWN | EGLevObjFlag_Click | EGLevObjFlag_UILogicClick, 60, 60, 5);
    AddPredicate(m_scene, u"click_behind", {u"behind"}, {});
    RecordingObject* pCover =
        Put(m_scene, u"cover", SHOWN | EGLevObjFlag_CatchUI | EGLevObjFlag_ChangeMouseCursor, 60, 60, 1);
    EXPECT_EQ(Press(60, 60), 0);
    EXPECT_TRUE(m_handler.predicates.empty());

    // A disabled cover lets the press through.
    pCover->m_nFlags &= ~EGLevObjFlag_Enable;
    EXPECT_EQ(Press(60, 60), EGScenePress_ClickPredicate);
    EXPECT_EQ(pBehind->m_nFlags & EGLevObjFlag_Visible, 0u) << "the predicate consumed it";
}

TEST_F(SceneInputTest, RootFrameInputOffKeepsPressesInTheActiveFrame)
{
    Put(m_root, u"item", SHOWN | EGLevObjFlag_DragAndDrop, 70, 70);
    m_vm->SetRootFrameInputOff(true);
    EXPECT_EQ(Press(70, 70), 0);
    m_vm->SetRootFrameInputOff(false);
    EXPECT_EQ(Press(70, 70), EGScenePress_Attached);
}

TEST_F(SceneInputTest, APressFromInsideAPressWalksItsOwnList)
{
    // "outer" and "under" overlap; outer's predicate presses at "inner", whose predicate runs too.
    Put(m_scene, u"outer", SHOWN | EGLevObjFlag_Click | EGLevObjFlag_UILogicClick, 100, 100, 1);
    Put(m_scene, u"under", SHOWN | EGLevObjFlag_Click | EGLevObjFlag_UILogicClick, 100, 100, 2);
    Put(m_scene, u"inner", SHOWN | EGLevObjFlag_Click | EGLevObjFlag_UILogicClick, 300, 300);
    CGPredicate* pOuter = AddPredicate(m_scene, u"press_inner", {u"outer"}, {});
    auto* pPress = AddEvent<CGCmdEvent>(pOuter, EGEventID_Cmd, u"press", EGEventFrameAddr_ToSystem,
                                        EGEventHandler_ToSystem);
    pPress->m_nCmdID = EGCEC_SendMouseLBtnDown;
    pPress->m_strArg1.Assign(u"300");
    pPress->m_strArg2.Assign(u"300");
    AddPredicate(m_scene, u"inner_clicked", {u"inner"}, {});
    AddPredicate(m_scene, u"under_clicked", {u"under"}, {});

    EXPECT_EQ(Press(100, 100), EGScenePress_ClickPredicate);
    EXPECT_EQ(m_handler.predicates, (std::vector<std::string>{"inner_clicked", "press_inner"}));
    ASSERT_EQ(m_handler.clickPositions.size(), 2u);
    EXPECT_EQ(m_handler.clickPositions[0], std::make_pair(300.0f, 300.0f)) << "the inner press";
    // The outer walk stopped at its own first object: "under" was never clicked.
    EXPECT_EQ(Press(100, 100), EGScenePress_ClickPredicate);
    EXPECT_EQ(m_handler.predicates.back(), "under_clicked");
}

TEST_F(SceneInputTest, TheCursorShapeComesFromTheObjectUnderThePointerOrTheDefault)
{
    RecordingObject* pHot = Put(m_scene, u"hot", SHOWN | EGLevObjFlag_ChangeMouseCursor, 80, 80);
    pHot->m_strMouseCur.Assign(u"hand");
    EXPECT_TRUE(m_vm->OnSetCursor(80, 80, 0));
    EXPECT_TRUE(m_vm->OnSetCursor(400, 400, 0)) << "the default";
    // The hover object is told when the pointer leaves it.
    pHot->m_nFlags |= EGLevObjFlag_WantUI;
    m_vm->OnMouseMove(80, 80, 0);
    m_vm->OnMouseMove(400, 400, 0);
    EXPECT_EQ(pHot->mouse, std::vector<std::string>{"leave"});
}

TEST_F(SceneInputTest, TheCarryingCursorEndsAsSoonAsTheObjectLeavesTheCursor)
{
    m_level->SetRenderer(m_renderer);
    for (const char16_t* pszID : {u"default", u"drag_object", u"use"})
        ASSERT_TRUE(m_renderer->AddCursorEntry(CGString(pszID), nullptr, nullptr, nullptr));
    const auto shown = [this] { return Text(m_renderer->GetCurCursor()->m_strName.GetText()); };

    // How the press at (300, 300) goes: onto a basket whose pair predicate uses the apple (the
    // basket's own cursor shows at once), onto a stone that takes nothing (the apple goes back, the
    // default shows), onto nothing (the apple stays on the cursor); then the right press.
    struct Case
    {
        const char* what;
        bool basket;
        bool stone;
        const char* afterPress;
        const char* afterRightPress;
    };
    const Case cases[] = {
        {"used by a pair predicate", true, false, "use", "use"},
        {"a drop nobody takes", false, true, "default", "default"},
        {"nothing under the pointer", false, false, "drag_object", "default"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Drag(u"apple", EGLevObjFlag_UILogicDrag);
        if (c.basket)
        {
            RecordingObject* pBasket =
                Put(m_scene, u"basket",
                    SHOWN | EGLevObjFlag_DragPair | EGLevObjFlag_UILogicDrag | EGLevObjFlag_ChangeMouseCursor,
                    300, 300);
            pBasket->m_strMouseCur.Assign(u"use");
            AddPredicate(m_scene, u"fill_basket", {u"apple", u"basket"}, {u"basket"});
        }
        if (c.stone)
            Put(m_scene, u"stone", SHOWN, 300, 300);
        m_vm->OnMouseMove(300, 300, 0);
        EXPECT_EQ(shown(), "drag_object") << "carrying";
        m_vm->OnMouseLBtnDown(300, 300, 0);
        EXPECT_EQ(shown(), c.afterPress);
        m_vm->OnMouseRBtnDown(300, 300, 0);
        EXPECT_EQ(shown(), c.afterRightPress);
        EmptyFrames();
    }
    m_level->SetRenderer(nullptr);
}

// The object the pointer was over hears that it is left, with the key flags of the press that found a
// predicate on another object: a click predicate, or a pair predicate for a dragged object.
TEST_F(SceneInputTest, APredicateFoundByAPressTellsTheLeftObjectThePressKeys)
{
    for (const bool blDrop : {false, true})
    {
        SCOPED_TRACE(blDrop ? "pair predicate" : "click predicate");
        RecordingObject* pLeft = nullptr;
        if (blDrop)
            pLeft = Drag(u"apple", EGLevObjFlag_UILogicDrag); // hovered since it was taken
        else
        {
            pLeft = Put(m_scene, u"lamp", SHOWN | EGLevObjFlag_WantUI, 80, 80);
            m_vm->OnMouseMove(80, 80, 0);
        }
        Put(m_scene, u"lever",
            SHOWN | (blDrop ? EGLevObjFlag_DragPair | EGLevObjFlag_UILogicDrag
                            : EGLevObjFlag_Click | EGLevObjFlag_UILogicClick),
            300, 300);
        if (blDrop)
            AddPredicate(m_scene, u"pull", {u"apple", u"lever"}, {u"lever"});
        else
            AddPredicate(m_scene, u"pull", {u"lever"}, {u"lever"});

        m_vm->OnMouseLBtnDown(300, 300, MK_SHIFT);
        EXPECT_EQ(m_handler.clicks.back(), blDrop ? EGScenePress_PairPredicate : EGScenePress_ClickPredicate);
        ASSERT_FALSE(pLeft->mouse.empty());
        EXPECT_EQ(pLeft->mouse.back(), "leave");
        EXPECT_EQ(pLeft->mouseKeys.back(), DWORD{MK_SHIFT});
        EmptyFrames();
    }
}
