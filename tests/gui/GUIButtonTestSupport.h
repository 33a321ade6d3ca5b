#pragma once
// What the tests of the buttons, check boxes and range controls share: flat coloured quads as their
// faces, mouse input by a letter, and the messages a recording handler heard.

#include <gtest/gtest.h>

#include <vector>

#include "GUITestSupport.h"
#include "gui/GUIMessageArray.h"
#include "platform/WinMessages.h"
#include "render/ExpGeometry.h"
#include "render/ExpGeometryR.h"
#include "render/MaterialTestFixture.h"

namespace GUITest
{

// A drawable quad over the rectangle (local space of its control) in one colour, through a simple
// material without texture. A renderer without a device gives one that answers hit tests and bounds.
inline GE20::CGExpSimpleGeometryR* ColorQuad(GE20::CGERenderer* renderer, const GE20::CGRect& rc,
                                             D3DCOLOR color, const char16_t* id = u"quad")
{
    auto* mesh = new GE20::TVFG;
    MaterialTest::AppendQuad(*mesh, rc.left, rc.top, rc.right, rc.bottom, rc.z, color);
    GE20::CGSimpleExpMaterial* material = MaterialTest::MakeSimpleExp(u"", u"", false);
    mesh->SetMaterial(material);
    material->Release();
    Held<GE20::CGExpSimpleGeometry> exported(new GE20::CGExpSimpleGeometry);
    exported->SetID(id);
    exported->SetVFG(mesh);
    mesh->Release();
    return GE20::GEExp_CreateRenderGeometry(exported.get(), renderer, true);
}

// Mouse input to a control by a letter: 'D' left press, 'U' left release, 'M' move, 'L' leave (the
// answer 0). The point is in the control's parent space.
inline int Mouse(GE20::CGUIControl3* control, char event, float x, float y, DWORD keys = 0)
{
    switch (event)
    {
    case 'D':
        return control->OnLButtonDown(x, y, keys | MK_LBUTTON);
    case 'U':
        return control->OnLButtonUp(x, y, keys);
    case 'M':
        return control->OnMouseMove(x, y, keys);
    default:
        control->OnMouseLeave(keys);
        return 0;
    }
}

// A message array of messages to the id, each a Command with the user command.
inline void AddCommands(GE20::CGUIMessageArray* array, const char16_t* ctrlID,
                        std::initializer_list<const char16_t*> userCommands)
{
    for (const char16_t* user : userCommands)
    {
        GE20::CGUIMessage3 msg;
        msg.Set(ctrlID, GE20::c_nGUIMsg3_Command, GE20::EGUISysCmd3_None, user, 0);
        EXPECT_TRUE(array->AppendMessage(msg));
    }
}

// The user commands of the messages heard, in order.
inline std::vector<std::u16string> UserCommands(const RecordingHandler& handler)
{
    std::vector<std::u16string> out;
    for (const SeenMessage& m : handler.messages)
        out.push_back(m.userCmdID);
    return out;
}

} // namespace GUITest
