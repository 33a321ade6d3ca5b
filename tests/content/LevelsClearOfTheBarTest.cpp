// Every sample level keeps what it shows and what a click reaches inside the area the border window
// leaves free: no object of a scene (but the backdrops that fill the screen) reaches up under the bar.
// And nothing hidden at the start shows for a moment when its scene opens: no hidden object is saved
// in the middle of fading out. In the six puzzle levels each scene's puzzle, as it is drawn once its
// scene has opened and its game is dealt, stands in the playing field: below the scene's rule text
// (below the bar where a scene has none), above the floor its backdrop shows, and on the screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ContentTestFixture.h"
#include "Held.h"
#include "level/LevelFrame.h"
#include "level/LevelObject.h"
#include "level/LevelObjectFactory.h"
#include "platform/D3D9.h"
#include "platform/Utf16.h"
#include "platform/WinText.h"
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

// The colour the screen is cleared to, which no puzzle draws.
constexpr D3DCOLOR KEY = 0xFFFF00FFu;

// The area of the screen a scene's puzzle draws on: the rows and columns of every pixel not the key.
struct SDrawnArea
{
    int left = 800, top = 600, right = -1, bottom = -1;
    bool Empty() const { return right < left; }
};

class PuzzleArtInTheFieldTest : public LevelsClearOfTheBarTest
{
protected:
    // The scene's puzzle drawn alone (its backdrop, rule text and skip button hidden) once its frame
    // has faded in, on the key colour.
    SDrawnArea DrawnArea(CGLevelFrame* pScene, const std::string& frame)
    {
        const std::u16string name = Utf8ToUtf16(frame);
        for (const std::u16string& hidden : {name + u"_backdrop", u"txtmsg_" + name, std::u16string()})
            for (int i = 0; i < pScene->GetObjectCount(); ++i)
            {
                Held<CGLevelObject> object(pScene->GetObject(i));
                const bool blSkip = hidden.empty() && object->GetObjectClass() == EGLevObjClass_SkipButton;
                if (blSkip || (!hidden.empty() && hidden == object->GetName()))
                    object->m_nFlags &= ~EGLevObjFlag_Visible;
            }
        m_level->SetActiveFrame(pScene);
        for (int i = 0; i < 40; ++i)
            m_level->Update(0.05f);
        EXPECT_EQ(
            m_renderer->GetDevice()->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, KEY, 1.0f, 0),
            S_OK);
        EXPECT_EQ(m_renderer->BeginScene(), S_OK);
        m_renderer->ApplyTransforms();
        m_level->Render(m_renderer);
        EndFrame();
        WriteScreenshot("field_" + m_file + "_" + frame);
        SDrawnArea area;
        const std::vector<D3DCOLOR> pixels = Pixels(0, 0, 800, 600);
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x)
                if ((pixels[static_cast<std::size_t>(y) * 800 + x] | 0xFF000000u) != KEY)
                {
                    area.left = std::min(area.left, x);
                    area.right = std::max(area.right, x);
                    area.top = std::min(area.top, y);
                    area.bottom = std::max(area.bottom, y);
                }
        return area;
    }
};

TEST_P(PuzzleArtInTheFieldTest, EveryScenesPuzzleStandsBetweenItsRuleTextAndTheFloor)
{
    // The games dealt as a fresh level deals them, the scenes left to themselves (no rule runs).
    WinSrand(1);
    m_level->ResetObjects();
    m_level->SetUILogic(false);
    Held<CGLevelFrame> root(m_level->GetRootFrame());
    std::string outside;
    for (int i = 0; i < root->GetChildCount(); ++i)
    {
        Held<CGLevelFrame> scene(root->GetChild(i));
        const std::string frame = Utf16ToUtf8(scene->GetName());
        // The field: from the rule text's bottom (the bar's without one) to the floor.
        float fTop = contentbuild::BORDER_BAR_HEIGHT;
        Held<CGLevelObject> rule(scene->FindObject(Utf8ToUtf16("txtmsg_" + frame).c_str()));
        CGRect rc;
        if (rule && rule->GetRect(&rc, true))
            fTop = rc.bottom;
        const SDrawnArea area = DrawnArea(scene.get(), frame);
        // A pixel's edge may take a blend of the edge it lies on.
        constexpr int EDGE = 1;
        if (area.Empty() ||
            (area.top + EDGE >= static_cast<int>(fTop) && area.left >= 0 && area.right < 800 &&
             area.bottom - EDGE <= static_cast<int>(contentbuild::GAMES_FLOOR_Y)))
            continue;
        outside += frame + " (drawn " + std::to_string(area.left) + "," + std::to_string(area.top) + " to " +
                   std::to_string(area.right) + "," + std::to_string(area.bottom) + "; field from " +
                   std::to_string(static_cast<int>(fTop)) + " to " +
                   std::to_string(static_cast<int>(contentbuild::GAMES_FLOOR_Y)) + ") ";
    }
    EXPECT_EQ(outside, "");
}

INSTANTIATE_TEST_SUITE_P(PuzzleLevels, PuzzleArtInTheFieldTest,
                         ::testing::Values(contentbuild::games1::LEVEL_FILE, contentbuild::games2::LEVEL_FILE,
                                           contentbuild::games3::LEVEL_FILE, contentbuild::games4::LEVEL_FILE,
                                           contentbuild::games5::LEVEL_FILE,
                                           contentbuild::games6::LEVEL_FILE));

INSTANTIATE_TEST_SUITE_P(SampleLevels, LevelsClearOfTheBarTest,
                         ::testing::Values(contentbuild::GARDEN_LEVEL, contentbuild::RIVER_LEVEL,
                                           contentbuild::ABOUT_LEVEL, contentbuild::games1::LEVEL_FILE,
                                           contentbuild::games2::LEVEL_FILE, contentbuild::games3::LEVEL_FILE,
                                           contentbuild::games4::LEVEL_FILE, contentbuild::games5::LEVEL_FILE,
                                           contentbuild::games6::LEVEL_FILE));

} // namespace
