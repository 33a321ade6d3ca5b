// Containers and paths copied from themselves: each keeps its objects and then holds a clone of each of
// them, linked to it, as a copy from any other would give it (and no clone of a clone). Five objects
// doubled outgrow the storage they started in.

#include <functional>
#include <string>

#include "core/TimeFunction.h"
#include "level/LevelTestFixture.h"
#include "objects/ActiveRectLevelObject.h"
#include "objects/ContainerLevelObject.h"
#include "objects/PathLevelObject.h"

using namespace GE20;
using LevelTest::HeldObject;
using LevelTest::LevelObjectTest;

namespace
{

const char16_t* const kNames[] = {u"a", u"b", u"c", u"d", u"e"};
constexpr int kCount = 5;

// Active rects named "a" to "e" added to the holder, which keeps the only references.
template <class T> void AddRects(T* pHolder)
{
    for (const char16_t* name : kNames)
    {
        auto* p = new CGActiveRectLevelObject();
        p->SetName(name);
        ASSERT_TRUE(pHolder->AddObject(p));
        p->Release();
    }
}

// An object holding the five rects, the copy from itself and what else it must show after.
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
    AddRects(container);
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
    AddRects(path);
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

} // namespace
