// What a holder walks as it ticks or is drawn (its children, icon, anchor, containers, particle rect,
// child frames and objects) is held for the walk: a child whose handler clears the holder meanwhile
// leaves the walk reading nothing freed (AddressSanitizer), and the holder lets go of it for good, so
// that the child goes once the walk is over and nothing is left holding itself (LeakSanitizer). So is
// what the logic VM and the HUD take for one call into its handlers (an event, the pointer, a drop, a
// predicate run around the object parked from the cursor, an item drawn) and the list a control posts.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "HUDTestSupport.h"
#include "HudDeviceTest.h"
#include "MapSample.h"
#include "gui/GUIBalonMsg3.h"
#include "gui/GUICtrlHandler3.h"
#include "gui/GUIPSRect3.h"
#include "hud/GUIISpyList3.h"
#include "hud/GUIInventory3.h"
#include "level/Event.h"
#include "level/EventFactory.h"
#include "level/Level.h"
#include "level/LevelFrame.h"
#include "level/LogicVM.h"
#include "level/Predicate.h"
#include "level/SysHandler.h"
#include "objects/BalonMsgLevelObject.h"
#include "objects/ContainerLevelObject.h"
#include "objects/CounterLevelObject.h"
#include "objects/FishLayerLevelObject.h"
#include "objects/PathLevelObject.h"
#include "objects/StaticLevelObject.h"
#include "objects/TxtMsgLevelObject.h"

using namespace GE20;
using namespace GUITest;
using namespace HudTest;

namespace
{

enum class EPass
{
    Tick,
    Draw,
    MouseLeave,
    Message,
    Event,
    MouseMove,
    Press,
    Release,
    Drop,
};

const char* Name(EPass pass)
{
    switch (pass)
    {
    case EPass::Tick:
        return "tick";
    case EPass::Draw:
        return "drawing";
    case EPass::MouseLeave:
        return "mouse leaving";
    case EPass::Message:
        return "posting a message";
    case EPass::Event:
        return "receiving an event";
    case EPass::MouseMove:
        return "the pointer moving over it";
    case EPass::Press:
        return "pressed";
    case EPass::Release:
        return "released";
    default:
        return "taking a drop";
    }
}

// The case's handler, run once, at the pass it is set for. Whether it ran, and whether the child that
// runs it is gone.
struct SHandler
{
    EPass pass = EPass::Tick;
    std::function<void()> run;
    bool ran = false;
    std::shared_ptr<bool> gone = std::make_shared<bool>(false);

