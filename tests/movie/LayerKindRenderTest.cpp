// The text, particle and animation layers on the offscreen device: subtitles laid out from the movie's
// table when their chunk starts and drawn in viewport space, particles and sprite frames drawn where
// their layers stand, and a screenshot of a scene with all of them seen through a camera that a
// camera spline moves (written as movie_layers.png to the folder GE_MATERIAL_SCREENSHOTS names).

#include <algorithm>
#include <filesystem>

#include "MovieRenderFixture.h"
#include "anim/3StateParticleSystem.h"
#include "anim/ParticleFactory.h"
#include "anim/SpriteAnimBuilder.h"
#include "core/StrLocTable.h"
#include "movie/ResContext.h"
#include "platform/WinText.h"
#include "render/ExpMaterial.h"
#include "render/FontRenderTestFixture.h"
#include "render/GERMaterial.h"

using namespace GE20;
using namespace MovieTest;
using MaterialTest::Near;

namespace
{

// The extent of the pixels of one colour within a region.
struct Extent
{
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
    bool Empty() const { return right < left; }
};

class MovieLayerRenderTest : public MovieRenderTest
{
protected:
    void SetUp() override
    {
        MovieRenderTest::SetUp();
        std::error_code ec;
        std::filesystem::copy_file(MaterialTest::BuildDir() / "fx" / "GERFontFX.fxo", m_dir / "GERFontFX.fxo",
                                   ec);
        ASSERT_FALSE(ec) << ec.message();
        // Fonts come from a resource context that names them; strings from the movie's own table.
        ASSERT_TRUE(m_dir.Write("fonts/ten.fnt", FontTest::TenPixelFont().Bytes()));
        auto* fonts = new CStrLocTable();
        fonts->SetString(u"Font_subtitle", u"ten.fnt");
        auto* context = new CGResContext();
        context->SetTable(fonts);
        fonts->Release();
        context->SetRenderer(m_renderer);
        context->SetFolder(Utf8ToUtf16((m_dir / "fonts").string()).c_str());
        m_movie->SetResContext(context);
        context->Release();
        m_movie->LoadLocTable(u"no_such_table", false);
        m_table = m_movie->GetLocTable();
        m_table->SetString(u"line_1", u"Hello");
        m_table->SetString(u"line_2", u"one two three");
        WinSrand(7);
    }
    void TearDown() override
    {
        m_table->Release();
        MovieRenderTest::TearDown();
    }

    // A subtitle of the ids in viewport space, its text area w x 40 around its position.
    CGTextMovieLayer* AddSubtitle(IGMovieLayerCAPI& parent, const char16_t* id,
                                  std::initializer_list<const char16_t*> ids, float w = 400.0f)
    {
        auto* text = AddTo(parent, Layer<CGTextMovieLayer>(id));
        for (const char16_t* s : ids)
            text->GetStringIDs().AppendString(s);
        text->m_strFontName.Assign(u"Font_subtitle");
        text->m_rcTextArea = CGRect(-w / 2, -20, w / 2, 20, 0);
        text->m_dwFontColor = 0xFFFF0000;
        text->m_dwFontTextParams = EGFontTextParam_HCenter;
        return text;
    }

    // Still white dots of the size, born at the emitter, through an untextured particle material.
    C3StateParticleSystem* MakeDots(int count, float size)
    {
        auto* ps = static_cast<C3StateParticleSystem*>(
            GEParticle_CreateByClassID(EGParticleClass_3State, m_renderer));
        C3StateEmitterParams& e = ps->GetParams();
        e.m_nParticlesCount = count;
        e.m_rcBornArea = CGRect(0, 0, 0, 0);
        e.m_vInitVelocityDisp = e.m_vInitAccel = e.m_vInitAccelDisp = e.m_vGlobalForce = CGVector3();
        e.m_fInitAngelVelocity = 0;
        e.m_fLifeTime = {100, 100};
        e.m_fStartSize = e.m_fMidSize = e.m_fEndSize = {size, size};
        auto* exp = new CGParticleExpMaterial();
        exp->m_anStates[EGParticleState_ZEnable] = 0;
        CGERMaterial* material = GERender_CreateMaterial(m_renderer, exp);
        exp->Release();
        ps->SetMaterial(material);
        material->Release();
        return ps;
    }
    CGPSMovieLayer* AddDots(IGMovieLayerCAPI& parent, const char16_t* id, const CGVector3& pos, float size)
    {
        auto* layer = AddTo(parent, Layer<CGPSMovieLayer>(id, pos));
        C3StateParticleSystem* ps = MakeDots(4, size);
        layer->SetParticleSystem(ps);
        ps->Release();
        return layer;
    }

