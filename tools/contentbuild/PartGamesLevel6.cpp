// The sample game's sixth mini-game level, gfx/L_games_6.glv2 (GamesLevel6Content.h): five scenes, one
// game each, each with a short rule text, the piece cursor over what can be played, a hint text the
// border's hint button shows, and a skip button that skips its game ("skip_btn"). A solved game's
// automatic rule opens the next scene; the last ends the level. Objects are made by the factory and set
// by property name, as an editor would; the games' effects are the sample's sparkle system and firefly
// animation, read from the files the object-assets part wrote, and the second mini-game level's burst
// of sparks (that part runs before this one), which the window's rubbing, the shapes, the house and the
// colouring throw.

#include <cstdio>
#include <iterator>
#include <string>

#include "ContentBuild.h"
#include "GamesLevel6Content.h"
#include "GamesLevelBuilder.h"
#include "SceneObjectContent.h"
#include "anim/ParticleFactory.h"
#include "anim/SpriteAnimation.h"
#include "platform/Utf16.h"

namespace contentbuild
{

bool WriteGames6Pictures(const CContentFolder& folder);

namespace
{

using namespace GE20;
using namespace games6;

constexpr const char* PART = "games level 6";
constexpr float TEXT_Z = CGamesBuilder::TEXT_Z;
// The sound of every game's move.
constexpr const char16_t* MOVE_SOUND = u"Interface\\skip_ok";

class CGames6Builder
{
public:
    CGames6Builder(CGamesBuilder& g, const CContentFolder& folder) : m_g(g), m_folder(folder) {}

    // A scene and its game: the solved game opens the next scene, its skip button skips it.
    template <typename Set> CGLevelObject* Scene(CGLevelFrame* pRoot, int nScene, float x, float y, Set set)
    {
        const SGamesScene& s = SCENES[nScene];
        m_pScene = m_g.Scene(pRoot, SCENES, static_cast<std::size_t>(nScene));
        CGLevelObject* pGame = m_g.Game(*m_pScene, GameClass(nScene), s, x, y, set);
        m_g.SkippingButton(*m_pScene, s);
        return pGame;
    }

    // A quad of the picture, w x h, centred at (x, y) of its holder's space.
    CGExpSimpleGeometryR* Quad(const char16_t* pszID, const char16_t* pszTexture, float w, float h, float x,
                               float y)
    {
        return QuadGeometry::MakeDrawable(
            QuadGeometry::Desc(pszID).Texture(pszTexture).Size(w, h).Offset(x, y, 0.0f).Filtered(true),
            m_g.m_b.Renderer());
    }
    // Sets a geometry property to a new quad.
    void SetQuad(CPropertySet& set, const char16_t* pszProperty, const char16_t* pszTexture, float w, float h,
                 float x, float y)
    {
        CGExpSimpleGeometryR* pQuad = Quad(pszProperty, pszTexture, w, h, x, y);
        set.Object(pszProperty, pQuad);
        pQuad->Release();
    }
    // A new element of the array property, set by the function.
    template <typename Set> void Element(CGLevelObject* pGame, const char16_t* pszArray, Set set)
    {
        const int nIndex = pGame->AddArrayElement(pszArray);
        CEditParamValue value;
        if (nIndex < 0 || !pGame->GetArrayElement(pszArray, nIndex, value) || !value.m_pObject)
        {
            m_g.m_b.Require(false);
            return;
        }
        CPropertySet element(*value.m_pObject);
        set(element);
        m_g.m_b.Check(element);
    }
    // The sample's sparkle system and firefly animation, read from their files.
    CParticleSystem* Sparkles() { return Particles("sparkle.psf2"); }
    // A particle system read from its file in the graphics folder.
    CParticleSystem* Particles(const char* pszFile)
    {
        const std::u16string path = Utf8ToUtf16((m_folder.Gfx() / pszFile).string());
        CParticleSystem* pSystem = GEParticle_LoadFromFile(path.c_str(), m_g.m_b.Renderer());
        m_g.m_b.Require(pSystem != nullptr);
        return pSystem;
    }
    CGSpriteAnimation* Firefly()
    {
        const std::u16string path = Utf8ToUtf16((m_folder.Gfx() / "firefly.sat").string());
        CGSpriteAnimation* pAnimation = GESpriteAnim_LoadFromFile(m_g.m_b.Renderer(), path.c_str());
        m_g.m_b.Require(pAnimation != nullptr);
        return pAnimation;
    }
    void SetEffect(CPropertySet& set, const char16_t* pszProperty)
    {
        SetParticles(set, pszProperty, Sparkles());
    }
    // The burst of sparks the second mini-game level wrote, gone within a second: what a move throws
    // where it lands (the sparkles go on for ever, and would stay on every spot a move was made).
    void SetBurst(CPropertySet& set, const char16_t* pszProperty)
    {
        SetParticles(set, pszProperty, Particles("games2_burst.psf2"));
    }
    // Sets the property to the system and lets go of the builder's reference.
    static void SetParticles(CPropertySet& set, const char16_t* pszProperty, CParticleSystem* pSystem)
    {
        set.Object(pszProperty, pSystem);
        GERef_Reset(pSystem);
    }