    void At(EPass now)
    {
        if (now != pass || ran || !run)
            return;
        ran = true;
        run();
    }
};

// A control child whose handler runs as it ticks, is drawn or sees the mouse leave.
class HandlerControl : public RectControl
{
public:
    explicit HandlerControl(SHandler& handler)
        : RectControl(u"handler"), m_handler(handler), m_gone(handler.gone)
    {
        m_nGUICtrlFlags |= EGUICtrlFlags_WantTU;
    }
    ~HandlerControl() override { *m_gone = true; }
    void Update(float fDt) override
    {
        m_handler.At(EPass::Tick);
        CGUIControl3::Update(fDt);
    }
    // After the handler each goes on with its own state, as a control does.
    bool Render(CGERenderer*) override
    {
        m_handler.At(EPass::Draw);
        return IsVisible();
    }
    void OnMouseLeave(DWORD dwKeys) override
    {
        m_handler.At(EPass::MouseLeave);
        CGUIControl3::OnMouseLeave(dwKeys);
    }

private:
    SHandler& m_handler;
    std::shared_ptr<bool> m_gone;
};

// A level object child whose handler runs as it ticks, is drawn or receives an event.
class HandlerObject : public CGStaticLevelObject
{
public:
    explicit HandlerObject(SHandler& handler) : m_handler(handler), m_gone(handler.gone)
    {
        m_nFlags |= EGLevObjFlag_Visible | EGLevObjFlag_WantTU;
    }
    LPCWSTR GetName() override { return u"child"; }
    ~HandlerObject() override { *m_gone = true; }
    int OnTimeUpdate(int nStamp, float fDt) override
    {
        if (CGLevelObject::OnTimeUpdate(nStamp, fDt))
            return 1;
        m_handler.At(EPass::Tick);
        // After the handler each goes on with its own state, as an object does.
        m_fVibroTime = std::max(0.0f, m_fVibroTime - fDt);
        return 0;
    }
    bool Render(CGERenderer*) override
    {
        m_handler.At(EPass::Draw);
        return IsShownOrFading();
    }
    bool OnEvent(CGEvent* pEvent) override
    {
        m_handler.At(EPass::Event);
        return CGStaticLevelObject::OnEvent(pEvent);
    }

private:
    SHandler& m_handler;
    std::shared_ptr<bool> m_gone;
};

// A group (a container, "inner") whose handler runs as the pointer moves over it, leaves it, presses or
// releases on it, or as an object is dropped onto it. It is hit within 10 units of its position.
class HandlerGroup : public CGContainerLevelObject
{
public:
    explicit HandlerGroup(SHandler& handler) : m_handler(handler)
    {
        m_nFlags |= EGLevObjFlag_WantUI | EGLevObjFlag_Enable | EGLevObjFlag_WantDropObjects;
        SetName(u"inner");
    }
    bool HitTest(float x, float y, float* pDepth) override
    {
        CGVector3 vPos;
        GetPos(vPos);
        if (std::abs(x - vPos.x) > 10.0f || std::abs(y - vPos.y) > 10.0f)
            return false;
        if (pDepth)
            *pDepth = vPos.z;
        return true;
    }
    // After the handler each goes on as a container does.
    bool OnMouseMove(float x, float y, DWORD dwKeys) override
    {
        m_handler.At(EPass::MouseMove);
        return CGContainerLevelObject::OnMouseMove(x, y, dwKeys);
    }
    bool OnMouseLeave(float x, float y, DWORD dwKeys) override
    {
        m_handler.At(EPass::MouseLeave);
        return CGContainerLevelObject::OnMouseLeave(x, y, dwKeys);
    }
    bool OnMouseLBtnDown(float x, float y, DWORD dwKeys) override
    {
        m_handler.At(EPass::Press);
        return CGContainerLevelObject::OnMouseLBtnDown(x, y, dwKeys);
    }
    bool OnMouseLBtnUp(float x, float y, DWORD dwKeys) override
    {
        m_handler.At(EPass::Release);
        return CGContainerLevelObject::OnMouseLBtnUp(x, y, dwKeys);
    }
    int OnDropObject(CGLevelObject* pDragged, float x, float y, DWORD dwKeys) override
    {
        m_handler.At(EPass::Drop);
        return CGContainerLevelObject::OnDropObject(pDragged, x, y, dwKeys);
    }

private:
    SHandler& m_handler;
};

// A logic VM bound to a root frame and its active child frame, the scene.
struct SLogic
{
    CGLogicVM* vm = new CGLogicVM;
    CGLevelFrame* root = new CGLevelFrame;
    CGLevelFrame* scene = new CGLevelFrame;

    SLogic()
    {
        root->AddChild(scene);
        vm->SetFrames(nullptr, root);
        vm->SetActiveFrame(scene);
    }
    ~SLogic()
    {
        vm->CleanUp();
        root->CleanUp();
        scene->Release();
        root->Release();
        vm->Release();
    }
    SLogic(const SLogic&) = delete;
    SLogic& operator=(const SLogic&) = delete;

    // An event sent to every object of the scene, or to the object at the path in it.
    void SendToScene(const char16_t* pszPath = nullptr)
    {
        Held<CGEvent> event(NewEvent(pszPath));
        vm->SendEventToFrame(event.get(), scene);
    }
    // A command-string event (which the objects leave to their handlers), to the object at the path
    // (ToLOID) or to every object (ToAll).
    static CGEvent* NewEvent(const char16_t* pszPath)
    {
        CGEvent* pEvent = GELevel_CreateEvent(EGEventID_CmdString);
        pEvent->m_nEventHandler = pszPath ? EGEventHandler_ToLOID : EGEventHandler_ToAll;
        pEvent->m_strLOID.Assign(pszPath ? pszPath : u"");
        return pEvent;
    }
};

// A control's handler that runs the case's handler on the control's update or on a message, and
// keeps the user commands of the messages it gets.
class CaseHandler : public CGUICtrlHandler3
{
public:
    explicit CaseHandler(SHandler& handler) : m_handler(handler) {}
    int OnUpdate(float) override
    {
        m_handler.At(EPass::Tick);
        return 0;
    }
    int OnGUIMessage(const CGUIMessage3* pMsg) override
    {
        const WCHAR* pszCommand = pMsg->m_strUserCmdID.GetText();
        posted.emplace_back(pszCommand ? pszCommand : u"");
        m_handler.At(EPass::Message);
        return 1;
    }

