// What a holder owns: a level, a movie, a container or a particle rect that two holders show. The first
// lets go of it (cleared, destroyed or reading another in its place) while the second still shows it:
// the second's object stays whole and keeps running. Then the second lets go, and as the last holder
// it cleans the object up (LeakSanitizer would find what it left).

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "HUDTestSupport.h"
#include "Held.h"
#include "HudDeviceTest.h"
#include "MapSample.h"
#include "anim/ParticleFactory.h"
#include "core/EditParamValue.h"
#include "core/GFile.h"
#include "core/GRecord.h"
#include "gui/GUIPS3.h"
#include "gui/GUIPSRect3.h"
#include "hud/GUIISpyList3.h"
#include "hud/GUIInventory3.h"
#include "hud/GUILevel3.h"
#include "hud/GUIMovie3.h"
#include "hud/GUITargetList3.h"
#include "level/Level.h"
#include "level/LevelFrame.h"
#include "level/LevelTestFixture.h"
#include "movie/Movie.h"
#include "objects/BalonMsgLevelObject.h"
#include "objects/ContainerLevelObject.h"
#include "objects/CounterLevelObject.h"
#include "objects/PathLevelObject.h"
#include "objects/StaticLevelObject.h"
#include "objects/TxtMsgLevelObject.h"

using namespace GE20;
using namespace GUITest;
using namespace HudTest;

namespace
{

enum class EWay
{
    Cleared,
    Destroyed,
    Reloaded,
};

const char* Name(EWay way)
{
    switch (way)
    {
    case EWay::Cleared:
        return "cleared";
    case EWay::Destroyed:
        return "destroyed";
    default:
        return "reloaded";
    }
}

// A caller's reference to a control: when it lets go it clears the control first, as every holder does
// that may be the last.
struct SCallerHold
{
    explicit SCallerHold(CGUIControl3* p) : control(p) {}
    ~SCallerHold() { LetGo(); }
    void LetGo()
    {
        if (!control)
            return;
        control->Clear();
        control->Release();
        control = nullptr;
    }
    CGUIControl3* control;
};

// Two holders showing one object, as a case sets them up.
struct SShared
{
    // The first holder lets go of the object in the way of the case.
    std::function<void(EWay)> firstLetsGo;
    // Whether the object is whole and running for the second holder (which ticks and draws it).
    std::function<bool()> wholeForTheOther;
    // The second, last holder lets go.
    std::function<void()> lastLetsGo;
    // Whether the object has been cleaned up (what the test keeps of it shows that).
    std::function<bool()> cleanedUp;
};

class HolderTest : public HudDeviceTest
{
protected:
    // A record (class id first) written by save and read back by load after its class id, as a
    // container reads its children.
    void ReadRecord(const std::function<bool(CGFile&)>& save, const std::function<bool(CGFile&)>& load)
    {
        const std::u16string path = Utf8ToUtf16((m_dir / "holder.bin").string());
        {
            CGFile out;
            ASSERT_TRUE(out.Create(path.c_str()));
            ASSERT_TRUE(save(out));
        }
        CGFile in;
        ASSERT_TRUE(in.Open(path.c_str(), GENERIC_READ));
        std::int32_t nClassID = 0;
        ASSERT_TRUE(GERecord_ReadInt(in, nClassID));
        EXPECT_TRUE(load(in));
    }
    void ReadInto(CGUIControl3* holder, CGUIControl3* source)
    {
        ReadRecord([=](CGFile& f) { return source->Save(f); },
                   [=, this](CGFile& f) { return holder->Load(f, m_renderer, nullptr); });
    }

    // Whether the control renders in a frame of its own; drawing something there, when asked.
    bool Renders(CGUIControl3* control, bool blSomethingDrawn = true)
    {
        BeginFrame(kBackground);
        const bool blRendered = control->Render(m_renderer);
        EndFrame();
        return blRendered && (!blSomethingDrawn || Lit(0, 0, 800, 600) > 0);
    }