    static int GameClass(int nScene)
    {
        const int classes[] = {EGLevObjClass_GameCleaning, EGLevObjClass_LogicPuzzle,
                               EGLevObjClass_GameConstruct, EGLevObjClass_GamePainting,
                               EGLevObjClass_GameScanner};
        return classes[nScene];
    }

    CGamesBuilder& m_g;
    const CContentFolder& m_folder;
    CGLevelFrame* m_pScene = nullptr;
};

// The window: a dirty picture over a clean one; the mask starts at 0 (the dirty one shows) and rubbing
// raises it. A soft pen, a burst of dust where it rubs and a sponge under the pointer.
void AddCleaning(CGames6Builder& g, CGLevelFrame* pRoot)
{
    g.Scene(pRoot, 0, WINDOW_X, WINDOW_Y,
            [&](CPropertySet& set, CGLevelObject* pGame)
            {
                pGame->AttachResources(g.m_g.m_b.Renderer(), nullptr);
                CEditParamValue value;
                if (!pGame->GetParam(u"m_pMaterial", value) || !value.m_pObject)
                {
                    g.m_g.m_b.Require(false);
                    return;
                }
                // The mask shows the bottom picture where it is 0, the top one where it is 255.
                g.m_g.m_b.Check(CPropertySet(*value.m_pObject)
                                    .String(u"m_pTexBtm", u"games6_window_dirty.png")
                                    .String(u"m_pTexTop", u"games6_window_clean.png"));
                set.FileName(u"m_strPenFilename", u"games6_pen.png")
                    .FileName(u"m_strCursorFilename", u"games6_sponge.png")
                    .Vector(u"m_vCursorHotPoint", 32.0f, 16.0f, 0.0f)
                    .FileName(u"m_strSndFilename", MOVE_SOUND)
                    .Float(u"m_fSndEffectDelay", 0.4f);
                // The dust of each rub dies out within a second: the clean window shows whole once
                // the rubbing stops.
                g.SetBurst(set, u"m_pEffectPS");
                set.Bool(u"m_btnInit", true);
            });
}

// Three shapes to carry into their dashed places, each place showing the shape it takes.
void AddPuzzle(CGames6Builder& g, CGLevelFrame* pRoot)
{
    const CGRect rcGame(SHAPES_LEFT, SHAPES_TOP, SHAPES_RIGHT, SHAPES_BOTTOM, 0.0f);
    CGLevelObject* pGame =
        g.Scene(pRoot, 1, 0.0f, 0.0f,
                [&](CPropertySet& set, CGLevelObject*)
                {
                    set.Rect(u"m_rcGame", rcGame)
                        .Float(u"m_fPosEpsilon", 24.0f)
                        .FileName(u"m_strSndFilename", MOVE_SOUND)
                        .Color(u"m_dwWrongElementColor", CGColor(SHAPE_WRONG, SHAPE_WRONG, SHAPE_WRONG, 1.0f))
                        .Color(u"m_dwOnOwnPlaceElementColor", CGColor(1.0f, 1.0f, 1.0f, 1.0f));
                    g.SetBurst(set, u"m_pPSEffect");
                });
    for (int i = 0; i < 3; ++i)
    {
        const float x = SHAPES_X[i], y = SHAPES_Y;
        const std::u16string place = u"place_" + Utf8ToUtf16(std::to_string(i));
        g.m_g.m_b.Picture(g.m_pScene, place.c_str(), (u"games6_" + place + u".png").c_str(), SHAPE, SHAPE, x,
                          y, CGamesBuilder::GAME_Z + 5.0f);
        const std::u16string texture = u"games6_shape_" + Utf8ToUtf16(std::to_string(i)) + u".png";
        g.Element(pGame, u"m_arrPuzzle",
                  [&](CPropertySet& piece)
                  {
                      g.SetQuad(piece, u"m_pGeometry", texture.c_str(), SHAPE, SHAPE, x - rcGame.left,
                                y - rcGame.top);
                      piece.Vector(u"m_vDefaultPos", SHAPES_X[SHAPES_START[i]] - x, SHAPES_DROP, 0.0f);
                  });
    }
}

// A roof and a door to carry onto the house, where their slots light up while they touch them.
void AddConstruct(CGames6Builder& g, CGLevelFrame* pRoot)
{
    const CGRect rcGame(60.0f, 140.0f, 740.0f, 500.0f, 0.0f);
    CGLevelObject* pGame = g.Scene(pRoot, 2, 0.0f, 0.0f,
                                   [&](CPropertySet& set, CGLevelObject*)
                                   {
                                       set.Rect(u"m_rcGame", rcGame)
                                           .Bool(u"m_blShowSlot", true)
                                           .String(u"m_strDragTileCursor", u"drag_object")
                                           .FileName(u"m_strSndFilename", MOVE_SOUND);
                                       g.SetBurst(set, u"m_pPSEffect");
                                   });
    g.m_g.m_b.Picture(g.m_pScene, u"house_walls", u"games6_house.png", HOUSE_W, HOUSE_H, HOUSE_X, HOUSE_Y,
                      CGamesBuilder::GAME_Z + 5.0f);
    for (const SPart& part : PARTS)
    {
        const std::u16string name(part.name);
        const std::u16string look = u"games6_" + name + u".png", over = u"games6_" + name + u"_over.png";
        const std::u16string slot = u"games6_" + name + u"_slot.png";
        const float sx = part.srcX - rcGame.left, sy = part.srcY - rcGame.top;
        const float dx = part.slotX - rcGame.left, dy = part.slotY - rcGame.top;
        g.Element(pGame, u"m_arrPuzzle",
                  [&](CPropertySet& element)
                  {
                      g.SetQuad(element, u"m_pSourceGeometry", look.c_str(), part.w, part.h, sx, sy);
                      g.SetQuad(element, u"m_pCollisSourceGeometry", look.c_str(), part.w, part.h, sx, sy);
                      g.SetQuad(element, u"m_pOverSourceGeometry", over.c_str(), part.w, part.h, sx, sy);
                      g.SetQuad(element, u"m_pCursorGeometry", over.c_str(), part.w, part.h, 0.0f, 0.0f);
                      g.SetQuad(element, u"m_pSlotGeometry", slot.c_str(), part.w, part.h, dx, dy);
                      g.SetQuad(element, u"m_pDestGeometry", look.c_str(), part.w, part.h, dx, dy);
                  });
    }
}

// A house to colour: three white elements, three paints with their brushes.
void AddPainting(CGames6Builder& g, CGLevelFrame* pRoot)
{
    const CGRect rcGame(100.0f, 150.0f, 780.0f, 520.0f, 0.0f);
    CGLevelObject* pGame = g.Scene(pRoot, 3, 0.0f, 0.0f,
                                   [&](CPropertySet& set, CGLevelObject*)
                                   {
                                       set.Rect(u"m_rcGame", rcGame)
                                           .Color(u"m_dwDefaultColor", CGColor(0.92f, 0.92f, 0.92f, 1.0f))
                                           .FileName(u"m_strSndFilename", MOVE_SOUND);
                                       g.SetBurst(set, u"m_pPSEffect");
                                   });
    for (const SElement& e : ELEMENTS)
    {
        const std::u16string texture = u"games6_elem_" + std::u16string(e.name) + u".png";
        g.Element(pGame, u"m_arrElements",
                  [&](CPropertySet& element)
                  {
                      g.SetQuad(element, u"m_pGeometry", texture.c_str(), e.w, e.h, e.x - rcGame.left,
                                e.y - rcGame.top);
                      element.Int(u"m_nPaintIndex", e.paint);
                  });
    }
    for (std::size_t i = 0; i < std::size(PAINTS); ++i)
    {
        const SPaint& paint = PAINTS[i];
        const std::u16string stem = u"games6_paint_" + std::u16string(paint.name);
        const std::u16string brush = u"games6_brush_" + std::u16string(paint.name) + u".png";
        const float x = paint.x - rcGame.left, y = paint.y - rcGame.top;
        g.Element(pGame, u"m_arrPaints",
                  [&](CPropertySet& element)
                  {
                      const auto argb = [](unsigned c, int shift)
                      { return static_cast<float>((c >> shift) & 0xFF) / 255.0f; };
                      element.Int(u"m_nPaintIndex", static_cast<int>(i))
                          .Color(u"m_dwColor", CGColor(argb(paint.colour, 16), argb(paint.colour, 8),
                                                       argb(paint.colour, 0), 1.0f))
                          .FileName(u"m_strCursorFilename", brush.c_str())
                          .Vector(u"m_vCursorHotPoint", 16.0f, 62.0f, 0.0f);
                      g.SetQuad(element, u"m_pPaintNormalGeometry", (stem + u".png").c_str(), PAINT_SIZE,
                                PAINT_SIZE, x, y);
                      g.SetQuad(element, u"m_pPaintOverGeometry", (stem + u"_over.png").c_str(), PAINT_SIZE,
                                PAINT_SIZE, x, y);
                      g.SetQuad(element, u"m_pPaintSelectGeometry", (stem + u"_sel.png").c_str(), PAINT_SIZE,
                                PAINT_SIZE, x, y);
                  });
    }
}

// Three stars hidden under a shade; the scanner shows them near the pointer and beeps faster near one.
void AddScanner(CGames6Builder& g, CGLevelFrame* pRoot)
{
    CGLevelObject* pGame = g.Scene(
        pRoot, 4, SCAN_X, SCAN_Y,
        [&](CPropertySet& set, CGLevelObject* pScanner)
        {
            CEditParamValue complete;
            complete.SetVector2(CGVector2(0.0f, SCAN_DONE_Y - SCAN_Y));
            g.m_g.m_b.Require(pScanner->SetParam(u"m_vCompletePos", complete));
            set.Rect(u"m_rcActiveRect",
                     CGRect(-SCAN_W / 2.0f, -SCAN_H / 2.0f, SCAN_W / 2.0f, SCAN_H / 2.0f, 0.0f))
                .Float(u"m_fScanRadius", SCAN_RADIUS)
                .Float(u"m_fMinBeepRadius", 2.0f * SCAN_RADIUS)
                .Bool(u"m_blShadePlaneEnable", true)
                .Color(u"m_vShadePlaneColor", CGColor(0.05f, 0.08f, 0.2f, 0.85f))
                .Float(u"m_fPreCompleteDelay", 0.8f)
                .Float(u"m_fCompleteFlyingTime", 1.5f)
                .String(u"m_strSndFilename", MOVE_SOUND);
            for (const char16_t* pszSystem : {u"m_pFoundPS", u"m_pCompletePS", u"m_pPreCompleteActivatePS"})
                g.SetEffect(set, pszSystem);
            CGSpriteAnimation* pAnimation = g.Firefly();
            set.Object(u"m_pAnimScanner", pAnimation);
            GERef_Reset(pAnimation);
        });
    for (std::size_t i = 0; i < std::size(STARS_X); ++i)
        g.m_g.m_b.Picture(pGame, (u"star_" + Utf8ToUtf16(std::to_string(i + 1))).c_str(), u"games6_star.png",
                          STAR, STAR, STARS_X[i] - SCAN_X, STARS_Y[i] - SCAN_Y, 0.0f,
                          EGLevObjFlag_Visible | EGLevObjFlag_Enable);
    // The backdrop lies behind the shade's depth, so that the shade covers it.
    if (CGLevelObject* pBackdrop = g.m_pScene->FindObject(u"Scanner_backdrop"))
    {
        pBackdrop->SetPos(400.0f, 300.0f, 150.0f);
        pBackdrop->Release();
    }
    else
        g.m_g.m_b.Require(false);
}

} // namespace

bool BuildGamesLevel6(const CContentFolder& folder)
{
    if (!WriteGames6Pictures(folder))
    {
        std::fprintf(stderr, "%s: cannot write its pictures\n", PART);
        return false;
    }
    CLevelBuilder builder;
    return SaveGamesLevel(builder, folder, LEVEL_FILE, u"games6", SCENES,
                          [&](CGamesBuilder& builder6, CGLevelFrame* pRoot)
                          {
                              CGames6Builder g(builder6, folder);
                              AddCleaning(g, pRoot);
                              AddPuzzle(g, pRoot);
                              AddConstruct(g, pRoot);
                              AddPainting(g, pRoot);
                              AddScanner(g, pRoot);
                          });
}

} // namespace contentbuild