    HUDTest::Commands posted;

private:
    SHandler& m_handler;
};

// One holder, made for a case: how it is walked, and what it holds that should be gone once the walk
// that cleared it is over.
struct SWalk
{
    std::function<void(EPass)> walk;
    std::function<bool()> letGo;
};

class HolderWalkTest : public HudDeviceTest
{
protected:
    void Draw(const std::function<void()>& draw)
    {
        BeginFrame(kBackground);
        draw();
        EndFrame();
    }

    // The walk of a control: ticked, drawn (with its tool tips) or left by the mouse.
    std::function<void(EPass)> ControlWalk(CGUIControl3* holder)
    {
        return [=, this](EPass pass)
        {
            if (pass == EPass::Tick)
                holder->Update(0.02f);
            else if (pass == EPass::Draw)
                Draw(
                    [=, this]
                    {
                        holder->Render(m_renderer);
                        holder->RenderTooltip(m_renderer);
                    });
            else
                holder->OnMouseLeave(0);
        };
    }
    // The walk of a level object: ticked or drawn.
    std::function<void(EPass)> ObjectWalk(CGLevelObject* holder)
    {
        return [=, this](EPass pass)
        {
            if (pass == EPass::Tick)
                holder->OnTimeUpdate(++m_nStamp, 0.02f);
            else
                Draw([=, this] { holder->Render(m_renderer); });
        };
    }
    // Whether the handler's child is gone.
    static std::function<bool()> ChildGone(const SHandler& handler)
    {
        return [gone = handler.gone] { return *gone; };
    }

public:
    // ---- The holders ----

    SWalk GUIContainer(SHandler& handler)
    {
        auto* container = Add(m_wnd, new CGUIContainer3);
        Add(container, new HandlerControl(handler));
        handler.run = [=] { container->Clear(); };
        return {ControlWalk(container), ChildGone(handler)};
    }

    // The map, its back container holding the child (its locations container, for the mouse).
    SWalk Map(SHandler& handler)
    {
        auto* map = Add(m_wnd, MapSample::Make());
        if (handler.pass == EPass::MouseLeave)
        {
            CGUIControl3* locations = map->GetLocationsContainer();
            Add(locations, new HandlerControl(handler));
            locations->OnMouseMove(5.0f, 5.0f, 0);
        }
        else
            Add(map->GetBackContainer(), new HandlerControl(handler));
        handler.run = [=] { map->Clear(); };
        return {ControlWalk(map), ChildGone(handler)};
    }

    // The inventory's particle rect, with a tool-tip balloon (which holds the rect as its parent): the
    // rect's handler clears the inventory as the rect updates, or the inventory's handler does as the
    // rect posts a message to it.
    SWalk InventoryRect(SHandler& handler)
    {
        auto* inventory = Add(m_wnd, new CGUIInventory3);
        inventory->EnablePSRect(true);
        CGUIPSRect3* rect = inventory->GetPSRect();
        rect->EnableSysToolTip(true);
        auto balloon = std::make_shared<Held<CGUIBalonMsg3>>(GERef_Get(rect->GetToolTipBalon()));
        // Set, not attached: a handler that attaches holds the control.
        auto caseHandler = std::make_shared<CaseHandler>(handler);
        if (handler.pass == EPass::Message)
            inventory->SetHandler(caseHandler.get());
        else
        {
            rect->SetHandler(caseHandler.get());
            rect->SetHandlerFlags(EGUIHandlerFlags_WantUpdate);
        }
        handler.run = [=] { inventory->Clear(); };
        const auto walkInventory = ControlWalk(inventory);
        return {[=](EPass pass)
                {
                    if (pass == EPass::Message)
                        rect->PostMessage(u"rect", c_nGUIMsg3_Command, EGUISysCmd3_None, nullptr, 0);
                    else
                        walkInventory(pass);
                    // The rect is gone by now; the inventory stays in the window, without this handler.
                    if (inventory->GetHandler() == caseHandler.get())
                        inventory->SetHandler(nullptr);
                },
                [=] { return (*balloon)->GetRefCount() == 1; }};
    }

