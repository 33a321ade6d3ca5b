// The rubbing game on the offscreen device: a press rubs once and a move rubs only with the button
// held; a rubbed stripe shows the top picture; the complete share decides on a release; a rub at the
// edge marks only what lies inside the mask; dust clones take the new coverage's share of the
// template's particles; the sound waits for its delay; a device without the mask technique solves the
// game at once; and its records: a live game saved, loaded and saved again byte for byte, an
// incomplete one reloading with an empty mask, a complete one with its flags, older versions with the
// later fields at their defaults; rubs far off, masks without pixels and a record's own pen.

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "anim/GPosPSList.h"
#include "anim/ParticleFactory.h"
#include "anim/ParticleSystem.h"
#include "core/EditParamValue.h"
#include "core/GFile.h"
#include "core/GRecord.h"
#include "level/LevelObjectFactory.h"
#include "minigames/GameCleaningLevelObject.h"
#include "objects/ObjectDrawFixture.h"
#include "platform/Utf16.h"
#include "render/ExpMaterial.h"
#include "render/ExpRecordBytes.h"
#include "render/GERMaskMaterial.h"
#include "render/GERMaterial.h"
#include "render/GImg8.h"

using namespace GE20;
using namespace ObjectDraw;
using LevelTest::HeldObject;
using MaterialTest::Near;

namespace
{

// The picture: 128 x 96 with its top-left corner at (100, 100).
constexpr int W = 128, H = 96, LEFT = 100, TOP = 100;

class CleaningTest : public DrawTest
{
protected:
    void SetUp() override
    {
        DrawTest::SetUp();
        WriteTexture("bottom.png", RenderTest::MakePicture(W, H, [](int, int) { return 0xFF0000FFu; }));
        WriteTexture("top.png", RenderTest::MakePicture(W, H, [](int, int) { return 0xFFFF0000u; }));
        // A pen one row high and 50 wide: a step of n pixels sideways covers n / 50 anew.
        WriteTexture("pen.png", RenderTest::MakePicture(50, 1, [](int, int) { return 0xFFFFFFFFu; }));
    }

    // A game over (100, 100) - (228, 196), its material set by property name as an editor sets it.
    CGGameCleaningLevelObject* Make(const char16_t* pszPen = u"")
    {
        auto* p = LevelTest::Create<CGGameCleaningLevelObject>(EGLevObjClass_GameCleaning);
        p->AttachResources(m_renderer, nullptr);
        p->SetPos(LEFT + W / 2, TOP + H / 2, 0);
        CEditParamValue value;
        EXPECT_TRUE(p->GetParam(u"m_pMaterial", value));
        CEditParams* pMaterial = value.GetObject();
        EXPECT_NE(pMaterial, nullptr);
        if (!pMaterial)
            return p;
        value.SetString(u"bottom.png");
        EXPECT_TRUE(pMaterial->SetParam(u"m_pTexBtm", value));
        value.SetString(u"top.png");
        EXPECT_TRUE(pMaterial->SetParam(u"m_pTexTop", value));
        pMaterial->Release();
        value.SetFileName(pszPen, nullptr, 0);
        EXPECT_TRUE(p->SetParam(u"m_strPenFilename", value));
        EXPECT_TRUE(p->SetParam(u"m_btnInit", value));
        return p;
    }

    void Draw(CGLevelObject* p, const std::string& shot)
    {
        BeginFrame();
        EXPECT_TRUE(p->Render(m_renderer));
        EndFrame();
        SaveScreenshot(shot);
    }

    // Sets the first n pixels of the mask image (row by row) to 255, the rest to 0.
    static void FillPixels(CGImg8& mask, int n)
    {
        mask.FillRect(nullptr, 0);
        const SGImgRect rows{0, 0, mask.GetWidth(), n / mask.GetWidth()};
        const SGImgRect rest{0, rows.nHeight, n % mask.GetWidth(), 1};
        mask.FillRect(&rows, 255);
        mask.FillRect(&rest, 255);
    }

