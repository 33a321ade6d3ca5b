// A busy movie chunk: 200 simple layers in 20 containers, driven by 200 controllers (100 interval
// floats on their alpha, 100 line paths on their positions), seen through a camera and drawn full
// screen. The figure is the CPU time of the movie's Update plus Render per frame, to set against the
// frame budget of 0.01 s; the floor beside it draws the same 200 geometries under the same world
// matrices straight through the renderer. The second pair adds what a cut-scene also shows: 20
// two-line subtitles, 20 particle layers of 64 particles and 20 sprite animations, with a camera
// spline, function and ramp controllers and command lists, against the same drawables drawn directly.
// Without a display it runs on SDL's off-screen driver.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "BenchScreen.h"

#include "anim/3StateParticleSystem.h"
#include "anim/ParticleFactory.h"
#include "anim/SpriteAnimation.h"
#include "core/StrLocTable.h"
#include "movie/AnimMovieLayer.h"
#include "movie/ContainerMovieLayer.h"
#include "movie/Movie.h"
#include "movie/MovieAlphaTimeController.h"
#include "movie/MovieChunk.h"
#include "movie/MovieFloatFuncController.h"
#include "movie/MovieIntervalFloatParamController.h"
#include "movie/MovieLinePathController.h"
#include "movie/MoviePSAnimController.h"
#include "movie/MovieViewport.h"
#include "movie/MovieViewportController.h"
#include "movie/PSMovieLayer.h"
#include "movie/ResContext.h"
#include "movie/SimpleMovieLayer.h"
#include "movie/TextMovieLayer.h"
#include "render/ExpGeometry.h"
#include "render/ExpGeometryR.h"
#include "render/ExpMaterial.h"
#include "render/GERMaterial.h"
#include "render/GERenderer.h"
#include "render/ImgFontR.h"
#include "render/TextBlock.h"

using namespace GE20;