    SWalk GUIBalloon(SHandler& handler)
    {
        auto* balloon = Add(m_wnd, new CGUIBalonMsg3);
        Add(balloon, new HandlerControl(handler));
        handler.run = [=] { balloon->Clear(); };
        return {ControlWalk(balloon), ChildGone(handler)};
    }

    // A level object given the child by AddObject, kept by a frame as in a scene.
    SWalk Object(SHandler& handler, CGLevelObject* holder)
    {
        Held<CGLevelObject> child(new HandlerObject(handler));
        EXPECT_TRUE(holder->AddObject(child.get()));
        return Keep(handler, holder);
    }
    SWalk Keep(SHandler& handler, CGLevelObject* holder)
    {
        m_frame->AddObject(holder);
        holder->Release();
        handler.run = [=] { holder->Clear(); };
        return {ObjectWalk(holder), ChildGone(handler)};
    }
    SWalk ContainerObject(SHandler& handler) { return Object(handler, new CGContainerLevelObject); }
    // A container within a container, the inner one holding the child: the outer one is cleared.
    SWalk NestedContainerObject(SHandler& handler)
    {
        auto* inner = new CGContainerLevelObject;
        Held<CGLevelObject> child(new HandlerObject(handler));
        inner->AddObject(child.get());
        auto* outer = new CGContainerLevelObject;
        outer->AddObject(inner);
        inner->Release();
        return Keep(handler, outer);
    }
    SWalk PathObject(SHandler& handler) { return Object(handler, new CGPathLevelObject); }
    // A fish layer whose one fish is the child: the school ticks it (it wants no tick as a child).
    SWalk FishLayer(SHandler& handler)
    {
        auto* layer = new CGFishLayerLevelObject;
        layer->m_rcGame = CGRect(0.0f, 0.0f, 800.0f, 400.0f, 0.0f);
        Held<CGLevelObject> child(new HandlerObject(handler));
        child->m_nFlags &= ~EGLevObjFlag_WantTU;
        layer->AddObject(child.get());
        layer->InitFishes();
        EXPECT_EQ(layer->GetSwimming().GetCount(), 1);
        return Keep(handler, layer);
    }
    SWalk CounterObject(SHandler& handler) { return Object(handler, new CGCounterLevelObject); }
    SWalk TextMessageObject(SHandler& handler) { return Object(handler, new CGTxtMsgLevelObject); }
    SWalk BalloonObject(SHandler& handler) { return Object(handler, new CGBalonMsgLevelObject); }

    // A frame of a level holding the child, cleaned up by it.
    SWalk Frame(SHandler& handler)
    {
        Held<CGLevelObject> child(new HandlerObject(handler));
        m_frame->AddObject(child.get());
        CGLevelFrame* frame = m_frame.get();
        handler.run = [=] { frame->CleanUp(); };
        return {FrameWalk(frame), ChildGone(handler)};
    }
    // A child frame holding the child, which cleans up the parent frame.
    SWalk ChildFrame(SHandler& handler)
    {
        Held<CGLevelFrame> child(new CGLevelFrame);
        m_frame->AddChild(child.get());
        Held<CGLevelObject> object(new HandlerObject(handler));
        child->AddObject(object.get());
        CGLevelFrame* frame = m_frame.get();
        handler.run = [=] { frame->CleanUp(); };
        return {FrameWalk(frame), ChildGone(handler)};
    }
    std::function<void(EPass)> FrameWalk(CGLevelFrame* frame)
    {
        return [=, this](EPass pass)
        {
            if (pass == EPass::Tick)
                frame->OnTimeUpdate(++m_nStamp, 0.02f, true);
            else
                Draw([=, this] { frame->Render(m_renderer); });
        };
    }

    // ---- What is held for one call into its handlers ----