    std::string Save(CGLevelObject* p)
    {
        CGFile file;
        EXPECT_TRUE(file.Create(Utf8ToUtf16((m_dir.Path() / "game.bin").string()).c_str()));
        EXPECT_TRUE(p->SaveBinary(file));
        file.Close();
        return m_dir.Read("game.bin");
    }
    CGGameCleaningLevelObject* Load(const std::string& bytes)
    {
        EXPECT_TRUE(m_dir.Write("back.bin", bytes));
        CGFile file;
        EXPECT_TRUE(file.Open(Utf8ToUtf16((m_dir.Path() / "back.bin").string()).c_str(), GENERIC_READ));
        bool blLoaded = false;
        CGLevelObject* p = GELevel_ReadLevelObject(file, m_renderer, nullptr, &blLoaded);
        EXPECT_TRUE(blLoaded);
        return static_cast<CGGameCleaningLevelObject*>(p);
    }
};

TEST_F(CleaningTest, APressRubsAndAMoveRubsOnlyWithTheButtonHeld)
{
    HeldObject<CGGameCleaningLevelObject> game(Make());
    ASSERT_NE(game->GetMaskMaterial(), nullptr);
    ASSERT_FALSE(game->GetMaskMaterial()->IsFallback());
    EXPECT_EQ(game->m_rcGame.right - game->m_rcGame.left, W);
    CGImg8* pMask = game->GetMaskImage();
    ASSERT_EQ(pMask->GetWidth(), W);

    // Without a pen a rub sets a 48-pixel square around the point.
    EXPECT_TRUE(game->OnMouseLBtnDown(LEFT + 40, TOP + 30, 1));
    EXPECT_EQ(*pMask->GetPixelPtr(40, 30), 255);
    EXPECT_EQ(*pMask->GetPixelPtr(40 + 30, 30), 0);
    EXPECT_FALSE(game->OnMouseMove(LEFT + 90, TOP + 30, 0));
    EXPECT_EQ(*pMask->GetPixelPtr(90, 30), 0) << "no button, no rub";
    EXPECT_TRUE(game->IsPointerInside());
    EXPECT_TRUE(game->OnMouseMove(LEFT + 90, TOP + 30, 1));
    EXPECT_EQ(*pMask->GetPixelPtr(90, 30), 255);

    // The rubbed squares show the top picture, the rest the bottom one.
    Draw(game.get(), "minigame_cleaning_rubbed.png");
    EXPECT_TRUE(Near(Rgb(LEFT + 40, TOP + 30), RED));
    EXPECT_TRUE(Near(Rgb(LEFT + 90, TOP + 40), RED));
    EXPECT_TRUE(Near(Rgb(LEFT + 65, TOP + 80), BLUE));
    EXPECT_TRUE(Near(Rgb(LEFT + 40, TOP + 70), BLUE));

    // A rub at the corner: only the part of its square inside the mask is marked and sent.
    game->OnMouseLBtnDown(LEFT + 2, TOP + 3, 1);
    const SGImgRect area = game->GetLastDirtyArea();
    EXPECT_EQ(area.x, 0);
    EXPECT_EQ(area.y, 0);
    EXPECT_EQ(area.nWidth, 26);
    EXPECT_EQ(area.nHeight, 27);
    EXPECT_FALSE(game->IsComplete());
}

TEST_F(CleaningTest, TheCompleteShareIsMeasuredOnARelease)
{
    HeldObject<CGGameCleaningLevelObject> game(Make());
    CGImg8* pMask = game->GetMaskImage();
    const int nPixels = W * H;
    struct SCase
    {
        int nRubbed;
        bool blComplete;
    };
    // 0.79 of the picture rubbed is not enough, 0.8 is (with the default share of 0.8).
    for (const SCase& c : {SCase{nPixels * 79 / 100, false}, SCase{(nPixels * 8 + 9) / 10, true}})
    {
        SCOPED_TRACE(c.nRubbed);
        FillPixels(*pMask, c.nRubbed);
        EXPECT_TRUE(game->OnMouseLBtnUp(LEFT, TOP, 0));
        EXPECT_EQ(game->IsComplete(), c.blComplete);
        EXPECT_EQ(game->IsSolvedFlagRaised(), c.blComplete);
    }
    // Complete: the whole mask filled at once, and the top picture everywhere.
    EXPECT_FLOAT_EQ(game->m_fCurValue, 1.0f);
    EXPECT_EQ(*pMask->GetPixelPtr(W - 1, H - 1), 255);
    EXPECT_EQ(game->m_nFlags & 0xC1u, 0x1u) << "only AutoLogic is available";
    EXPECT_FALSE(game->Rub(LEFT + 10, TOP + 10));
    Draw(game.get(), "minigame_cleaning_complete.png");
    EXPECT_TRUE(Near(Rgb(LEFT + W - 5, TOP + H - 5), RED));

    CEditParamValue value;
    ASSERT_TRUE(game->GetParam(u"m_fCompleteValue", value));
    EXPECT_FLOAT_EQ(value.m_fValue, 80.0f);
    value.SetFloat(50.0f);
    EXPECT_TRUE(game->SetParam(u"m_fCompleteValue", value));
    EXPECT_FLOAT_EQ(game->m_fCompleteValue, 0.5f);
    EXPECT_FALSE(game->SetParam(u"m_fCurValue", value)) << "read only";
}

TEST_F(CleaningTest, DustTakesTheShareOfNewCoverageAndTheSoundWaitsForItsDelay)
{
    HeldObject<CGGameCleaningLevelObject> game(Make(u"pen.png"));
    CParticleSystem* pTemplate = GEParticle_CreateByClassID(1, m_renderer);
    ASSERT_NE(pTemplate, nullptr);
    ASSERT_TRUE(pTemplate->SetParticlesCount(100));
    CEditParamValue value;
    value.SetObject(pTemplate);
    pTemplate->Release();
    ASSERT_TRUE(game->SetParam(u"m_pEffectPS", value));
    int nStamp = 1;
    const auto rubAfter = [&](float fWait, int y)
    {
        game->OnTimeUpdate(++nStamp, fWait);
        game->OnMouseMove(LEFT + 30, TOP + static_cast<float>(y), 1);
    };
    const auto lastDustCount = [&]
    {
        Held<CParticleSystem> dust(game->GetDust().GetPS(game->GetDust().GetCount() - 1));
        return dust ? dust->GetParticleCount() : -1;
    };
    // The pen's row at height y, already rubbed to the value.
    const auto preRub = [&](int y, BYTE value)
    {
        const SGImgRect row{5, y, 50, 1};
        game->GetMaskImage()->FillRect(&row, value);
    };

    rubAfter(0.0f, 20);
    EXPECT_EQ(lastDustCount(), 100) << "all new: the whole template";
    EXPECT_FLOAT_EQ(game->GetSoundCountdown(), 0.5f);
    // Within the dust delay the new coverage gathers: 1 on a clean row, 77 / 255 on a row at 178.
    rubAfter(0.02f, 40);
    preRub(60, 178);
    rubAfter(0.02f, 60);
    EXPECT_NEAR(game->GetGain(), 1.3f, 0.01f);
    // After the delay the next rub throws it, above 1: the whole template.
    const int nBefore = game->GetDust().GetCount();
    rubAfter(0.2f, 20);
    EXPECT_EQ(game->GetDust().GetCount(), nBefore + 1);
    EXPECT_EQ(lastDustCount(), 100);
    EXPECT_FLOAT_EQ(game->GetSoundCountdown(), 0.5f - 0.24f) << "no second sound within the delay";
    // 5 / 255 (about 0.02) new: the least share, 5 of the 100 particles.
    preRub(80, 250);
    rubAfter(0.2f, 80);
    EXPECT_EQ(lastDustCount(), 5);
}

TEST_F(CleaningTest, ADeviceWithoutTheMaskTechniqueSolvesAtOnce)
{
    // The effect file with its normal technique renamed: only the fallback validates.
    std::string effect = m_dir.Read("GERMaskMaterial.fxo");
    const std::string normal = std::string("technique ") + CGERMaskMaterial::NORMAL_TECHNIQUE;
    const std::size_t at = effect.find(normal);
    ASSERT_NE(at, std::string::npos);
    effect.replace(at, normal.size(), "technique RenderScene_gone");
    ASSERT_TRUE(m_dir.Write("GERMaskMaterial.fxo", effect));
    HeldObject<CGGameCleaningLevelObject> game(Make());
    ASSERT_NE(game->GetMaskMaterial(), nullptr);
    EXPECT_TRUE(game->GetMaskMaterial()->IsFallback());
    EXPECT_TRUE(game->IsComplete());
    EXPECT_TRUE(game->IsSolvedFlagRaised());
}

// A record whose material is of another kind than the mask material has no mask to rub: the game
// cannot be played, so it is finished at once, as on a device without the mask technique.
TEST_F(CleaningTest, AMaterialOfAnotherKindFinishesTheGame)
{
    HeldObject<CGGameCleaningLevelObject> game(Make());
    const auto materialBytes = [this](CGERMaterial* pMaterial)
    {
        CGFile file;
        EXPECT_TRUE(file.Create(Utf8ToUtf16((m_dir.Path() / "material.bin").string()).c_str()));
        EXPECT_TRUE(pMaterial->WriteExp(file));
        file.Close();
        return m_dir.Read("material.bin");
    };
    std::string bytes = Save(game.get());
    const std::string mask = materialBytes(game->GetMaskMaterial());
    const std::size_t at = bytes.find(mask);
    ASSERT_NE(at, std::string::npos);
    CGExpMaterial* pExp = GEExp_CreateMaterial(EGExpMaterialKind_Simple);
    Held<CGERMaterial> simple(GERender_CreateMaterial(m_renderer, pExp));
    pExp->Release();
    ASSERT_TRUE(simple);
    bytes.replace(at, mask.size(), materialBytes(simple.get()));
    HeldObject<CGGameCleaningLevelObject> back(Load(bytes));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetMaskMaterial(), nullptr);
    EXPECT_TRUE(back->IsComplete());
    EXPECT_TRUE(back->IsSolvedFlagRaised());
    EXPECT_FALSE(back->OnMouseLBtnDown(LEFT + 40, TOP + 30, 1)) << "nothing left to rub";
}

