#pragma once
// A drivable object for the controller tests. It offers float, vector and enumeration properties,
// each reached one way: a direct pointer ("m_fPtr", "m_vPtr"), a setter ("m_fSet", "m_vSet",
// "m_nEnumSet") or SetParam only ("m_fParam", "m_vParam", "m_nEnumParam"). Setters and SetParam
// record every value they get, in order; pointer properties are read back from their fields. It
// counts the live instances, to show that nothing leaks. Bound holds a controller bound to one.

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "core/Controlable.h"
#include "core/EditParamValue.h"
#include "movie/MovieParamController.h"
#include "platform/Utf16.h"

namespace MovieTest
{

class RecordingTarget : public GE20::CGControlable
{
public:
    // One value received through a setter or SetParam.
    struct Received
    {
        std::u16string name;
        bool throughSetter = false;
        GE20::EGParamType type = GE20::EGParamType_None;
        float f = 0.0f;
        GE20::CGVector3 v;
        int n = 0;
    };

    explicit RecordingTarget(const char16_t* id = u"target") : m_id(id) { ++s_live; }
    ~RecordingTarget() override { --s_live; }

    int GetCLSID() override { return 0x2FF; }
    void* GetObjectPtr() override { return this; }
    LPCWSTR GetControlID() override { return m_id.c_str(); }

    GE20::EGParamType GetParamType(LPCWSTR name) override
    {
        const std::u16string n = name ? name : u"";
        if (n == u"m_fPtr" || n == u"m_fSet" || n == u"m_fParam")
            return GE20::EGParamType_Float;
        if (n == u"m_vPtr" || n == u"m_vSet" || n == u"m_vParam")
            return GE20::EGParamType_Vector3;
        if (n == u"m_nEnumSet" || n == u"m_nEnumParam")
            return GE20::EGParamType_Enum;
        return GE20::EGParamType_None;
    }
    bool IsControllableParam(LPCWSTR name) override { return GetParamType(name) != GE20::EGParamType_None; }
    float* GetParamPtr(LPCWSTR name) override
    {
        const std::u16string n = name ? name : u"";
        if (n == u"m_fPtr")
            return &m_fPtr;
        if (n == u"m_vPtr")
            return &m_vPtr.x;
        return nullptr;
    }
    GE20::GEParamSetterFunc GetParamSetter(LPCWSTR name) override
    {
        const std::u16string n = name ? name : u"";
        if (n == u"m_fSet")
            return &SetFloat;
        if (n == u"m_vSet")
            return &SetVector;
        if (n == u"m_nEnumSet")
            return &SetEnum;
        return nullptr;
    }
    bool SetParam(LPCWSTR name, const GE20::CEditParamValue& value) override
    {
        const GE20::EGParamType type = GetParamType(name);
        if (type == GE20::EGParamType_None)
            return false;
        Received r;
        r.name = name;
        r.type = value.m_nType;
        r.f = value.m_fValue;
        r.v = value.m_vVector3;
        r.n = value.m_nValue;
        received.push_back(r);
        return true;
    }

    // The values received under the name, in order.
    std::vector<Received> For(const std::u16string& name) const
    {
        std::vector<Received> out;
        for (const Received& r : received)
            if (r.name == name)
                out.push_back(r);
        return out;
    }

    float m_fPtr = 0.0f;
    GE20::CGVector3 m_vPtr;
    std::vector<Received> received;
    static inline int s_live = 0;

private:
    static void SetFloat(void* object, const void* value)
    {
        Record(object, u"m_fSet", GE20::EGParamType_Float, value);
    }
    static void SetVector(void* object, const void* value)
    {
        Record(object, u"m_vSet", GE20::EGParamType_Vector3, value);
    }
    static void SetEnum(void* object, const void* value)
    {
        Record(object, u"m_nEnumSet", GE20::EGParamType_Enum, value);
    }
    static void Record(void* object, const char16_t* name, GE20::EGParamType type, const void* value)
    {
        Received r;
        r.name = name;
        r.throughSetter = true;
        r.type = type;
        if (type == GE20::EGParamType_Float)
            r.f = *static_cast<const float*>(value);
        else if (type == GE20::EGParamType_Vector3)
            r.v = *static_cast<const GE20::CGVector3*>(value);
        else
            r.n = *static_cast<const int*>(value);
        static_cast<RecordingTarget*>(object)->received.push_back(r);
    }

    std::u16string m_id;
};

// A controller bound to a new target under the names; the target holds it back. Both are let go at
// the end.
struct Bound
{
    Bound(GE20::CGMovieParamController* c, std::initializer_list<const char16_t*> names) : controller(c)
    {
        for (const char16_t* name : names)
            EXPECT_TRUE(controller->Bind(target, name)) << Utf16ToUtf8(name);
    }
    ~Bound()
    {
        controller->CleanUp();
        controller->ClearBindings();
        controller->Release();
        target->ClearBindings();
        target->Release();
    }
    Bound(const Bound&) = delete;
    Bound& operator=(const Bound&) = delete;
    // Ticks with a new stamp until the controller's clock reads t.
    void TickTo(float t) { controller->Tick(++stamp, t - controller->GetTime()); }

    GE20::CGMovieParamController* controller;
    RecordingTarget* target = new RecordingTarget();
    int stamp = 100;
};

// One step of a timeline: the clock ticked to the time, and the float delivered then (none: nothing).
struct TimelineStep
{
    float time;
    std::optional<float> value;
};
// Ticks the bound controller through the steps; after each, a value has reached the target's float
// property (a setter or SetParam one) exactly when the step expects one, and it is the one expected.
inline void ExpectFloatTimeline(Bound& b, const char16_t* name, std::initializer_list<TimelineStep> steps)
{
    size_t delivered = 0;
    for (const TimelineStep& step : steps)
    {
        SCOPED_TRACE(step.time);
        b.TickTo(step.time);
        delivered += step.value ? 1 : 0;
        const std::vector<RecordingTarget::Received> received = b.target->For(name);
        ASSERT_EQ(received.size(), delivered);
        if (step.value)
        {
            EXPECT_FLOAT_EQ(received.back().f, *step.value);
        }
    }
}

} // namespace MovieTest