    // A group holding the child, held by an outer container ("outer") and by what the case reaches it
    // through (hold): the handler has that let go of the group (letGo) and clears the outer container,
    // so that nothing but the call holds the group any more. The handler keeps the outer container.
    HandlerGroup* Group(SHandler& handler, const std::function<void(CGLevelObject*)>& hold,
                        const std::function<void(CGLevelObject*)>& letGo)
    {
        auto outer = std::make_shared<LevelTest::HeldObject<CGLevelObject>>(new CGContainerLevelObject);
        (*outer)->SetName(u"outer");
        auto* group = new HandlerGroup(handler);
        Held<CGLevelObject> child(new HandlerObject(handler));
        group->AddObject(child.get());
        (*outer)->AddObject(group);
        hold(group);
        group->Release();
        handler.run = [=]
        {
            letGo(group);
            (*outer)->Clear();
        };
        return group;
    }
    static void Nothing(CGLevelObject*) {}

    // Reached by its path through the outer container, which the scene shows.
    SWalk GroupByPath(SHandler& handler)
    {
        auto logic = std::make_shared<SLogic>();
        logic->scene->AddObject(Group(handler, Nothing, Nothing)->GetParentObject());
        return {[=](EPass) { logic->SendToScene(u"outer\\inner"); }, ChildGone(handler)};
    }
    // One of a system handler's objects.
    SWalk SysHandlerObject(SHandler& handler)
    {
        auto sysHandler = std::make_shared<CGSysHandler>();
        Group(
            handler, [=](CGLevelObject* p) { sysHandler->AddObject(p); },
            [=](CGLevelObject*) { sysHandler->RemoveAllObjects(); });
        return {[=](EPass)
                {
                    Held<CGEvent> event(SLogic::NewEvent(nullptr));
                    sysHandler->SendEventToObjects(event.get());
                },
                ChildGone(handler)};
    }
    // One of the scene's objects, all of which are sent the event.
    SWalk SceneObject(SHandler& handler)
    {
        auto logic = std::make_shared<SLogic>();
        CGLevelFrame* frame = logic->scene;
        Group(
            handler, [=](CGLevelObject* p) { frame->AddObject(p); },
            [=](CGLevelObject* p) { frame->RemoveObject(p); });
        return {[=](EPass) { logic->SendToScene(); }, ChildGone(handler)};
    }
    // On the cursor, parked in the root frame while a predicate of the scene runs, whose event reaches
    // the child through it.
    SWalk ParkedCursorObject(SHandler& handler)
    {
        auto logic = std::make_shared<SLogic>();
        CGLevelFrame* root = logic->root;
        Group(
            handler, [=](CGLevelObject* p) { logic->vm->AttachCursorObject(p, nullptr); },
            [=](CGLevelObject* p) { root->RemoveObject(p); });
        auto* predicate = new CGPredicate;
        predicate->m_nFlags = EGPredicateFlag_Enabled | EGPredicateFlag_Once;
        CGEvent* pEvent = SLogic::NewEvent(u"inner\\child");
        pEvent->m_nFrameAddr = EGEventFrameAddr_ToInventory;
        pEvent->m_blAvailableForDisabledLO = true;
        predicate->m_arrEvents.Append(pEvent);
        logic->scene->AddPredicate(predicate);
        return {[=, this](EPass) { logic->vm->OnTimeUpdate(++m_nStamp, 0.02f); }, ChildGone(handler)};
    }
    // On the cursor, dropped onto a target of the scene at (300, 300), whose handler runs: it waits in
    // the root frame meanwhile.
    SWalk DroppedCursorObject(SHandler& handler)
    {
        auto logic = std::make_shared<SLogic>();
        CGLevelFrame* root = logic->root;
        Group(
            handler, [=](CGLevelObject* p) { logic->vm->AttachCursorObject(p, nullptr); },
            [=](CGLevelObject* p) { root->RemoveObject(p); });
        Held<CGLevelObject> target(new HandlerGroup(handler));
        target->SetPos(300.0f, 300.0f, 0.0f);
        logic->scene->AddObject(target.get());
        return {[=](EPass) { logic->vm->OnMouseLBtnDown(300.0f, 300.0f, 0); }, ChildGone(handler)};
    }
    // In the scene at (100, 100), under the pointer: it moves there (and away again for the leave),
    // presses or releases there.
    SWalk PointedObject(SHandler& handler)
    {
        auto logic = std::make_shared<SLogic>();
        CGLevelFrame* frame = logic->scene;
        Group(
            handler,
            [=](CGLevelObject* p)
            {
                p->SetPos(100.0f, 100.0f, 0.0f);
                frame->AddObject(p);
            },
            [=](CGLevelObject* p) { frame->RemoveObject(p); });
        return {[=](EPass pass)
                {
                    CGLogicVM* vm = logic->vm;
                    if (pass == EPass::Press)
                        vm->OnMouseLBtnDown(100.0f, 100.0f, 0);
                    else if (pass == EPass::Release)
                        vm->OnMouseLBtnUp(100.0f, 100.0f, 0);
                    else
                    {
                        vm->OnMouseMove(100.0f, 100.0f, 0);
                        if (pass == EPass::MouseLeave)
                            vm->OnMouseMove(500.0f, 500.0f, 0);
                    }
                },
                ChildGone(handler)};
    }
    // An item of the frame an inventory or an I-spy list shows, drawn by it.
    template <class TList> SWalk ListItem(SHandler& handler, int nCategory)
    {
        auto* list = Add(m_wnd, new TList);
        list->m_rcArea.Set(0.0f, 0.0f, 800.0f, 600.0f, 0.0f);
        list->SetLevelFrame(m_frame.get());
        CGLevelFrame* frame = m_frame.get();
        Group(
            handler,
            [=](CGLevelObject* p)
            {
                p->m_nInventoryCategory = nCategory;
                frame->AddObject(p);
            },
            [=](CGLevelObject* p) { frame->RemoveObject(p); });
        return {ControlWalk(list), ChildGone(handler)};
    }
    SWalk InventoryItem(SHandler& handler)
    {
        return ListItem<CGUIInventory3>(handler, EGLevObjInventoryCategory_NoArrangeableItems);
    }
    SWalk ISpyListItem(SHandler& handler)
    {
        return ListItem<CGUIISpyList3>(handler, EGLevObjInventoryCategory_TextItems);
    }

