#pragma once
// A table of controls copied from themselves: each case is a control built with something in every
// part its copy takes, and what it must show after it copied itself.

#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <string>

#include "gui/GUITestSupport.h"

namespace GUITest
{

struct SelfCopyCase
{
    const char* name;
    GE20::CGUIControl3* control; // the case's reference, released by RunSelfCopies
    std::function<void()> expect;
};

// Copies each control from itself: its id gains "_clone", then it shows what its case expects. Each
// control is cleared and released after its case.
inline void RunSelfCopies(std::span<SelfCopyCase> cases)
{
    for (SelfCopyCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Tree<GE20::CGUIControl3> control(c.control);
        const std::u16string id = Id(control.get());
        control->CopyFrom(control.get());
        EXPECT_EQ(Id(control.get()), id + u"_clone");
        c.expect();
    }
}

} // namespace GUITest