TEST_F(CleaningTest, RecordsKeepTheMaterialAndTheCompleteMark)
{
    HeldObject<CGGameCleaningLevelObject> game(Make(u"pen.png"));
    game->m_vCursorHotPoint.Set(3, 4, 0);
    game->OnMouseLBtnDown(LEFT + 40, TOP + 30, 1);
    const std::string incomplete = Save(game.get());
    HeldObject<CGGameCleaningLevelObject> back(Load(incomplete));
    EXPECT_EQ(Save(back.get()), incomplete);
    EXPECT_FALSE(back->IsComplete());
    EXPECT_EQ(*back->GetMaskImage()->GetPixelPtr(40, 30), 0) << "an incomplete game starts again";
    EXPECT_EQ(back->m_rcGame.right - back->m_rcGame.left, W);

    game->Skip();
    game->ChangeFlags(0, EGLevObjFlag_Enable);
    const std::string complete = Save(game.get());
    HeldObject<CGGameCleaningLevelObject> done(Load(complete));
    EXPECT_EQ(Save(done.get()), complete);
    EXPECT_TRUE(done->IsComplete());
    EXPECT_EQ(done->m_nFlags, game->m_nFlags) << "the record's flags, untouched";
    EXPECT_EQ(*done->GetMaskImage()->GetPixelPtr(W - 1, 0), 255);
}

