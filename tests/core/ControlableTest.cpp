/*
 * Tests how CGControlable links a controller to the properties it drives, using a test target and
 * a test controller. The target exposes a float and a vector through pointers and an enumeration
 * through a setter; the controller writes its summed clock into every binding on each tick. Bind
 * adds a binding on the controller and a back-link on the target, and each holds a reference. The
 * tests therefore count live objects through g_nLiveObjects and check reference counts to show
 * that every way of dissolving the pairs frees everything. Ticks run once per stamp, resets cross
 * driver cycles, and saved bindings load as placeholders that the owner resolves by target id in
 * saved order.
 */
#include "core/Controlable.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TempDir.h"
#include "core/GFile.h"
#include "platform/Utf16.h"
#include "platform/WinFile.h"

using namespace GE20;

namespace
{
// Objects alive right now, to show that nothing leaks.
int g_nLiveObjects = 0;

// Declared ahead because GetParamSetter hands out its address, while its body casts to CTestTarget
// and so must follow the class.
void SetModeThroughCode(void* pObject, const void* pValue);

// A drivable object with a float (direct pointer), a vector (direct pointer) and an enumeration
// (setter) property. It is no controller.
class CTestTarget : public CGControlable
{
public:
    // Each construction and destruction moves g_nLiveObjects, so a test that ends at zero shows
    // that reference counting freed every target and controller.
    explicit CTestTarget(const char16_t* pszID) : m_strID(pszID) { ++g_nLiveObjects; }
    ~CTestTarget() override { --g_nLiveObjects; }

    int GetCLSID() override { return 0x4F0; }
    void* GetObjectPtr() override { return this; }
    // Only these three names get types of their own; any other name is left to the base class.
    EGParamType GetParamType(LPCWSTR pszName) override
    {
        if (GEParams_NameEquals(pszName, u"m_fValue"))
            return EGParamType_Float;
        if (GEParams_NameEquals(pszName, u"m_vPos"))
            return EGParamType_Vector3;
        if (GEParams_NameEquals(pszName, u"m_nMode"))
            return EGParamType_Enum;
        return CGControlable::GetParamType(pszName);
    }
    LPCWSTR GetControlID() override { return m_strID.GetText(); }
    // Whatever GetParamType gives a type to counts as controllable, so the two answers cannot
    // disagree.
    bool IsControllableParam(LPCWSTR pszName) override { return GetParamType(pszName) != EGParamType_None; }
    // Accepting no type keeps a plain target on the driven side; CTestController overrides this to
    // take floats and enumerations.
    bool AcceptsParamType(int) override { return false; }
    // Direct access only for the float and the vector; m_nMode has no pointer and is reached
    // through GetParamSetter, so its binding gets m_pfnSetter instead of m_pValue.
    float* GetParamPtr(LPCWSTR pszName) override
    {
        if (GEParams_NameEquals(pszName, u"m_fValue"))
            return &m_fValue;
        // The vector is handed out as the address of its x component.
        if (GEParams_NameEquals(pszName, u"m_vPos"))
            return &m_vPos.x;
        return nullptr;
    }
    GEParamSetterFunc GetParamSetter(LPCWSTR pszName) override
    {
        return GEParams_NameEquals(pszName, u"m_nMode") ? &SetModeThroughCode : nullptr;
    }

    CGString m_strID;
    float m_fValue = 0.0f;
    CGVector3 m_vPos;
    int m_nMode = 0;
};

// Receives the object from GetObjectPtr and the value as a pointer to int, as
// CTestController::Tick passes them.
void SetModeThroughCode(void* pObject, const void* pValue)
{
    static_cast<CTestTarget*>(pObject)->m_nMode = *static_cast<const int*>(pValue);
}

// A controller that accepts floats and enumerations, counts its ticks and resets, and writes its
// clock into its targets (through the pointer, else the setter).
class CTestController : public CTestTarget
{
public:
    explicit CTestController(const char16_t* pszID, std::vector<std::u16string>* pLog = nullptr)
        : CTestTarget(pszID), m_pLog(pLog)
    {
    }

