// Containers and paths copied from themselves: each keeps its objects and then holds a clone of each of
// them, linked to it, as a copy from any other would give it (and no clone of a clone). Eight objects
// doubled outgrow the storage they started in. And every class the object factory makes, with eight
// entries in every list it holds, copied from itself ends as a copy from an identical other leaves it.

#include <functional>
#include <string>

#include "core/TimeFunction.h"
#include "level/LevelTestFixture.h"
#include "objects/ActiveRectLevelObject.h"
#include "objects/ContainerLevelObject.h"
#include "objects/PathLevelObject.h"
#include "platform/WinText.h"

using namespace GE20;
using LevelTest::HeldObject;
using LevelTest::LevelObjectTest;

namespace
{

const char16_t* const kNames[] = {u"a", u"b", u"c", u"d", u"e", u"f", u"g", u"h"};
constexpr int kCount = 8;

// Active rects named "a" to "h" offered to the holder, which keeps the only references; the number it
// took.
template <class T> int AddRects(T* pHolder)
{
    int nAdded = 0;
    for (const char16_t* name : kNames)
    {
        auto* p = new CGActiveRectLevelObject();
        p->SetName(name);
        nAdded += pHolder->AddObject(p) ? 1 : 0;
        p->Release();
    }
    return nAdded;
}

// An object holding the eight rects, the copy from itself and what else it must show after.
struct ObjectSelfCopyCase
{
    const char* name;
    CGLevelObject* object;
    std::function<void()> copy;
    std::function<void()> expect;
};

ObjectSelfCopyCase Container()
{
    auto* container = new CGContainerLevelObject();
    container->SetName(u"box");
    EXPECT_EQ(AddRects(container), kCount);
    container->m_blRemoveIfDeadChilds = true;
    return {"container", container, [container] { container->CopyContainerFrom(container); },
            [container] { EXPECT_TRUE(container->m_blRemoveIfDeadChilds); }};
}

ObjectSelfCopyCase Path()
{
    auto* path = new CGPathLevelObject();
    path->SetName(u"birds");
    Held<CGTimeFunction> curve(GETimeFunction_Create(EGTimeFunction_Ellipse));
    path->SetFunction(curve.get());
    EXPECT_EQ(AddRects(path), kCount);
    path->GetAttachment(1)->fTime = 2.0f;
    const CGTimeFunction* shared = curve.get();
    return {"path", path, [path] { path->CopyFrom(path); },
            [path, shared]
            {
                EXPECT_EQ(path->GetFunction(), shared);
                EXPECT_FLOAT_EQ(path->GetAttachment(kCount + 1)->fTime, 2.0f);
            }};
}

class ObjectSelfCopyTest : public LevelObjectTest
{
};

TEST_F(ObjectSelfCopyTest, AHolderCopiedFromItselfHoldsItsObjectsThenACloneOfEach)
{
    ObjectSelfCopyCase cases[] = {Container(), Path()};
    for (ObjectSelfCopyCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        HeldObject<CGLevelObject> object(c.object);
        const std::u16string name = object->GetName();
        Held<CGLevelObject> first(object->GetObject(0));
        c.copy();
        EXPECT_EQ(std::u16string(object->GetName()), name);
        ASSERT_EQ(object->GetObjectCount(), 2 * kCount);
        Held<CGLevelObject> kept(object->GetObject(0));
        EXPECT_EQ(kept.get(), first.get());
        for (int i = 0; i < 2 * kCount; ++i)
        {
            Held<CGLevelObject> child(object->GetObject(i));
            const std::u16string name = kNames[i % kCount];
            EXPECT_EQ(std::u16string(child->GetName()), i < kCount ? name : name + u"_clone");
            EXPECT_EQ(child->GetParentObject(), object.get());
        }
        c.expect();
    }
}

// An object of the class with every property set and eight entries in every list (events, tiles,
// states, names), nested objects filled in turn; an object that holds objects also holds the eight
// rects. The same for the same class: the games that deal their boards at random deal them alike.
CGLevelObject* FilledObject(int nClassID)
{
    WinSrand(7);
    CGLevelObject* object = GELevel_CreateLevelObject(nClassID);
    if (!object)
        return nullptr;
    LevelTest::FillProperties(object, nClassID, 2, kCount);
    AddRects(object);
    return object;
}

TEST_F(ObjectSelfCopyTest, EveryObjectCopiedFromItselfEndsAsACopyFromItsTwin)
{
    for (int nClassID = 0; nClassID < GELEVEL_OBJECT_CLASS_COUNT; ++nClassID)
    {
        HeldObject<CGLevelObject> object(FilledObject(nClassID));
        if (!object)
            continue;
        SCOPED_TRACE(Utf16ToUtf8(GELevel_GetLevelObjectClassName(nClassID)));
        HeldObject<CGLevelObject> copy(FilledObject(nClassID));
        HeldObject<CGLevelObject> twin(FilledObject(nClassID));
        EXPECT_EQ(LevelTest::ShortLists(object.get(), 1, kCount), "");
        object->CopyFrom(object.get());
        copy->CopyFrom(twin.get());
        EXPECT_TRUE(Save(object.get()) == Save(copy.get()));
    }
}

} // namespace