    // How the first holder, a control of the window, lets go in each way: cleared; destroyed as its
    // window lets go of a child (the window's reference being the last, once the control is cleared
    // where it and its parts hold each other); or reading another in place of what it shows.
    std::function<void(EWay)> FirstControlLetsGo(CGUIControl3* first, bool blClearedBeforeRemoval,
                                                 const std::function<void()>& readAnother)
    {
        return [=, this](EWay way)
        {
            if (way == EWay::Cleared)
                first->Clear();
            else if (way == EWay::Destroyed)
            {
                if (blClearedBeforeRemoval)
                    first->Clear();
                EXPECT_TRUE(m_wnd->RemoveChild(first));
            }
            else
                readAnother();
        };
    }

public:
    // ---- The holders, each pair made for one case of the table ----

    // A level control and its clone: the clone shows the level.
    SShared LevelControls()
    {
        auto* first = Add(m_wnd, new CGUILevel3);
        first->m_strFileName.Assign(GfxPath("L_garden.glv2").c_str());
        first->LoadLevel();
        auto* other = static_cast<CGUILevel3*>(Add(m_wnd, first->Clone()));
        auto level = std::make_shared<Held<CGLevel>>(first->GetLevel());
        EXPECT_TRUE(level->get());
        return {FirstControlLetsGo(first, false, [=] { first->LoadLevel(); }),
                [=, this]
                {
                    const int ticks = (*level)->GetTickCount();
                    other->Update(0.02f);
                    return Held<CGLevel>(other->GetLevel()).get() == level->get() &&
                           Held<CGLevelFrame>((*level)->GetRootFrame()).get() && Renders(other) &&
                           (*level)->GetTickCount() == ticks + 1;
                },
                [=] { other->Clear(); }, [=] { return !Held<CGLevelFrame>((*level)->GetRootFrame()); }};
    }

    // A movie control and its clone: the clone shows the movie.
    SShared MovieControls()
    {
        auto* first = Add(m_wnd, new CGUIMovie3);
        first->m_rcArea = CGRect(100, 80, 500, 380);
        EXPECT_TRUE(first->LoadMovie(u"Intro.mov"));
        auto* other = static_cast<CGUIMovie3*>(Add(m_wnd, first->Clone()));
        auto movie = std::make_shared<Held<CGMovie>>(first->GetMovie());
        const int chunks = (*movie)->GetChunkCount();
        EXPECT_GT(chunks, 0);
        return {FirstControlLetsGo(first, false, [=] { first->LoadMovie(u"Intro.mov"); }),
                [=, this]
                {
                    other->Update(0.02f);
                    return Held<CGMovie>(other->GetMovie()).get() == movie->get() &&
                           (*movie)->GetChunkCount() == chunks && (*movie)->GetCurrentChunkIndex() == 0 &&
                           Renders(other);
                },
                [=] { other->Clear(); }, [=] { return (*movie)->GetChunkCount() == 0; }};
    }

    // An inventory's particle rect, running one effect, that a second inventory shows through
    // "m_pPSRect".
    SShared InventoriesSharingARect()
    {
        auto* first = Add(m_wnd, new CGUIInventory3);
        first->EnablePSRect(true);
        CGUIPSRect3* rect = first->GetPSRect();
        auto placement = std::make_shared<Held<CGUIPS3>>(new CGUIPS3);
        EXPECT_TRUE(rect->AddPlacement(placement->get()));
        Held<CParticleSystem> sparks(GEParticle_CreateByClassID(EGParticleClass_General, nullptr));
        EXPECT_TRUE(rect->GetRunningList().Add(CGVector3(), sparks.get(), u"item_0", true));
        auto* other = Add(m_wnd, new CGUIInventory3);
        CEditParamValue value;
        value.SetObject(rect);
        EXPECT_TRUE(other->SetParam(u"m_pPSRect", value));
        return {FirstControlLetsGo(first, true,
                                   [=, this]
                                   {
                                       Tree<CGUIInventory3> source(new CGUIInventory3);
                                       source->EnablePSRect(true);
                                       ReadInto(first, source.get());
                                       EXPECT_NE(first->GetPSRect(), rect);
                                   }),
                [=, this]
                {
                    other->Update(0.02f);
                    return other->GetPSRect() == rect && rect->GetPlacementCount() == 1 &&
                           rect->GetRunningList().GetCount() == 1 && Renders(other, false);
                },
                [=] { other->Clear(); }, [=] { return (*placement)->GetRefCount() == 1; }};
    }