    // The vector type is left out, so binding m_vPos is refused while m_fValue and m_nMode bind.
    bool AcceptsParamType(int nType) override
    {
        return nType == EGParamType_Float || nType == EGParamType_Enum;
    }
    // The base reset runs first; m_nResets lets the cycle test see that the walk reached this
    // controller.
    void ResetControl() override
    {
        CGControlable::ResetControl();
        ++m_nResets;
    }
    // The base Tick refuses a stamp already seen, so the counting, logging and writing below
    // happen once per stamp however many paths reach this object.
    bool Tick(int nStamp, float fDeltaTime) override
    {
        if (!CGControlable::Tick(nStamp, fDeltaTime))
            return false;
        ++m_nTicks;
        // The clock sums the deltas: frames of 1.5, 0.5 and 1.0 seconds give 1.5, 2.0 and 3.0.
        m_fTime += fDeltaTime;
        // The log records the order in which controllers act within one stamp.
        if (m_pLog)
            m_pLog->push_back(m_strID.GetText());
        for (int i = 0; i < GetBindingCount(); ++i)
        {
            const CGControlBinding* pBinding = GetBindingRecord(i);
            // A binding writes through its value pointer if it has one, else through its setter; a
            // binding with neither is left alone.
            if (pBinding->m_pValue)
                *pBinding->m_pValue = m_fTime;
            else if (pBinding->m_pfnSetter)
            {
                // The clock is truncated for the enumeration, so 1.5 writes 1, 2.0 writes 2 and
                // 3.0 writes 3.
                const int nValue = static_cast<int>(m_fTime);
                pBinding->m_pfnSetter(pBinding->m_pTarget->GetObjectPtr(), &nValue);
            }
        }
        return true;
    }

    // Optional shared log; null for controllers whose order no test checks.
    std::vector<std::u16string>* m_pLog;
    int m_nTicks = 0;
    int m_nResets = 0;
    float m_fTime = 0.0f;
};

// The owner's resolution of loaded placeholders: for each placeholder in order, bind the object
// whose id matches, then drop the placeholder; placeholders without a match are dropped.
void ResolveBindings(CGControlable& controller, const std::vector<CTestTarget*>& objects)
{
    // The count is read once: each pass appends at most one new binding and removes one old, so
    // after nCount passes only the rebound ones remain, in saved order.
    const int nCount = controller.GetBindingCount();
    for (int n = 0; n < nCount; ++n)
    {
        // Always record 0, since the previous pass removed the one before it.
        const CGControlBinding* pFirst = controller.GetBindingRecord(0);
        for (CTestTarget* pObject : objects)
        {
            if (pFirst->m_strTargetID.Compare(pObject->GetControlID()) == 0)
            {
                // The name is copied out of the record before Bind adds to the same binding list.
                CGString strName(pFirst->m_strParamName);
                controller.Bind(pObject, strName.GetText());
                break;
            }
        }
        // Removed whether or not a match was found, so unmatched placeholders are dropped; on a
        // second resolve this also drops the old real binding with its back-link.
        controller.RemoveBindingAt(0);
    }
}

// Turns a CGString into a std::u16string so gtest can compare and print it.
std::u16string Name(const CGString& s)
{
    return s.GetText();
}

class ControlableFileTest : public ::testing::Test
{
protected:
    std::u16string PathOf(const char* pszName) const { return Utf8ToUtf16((m_dir / pszName).string()); }
    // Creates the file, writes the bindings and closes it so the bytes can be read back; false if
    // creation or the save fails.
    bool SaveTo(const char* pszName, CGControlable& object)
    {
        CGFile file;
        if (!file.Create(PathOf(pszName).c_str()))
            return false;
        const bool ok = object.SaveBindings(file);
        file.Close();
        return ok;
    }
    bool OpenRead(CGFile& file, const char* pszName) const
    {
        return file.Open(PathOf(pszName).c_str(), GENERIC_READ);
    }

    TempDir m_dir;
};

// Little-endian record pieces.
std::string Int32(std::int32_t value)
{
    // Least significant byte first: Int32(3) gives the bytes 03 00 00 00.
    std::string bytes;
    for (int i = 0; i < 4; ++i)
        bytes += static_cast<char>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF);
    return bytes;
}
std::string StringRecord(std::u16string_view text)
{
    // Length in UTF-16 units, then each unit low byte first; u"ab" takes 4 bytes of count plus 4
    // of text.
    std::string bytes = Int32(static_cast<std::int32_t>(text.size()));
    for (char16_t unit : text)
    {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}
std::string BindingRecord(std::u16string_view id, std::u16string_view name, int type)
{
    // One saved binding as the tests expect it: a leading Int32(1), the target id, the property
    // name and the type number.
    return Int32(1) + StringRecord(id) + StringRecord(name) + Int32(type);
}
} // namespace