    // Two frames of a quarter second: a 40 x 40 white square, then the same 50 units to the right.
    CGAnimMovieLayer* AddFlipBook(IGMovieLayerCAPI& parent, const char16_t* id, const CGVector3& pos)
    {
        auto* layer = AddTo(parent, Layer<CGAnimMovieLayer>(id, pos));
        auto* animation = new CGSpriteAnimation();
        for (float x : {0.0f, 50.0f})
        {
            CGExpSimpleGeometryR* quad =
                AnimTest::MakeQuad(m_renderer, x == 0.0f ? u"left" : u"right", x, 0, x + 40, 40, 0.5f);
            animation->AddGeometry(quad);
            AnimTest::AddFrame(*animation, AnimTest::MakeFrame(0.25f, {AnimTest::MakeLayer(quad)}));
            quad->Release();
        }
        layer->SetAnimation(animation);
        animation->Release();
        return layer;
    }

    Extent ExtentOf(std::uint32_t rgb, int l, int t, int r, int b) const
    {
        Extent e;
        for (int y = t; y < b; ++y)
            for (int x = l; x < r; ++x)
                if (Near(Rgb(x, y), rgb))
                {
                    e.left = std::min(e.left, x);
                    e.right = std::max(e.right, x);
                    e.top = std::min(e.top, y);
                    e.bottom = std::max(e.bottom, y);
                }
        return e;
    }

    CStrLocTable* m_table = nullptr;
};

} // namespace

// When the chunk starts, a top-level text layer takes its font and translates its ids, each from a new
// line and wrapped at the area's width; an id the tables do not hold shows as itself. A text layer
// inside a container is not laid out. "Apply loc table" translates again.
TEST_F(MovieLayerRenderTest, SubtitleLayout)
{
    auto* subtitle = AddSubtitle(*m_chunk, u"sub", {u"line_1", u"line_2", u"no_such_line"}, 80.0f);
    auto* box = AddTo(*m_chunk, Layer<CGContainerMovieLayer>(u"box"));
    auto* inner = AddSubtitle(*box, u"inner", {u"line_1"});
    EXPECT_EQ(subtitle->GetTextBlock().GetLineCount(), 0);
    ASSERT_TRUE(m_movie->GoToChunk(0));
    ASSERT_NE(subtitle->PeekFont(), nullptr);
    const CGTextBlock& block = subtitle->GetTextBlock();
    ASSERT_EQ(block.GetLineCount(), 5);
    EXPECT_EQ(std::u16string(block.GetLine(0)), u"Hello");
    EXPECT_EQ(std::u16string(block.GetLine(2)), u"three");
    EXPECT_EQ(std::u16string(block.GetLine(3)), u"no_such_");
    EXPECT_EQ(std::u16string(block.GetLine(4)), u"line");
    EXPECT_EQ(inner->GetTextBlock().GetLineCount(), 0);
    EXPECT_EQ(inner->PeekFont(), nullptr);

    m_table->SetString(u"line_1", u"Bye");
    EXPECT_EQ(std::u16string(block.GetLine(0)), u"Hello");
    SetBool(*subtitle, u"m_blApplyLocTable", true);
    EXPECT_EQ(std::u16string(block.GetLine(0)), u"Bye");
    CEditParamValue name;
    name.SetString(u"Font_missing");
    EXPECT_TRUE(subtitle->SetParam(u"m_strFontName", name));
    EXPECT_EQ(block.GetLineCount(), 0);
    EXPECT_EQ(subtitle->PeekFont(), nullptr);
}