    // The map's back container, which a caller took through "m_pContainerBack" and ticks and draws.
    SShared MapAndACallerOfItsBack()
    {
        auto* map = Add(m_wnd, MapSample::Make());
        CEditParamValue value;
        EXPECT_TRUE(map->GetParam(u"m_pContainerBack", value));
        auto back = std::make_shared<SCallerHold>(static_cast<CGUIControl3*>(value.GetObject()));
        auto picture = std::make_shared<Held<CGUIControl3>>(back->control->GetChild(0));
        return {FirstControlLetsGo(map, true,
                                   [=, this]
                                   {
                                       Tree<CGUIMap3> source(MapSample::Make());
                                       ReadInto(map, source.get());
                                       EXPECT_NE(map->GetBackContainer(), back->control);
                                   }),
                [=, this]
                {
                    back->control->Update(0.02f);
                    return back->control->GetChildCount() == 1 &&
                           Held<CGUIControl3>((*picture)->GetParent()).get() == back->control &&
                           Renders(back->control);
                },
                [=] { back->LetGo(); },
                [=]
                { return !Held<CGUIControl3>((*picture)->GetParent()) && (*picture)->GetRefCount() == 1; }};
    }

    // A group (a container object holding one object) that a frame shows and that a container object or
    // a counter holds as well (the container as its parent, the counter as its anchor).
    SShared FrameAndAGroupHolder(bool blCounter)
    {
        auto leaf = std::make_shared<Held<CGLevelObject>>(new CGStaticLevelObject);
        auto holder = std::make_shared<LevelTest::HeldObject<CGLevelObject>>(
            blCounter ? static_cast<CGLevelObject*>(new CGCounterLevelObject) : new CGContainerLevelObject);
        CGLevelFrame* frame = new CGLevelFrame;
        // Held by the frame and the holder alone.
        auto* group = new CGContainerLevelObject;
        group->AddObject(leaf->get());
        EXPECT_TRUE((*holder)->AddObject(group));
        EXPECT_EQ(group->GetParentObject(), holder->get());
        EXPECT_TRUE(frame->AddObject(group));
        group->Release();
        return {[=, this](EWay way)
                {
                    if (way == EWay::Reloaded)
                    {
                        LevelTest::HeldObject<CGCounterLevelObject> bare(new CGCounterLevelObject);
                        ReadRecord([&](CGFile& f) { return bare->SaveBinary(f); },
                                   [&](CGFile& f) { return (*holder)->LoadBinary(f, m_renderer, nullptr); });
                    }
                    else
                        (*holder)->Clear();
                    EXPECT_EQ((*holder)->GetObjectCount(), 0);
                },
                [=]
                {
                    return Held<CGLevelObject>(frame->GetObject(0)).get() == group &&
                           group->GetFrame() == frame && group->GetObjectCount() == 1 &&
                           (*leaf)->GetParentObject() == group;
                },
                [=]
                {
                    frame->CleanUp();
                    frame->Release();
                },
                [=]
                {
                    // The group, which the leaf may still name as its parent, holds nothing.
                    const Held<CGLevelObject> parent(GERef_Get((*leaf)->GetParentObject()));
                    return (!parent || parent->GetObjectCount() == 0) && (*leaf)->GetRefCount() == 1;
                }};
    }
    SShared FrameAndAContainerObject() { return FrameAndAGroupHolder(false); }
    SShared FrameAndACounter() { return FrameAndAGroupHolder(true); }
};

} // namespace

