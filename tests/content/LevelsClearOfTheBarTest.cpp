// Every sample level keeps what it shows and what a click reaches inside the area the border window
// leaves free: no object of a scene (but the backdrops that fill the screen) reaches up under the bar.
// And nothing hidden at the start shows for a moment when its scene opens: no hidden object is saved
// in the middle of fading out.

#include <gtest/gtest.h>

#include <string>

#include "ContentTestFixture.h"
#include "Held.h"
#include "level/LevelFrame.h"
#include "level/LevelObject.h"
#include "platform/Utf16.h"
#include "tools/contentbuild/SampleLevels.h"

using namespace GE20;
using namespace ContentTest;

namespace
{

class LevelsClearOfTheBarTest : public BuiltLevelTest, public ::testing::WithParamInterface<const char16_t*>
{
protected:
    LevelsClearOfTheBarTest() : BuiltLevelTest(nullptr), m_file(Utf16ToUtf8(GetParam()))
    {
        m_levelFile = m_file.c_str();
    }

    // The shown objects of the frame and of its children whose top lies above the free area, each as
    // "<frame>/<object> (top <y>)".
    void CollectUnderTheBar(CGLevelFrame* pFrame, std::string& under)
    {
        for (int i = 0; i < pFrame->GetObjectCount(); ++i)
        {
            Held<CGLevelObject> object(pFrame->GetObject(i));
            // A frame's own objects stand in the screen's space; the classes differ in the origin they
            // give their world and local rectangles, so an object reaches under the bar when both do.
            CGRect rc, rcLocal;
            if (!(object->m_nFlags & EGLevObjFlag_Visible) || !object->GetRect(&rc, true) ||
                !object->GetRect(&rcLocal, false))
                continue;
            const bool blFillsTheScreen = rc.right - rc.left >= 800.0f;
            if (!blFillsTheScreen && rc.top < contentbuild::BORDER_BAR_HEIGHT &&
                rcLocal.top < contentbuild::BORDER_BAR_HEIGHT)
                under += Utf16ToUtf8(pFrame->GetName()) + "/" + Utf16ToUtf8(object->GetName()) + " (top " +
                         std::to_string(static_cast<int>(rc.top)) + ") ";
        }
        for (int i = 0; i < pFrame->GetChildCount(); ++i)
        {
            Held<CGLevelFrame> child(pFrame->GetChild(i));
            CollectUnderTheBar(child.get(), under);
        }
    }

    // The hidden objects of the frame and of its children that are still fading out, as
    // "<frame>/<object> ".
    void CollectFadingOut(CGLevelFrame* pFrame, std::string& fading)
    {
        constexpr DWORD dwFadingOut = EGLevObjFlag_AlphaFadeOut | EGLevObjFlag_ScaleFadeOut;
        for (int i = 0; i < pFrame->GetObjectCount(); ++i)
        {
            Held<CGLevelObject> object(pFrame->GetObject(i));
            if (!(object->m_nFlags & EGLevObjFlag_Visible) && (object->m_nFlags & dwFadingOut))
                fading += Utf16ToUtf8(pFrame->GetName()) + "/" + Utf16ToUtf8(object->GetName()) + " ";
        }
        for (int i = 0; i < pFrame->GetChildCount(); ++i)
        {
            Held<CGLevelFrame> child(pFrame->GetChild(i));
            CollectFadingOut(child.get(), fading);
        }
    }

    std::string m_file;
};

TEST_P(LevelsClearOfTheBarTest, NoSceneObjectReachesUnderTheBar)
{
    // The root frame's own objects are the inventory's, which the border shows in its bar.
    Held<CGLevelFrame> root(m_level->GetRootFrame());
    std::string under;
    for (int i = 0; i < root->GetChildCount(); ++i)
    {
        Held<CGLevelFrame> scene(root->GetChild(i));
        CollectUnderTheBar(scene.get(), under);
    }
    EXPECT_EQ(under, "");
}

TEST_P(LevelsClearOfTheBarTest, NoHiddenObjectIsStillFadingOut)
{
    Held<CGLevelFrame> root(m_level->GetRootFrame());
    std::string fading;
    CollectFadingOut(root.get(), fading);
    EXPECT_EQ(fading, "");
}

INSTANTIATE_TEST_SUITE_P(SampleLevels, LevelsClearOfTheBarTest,
                         ::testing::Values(contentbuild::GARDEN_LEVEL, contentbuild::RIVER_LEVEL,
                                           contentbuild::ABOUT_LEVEL, contentbuild::games1::LEVEL_FILE,
                                           contentbuild::games2::LEVEL_FILE, contentbuild::games3::LEVEL_FILE,
                                           contentbuild::games4::LEVEL_FILE, contentbuild::games5::LEVEL_FILE,
                                           contentbuild::games6::LEVEL_FILE));

} // namespace