// A subtitle in viewport space sits at its position from the centre of the target, its line centred
// in the area, in the font colour faded by the world alpha; the area is outlined on request. Its
// visibility does not hide it; an alpha of 0 does.
TEST_F(MovieLayerRenderTest, SubtitleDrawn)
{
    auto* subtitle = AddSubtitle(*m_chunk, u"sub", {u"line_1"});
    subtitle->m_vPos = CGVector3(0, 200, 0);
    m_camera->m_vCenterPoint = CGVector3(123, 45, 0);
    ASSERT_TRUE(DrawFrame());
    const Extent e = ExtentOf(0xFF0000, 150, 440, 650, 560);
    ASSERT_FALSE(e.Empty());
    EXPECT_NEAR((e.left + e.right) / 2.0, 400.0, 1.5);
    EXPECT_EQ(e.right - e.left + 1, 50);
    EXPECT_NEAR((e.top + e.bottom) / 2.0, 500.0, 10.0);
    EXPECT_EQ(Rgb(200, 500), 0u);

    subtitle->m_blDrawRect = true;
    subtitle->m_nVisible = 0;
    subtitle->m_fAlpha = 0.5f;
    ASSERT_TRUE(DrawFrame());
    EXPECT_FALSE(ExtentOf(0xFFFFFF, 195, 495, 205, 505).Empty());
    EXPECT_TRUE(Near(Rgb(400, (e.top + e.bottom) / 2), 0x7F0000, 3));

    subtitle->m_fAlpha = 0.0f;
    m_device->draws.clear();
    ASSERT_TRUE(DrawFrame());
    EXPECT_TRUE(m_device->draws.empty());
    EXPECT_EQ(Rgb(400, 500), 0u);
}

// Particles are drawn where their layer stands in the scene (through the camera), also when the
// emitter carries the position; a sprite animation shows its current frame at its layer's place.
TEST_F(MovieLayerRenderTest, ParticlesAndFramesDrawn)
{
    auto* still = AddDots(*m_chunk, u"still", CGVector3(200, 150, 0), 20.0f);
    auto* moving = AddDots(*m_chunk, u"moving", CGVector3(600, 150, 0), 20.0f);
    moving->m_blMoveEmitterPos = true;
    auto* flip = AddFlipBook(*m_chunk, u"flip", CGVector3(350, 400, 0));
    ASSERT_TRUE(m_movie->GoToChunk(0));
    for (CGPSMovieLayer* layer : {still, moving})
        for (int i = 0; i < 2; ++i)
            layer->Update(0.01f);
    ASSERT_TRUE(DrawFrame());
    EXPECT_TRUE(Near(Rgb(200, 150), 0xFFFFFF));
    EXPECT_TRUE(Near(Rgb(600, 150), 0xFFFFFF));
    EXPECT_EQ(Rgb(200, 175), 0u);
    EXPECT_TRUE(Near(Rgb(370, 420), 0xFFFFFF));
    EXPECT_EQ(Rgb(420, 420), 0u);

    flip->Update(0.3f);
    ASSERT_TRUE(DrawFrame());
    EXPECT_EQ(Rgb(370, 420), 0u);
    EXPECT_TRUE(Near(Rgb(420, 420), 0xFFFFFF));

    // Moving the emitting layer leaves the particles already born where they were.
    moving->m_vPos = CGVector3(600, 300, 0);
    moving->Update(0.01f);
    ASSERT_TRUE(DrawFrame());
    EXPECT_TRUE(Near(Rgb(600, 150), 0xFFFFFF));
}