TEST_F(HolderTest, TheLastHolderCleansUpWhatAnotherStillShows)
{
    using Make = SShared (HolderTest::*)();
    const struct
    {
        const char* holders;
        Make make;
        EWay way;
    } cases[] = {
        {"level control and its clone", &HolderTest::LevelControls, EWay::Cleared},
        {"level control and its clone", &HolderTest::LevelControls, EWay::Destroyed},
        {"level control and its clone", &HolderTest::LevelControls, EWay::Reloaded},
        {"movie control and its clone", &HolderTest::MovieControls, EWay::Cleared},
        {"movie control and its clone", &HolderTest::MovieControls, EWay::Destroyed},
        {"movie control and its clone", &HolderTest::MovieControls, EWay::Reloaded},
        {"two inventories of one particle rect", &HolderTest::InventoriesSharingARect, EWay::Cleared},
        {"two inventories of one particle rect", &HolderTest::InventoriesSharingARect, EWay::Destroyed},
        {"two inventories of one particle rect", &HolderTest::InventoriesSharingARect, EWay::Reloaded},
        {"map and a caller of its back container", &HolderTest::MapAndACallerOfItsBack, EWay::Cleared},
        {"map and a caller of its back container", &HolderTest::MapAndACallerOfItsBack, EWay::Destroyed},
        {"map and a caller of its back container", &HolderTest::MapAndACallerOfItsBack, EWay::Reloaded},
        {"frame and a container object of one group", &HolderTest::FrameAndAContainerObject, EWay::Cleared},
        {"frame and a counter anchored on one group", &HolderTest::FrameAndACounter, EWay::Cleared},
        {"frame and a counter anchored on one group", &HolderTest::FrameAndACounter, EWay::Reloaded},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.holders) + ", the first " + Name(c.way));
        const SShared shared = (this->*c.make)();
        ASSERT_TRUE(shared.wholeForTheOther());
        shared.firstLetsGo(c.way);
        EXPECT_TRUE(shared.wholeForTheOther());
        EXPECT_FALSE(shared.cleanedUp());
        shared.lastLetsGo();
        EXPECT_TRUE(shared.cleanedUp());
    }
}

namespace
{

// The holders of children: a counter of its anchor, a text or balloon message of its icon (one child
// each), a container or a path of its objects.
struct SChildHolder
{
    const char* name;
    bool blSingleChild;
    std::function<CGLevelObject*()> make;
};
const SChildHolder kChildHolders[] = {
    {"counter", true, [] { return static_cast<CGLevelObject*>(new CGCounterLevelObject); }},
    {"text message", true, [] { return static_cast<CGLevelObject*>(new CGTxtMsgLevelObject); }},
    {"balloon message", true, [] { return static_cast<CGLevelObject*>(new CGBalonMsgLevelObject); }},
    {"container", false, [] { return static_cast<CGLevelObject*>(new CGContainerLevelObject); }},
    {"path", false, [] { return static_cast<CGLevelObject*>(new CGPathLevelObject); }},
};

} // namespace