    // The OnChange list of an inventory or an I-spy list, posted after the OnEmpty list as the frame's
    // one item goes: the OnEmpty handler clears the control, and the change message goes out all the
    // same.
    template <class TList> SWalk OnChangeList(SHandler& handler, int nCategory)
    {
        auto* list = Add(m_wnd, new TList);
        list->m_rcArea.Set(0.0f, 0.0f, 800.0f, 600.0f, 0.0f);
        HUDTest::AddMessage(list->GetOnEmptyMsgArray(), u"empty");
        HUDTest::AddMessage(list->GetOnChangeMsgArray(), u"change");
        auto* item = new CGStaticLevelObject;
        item->m_nFlags |= EGLevObjFlag_Visible;
        item->m_nInventoryCategory = nCategory;
        m_frame->AddObject(item);
        item->Release();
        list->SetLevelFrame(m_frame.get());
        list->RecalcLayout();
        auto caseHandler = std::make_shared<CaseHandler>(handler);
        list->SetHandler(caseHandler.get());
        handler.run = [=] { list->Clear(); };
        return {[=](EPass)
                {
                    item->m_nFlags &= ~EGLevObjFlag_Visible;
                    list->RecalcLayout();
                    list->SetHandler(nullptr);
                },
                [=] {
                    return caseHandler->posted == HUDTest::Commands{u"empty", u"change"};
                }};
    }
    SWalk InventoryOnChange(SHandler& handler)
    {
        return OnChangeList<CGUIInventory3>(handler, EGLevObjInventoryCategory_InventoryItems);
    }
    SWalk ISpyListOnChange(SHandler& handler)
    {
        return OnChangeList<CGUIISpyList3>(handler, EGLevObjInventoryCategory_TextItems);
    }

    // A new frame of the level for a case, the last one cleaned up.
    void NewFrame()
    {
        if (m_frame)
            m_frame->CleanUp();
        m_frame.reset(new CGLevelFrame);
        m_frame->SetLevel(m_level.get());
    }

protected:
    void SetUp() override
    {
        HudDeviceTest::SetUp();
        m_level.reset(new CGLevel);
    }
    void TearDown() override
    {
        if (m_frame)
            m_frame->CleanUp();
        m_frame.reset();
        m_level.reset();
        HudDeviceTest::TearDown();
    }

    struct SFrameRelease
    {
        void operator()(CGLevelFrame* p) const { p->Release(); }
    };
    struct SLevelRelease
    {
        void operator()(CGLevel* p) const { p->Release(); }
    };
    std::unique_ptr<CGLevel, SLevelRelease> m_level;
    std::unique_ptr<CGLevelFrame, SFrameRelease> m_frame;
    int m_nStamp = 0;
};

} // namespace