// A scene of every drawing kind: a background, a camera spline panning across it, a subtitle, a
// particle layer and a sprite animation driven by a command list, drawn at a fixed chunk time.
TEST_F(MovieLayerRenderTest, Screenshot)
{
    AddTo(*m_chunk, Picture(m_renderer, u"sky",
                            {{0, 0, 1600, 600, 0xFF203060},
                             {0, 420, 1600, 600, 0xFF305020},
                             {500, 300, 700, 420, 0xFF506070},
                             {1100, 250, 1300, 420, 0xFF605040}}));
    // A dozen sparks scattered over a born area round the fire's place.
    auto* fire = AddTo(*m_chunk, Layer<CGPSMovieLayer>(u"fire", CGVector3(800, 380, 0)));
    C3StateParticleSystem* sparks = MakeDots(12, 8.0f);
    sparks->GetParams().m_rcBornArea = CGRect(-40, -30, 40, 30, 0);
    fire->SetParticleSystem(sparks);
    sparks->Release();
    auto* walker = AddFlipBook(*m_chunk, u"walker", CGVector3(900, 380, 0));
    // The subtitle in a baked font of the build, with an outline.
    std::error_code ec;
    std::filesystem::copy_file(FontTest::BakedFont("sans20"), m_dir / "fonts" / "sans20.fnt", ec);
    ASSERT_FALSE(ec) << ec.message();
    Held<CGResContext> context(m_movie->GetResContext());
    context->PeekTable()->SetString(u"Font_subtitle", u"sans20.fnt");
    m_table->SetString(u"line_2", u"The camera pans along a cubic spline");
    auto* subtitle = AddSubtitle(*m_chunk, u"subtitle", {u"line_1", u"line_2"}, 600.0f);
    subtitle->m_vPos = CGVector3(0, 240, 0);
    subtitle->m_rcTextArea = CGRect(-300, -30, 300, 30, 0);
    subtitle->m_dwFontColor = 0xFFFFE080;
    subtitle->m_dwFontTextParams = EGFontTextParam_HCenter | EGFontTextParam_DrawStroke4;
    auto* pan = AddTo(*m_chunk,
                      CameraSpline(u"pan", 0.0f, EGMovieSplineType_Cubic,
                                   {{1.0f, CGVector3(400, 300, 0), 800.0f, 800.0f / 600.0f},
                                    {1.0f, CGVector3(600, 250, 0), 800.0f, 800.0f / 600.0f},
                                    {1.0f, CGVector3(900, 350, 0), 700.0f, 800.0f / 600.0f},
                                    {1.0f, CGVector3(1000, 300, 0), 800.0f, 800.0f / 600.0f}}),
                      0);
    ASSERT_TRUE(pan->Bind(m_chunk, u"m_pMovieViewport"));
    auto* cmds = AddTo(*m_chunk, Commands(u"cmds", 0.0f, {{0.5f, Cmd_Stop}, {1.0f, Cmd_Play}}), 0);
    ASSERT_TRUE(cmds->Bind(walker, u"cmdCtrlInput"));
    ASSERT_TRUE(m_movie->GoToChunk(0));
    m_movie->Play();
    // The chunk's time first advances on the fifth update after the chunk change.
    for (int i = 0; i < 4; ++i)
        m_movie->Update(0.1f);
    EXPECT_EQ(m_chunk->GetTime(), 0.0f);
    for (int i = 0; i < 20; ++i)
        ASSERT_EQ(m_movie->Update(0.1f), 1);
    EXPECT_NEAR(m_chunk->GetTime(), 2.0f, 1e-4f);
    EXPECT_EQ(walker->GetCommand(), Cmd_Play);
    Held<CGMovieViewport> camera(m_chunk->GetViewport());
    // Two thirds of the cubic segment: (400, 300) (600, 250) (900, 350) (1000, 300) at t = 2/3.
    EXPECT_NEAR(camera->m_vCenterPoint.x, (400 + 6 * 600 + 12 * 900 + 8 * 1000) / 27.0f, 0.5f);
    EXPECT_NEAR(camera->m_fWidth, (800 + 6 * 800 + 12 * 700 + 8 * 800) / 27.0f, 0.5f);
    ASSERT_TRUE(DrawFrame());
    WriteScreenshot("movie_layers");
    // The particles at (800, 380) and the walker at (900, 380) in the scene, seen through the camera.
    const float cx = camera->m_vCenterPoint.x;
    const float cy = camera->m_vCenterPoint.y;
    const float scale = 800.0f / camera->m_fWidth;
    const auto screen = [&](float x, float y)
    {
        return std::pair<int, int>(static_cast<int>(400 + (x - cx) * scale),
                                   static_cast<int>(300 + (y - cy) * scale));
    };
    // The sparks lie round the fire's place, spread wider than any one of them (the walker stands
    // further right, outside the region looked at).
    const auto [fx, fy] = screen(800, 380);
    const Extent sparkArea = ExtentOf(0xFFFFFF, fx - 55, fy - 45, fx + 55, fy + 45);
    ASSERT_FALSE(sparkArea.Empty()) << fx << ", " << fy;
    EXPECT_GT(sparkArea.right - sparkArea.left, 30);
    EXPECT_GT(sparkArea.bottom - sparkArea.top, 20);
    const Extent text = ExtentOf(0xFFE080, 50, 500, 750, 590);
    ASSERT_FALSE(text.Empty());
    EXPECT_NEAR((text.left + text.right) / 2.0, 400.0, 4.0);
}