namespace
{

constexpr int kContainers = 20;
constexpr int kLayersPerContainer = 10;
constexpr int kLayers = kContainers * kLayersPerContainer;

// A 30 x 30 quad of one colour through the simple material without texture.
CGExpSimpleGeometryR* Quad(CGERenderer* pRenderer, D3DCOLOR color, const WCHAR* pszID = u"")
{
    auto* material = static_cast<CGSimpleExpMaterial*>(GEExp_CreateMaterial(EGExpMaterialKind_Simple));
    auto* vfg = new TVFG();
    SGExpFace a;
    a.v[0].Set(0, 0, 0, color, 0, 0);
    a.v[1].Set(30, 0, 0, color, 1, 0);
    a.v[2].Set(0, 30, 0, color, 0, 1);
    SGExpFace b;
    b.v[0].Set(30, 0, 0, color, 1, 0);
    b.v[1].Set(30, 30, 0, color, 1, 1);
    b.v[2].Set(0, 30, 0, color, 0, 1);
    vfg->AppendFace(a);
    vfg->AppendFace(b);
    vfg->SetMaterial(material);
    material->Release();
    auto* exported = new CGExpSimpleGeometry();
    exported->SetID(pszID);
    exported->SetVFG(vfg);
    vfg->Release();
    CGExpSimpleGeometryR* geometry = GEExp_CreateRenderGeometry(exported, pRenderer, true);
    exported->Release();
    return geometry;
}

// Whether the geometry draws: its render material has its effect (the build's fx folder was found).
bool Drawable(CGExpSimpleGeometryR* pGeometry)
{
    const TVFGR* pMesh = pGeometry ? pGeometry->PeekVFGR() : nullptr;
    const auto* pMaterial = pMesh ? static_cast<const CGERFXMaterial*>(pMesh->GetMaterial()) : nullptr;
    return pMaterial && pMaterial->GetEffect();
}

D3DCOLOR ColourOf(int i)
{
    return 0xFF000000u | static_cast<DWORD>((i * 37) % 256) << 16 | static_cast<DWORD>((i * 91) % 256) << 8 |
           static_cast<DWORD>((i * 53) % 256);
}

CGVector3 PlaceOf(int i)
{
    return CGVector3(static_cast<float>((i % kLayersPerContainer) * 70),
                     static_cast<float>((i / kLayersPerContainer) % 2) * 35.0f, 0.0f);
}

constexpr int kExtras = 20;
constexpr int kSparks = 64;

CGVector3 ExtraPlaceOf(int i)
{
    return CGVector3(40.0f + static_cast<float>(i % 10) * 76.0f, 80.0f + static_cast<float>(i / 10) * 300.0f,
                     0.0f);
}

// The folder of the fonts the build bakes.
std::filesystem::path FontFolder()
{
    return Bench::BuildDir() / "gfx" / "fonts";
}

// Three-state particles through an untextured particle material, reset.
CParticleSystem* Sparks(CGERenderer* pRenderer)
{
    auto* ps =
        static_cast<C3StateParticleSystem*>(GEParticle_CreateByClassID(EGParticleClass_3State, pRenderer));
    ps->GetParams().m_nParticlesCount = kSparks;
    auto* exp = new CGParticleExpMaterial();
    exp->m_anStates[EGParticleState_ZEnable] = 0;
    CGERMaterial* material = GERender_CreateMaterial(pRenderer, exp);
    exp->Release();
    ps->SetMaterial(material);
    material->Release();
    ps->Reset();
    return ps;
}

// Four looping frames of a tenth of a second, each a quad of its own colour.
CGSpriteAnimation* Walker(CGERenderer* pRenderer, int i)
{
    auto* animation = new CGSpriteAnimation();
    for (int f = 0; f < 4; ++f)
    {
        const WCHAR id[2] = {static_cast<WCHAR>(u'a' + f), 0};
        CGExpSimpleGeometryR* quad = Quad(pRenderer, ColourOf(i * 4 + f), id);
        animation->AddGeometry(quad);
        auto* layer = new CGSpriteAnimFrameLayer();
        layer->SetGeometry(quad);
        quad->Release();
        auto* frame = new CGSpriteAnimFrame();
        frame->m_fDelay = 0.1f;
        frame->m_arrLayers.Append(layer);
        animation->AddFrame(frame);
        frame->Release();
    }
    return animation;
}

// The build's font folder with its fonts under their movie names.
void GiveFonts(CGResContext& context, CGERenderer* pRenderer)
{
    auto* fonts = new CStrLocTable();
    fonts->SetString(u"Font_subtitle", u"sans16.fnt");
    context.SetTable(fonts);
    fonts->Release();
    context.SetRenderer(pRenderer);
    context.SetFolder(FontFolder().u16string().c_str());
}

// The fonts, and the subtitles' strings.
void GiveTexts(CGMovie* pMovie, CGERenderer* pRenderer)
{
    auto* context = new CGResContext();
    GiveFonts(*context, pRenderer);
    pMovie->SetResContext(context);
    context->Release();
    pMovie->LoadLocTable(u"no_such_table", false);
    CStrLocTable* table = pMovie->GetLocTable();
    table->SetString(u"sub_a", u"A line of a subtitle");
    table->SetString(u"sub_b", u"and its second line");
    table->Release();
}

template <class T> T* Controlled(CGMovieChunk* pChunk, T* pController)
{
    pChunk->AppendParamController(pController);
    pController->Release();
    return pController;
}

// What a cut-scene shows besides its pictures: subtitles faded by a cosine of a ramp, particle layers
// and sprite animations under a command list, and a camera spline.
void AddEveryKind(CGMovie* pMovie, CGMovieChunk* pChunk, CGERenderer* pRenderer)
{
    GiveTexts(pMovie, pRenderer);
    CEditParamValue value;
    auto* ramp = Controlled(pChunk, new CGMovieAlphaTimeController());
    auto* wave = Controlled(pChunk, new CGMovieFloatFuncController());
    auto* cmds = Controlled(pChunk, new CGMoviePSAnimController());
    auto* pan = Controlled(pChunk, new CGMovieViewportController());
    value.SetFloat(3600.0f);
    ramp->SetParam(u"m_fActionTime", value);
    wave->SetParam(u"m_fActionTime", value);
    ramp->Bind(wave, u"m_fX");
    // A cosine of the slow ramp: the subtitles stay near 0.9 alpha and are drawn every frame.
    wave->m_nFuncID = EGMovieFunc_Cos;
    wave->m_fA = 0.9f;
    for (int i = 0; i < kExtras; ++i)
    {
        auto* text = new CGTextMovieLayer();
        text->GetStringIDs().AppendString(u"sub_a");
        text->GetStringIDs().AppendString(u"sub_b");
        text->m_strFontName.Assign(u"Font_subtitle");
        text->m_rcTextArea = CGRect(-150, -20, 150, 20, 0);
        text->m_vPos = CGVector3(static_cast<float>(i % 2) * 300.0f - 150.0f,
                                 static_cast<float>(i / 2) * 24.0f - 250.0f, 0);
        pChunk->AddLayer(text);
        wave->Bind(text, u"m_fAlpha");
        text->Release();

        auto* fire = new CGPSMovieLayer();
        CParticleSystem* sparks = Sparks(pRenderer);
        fire->SetParticleSystem(sparks);
        sparks->Release();
        fire->m_vPos = ExtraPlaceOf(i);
        pChunk->AddLayer(fire);
        cmds->Bind(fire, u"cmdCtrlInput");
        fire->Release();

        auto* walker = new CGAnimMovieLayer();
        CGSpriteAnimation* animation = Walker(pRenderer, i);
        walker->SetAnimation(animation);
        animation->Release();
        walker->m_vPos = ExtraPlaceOf(i) + CGVector3(0, 60, 0);
        pChunk->AddLayer(walker);
        cmds->Bind(walker, u"cmdCtrlInput");
        walker->Release();
    }
    // Commands late in the chunk: the list is walked every frame, nothing fires.
    for (int k = 0; k < 4; ++k)
    {
        const int index = cmds->AddArrayElement(u"m_arrPoints");
        cmds->PeekAnimKey(index)->m_fKeyTime = 1000.0f + static_cast<float>(k);
    }
    cmds->OnParamsChanged();
    value.SetInt(EGMovieSplineType_Cubic);
    pan->SetParam(u"m_nSplineType", value);
    for (int k = 0; k < 4; ++k)
    {
        const int index = pan->AddArrayElement(u"m_arrPoints");
        auto* key = static_cast<CGMVPSplineKey*>(pan->PeekKey(index));
        key->m_fKeyTime = 1200.0f;
        key->m_pVP->m_vCenterPoint = CGVector3(400.0f + static_cast<float>(k % 2) * 20.0f, 300.0f, 0.0f);
        key->m_pVP->m_fAspectRatio = 800.0f / 600.0f;
    }
    pan->OnParamsChanged();
    pan->Bind(pChunk, u"m_pMovieViewport");
}

// The busy chunk as a movie, started and warmed up; with every kind, the further layers and
// controllers as well.
CGMovie* BusyMovie(CGERenderer* pRenderer, bool blEveryKind = false)
{
    auto* movie = new CGMovie();
    movie->SetRenderer(pRenderer);
    auto* chunk = new CGMovieChunk();
    movie->AppendChunk(chunk);
    chunk->Release();
    CGMovieViewport* camera = chunk->GetViewport();
    camera->m_vCenterPoint = CGVector3(400, 300, 0);
    camera->m_fAspectRatio = 800.0f / 600.0f;
    camera->Release();
    CEditParamValue window;
    for (int c = 0; c < kContainers; ++c)
    {
        auto* box = new CGContainerMovieLayer();
        box->m_vPos = CGVector3(20.0f, static_cast<float>(c) * 29.0f, 0.0f);
        chunk->AddLayer(box);
        for (int k = 0; k < kLayersPerContainer; ++k)
        {
            const int i = c * kLayersPerContainer + k;
            auto* layer = new CGSimpleMovieLayer();
            CGExpSimpleGeometryR* geometry = Quad(pRenderer, ColourOf(i));
            layer->SetGeometry(geometry);
            geometry->Release();
            layer->m_vPos = PlaceOf(i);
            box->AddLayer(layer);
            CGMovieParamController* controller = nullptr;
            if (i % 2 == 0)
            {
                auto* fade = new CGMovieIntervalFloatParamController();
                fade->m_fStartValue = 0.2f;
                fade->m_fEndValue = 1.0f;
                fade->Bind(layer, u"m_fAlpha");
                controller = fade;
            }
            else
            {
                auto* move = new CGMovieLinePathController();
                move->m_vStartPos = layer->m_vPos;
                move->m_vEndPos = layer->m_vPos + CGVector3(30, 0, 0);
                move->Bind(layer, u"m_vPos");
                controller = move;
            }
            window.SetFloat(3600.0f);
            controller->SetParam(u"m_fActionTime", window);
            chunk->AppendParamController(controller);
            controller->Release();
            layer->Release();
        }
        box->Release();
    }
    if (blEveryKind)
        AddEveryKind(movie, chunk, pRenderer);
    movie->GoToChunk(0);
    movie->Play();
    for (int i = 0; i < CGMovie::WARM_UP_UPDATES + CGMovieChunk::WARM_UP_UPDATES; ++i)
        movie->Update(0.01f);
    return movie;
}

// The CPU time of the movie's Update plus Render per frame.
void RunBusyChunk(benchmark::State& state, bool blEveryKind)
{
    Bench::Screen screen;
    if (!screen.renderer)
    {
        state.SkipWithError("no renderer");
        return;
    }
    CGMovie* movie = BusyMovie(screen.renderer, blEveryKind);
    const CGRect full(0, 0, 800, 600);
    CGMovieChunk* chunk = movie->GetChunk(0);
    CGMovieLayer* box = chunk->GetLayer(0);
    CGMovieLayer* first = box->GetLayer(0);
    const bool drawable = Drawable(static_cast<CGSimpleMovieLayer*>(first)->PeekGeometry());
    const int controllers = chunk->GetParamControllerCount();
    first->Release();
    box->Release();
    chunk->Release();
    if (!drawable)
    {
        movie->Release();
        state.SkipWithError("no effect to draw with (the build's fx folder)");
        return;
    }
    for (auto _ : state)
    {
        state.PauseTiming();
        screen.Begin();
        state.ResumeTiming();
        movie->Update(0.01f);
        movie->Render(screen.renderer, full);
        state.PauseTiming();
        screen.End();
        state.ResumeTiming();
    }
    state.counters["layers"] = kLayers + (blEveryKind ? 3 * kExtras : 0);
    state.counters["controllers"] = controllers;
    movie->Release();
}

void BM_BusyChunkFrame(benchmark::State& state)
{
    RunBusyChunk(state, false);
}
BENCHMARK(BM_BusyChunkFrame)->Unit(benchmark::kMillisecond);

void BM_BusyChunkEveryKindFrame(benchmark::State& state)
{
    RunBusyChunk(state, true);
}
BENCHMARK(BM_BusyChunkEveryKindFrame)->Unit(benchmark::kMillisecond);

// The drawables of the busy chunk without the movie: the geometries under their world matrices and,
// with every kind, the subtitles' text blocks, the particle systems and the animations, advanced and
// drawn straight through the renderer.
class Drawables
{
public:
    Drawables(CGERenderer* pRenderer, bool blEveryKind) : m_pRenderer(pRenderer)
    {
        for (int i = 0; i < kLayers; ++i)
        {
            m_geometries.push_back(Quad(pRenderer, ColourOf(i)));
            const CGVector3 p =
                PlaceOf(i) + CGVector3(20.0f, static_cast<float>(i / kLayersPerContainer) * 29.0f, 0.0f);
            m_places.emplace_back().SetTranslation(p.x, p.y, p.z);
        }
        if (!blEveryKind)
            return;
        CGResContext context;
        GiveFonts(context, pRenderer);
        m_pFont = GEResContext_GetFont(u"Font_subtitle", &context);
        for (int i = 0; i < kExtras; ++i)
        {
            CGTextBlock& block = m_texts.emplace_back();
            block.SetWrapWidth(300.0f);
            block.AppendText(m_pFont, u"A line of a subtitle");
            block.AppendText(m_pFont, u"and its second line");
            const float x = static_cast<float>(i % 2) * 300.0f + 100.0f;
            const float y = static_cast<float>(i / 2) * 24.0f + 30.0f;
            m_textAreas.emplace_back(x, y, x + 300.0f, y + 40.0f, 0.0f);
            m_sparks.push_back(Sparks(pRenderer));
            m_walkers.push_back(Walker(pRenderer, i));
            m_extraPlaces.emplace_back().SetTranslationVec(ExtraPlaceOf(i));
        }
    }
    ~Drawables()
    {
        for (CGExpSimpleGeometryR* g : m_geometries)
            g->Release();
        for (CParticleSystem* ps : m_sparks)
            ps->Release();
        for (CGSpriteAnimation* a : m_walkers)
            a->Release();
        if (m_pFont)
            m_pFont->Release();
    }