// A counter's anchor and a text box's icon taken out (by index, by object, or by adding another in its
// place) lose both their parent and their frame links.
TEST_F(HolderTest, AnAnchorOrIconTakenOutLosesItsParentAndFrame)
{
    const struct
    {
        const char* way;
        std::function<bool(CGLevelObject*, CGLevelObject*)> takeOut;
    } ways[] = {
        {"removed at 0", [](CGLevelObject* holder, CGLevelObject*) { return holder->RemoveObjectAt(0); }},
        {"removed", [](CGLevelObject* holder, CGLevelObject* child) { return holder->RemoveObject(child); }},
        {"replaced",
         [](CGLevelObject* holder, CGLevelObject*)
         {
             Held<CGLevelObject> other(new CGStaticLevelObject);
             return holder->AddObject(other.get());
         }},
    };
    for (const SChildHolder& holderKind : kChildHolders)
    {
        if (!holderKind.blSingleChild)
            continue;
        for (const auto& way : ways)
        {
            SCOPED_TRACE(std::string(holderKind.name) + ", the child " + way.way);
            Held<CGLevelFrame> frame(new CGLevelFrame);
            Held<CGLevelObject> holder(holderKind.make());
            frame->AddObject(holder.get());
            Held<CGLevelObject> child(new CGStaticLevelObject);
            ASSERT_TRUE(holder->AddObject(child.get()));
            ASSERT_EQ(child->GetParentObject(), holder.get());
            ASSERT_EQ(child->GetFrame(), frame.get());
            EXPECT_TRUE(way.takeOut(holder.get(), child.get()));
            EXPECT_EQ(child->GetParentObject(), nullptr);
            EXPECT_EQ(child->GetFrame(), nullptr);
            EXPECT_EQ(child->GetRefCount(), 1);
            frame->CleanUp();
        }
    }
}

// Clear releases what a holder holds and empties it, nothing more: a child another holder still holds
// is not cleared and keeps its links. Once that other holder lets go as well, both go.
TEST_F(HolderTest, ClearReleasesAChildAnotherHolderStillHolds)
{
    for (const SChildHolder& holderKind : kChildHolders)
    {
        SCOPED_TRACE(holderKind.name);
        Held<CGLevelFrame> frame(new CGLevelFrame);
        CGLevelObject* holder = holderKind.make();
        frame->AddObject(holder);
        holder->Release();
        Held<CGLevelObject> child(new CGStaticLevelObject);
        ASSERT_TRUE(holder->AddObject(child.get()));
        holder->Clear();
        EXPECT_EQ(holder->GetObjectCount(), 0);
        EXPECT_EQ(child->GetParentObject(), holder);
        EXPECT_EQ(child->GetFrame(), frame.get());
        frame->CleanUp();
    }
}

// A message list that another holder holds as well (a second target list given it, a caller that took
// an inventory's or an I-spy list's through the property interface) keeps its messages when a control
// that holds it is cleared: Clear releases it.
TEST_F(HolderTest, ClearReleasesAMessageListAnotherHolderStillHolds)
{
    const struct
    {
        const char* holder;
        std::function<CGUIControl3*()> make;
        const char16_t* list;
        // Whether a second target list is given the list as well.
        bool blGiven;
    } cases[] = {
        {"target list", [] { return static_cast<CGUIControl3*>(new CGUITargetList3); },
         u"m_pOnChangeCmdMsgArray", true},
        {"target list", [] { return static_cast<CGUIControl3*>(new CGUITargetList3); },
         u"m_pOnRecalcLayoutMsgArray", true},
        {"inventory", [] { return static_cast<CGUIControl3*>(new CGUIInventory3); },
         u"m_pOnChangeCmdMsgArray", false},
        {"I-spy list", [] { return static_cast<CGUIControl3*>(new CGUIISpyList3); },
         u"m_pOnChangeCmdMsgArray", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.holder) + " " + Utf16ToUtf8(c.list));
        auto* control = Add(m_wnd, c.make());
        CEditParamValue value;
        ASSERT_TRUE(control->GetParam(c.list, value));
        Held<CGUIMessageArray> list(static_cast<CGUIMessageArray*>(value.GetObject()));
        ASSERT_TRUE(list);
        HUDTest::AddMessage(list.get(), u"kept");
        Tree<CGUITargetList3> other(new CGUITargetList3);
        if (c.blGiven)
        {
            ASSERT_TRUE(other->SetParam(c.list, value));
        }
        control->Clear();
        ASSERT_EQ(list->GetCount(), 1);
        EXPECT_EQ(std::u16string(list->GetMessage(0)->m_strUserCmdID.GetText()), u"kept");
    }
}