TEST_F(HolderWalkTest, AHolderClearedByWhatItWalksLetsGoOfItAfterTheWalk)
{
    using Make = SWalk (HolderWalkTest::*)(SHandler&);
    const struct
    {
        const char* holder;
        Make make;
        EPass pass;
    } cases[] = {
        {"GUI container", &HolderWalkTest::GUIContainer, EPass::Tick},
        {"GUI container", &HolderWalkTest::GUIContainer, EPass::Draw},
        {"map", &HolderWalkTest::Map, EPass::Tick},
        {"map", &HolderWalkTest::Map, EPass::Draw},
        {"map", &HolderWalkTest::Map, EPass::MouseLeave},
        {"inventory's particle rect", &HolderWalkTest::InventoryRect, EPass::Tick},
        {"inventory's particle rect", &HolderWalkTest::InventoryRect, EPass::Message},
        {"GUI balloon's icon", &HolderWalkTest::GUIBalloon, EPass::Tick},
        {"GUI balloon's icon", &HolderWalkTest::GUIBalloon, EPass::Draw},
        {"container object", &HolderWalkTest::ContainerObject, EPass::Tick},
        {"container object", &HolderWalkTest::ContainerObject, EPass::Draw},
        {"container object in a container", &HolderWalkTest::NestedContainerObject, EPass::Tick},
        {"container object in a container", &HolderWalkTest::NestedContainerObject, EPass::Draw},
        {"path", &HolderWalkTest::PathObject, EPass::Tick},
        {"path", &HolderWalkTest::PathObject, EPass::Draw},
        {"fish layer", &HolderWalkTest::FishLayer, EPass::Tick},
        {"fish layer", &HolderWalkTest::FishLayer, EPass::Draw},
        {"counter's anchor", &HolderWalkTest::CounterObject, EPass::Draw},
        {"text message's icon", &HolderWalkTest::TextMessageObject, EPass::Tick},
        {"text message's icon", &HolderWalkTest::TextMessageObject, EPass::Draw},
        {"balloon message's icon", &HolderWalkTest::BalloonObject, EPass::Tick},
        {"balloon message's icon", &HolderWalkTest::BalloonObject, EPass::Draw},
        {"frame", &HolderWalkTest::Frame, EPass::Tick},
        {"frame", &HolderWalkTest::Frame, EPass::Draw},
        {"frame's child frame", &HolderWalkTest::ChildFrame, EPass::Tick},
        {"outer container of a group reached by its path", &HolderWalkTest::GroupByPath, EPass::Event},
        {"outer container of a system handler's object", &HolderWalkTest::SysHandlerObject, EPass::Event},
        {"outer container of a scene's object", &HolderWalkTest::SceneObject, EPass::Event},
        {"outer container of the cursor object, parked for a predicate", &HolderWalkTest::ParkedCursorObject,
         EPass::Event},
        {"outer container of the cursor object, dropped", &HolderWalkTest::DroppedCursorObject, EPass::Drop},
        {"outer container of the object under the pointer", &HolderWalkTest::PointedObject, EPass::MouseMove},
        {"outer container of the object under the pointer", &HolderWalkTest::PointedObject,
         EPass::MouseLeave},
        {"outer container of the object under the pointer", &HolderWalkTest::PointedObject, EPass::Press},
        {"outer container of the object under the pointer", &HolderWalkTest::PointedObject, EPass::Release},
        {"outer container of an inventory's item", &HolderWalkTest::InventoryItem, EPass::Draw},
        {"outer container of an I-spy list's item", &HolderWalkTest::ISpyListItem, EPass::Draw},
        {"inventory, by its OnEmpty handler, before its OnChange list", &HolderWalkTest::InventoryOnChange,
         EPass::Message},
        {"I-spy list, by its OnEmpty handler, before its OnChange list", &HolderWalkTest::ISpyListOnChange,
         EPass::Message},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.holder) + ", cleared while " + Name(c.pass));
        NewFrame();
        SHandler handler;
        handler.pass = c.pass;
        const SWalk walk = (this->*c.make)(handler);
        walk.walk(c.pass);
        EXPECT_TRUE(handler.ran);
        EXPECT_TRUE(walk.letGo());
    }
}
