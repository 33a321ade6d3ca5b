// The sample game's second mini-game level, gfx/L_games_2.glv2 (GamesLevel2Content.h): four scenes, one
// game each, each with a short rule text, the piece cursor over what can be played, a hint text the
// border's hint button shows, and a skip button that finishes its game ("skip_btn"). A solved game's
// automatic rule opens the next scene; the last ends the level. The hands, pieces and tiles are
// textured quads; the effects are the level's burst of sparks and flash, read from the files written
// for it. Objects are made by the factory and set by property name, as an editor would.

#include <cstdio>
#include <iterator>
#include <string>

#include "ContentBuild.h"
#include "GamesLevel2Content.h"
#include "GamesLevelBuilder.h"
#include "SceneObjectContent.h"
#include "anim/ParticleFactory.h"
#include "anim/ParticleSystem.h"
#include "anim/SpriteAnimation.h"
#include "core/GColor.h"
#include "minigames/GameMemorizerLevelObject.h"
#include "platform/Utf16.h"

namespace contentbuild
{

namespace
{

using namespace GE20;
using namespace games2;

constexpr const char* PART = "games level 2";
constexpr float GAME_Z = CGamesBuilder::GAME_Z;

// The level's effects, read from their files; released with the builder.
struct SEffects
{
    CParticleSystem* pBurst = nullptr;
    CGSpriteAnimation* pFlash = nullptr;
    ~SEffects()
    {
        GERef_Reset(pBurst);
        GERef_Reset(pFlash);
    }
};

// A quad of that size showing the picture, its centre at (x, y, z) of its game's space.
CGExpSimpleGeometryR* Quad(CLevelBuilder& b, const std::u16string& id, const std::string& picture, float w,
                           float h, float x, float y, float z = 0.0f)
{
    const std::u16string texture = Utf8ToUtf16(picture);
    return QuadGeometry::MakeDrawable(
        QuadGeometry::Desc(id.c_str()).Texture(texture.c_str()).Size(w, h).Offset(x, y, z).Filtered(true),
        b.Renderer());
}

// Sets the object property to the geometry and lets go of the builder's reference.
void SetGeometry(CPropertySet& set, const char16_t* pszName, CGExpSimpleGeometryR* pGeometry)
{
    set.Object(pszName, pGeometry);
    pGeometry->Release();
}

// The array element just added, or null.
CEditParams* AddElement(CLevelBuilder& b, CGLevelObject* pGame, const char16_t* pszArray)
{
    const int nIndex = pGame->AddArrayElement(pszArray);
    CEditParamValue value;
    if (nIndex < 0 || !pGame->GetArrayElement(pszArray, nIndex, value) || !value.m_pObject)
    {
        b.Require(false);
        return nullptr;
    }
    return value.m_pObject; // held by the game's array
}

void AddClock(CGamesBuilder& g, CGLevelFrame* pRoot)
{
    CGLevelFrame* pScene = g.Scene(pRoot, SCENES[0], SCENES[1].path);
    g.m_b.Picture(pScene, u"clock_dial", u"games2_dial.png", DIAL_SIZE, DIAL_SIZE, CLOCK_X, CLOCK_Y,
                  GAME_Z + 5.0f);
    g.Game(*pScene, EGLevObjClass_GameClock, SCENES[0], CLOCK_X, CLOCK_Y,
           [&](CPropertySet& set, CGLevelObject*)
           {
               SetGeometry(set, u"m_pGeomArrowHour",
                           Quad(g.m_b, u"clock_hour", "games2_hour.png", HOUR_LENGTH, HOUR_WIDTH,
                                HOUR_LENGTH / 2, 0));
               SetGeometry(set, u"m_pGeomArrowMin",
                           Quad(g.m_b, u"clock_minute", "games2_minute.png", MINUTE_LENGTH, MINUTE_WIDTH,
                                MINUTE_LENGTH / 2, 0, -0.5f));
               set.Rect(u"m_rcActiveRect",
                        CGRect(-DIAL_SIZE / 2, -DIAL_SIZE / 2, DIAL_SIZE / 2, DIAL_SIZE / 2, 0.0f))
                   .Int(u"m_nTrueMinEpsilon", TRUE_MIN_EPSILON)
                   .Int(u"m_nTrueHour", TRUE_HOUR)
                   .Int(u"m_nTrueMin", TRUE_MIN)
                   .Int(u"m_nCurHour", START_HOUR)
                   .Int(u"m_nCurMin", START_MIN);
           });
    g.SkippingButton(*pScene, SCENES[0]);
}

void AddJigsaw(CGamesBuilder& g, CGLevelFrame* pRoot, const SEffects& effects)
{
    CGLevelFrame* pScene = g.Scene(pRoot, SCENES[1], SCENES[2].path);
    g.m_b.Picture(pScene, u"jigsaw_outline", u"games2_jigsaw_outline.png", PIECE * PIECE_COLS + 12.0f,
                  PIECE * PIECE_ROWS + 12.0f, PICTURE_X + PIECE * PIECE_COLS / 2,
                  PICTURE_Y + PIECE * PIECE_ROWS / 2, GAME_Z + 5.0f);
    CGLevelObject* pGame =
        g.Game(*pScene, EGLevObjClass_Puzzle, SCENES[1], 0.0f, 0.0f,
               [&](CPropertySet& set, CGLevelObject*)
               {
                   set.Rect(u"m_rcGame", CGRect(JIGSAW_LEFT, JIGSAW_TOP, JIGSAW_RIGHT, JIGSAW_BOTTOM, 0.0f))
                       .Bool(u"m_blRotate", true)
                       .Bool(u"m_blRandomPos", true)
                       // A piece not yet home, lying loose or turned on its own cell, is drawn
                       // reddened; home it shows its own colours.
                       .Color(u"m_dwWrongElementColor", CGColor(1.0f, 0.6f, 0.55f, 1.0f))
                       .Color(u"m_dwOnOwnPlaceElementColor", CGColor(1.0f, 1.0f, 1.0f, 1.0f))
                       .FileName(u"m_strSndFilename", u"Interface\\skip_ok")
                       .Object(u"m_pPSEffect", effects.pBurst);
               });
    for (int row = 0; row < PIECE_ROWS; ++row)
        for (int col = 0; col < PIECE_COLS; ++col)
        {
            CEditParams* pPiece = AddElement(g.m_b, pGame, u"m_arrPuzzle");
            if (!pPiece)
                continue;
            const int n = row * PIECE_COLS + col;
            const std::u16string id = u"piece_" + Utf8ToUtf16(std::to_string(n));
            // Authored in its solved place, in game space; each piece at its own depth.
            const float x = PICTURE_X + PIECE * (static_cast<float>(col) + 0.5f) - JIGSAW_LEFT;
            const float y = PICTURE_Y + PIECE * (static_cast<float>(row) + 0.5f) - JIGSAW_TOP;
            CPropertySet set(*pPiece);
            SetGeometry(set, u"m_pGeometry",
                        Quad(g.m_b, id, "games2_piece_" + std::to_string(n) + ".png", PIECE, PIECE, x, y,
                             0.1f * static_cast<float>(n)));
            g.m_b.Check(set);
        }
    g.SkippingButton(*pScene, SCENES[1]);
}

void AddMemorizer(CGamesBuilder& g, CGLevelFrame* pRoot, const SEffects& effects)
{
    CGLevelFrame* pScene = g.Scene(pRoot, SCENES[2], SCENES[3].path);
    CGLevelObject* pGame =
        g.Game(*pScene, EGLevObjClass_GameMemorizer, SCENES[2], 0.0f, 0.0f,
               [&](CPropertySet& set, CGLevelObject*)
               {
                   SetGeometry(set, u"m_pShirtGeometry",
                               Quad(g.m_b, u"card_back", "games2_back.png", CARD, CARD, 0, 0));
                   SetGeometry(set, u"m_pOverGeometry",
                               Quad(g.m_b, u"card_back_over", "games2_back_over.png", CARD, CARD, 0, 0));
                   set.Int(u"m_nGameFlags", EGMemorizerFlag_AlphaFadeIn | EGMemorizerFlag_AlphaFadeOut)
                       .Float(u"m_fDelayAfterSecondSelect", 1.0f)
                       .Object(u"m_pPSOpenPair", effects.pBurst)
                       .Object(u"m_pAnimTileAppear", effects.pFlash)
                       .FileName(u"m_strSndOpenTilesFilename", u"Interface\\skip_ok")
                       .FileName(u"m_strSndCloseTilesFilename", u"Interface\\hint_fail");
               });
    for (const STile& card : CARDS)
        if (CEditParams* pTile = AddElement(g.m_b, pGame, u"m_arrTiles"))
        {
            CPropertySet set(*pTile);
            SetGeometry(set, u"m_pGeom",
                        Quad(g.m_b, card.id, std::string("games2_") + card.picture + ".png", CARD, CARD,
                             card.x, card.y));
            g.m_b.Check(set);
        }
    g.SkippingButton(*pScene, SCENES[2]);
}

void AddSimilarity(CGamesBuilder& g, CGLevelFrame* pRoot, const SEffects& effects)
{
    CGLevelFrame* pScene = g.Scene(pRoot, SCENES[3], nullptr);
    CGLevelObject* pGame = g.Game(*pScene, EGLevObjClass_GameSimilarity, SCENES[3], 0.0f, 0.0f,
                                  [&](CPropertySet& set, CGLevelObject*)
                                  {
                                      set.Object(u"m_pPSTileDisappear", effects.pBurst)
                                          .Object(u"m_pPSWrongSelect", effects.pBurst)
                                          .FileName(u"m_strSndCloseTilesFilename", u"Interface\\skip_ok")
                                          .FileName(u"m_strSndOpenTilesFilename", u"Interface\\hint_fail");
                                  });
    for (const STile& tile : SKY_TILES)
        if (CEditParams* pTile = AddElement(g.m_b, pGame, u"m_arrTiles"))
        {
            const std::string picture = std::string("games2_") + tile.picture;
            const std::u16string id(tile.id);
            CPropertySet set(*pTile);
            SetGeometry(set, u"m_pNormGeometry",
                        Quad(g.m_b, id, picture + ".png", SKY_TILE, SKY_TILE, tile.x, tile.y));
            SetGeometry(
                set, u"m_pOverGeometry",
                Quad(g.m_b, id + u"_over", picture + "_over.png", SKY_TILE, SKY_TILE, tile.x, tile.y));
            SetGeometry(
                set, u"m_pSelectGeometry",
                Quad(g.m_b, id + u"_select", picture + "_select.png", SKY_TILE, SKY_TILE, tile.x, tile.y));
            g.m_b.Check(set);
        }
    g.SkippingButton(*pScene, SCENES[3]);
}

} // namespace

bool BuildGamesLevel2(const CContentFolder& folder)
{
    if (!WriteGames2Pictures(folder))
    {
        std::fprintf(stderr, "%s: cannot write its pictures and effects\n", PART);
        return false;
    }
    CLevelBuilder builder;
    SEffects effects;
    effects.pBurst = GEParticle_LoadFromFile(
        Utf8ToUtf16((folder.Gfx() / "games2_burst.psf2").string()).c_str(), builder.Renderer());
    effects.pFlash = GESpriteAnim_LoadFromFile(
        builder.Renderer(), Utf8ToUtf16((folder.Gfx() / "games2_flash.sat").string()).c_str());
    if (!effects.pBurst || !effects.pFlash)
    {
        std::fprintf(stderr, "%s: cannot read its effects back\n", PART);
        return false;
    }
    return SaveGamesLevel(builder, folder, LEVEL_FILE, u"games2", SCENES,
                          [&](CGamesBuilder& g, CGLevelFrame* pRoot)
                          {
                              AddClock(g, pRoot);
                              AddJigsaw(g, pRoot, effects);
                              AddMemorizer(g, pRoot, effects);
                              AddSimilarity(g, pRoot, effects);
                          });
}

} // namespace contentbuild