// What a rub or a release can meet besides a picture: a point far off the mask (any float, in the int
// range or not, truncates to a pixel off the mask and rubs nothing); a mask without pixels (no bottom
// picture), or none at all (a game without a renderer), which measures no share and completes at no
// complete value; and a record read into a game that already rubs with another pen, whose pen is the
// record's afterwards.
TEST_F(CleaningTest, FarPointsMasksWithoutPixelsAndARecordsOwnPen)
{
    HeldObject<CGGameCleaningLevelObject> game(Make());
    const float fInf = std::numeric_limits<float>::infinity();
    const float fNaN = std::numeric_limits<float>::quiet_NaN();
    for (const float f : {1e30f, -1e30f, 3e9f, -3e9f, fInf, -fInf, fNaN})
    {
        SCOPED_TRACE(f);
        EXPECT_TRUE(game->OnMouseLBtnDown(f, TOP + 10, 1));
        EXPECT_TRUE(game->OnMouseLBtnDown(LEFT + 10, f, 1));
        EXPECT_TRUE(game->OnMouseLBtnDown(f, f, 1));
    }
    EXPECT_TRUE(game->OnMouseLBtnUp(LEFT, TOP, 0));
    EXPECT_FLOAT_EQ(game->m_fCurValue, 0.0f) << "nothing rubbed";

    HeldObject<CGGameCleaningLevelObject> bare(
        LevelTest::Create<CGGameCleaningLevelObject>(EGLevObjClass_GameCleaning));
    HeldObject<CGGameCleaningLevelObject> empty(
        LevelTest::Create<CGGameCleaningLevelObject>(EGLevObjClass_GameCleaning));
    empty->AttachResources(m_renderer, nullptr);
    ASSERT_EQ(bare->GetMaskImage(), nullptr);
    ASSERT_NE(empty->GetMaskImage(), nullptr);
    ASSERT_EQ(empty->GetMaskImage()->GetWidth(), 0);
    for (CGGameCleaningLevelObject* p : {bare.get(), empty.get()})
    {
        p->m_fCompleteValue = 0.0f;
        EXPECT_TRUE(p->OnMouseLBtnUp(LEFT, TOP, 0));
        EXPECT_TRUE(p->OnMouseLeave(LEFT, TOP, 0));
        EXPECT_TRUE(std::isnan(p->m_fCurValue));
        EXPECT_FALSE(p->IsComplete());
    }

    // The pen of 50 x 1 in play; a record naming a pen of 10 x 1 read into the game: a rub stamps 10.
    WriteTexture("pen10.png", RenderTest::MakePicture(10, 1, [](int, int) { return 0xFFFFFFFFu; }));
    HeldObject<CGGameCleaningLevelObject> rubbing(Make(u"pen.png"));
    HeldObject<CGGameCleaningLevelObject> other(Make(u"pen10.png"));
    rubbing->OnMouseLBtnDown(LEFT + 60, TOP + 30, 1);
    EXPECT_EQ(rubbing->GetLastDirtyArea().nWidth, 50);
    const std::string record = Save(other.get());
    ASSERT_TRUE(m_dir.Write("other.bin", record));
    CGFile file;
    ASSERT_TRUE(file.Open(Utf8ToUtf16((m_dir.Path() / "other.bin").string()).c_str(), GENERIC_READ));
    std::int32_t nClassID = 0;
    ASSERT_TRUE(GERecord_ReadInt(file, nClassID));
    ASSERT_TRUE(rubbing->LoadBinary(file, m_renderer, nullptr));
    rubbing->OnMouseLBtnDown(LEFT + 60, TOP + 30, 1);
    EXPECT_EQ(rubbing->GetLastDirtyArea().nWidth, 10);
}