    bool CanDraw() const { return Drawable(m_geometries.front()) && (m_texts.empty() || m_pFont); }

    void Frame()
    {
        for (size_t i = 0; i < m_geometries.size(); ++i)
            Draw(m_places[i],
                 [&]
                 {
                     m_geometries[i]->SetAlpha(0.6f);
                     m_geometries[i]->Draw(m_pRenderer);
                 });
        for (size_t i = 0; i < m_texts.size(); ++i)
        {
            m_texts[i].Draw(m_pRenderer, m_textAreas[i], EGFontTextParam_HCenter, 0xFFFFFFFF, 0xFF000000,
                            EGTextBlockFlag_HCenter | EGTextBlockFlag_VCenter, m_pFont);
            m_sparks[i]->Update(0.01f);
            Draw(m_extraPlaces[i], [&] { m_sparks[i]->Render(); });
            m_walkers[i]->Update(0.01f, nullptr, nullptr);
            Draw(m_extraPlaces[i], [&] { m_walkers[i]->Render(m_pRenderer); });
        }
    }

private:
    template <class F> void Draw(const CGMatrix4& place, F draw)
    {
        m_pRenderer->PushWorldMatrix();
        m_pRenderer->MultiplyWorldMatrix(place);
        draw();
        m_pRenderer->PopWorldMatrix();
    }

