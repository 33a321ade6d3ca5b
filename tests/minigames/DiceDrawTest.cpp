// The dice drawn on the offscreen device, frames written to <build>/tests/screenshots/: the bout marks
// (the winner's from the image's bottom half, the loser's from its top half) drawn with the renderer
// the frame gives, also when the game holds no renderer of its own; and a mark image named as a
// property, which is not loaded until the device is made again.

#include <cstdint>

#include "core/EditParamValue.h"
#include "level/LevelObjectFactory.h"
#include "minigames/GameDiceLevelObject.h"
#include "objects/ObjectDrawFixture.h"
#include "render/GERResKind.h"

using namespace GE20;
using namespace ObjectDraw;
using LevelTest::HeldObject;
using MaterialTest::Near;

namespace
{

constexpr std::uint32_t YELLOW = 0xFFFF00;

class DiceDrawTest : public DrawTest
{
protected:
    void SetUp() override
    {
        DrawTest::SetUp();
        // Mark images: the loser's colour on the top half, the winner's on the bottom half.
        WriteTexture("marks.png", Halves(RED, GREEN));
        WriteTexture("other_marks.png", Halves(BLUE, YELLOW));
    }
    static RenderTest::Picture Halves(std::uint32_t top, std::uint32_t bottom)
    {
        return RenderTest::MakePicture(32, 64,
                                       [=](int, int y) { return 0xFF000000u | (y < 32 ? top : bottom); });
    }
    // A dice game whose first bout's marks stand at (100, 100) for the player and (300, 100) for the
    // computer, 40 units square, its mark image loaded; two bouts thrown, so that the first one's marks
    // show while the second throw waits for its delay.
    CGGameDiceLevelObject* TwoBouts()
    {
        auto* pGame = LevelTest::Create<CGGameDiceLevelObject>(EGLevObjClass_GameDice);
        pGame->AttachResources(m_renderer, nullptr);
        pGame->m_vPos.Set(0, 0, 0);
        pGame->m_rcUser = CGRect(100, 200, 200, 300);
        pGame->m_rcComp = CGRect(300, 200, 400, 300);
        pGame->m_arrCheckRects[0] = CGRect(100, 100, 140, 140);
        pGame->m_arrCheckRects[CGGameDiceLevelObject::MAX_BOUTS] = CGRect(300, 100, 340, 140);
        pGame->m_strTexFilename.Assign(u"marks.png");
        pGame->m_fDelayAfterFirstStep = 5.0f;
        EXPECT_TRUE(pGame->LoadTextures());
        pGame->Start();
        pGame->Start();
        return pGame;
    }
    // The colours of the first bout's marks, the player's and the computer's.
    std::pair<std::uint32_t, std::uint32_t> FirstMarks() { return {Rgb(120, 120), Rgb(320, 120)}; }
};

} // namespace

TEST_F(DiceDrawTest, TheMarksAreDrawnWithTheFramesRenderer)
{
    HeldObject<CGGameDiceLevelObject> game(TwoBouts());
    ASSERT_EQ(game->GetGameState(), EGDiceGame_PlayerThrow);
    const bool blPlayerWon = game->GetResults()[0] != 0;
    // No renderer of its own: the game draws with the one the frame gives.
    game->AttachResources(nullptr, nullptr);
    ASSERT_EQ(game->GetRenderer(), nullptr);
    DrawShot(game.get(), "minigame_dice_marks.png");
    const auto [player, computer] = FirstMarks();
    EXPECT_TRUE(Near(player, blPlayerWon ? GREEN : RED)) << std::hex << player;
    EXPECT_TRUE(Near(computer, blPlayerWon ? RED : GREEN)) << std::hex << computer;
    EXPECT_EQ(Rgb(220, 120), BLACK) << "the second bout's marks wait for the computer's throw";
}

TEST_F(DiceDrawTest, ANewMarkImageNameWaitsForTheDevice)
{
    HeldObject<CGGameDiceLevelObject> game(TwoBouts());
    const bool blPlayerWon = game->GetResults()[0] != 0;
    CEditParamValue name;
    name.SetFileName(u"other_marks.png", nullptr, 0);
    ASSERT_TRUE(game->SetParam(u"m_strTexFilename", name));
    EXPECT_EQ(LevelTest::ParamText(game.get(), u"m_strTexFilename"), "other_marks.png");
    CEditParamValue text;
    text.SetString(u"third_marks.png");
    EXPECT_FALSE(game->SetParam(u"m_strTexFilename", text)) << "a String is no file name";
    EXPECT_EQ(LevelTest::ParamText(game.get(), u"m_strTexFilename"), "other_marks.png");
    DrawShot(game.get(), "minigame_dice_marks_named.png");
    EXPECT_TRUE(Near(FirstMarks().first, blPlayerWon ? GREEN : RED)) << "the image loaded before stays";
    game->OnFreeResources(m_renderer, EGERResKind_Managed);
    game->OnRecreateResources(m_renderer, EGERResKind_Managed);
    DrawShot(game.get(), "minigame_dice_marks_recreated.png");
    EXPECT_TRUE(Near(FirstMarks().first, blPlayerWon ? YELLOW : BLUE)) << "the named image, on a new device";
}