TEST(ControlableTest, BindRecordsTheTargetsAccessAndLinksBack)
{
    struct Case
    {
        const char16_t* name;
        int type;
        bool direct;
        bool setter;
    };
    // The float should bind through its pointer and the enumeration through its setter; each case
    // checks which of the two the binding got.
    const Case cases[] = {
        {u"m_fValue", EGParamType_Float, true, false},
        {u"m_nMode", EGParamType_Enum, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(Utf16ToUtf8(c.name));
        auto* pController = new CTestController(u"ctrl");
        auto* pTarget = new CTestTarget(u"layer1");
        ASSERT_TRUE(pController->Bind(pTarget, c.name));

        ASSERT_EQ(pController->GetBindingCount(), 1);
        const CGControlBinding* pBinding = pController->GetBindingRecord(0);
        EXPECT_EQ(pBinding->m_pTarget, pTarget);
        EXPECT_EQ(Name(pBinding->m_strTargetID), u"layer1");
        EXPECT_EQ(pBinding->m_nType, c.type);
        EXPECT_EQ(pBinding->m_pValue != nullptr, c.direct);
        EXPECT_EQ(pBinding->m_pfnSetter != nullptr, c.setter);
        // The binding holds a reference to its target and the back-link one to its controller, so
        // both counts go from 1 to 2.
        EXPECT_EQ(pTarget->GetRefCount(), 2);     // the owner's and the binding's
        EXPECT_EQ(pController->GetRefCount(), 2); // the owner's and the link's

        CGString strName;
        // GetBinding returns the target with a reference the caller releases and fills in the
        // property name; an index past the end gives null.
        CGControlable* pGot = pController->GetBinding(0, strName);
        EXPECT_EQ(pGot, pTarget);
        EXPECT_EQ(Name(strName), c.name);
        pGot->Release();
        EXPECT_EQ(pController->GetBinding(1, strName), nullptr);

        ASSERT_EQ(pTarget->GetControllerCount(), 1);
        CGControlable* pDriver = pTarget->GetController(0, strName);
        EXPECT_EQ(pDriver, pController);
        EXPECT_EQ(Name(strName), c.name);
        pDriver->Release();

        EXPECT_TRUE(pController->HasBinding(pTarget, c.name));
        EXPECT_FALSE(pController->HasBinding(pTarget, u"m_vPos"));

        // ClearBindings drops the reference pair before the owner's releases, so both objects
        // reach zero and g_nLiveObjects is 0 after the loop.
        pController->ClearBindings();
        pController->Release();
        pTarget->Release();
    }
    EXPECT_EQ(g_nLiveObjects, 0);
}

TEST(ControlableTest, RefusedBindLeavesBothObjectsUnchanged)
{
    auto* pController = new CTestController(u"ctrl");
    auto* pTarget = new CTestTarget(u"layer1");
    // Each refusal must leave counts and references as they were, so a failed Bind adds no
    // half-made link.
    EXPECT_FALSE(pController->Bind(pTarget, u"m_vPos"));    // a type the controller does not accept
    EXPECT_FALSE(pController->Bind(pTarget, u"m_unknown")); // no such property
    EXPECT_FALSE(pController->Bind(nullptr, u"m_fValue"));
    EXPECT_FALSE(pController->Bind(pTarget, nullptr));
    EXPECT_EQ(pController->GetBindingCount(), 0);
    EXPECT_EQ(pTarget->GetControllerCount(), 0);
    EXPECT_EQ(pTarget->GetRefCount(), 1);
    EXPECT_EQ(pController->GetRefCount(), 1);
    pController->Release();
    pTarget->Release();
    EXPECT_EQ(g_nLiveObjects, 0);
}

TEST(ControlableTest, UnbindRemovesEveryMatchingBindingAndBackLink)
{
    auto* pController = new CTestController(u"ctrl");
    auto* pTarget = new CTestTarget(u"a");
    auto* pOther = new CTestTarget(u"b");
    // Four bindings, three on pTarget with m_fValue twice, so pTarget gets three back-links.
    ASSERT_TRUE(pController->Bind(pTarget, u"m_fValue"));
    ASSERT_TRUE(pController->Bind(pTarget, u"m_nMode"));
    ASSERT_TRUE(pController->Bind(pTarget, u"m_fValue"));
    ASSERT_TRUE(pController->Bind(pOther, u"m_fValue"));
    EXPECT_EQ(pTarget->GetControllerCount(), 3);

    // The name bound twice goes with both its back-links; the other name and target stay.
    EXPECT_TRUE(pController->Unbind(pTarget, u"m_fValue"));
    // Unbinding the repeated name removed two of the four bindings.
    EXPECT_EQ(pController->GetBindingCount(), 2);
    EXPECT_FALSE(pController->HasBinding(pTarget, u"m_fValue"));
    EXPECT_TRUE(pController->HasBinding(pTarget, u"m_nMode"));
    ASSERT_EQ(pTarget->GetControllerCount(), 1);
    // The owner's reference plus the one held for the remaining m_nMode binding.
    EXPECT_EQ(pTarget->GetRefCount(), 2);
    EXPECT_FALSE(pController->Unbind(nullptr, u"m_fValue"));
    EXPECT_FALSE(pController->Unbind(pTarget, nullptr));

    // UnbindAll takes every name of one target.
    EXPECT_TRUE(pController->UnbindAll(pTarget));
    EXPECT_EQ(pController->GetBindingCount(), 1);
    EXPECT_EQ(pTarget->GetControllerCount(), 0);
    EXPECT_EQ(pTarget->GetRefCount(), 1);
    EXPECT_EQ(pOther->GetControllerCount(), 1);
    // Nothing bound: answers at once; a null target is refused.
    EXPECT_TRUE(pController->UnbindAll(pTarget));
    EXPECT_FALSE(pController->UnbindAll(nullptr));

    EXPECT_TRUE(pController->Unbind(pOther, u"m_fValue"));
    EXPECT_EQ(pController->GetRefCount(), 1);
    pController->Release();
    pTarget->Release();
    pOther->Release();
    EXPECT_EQ(g_nLiveObjects, 0);
}

TEST(ControlableTest, LinkWithoutNameMatchesEveryName)
{
    auto* pController = new CTestController(u"ctrl");
    auto* pTarget = new CTestTarget(u"a");
    // An empty name adds a link that, as RemoveController shows below, matches any name.
    ASSERT_TRUE(pTarget->AddController(pController, u""));
    ASSERT_TRUE(pTarget->AddController(pController, u"m_fValue"));
    ASSERT_TRUE(pTarget->AddController(pController, u"m_nMode"));
    EXPECT_FALSE(pTarget->AddController(nullptr, u"m_fValue"));
    // Removing m_fValue takes both the m_fValue link and the nameless one, leaving only m_nMode.
    EXPECT_TRUE(pTarget->RemoveController(pController, u"m_fValue"));
    ASSERT_EQ(pTarget->GetControllerCount(), 1);
    CGString strName;
    CGControlable* pLeft = pTarget->GetController(0, strName);
    EXPECT_EQ(Name(strName), u"m_nMode");
    pLeft->Release();
    EXPECT_FALSE(pTarget->RemoveController(nullptr, u"m_nMode"));
    // Clearing from the target side drops the links' references to the controller, bringing it
    // back to the owner's one.
    pTarget->ClearBindings();
    EXPECT_EQ(pController->GetRefCount(), 1);
    pController->Release();
    pTarget->Release();
}

TEST(ControlableTest, ControllerIsTickedOncePerStamp)
{
    std::vector<std::u16string> log;
    auto* pController = new CTestController(u"ctrl", &log);
    auto* pDriver = new CTestController(u"driver", &log); // drives a property of the controller
    auto* pA = new CTestTarget(u"a");
    auto* pB = new CTestTarget(u"b");
    ASSERT_TRUE(pController->Bind(pA, u"m_fValue"));
    ASSERT_TRUE(pController->Bind(pB, u"m_nMode"));
    ASSERT_TRUE(pDriver->Bind(pController, u"m_fValue"));

    // Each frame the owner ticks every object; the controller is reached through both targets and
    // ticked directly, and its driver through it, yet each acts once per stamp, driver first.
    struct Frame
    {
        int stamp;
        float dt;
        float value;
        int mode;
    };
    // Stamp and delta, then the m_fValue and m_nMode ctrl should have written: the clock summed
    // (1.5, 2.0, 3.0) and truncated (1, 2, 3).
    const Frame frames[] = {{0, 1.5f, 1.5f, 1}, {1, 0.5f, 2.0f, 2}, {2, 1.0f, 3.0f, 3}};
    for (const Frame& f : frames)
    {
        log.clear();
        // Ticking pA reaches ctrl, which lets pDriver act first, as the expected log shows.
        EXPECT_TRUE(pA->Tick(f.stamp, f.dt));
        // pB is new to this stamp, so its tick returns true, while ctrl, reached again, does not
        // act.
        EXPECT_TRUE(pB->Tick(f.stamp, f.dt));
        // ctrl already ran at this stamp through pA, so a direct tick returns false.
        EXPECT_FALSE(pController->Tick(f.stamp, f.dt));
        EXPECT_FALSE(pA->Tick(f.stamp, f.dt)); // the second tick with one stamp does nothing
        EXPECT_EQ(log, (std::vector<std::u16string>{u"driver", u"ctrl"}));
        EXPECT_FLOAT_EQ(pA->m_fValue, f.value);
        EXPECT_EQ(pB->m_nMode, f.mode);
    }
    EXPECT_EQ(pController->m_nTicks, 3);
    EXPECT_EQ(pDriver->m_nTicks, 3);
    // pDriver's clock also reaches 3.0, and it writes that into ctrl's m_fValue.
    EXPECT_FLOAT_EQ(pController->m_fValue, 3.0f); // written by the driver
    EXPECT_EQ(pA->GetLastTickStamp(), 2);

    pController->ClearBindings();
    pDriver->ClearBindings();
    for (CGControlable* p : {static_cast<CGControlable*>(pController), static_cast<CGControlable*>(pDriver),
                             static_cast<CGControlable*>(pA), static_cast<CGControlable*>(pB)})
        p->Release();
    EXPECT_EQ(g_nLiveObjects, 0);
}

TEST(ControlableTest, ResetReachesDriversAndEndsInACycle)
{
    auto* pFirst = new CTestController(u"first");
    auto* pSecond = new CTestController(u"second");
    auto* pTarget = new CTestTarget(u"a");
    ASSERT_TRUE(pFirst->Bind(pTarget, u"m_fValue"));
    ASSERT_TRUE(pFirst->Bind(pSecond, u"m_fValue"));
    // A cycle: each controller drives a property of the other.
    ASSERT_TRUE(pSecond->Bind(pFirst, u"m_fValue")); // each drives the other

    // The walk ends although the drivers form a cycle; each controller put its start state in place.
    pTarget->ResetControl();
    // At least once, since the walk may reach a controller more than once.
    EXPECT_GE(pFirst->m_nResets, 1);
    EXPECT_GE(pSecond->m_nResets, 1);

    pFirst->ClearBindings();
    pSecond->ClearBindings();
    pFirst->Release();
    pSecond->Release();
    pTarget->Release();
    EXPECT_EQ(g_nLiveObjects, 0);
}

// Binding and link hold references both ways; dissolving the pairs from the owner's side frees
// every object, whichever way the owner takes.
TEST(ControlableTest, ReleasingAnOwnerLeavesNothingAlive)
{
    enum Way
    {
        ClearControllers,
        ClearControllersTargetsFirst,
        UnbindAllTargets,
        ClearTargetsAndControllers
    };
    for (Way way :
         {ClearControllers, ClearControllersTargetsFirst, UnbindAllTargets, ClearTargetsAndControllers})
    {
        SCOPED_TRACE(static_cast<int>(way));
        // Each controller is bound to all three targets and, below, to the other controller, so
        // references run in every direction.
        std::vector<CTestController*> controllers = {new CTestController(u"c1"), new CTestController(u"c2")};
        std::vector<CTestTarget*> targets = {new CTestTarget(u"t1"), new CTestTarget(u"t2"),
                                             new CTestTarget(u"t3")};
        for (CTestController* pController : controllers)
            for (CTestTarget* pTarget : targets)
                ASSERT_TRUE(pController->Bind(pTarget, u"m_fValue"));
        ASSERT_TRUE(controllers[1]->Bind(controllers[0], u"m_fValue"));
        ASSERT_TRUE(controllers[0]->Bind(controllers[1], u"m_nMode"));
        // Two controllers and three targets.
        ASSERT_EQ(g_nLiveObjects, 5);

        switch (way)
        {
        case ClearControllers:
        case ClearControllersTargetsFirst:
            for (CTestController* pController : controllers)
                pController->ClearBindings();
            // The targets keep their links (the other side is not told) until they go.
            EXPECT_EQ(targets[0]->GetControllerCount(), 2);
            break;
        case UnbindAllTargets:
            for (CTestController* pController : controllers)
            {
                for (CTestTarget* pTarget : targets)
                    pController->UnbindAll(pTarget);
                for (CTestController* pOther : controllers)
                    pController->UnbindAll(pOther);
            }
            EXPECT_EQ(targets[0]->GetControllerCount(), 0);
            break;
        case ClearTargetsAndControllers:
            for (CTestTarget* pTarget : targets)
                pTarget->ClearBindings();
            for (CTestController* pController : controllers)
                pController->ClearBindings();
            break;
        }
        // Targets go before controllers, the reverse of the other ways, so the release order is
        // covered both ways.
        if (way == ClearControllersTargetsFirst)
        {
            for (CTestTarget* pTarget : targets)
                pTarget->Release();
            for (CTestController* pController : controllers)
                pController->Release();
        }
        else
        {
            for (CTestController* pController : controllers)
                pController->Release();
            for (CTestTarget* pTarget : targets)
                pTarget->Release();
        }
        EXPECT_EQ(g_nLiveObjects, 0);
    }
}

TEST_F(ControlableFileTest, SavedBindingsLoadAsPlaceholdersAndResolveInOrder)
{
    auto* pController = new CTestController(u"ctrl");
    std::vector<CTestTarget*> targets = {new CTestTarget(u"a"), new CTestTarget(u"b"), new CTestTarget(u"c")};
    ASSERT_TRUE(pController->Bind(targets[0], u"m_fValue"));
    ASSERT_TRUE(pController->Bind(targets[1], u"m_nMode"));
    ASSERT_TRUE(pController->Bind(targets[2], u"m_fValue"));
    // A target renamed after binding is saved under its present id.
    targets[2]->m_strID.Assign(u"c2");
    ASSERT_TRUE(SaveTo("bindings.bin", *pController));
    // The save writes the id the target reports now, c2, not the stored c.
    EXPECT_EQ(m_dir.Read("bindings.bin"), Int32(1) + Int32(3) + BindingRecord(u"a", u"m_fValue", 4) +
                                              BindingRecord(u"b", u"m_nMode", 12) +
                                              BindingRecord(u"c2", u"m_fValue", 4));
    EXPECT_EQ(Name(pController->GetBindingRecord(2)->m_strTargetID), u"c") << "the binding keeps its id";

    auto* pLoaded = new CTestController(u"loaded");
    CGFile file;
    ASSERT_TRUE(OpenRead(file, "bindings.bin"));
    ASSERT_TRUE(pLoaded->LoadBindings(file));
    ASSERT_EQ(pLoaded->GetBindingCount(), 3);
    const char16_t* ids[] = {u"a", u"b", u"c2"};
    const char16_t* names[] = {u"m_fValue", u"m_nMode", u"m_fValue"};
    for (int i = 0; i < 3; ++i)
    {
        CGString strName;
        // A placeholder has no target, so GetBinding gives null yet still fills in the name.
        EXPECT_EQ(pLoaded->GetBinding(i, strName), nullptr);
        EXPECT_EQ(Name(strName), names[i]);
        EXPECT_TRUE(pLoaded->GetBindingRecord(i)->IsPlaceholder());
        EXPECT_EQ(Name(pLoaded->GetBindingRecord(i)->m_strTargetID), ids[i]);
    }
    // Placeholders keep the saved types: written again they give the same record.
    ASSERT_TRUE(SaveTo("again.bin", *pLoaded));
    // Byte for byte equal, so a load and save round trip loses no id, name or type.
    EXPECT_EQ(m_dir.Read("again.bin"), m_dir.Read("bindings.bin"));

    // Only "a" and "c2" exist in the loaded structure: they are bound again, in the saved order.
    auto* pOnlyA = new CTestTarget(u"a");
    auto* pOnlyC = new CTestTarget(u"c2");
    // b has no match and is dropped; a and c2 bind again in their saved order.
    ResolveBindings(*pLoaded, {pOnlyA, pOnlyC});
    ASSERT_EQ(pLoaded->GetBindingCount(), 2);
    EXPECT_EQ(pLoaded->GetBindingRecord(0)->m_pTarget, pOnlyA);
    EXPECT_EQ(pLoaded->GetBindingRecord(1)->m_pTarget, pOnlyC);
    EXPECT_EQ(pOnlyA->GetControllerCount(), 1);
    EXPECT_EQ(pOnlyC->GetControllerCount(), 1);

    // Resolving again re-binds each binding to the object its id names, without stale back-links.
    ResolveBindings(*pLoaded, {pOnlyA, pOnlyC});
    // Each binding is replaced by a new one to the same object, and the old back-link goes with
    // the old binding, so each target still has one link.
    EXPECT_EQ(pLoaded->GetBindingCount(), 2);
    EXPECT_EQ(pOnlyA->GetControllerCount(), 1);
    EXPECT_EQ(pOnlyC->GetControllerCount(), 1);

    pController->ClearBindings();
    pLoaded->ClearBindings();
    pController->Release();
    pLoaded->Release();
    pOnlyA->Release();
    pOnlyC->Release();
    for (CTestTarget* pTarget : targets)
        pTarget->Release();
    EXPECT_EQ(g_nLiveObjects, 0);
}

TEST_F(ControlableFileTest, BindingCountsAndBadRecords)
{
    struct Case
    {
        const char* what;
        std::string bytes;
    };
    // Each file is cut short or claims more than it holds; loading must fail and leave no binding,
    // even after reading part of the list.
    const Case cases[] = {
        {"empty file", ""},
        {"no count", Int32(1)},
        {"count beyond the file", Int32(1) + Int32(0x10000000) + BindingRecord(u"a", u"m_fValue", 4)},
        {"second binding cut short", Int32(1) + Int32(2) + BindingRecord(u"a", u"m_fValue", 4) + Int32(1) +
                                         StringRecord(u"b") + Int32(40) + std::string(16, 'x')},
        {"text count beyond the file",
         Int32(1) + Int32(1) + Int32(1) + Int32(0x7FFFFFFF) + std::string(16, 'x')},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(m_dir.Write("bad.bin", c.bytes));
        CTestController* pController = new CTestController(u"ctrl");
        CGFile file;
        ASSERT_TRUE(OpenRead(file, "bad.bin"));
        EXPECT_FALSE(pController->LoadBindings(file));
        EXPECT_EQ(pController->GetBindingCount(), 0);
        pController->Release();
    }

    // A count of 0 or less holds no binding: the list reads as empty and the record behind it in step.
    for (std::int32_t count : {0, -1, INT32_MIN})
    {
        SCOPED_TRACE(count);
        // A header and a count of zero or less, followed by a whole file with one binding; the
        // second load shows that the first load stopped right after the count.
        ASSERT_TRUE(m_dir.Write("none.bin", Int32(1) + Int32(count) + Int32(1) + Int32(1) +
                                                BindingRecord(u"a", u"m_fValue", 4)));
        CTestController* pController = new CTestController(u"ctrl");
        CGFile file;
        ASSERT_TRUE(OpenRead(file, "none.bin"));
        EXPECT_TRUE(pController->LoadBindings(file));
        EXPECT_EQ(pController->GetBindingCount(), 0);
        EXPECT_TRUE(pController->LoadBindings(file));
        EXPECT_EQ(pController->GetBindingCount(), 1);
        // The second load used up the rest exactly.
        EXPECT_EQ(file.GetRemaining(), 0);
        pController->ClearBindings();
        pController->Release();
    }

    // A closed file is refused by both directions.
    CTestController* pController = new CTestController(u"ctrl");
    CGFile closed;
    // A CGFile that was never opened is refused by both LoadBindings and SaveBindings.
    EXPECT_FALSE(pController->LoadBindings(closed));
    EXPECT_FALSE(pController->SaveBindings(closed));
    pController->Release();
    EXPECT_EQ(g_nLiveObjects, 0);
}