    CGERenderer* m_pRenderer;
    std::vector<CGExpSimpleGeometryR*> m_geometries;
    std::vector<CGMatrix4> m_places;
    CGImgFontR* m_pFont = nullptr;
    std::vector<CGTextBlock> m_texts;
    std::vector<CGRect> m_textAreas;
    std::vector<CParticleSystem*> m_sparks;
    std::vector<CGSpriteAnimation*> m_walkers;
    std::vector<CGMatrix4> m_extraPlaces;
};

// The floor of each figure: its drawables drawn directly.
void RunDrawables(benchmark::State& state, bool blEveryKind)
{
    Bench::Screen screen;
    if (!screen.renderer)
    {
        state.SkipWithError("no renderer");
        return;
    }
    Drawables drawables(screen.renderer, blEveryKind);
    if (!drawables.CanDraw())
    {
        state.SkipWithError("no effect or font to draw with (the build's fx and gfx folders)");
        return;
    }
    for (auto _ : state)
    {
        state.PauseTiming();
        screen.Begin();
        state.ResumeTiming();
        drawables.Frame();
        state.PauseTiming();
        screen.End();
        state.ResumeTiming();
    }
}

void BM_SameGeometriesDrawn(benchmark::State& state)
{
    RunDrawables(state, false);
}
BENCHMARK(BM_SameGeometriesDrawn)->Unit(benchmark::kMillisecond);

void BM_SameDrawablesDrawn(benchmark::State& state)
{
    RunDrawables(state, true);
}
BENCHMARK(BM_SameDrawablesDrawn)->Unit(benchmark::kMillisecond);

} // namespace