// Versions 1 to 6 read without the fields that came later: those keep their defaults.
TEST_F(CleaningTest, OldVersionsKeepTheLaterDefaults)
{
    HeldObject<CGGameCleaningLevelObject> game(Make());
    const std::string current = Save(game.get());
    // The base record ends where the game's block (version 7, name "game_cleaning_") begins.
    const std::size_t nBase = current.find(std::string("\x07\0\0\0\x0e\0\0\0", 8));
    ASSERT_NE(nBase, std::string::npos);
    for (int nVersion = 1; nVersion <= 6; ++nVersion)
    {
        SCOPED_TRACE(nVersion);
        ExpRecordTest::Bytes b;
        b.Int(nVersion).Str(u"old").Float(1).Float(2).Float(3);
        b.Float(0.25f).Str(u"rub");
        if (nVersion >= 2)
            b.Str(u"pen.png");
        if (nVersion >= 3)
            b.Float(0.6f);
        b.Int(0).Int(0);
        if (nVersion >= 4)
            b.Float(1).Float(1).Float(0).Str(u"");
        if (nVersion >= 5)
            b.Int(0);
        HeldObject<CGGameCleaningLevelObject> old(Load(current.substr(0, nBase) + b.s));
        ASSERT_TRUE(old);
        EXPECT_FLOAT_EQ(old->m_fSndEffectDelay, 0.5f);
        EXPECT_FLOAT_EQ(old->m_fPSEffectDelay, 0.25f);
        EXPECT_EQ(old->m_strPenFilename.IsEmpty(), nVersion < 2);
        EXPECT_FLOAT_EQ(old->m_fCompleteValue, nVersion >= 3 ? 0.6f : 0.8f);
        EXPECT_FLOAT_EQ(old->m_vCursorHotPoint.x, nVersion >= 4 ? 1.0f : 0.0f);
        EXPECT_FALSE(old->IsComplete());
    }
}

} // namespace
