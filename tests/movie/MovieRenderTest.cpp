// Drawing a movie on the offscreen device: the camera stretched into the target rectangle through the
// device viewport, alpha and placement through containers, the drawable-alpha threshold, the parallax
// at both ends, a viewport-space layer while the camera pans, the background view, fonts of a resource
// context and of the GUI manager, and a screenshot of a composed scene (written as movie_scene.png to the
// folder GE_MATERIAL_SCREENSHOTS names).

#include <cmath>
#include <cstdlib>
#include <limits>

#include "MovieRenderFixture.h"
#include "core/StrLocTable.h"
#include "gui/GUIManager3.h"
#include "movie/ResContext.h"
#include "render/FontRenderTestFixture.h"
#include "render/ImgFontR.h"

using namespace GE20;
using namespace MovieTest;
using MaterialTest::Near;

// The device viewport becomes the rectangle's pixels for the draw and is restored; the camera's view
// fills the rectangle, stretched when the rectangle has another aspect.
TEST_F(MovieRenderTest, CameraIntoRectangle)
{
    AddTo(*m_chunk,
          Picture(m_renderer, u"pic", {{0, 0, 800, 600, 0xFFFF0000}, {0, 0, 400, 300, 0xFF00FF00}}));
    D3DVIEWPORT9 before{};
    m_renderer->GetDevice()->GetViewport(&before);

    ASSERT_TRUE(DrawFrame(CGRect(100, 100, 500, 400)));
    D3DVIEWPORT9 after{};
    m_renderer->GetDevice()->GetViewport(&after);
    EXPECT_EQ(after.X, before.X);
    EXPECT_EQ(after.Width, before.Width);
    EXPECT_EQ(after.Height, before.Height);
    EXPECT_EQ(m_renderer->GetWorldStack().GetDepth(), 0);
    EXPECT_EQ(m_renderer->GetProjectionStack().GetDepth(), 0);
    EXPECT_TRUE(Near(Rgb(110, 110), 0x00FF00));
    EXPECT_TRUE(Near(Rgb(290, 240), 0x00FF00));
    EXPECT_TRUE(Near(Rgb(310, 240), 0xFF0000));
    EXPECT_TRUE(Near(Rgb(490, 390), 0xFF0000));
    EXPECT_EQ(Rgb(95, 200), 0u);
    EXPECT_EQ(Rgb(505, 200), 0u);
    EXPECT_EQ(Rgb(300, 405), 0u);

    ASSERT_TRUE(DrawFrame(CGRect(0, 0, 800, 300)));
    EXPECT_TRUE(Near(Rgb(390, 140), 0x00FF00));
    EXPECT_TRUE(Near(Rgb(410, 140), 0xFF0000));
    EXPECT_TRUE(Near(Rgb(390, 160), 0xFF0000));
    EXPECT_EQ(Rgb(400, 310), 0u);

    // A camera turned a quarter turn clockwise shows the scene turned a quarter turn back: the green
    // top-left quarter comes out at the bottom left.
    m_camera->m_fAngleZ = 1.5707963f;
    m_camera->m_fAspectRatio = 1.0f;
    m_camera->m_fWidth = 600.0f;
    ASSERT_TRUE(DrawFrame(CGRect(100, 0, 700, 600)));
    EXPECT_TRUE(Near(Rgb(150, 550), 0x00FF00));
    EXPECT_TRUE(Near(Rgb(650, 50), 0xFF0000));
    EXPECT_TRUE(Near(Rgb(150, 50), 0xFF0000));
    EXPECT_TRUE(Near(Rgb(650, 550), 0xFF0000));
}

// A camera of negative width or aspect shows the scene mirrored: a negative width (and so a negative
// height) turns it half a turn, a negative aspect alone flips it upside down. The green top-left
// quarter of the scene comes out where the mirrored camera puts it.
TEST_F(MovieRenderTest, ANegativeCameraMirrorsTheScene)
{
    AddTo(*m_chunk,
          Picture(m_renderer, u"pic", {{0, 0, 800, 600, 0xFFFF0000}, {0, 0, 400, 300, 0xFF00FF00}}));
    const struct
    {
        float width, aspect;
        int greenX, greenY;
    } cases[] = {{800, 800.0f / 600.0f, 200, 150},
                 {-800, 800.0f / 600.0f, 600, 450},
                 {800, -800.0f / 600.0f, 200, 450}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.width * c.aspect);
        m_camera->m_fWidth = c.width;
        m_camera->m_fAspectRatio = c.aspect;
        ASSERT_TRUE(DrawFrame());
        EXPECT_TRUE(Near(Rgb(c.greenX, c.greenY), 0x00FF00));
        EXPECT_TRUE(Near(Rgb(800 - c.greenX, 600 - c.greenY), 0xFF0000));
    }
}

// A camera of no width or aspect draws nothing; a chunk without camera draws its background view. A
// client size of 0 is divided by as it stands when game points are mapped to the device: the target
// is no rectangle of pixels then, and nothing is drawn.
TEST_F(MovieRenderTest, NoCameraOrNoSize)
{
    AddQuad(*m_chunk, u"pic", 100, 100, 200, 200, 0xFFFFFFFF);
    m_camera->m_fWidth = 0.0f;
    m_device->draws.clear();
    EXPECT_FALSE(DrawFrame());
    EXPECT_TRUE(m_device->draws.empty());
    m_camera->m_fWidth = 800.0f;
    EXPECT_FALSE(DrawFrame(CGRect(300, 300, 300, 400)));
    EXPECT_TRUE(m_device->draws.empty());

    const SIZE client = m_test->ClientSize();
    m_test->ClientSize() = SIZE{0, 0};
    CGVector2 device;
    ASSERT_TRUE(GEMovie_GameToDevice(m_renderer, CGVector2(400, 0), device));
    EXPECT_EQ(device.x, std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(device.y));
    EXPECT_FALSE(DrawFrame());
    EXPECT_TRUE(m_device->draws.empty());
    m_test->ClientSize() = client;

    m_chunk->SetViewport(nullptr);
    EXPECT_TRUE(DrawFrame(CGRect(0, 0, 100, 100)));
    EXPECT_TRUE(Near(Rgb(150, 150), 0xFFFFFF));
    EXPECT_FALSE(m_movie->Render(nullptr, CGRect(0, 0, 800, 600)));
}

// The background view outlines the camera's rectangle (here 400 x 200 around (400, 300)) and the
// visible frame scaled to the camera's width.
TEST_F(MovieRenderTest, BackgroundOutlinesTheCamera)
{
    m_camera->m_fWidth = 400.0f;
    m_camera->m_fAspectRatio = 2.0f;
    m_movie->GoToChunk(0);
    // Draws the background view; whether the camera's left edge is outlined.
    auto drawOutlined = [&]
    {
        BeginFrame();
        EXPECT_TRUE(m_movie->RenderBackground(m_renderer));
        EndFrame();
        bool outlined = false;
        for (int x = 198; x <= 201; ++x)
            outlined = outlined || Rgb(x, 300) == 0xFFFFFFu;
        return outlined;
    };
    EXPECT_TRUE(drawOutlined());
    EXPECT_EQ(Rgb(400, 300), 0u);

    // A visible frame of no width is scaled by the camera's width over nothing: it gives no outline
    // of its own, only the camera's is drawn.
    m_camera->m_rcVisibleFrame = CGRect(0, -100, 0, 100, 0);
    EXPECT_TRUE(drawOutlined());
    for (int x = 398; x <= 401; ++x)
        EXPECT_EQ(Rgb(x, 300), 0u) << x;
}

// Alpha 0.5 in a container of alpha 0.5 draws at 0.25; a child at (10, 0) in a container at (100, 0)
// is drawn at 110.
TEST_F(MovieRenderTest, ContainerAlphaAndPlacement)
{
    auto* box = AddTo(*m_chunk, Layer<CGContainerMovieLayer>(u"box", CGVector3(100, 0, 0)));
    auto* faded = AddQuad(*box, u"faded", 0, 300, 100, 400, 0xFFFFFFFF);
    faded->m_fAlpha = 0.5f;
    box->m_fAlpha = 0.5f;
    auto* child = AddQuad(*box, u"child", 0, 0, 20, 20, 0xFFFFFFFF);
    child->m_vPos = CGVector3(10, 0, 0);
    child->m_fAlpha = 2.0f; // 1 once under the box
    ASSERT_TRUE(DrawFrame());
    EXPECT_TRUE(Near(Rgb(150, 350), 0x404040, 3));
    EXPECT_TRUE(Near(Rgb(111, 10), 0xFFFFFF));
    EXPECT_TRUE(Near(Rgb(129, 10), 0xFFFFFF));
    EXPECT_EQ(Rgb(108, 10), 0u);
    EXPECT_EQ(Rgb(132, 10), 0u);

    box->m_nVisible = 0; // hidden when drawn into a rectangle, as the movie draws
    ASSERT_TRUE(DrawFrame());
    EXPECT_EQ(Rgb(111, 10), 0u);
}

// A click lands where a layer is drawn. In a container at (100, 50) scaled 2, a 20-unit quad at
// (10, 0) is drawn over (120, 50) - (160, 90): its own matrix first, then the container's (the other
// order would put it at 110 - 150). A text area of (-50, -20) - (50, 20) at (20, 100) in the scene is
// drawn under the container over (40, 210) - (240, 290); at (0, 200) in viewport space it is drawn
// by its own matrix alone, about the centre of the target, over (350, 480) - (450, 520), and hit at
// its own place about that centre.
TEST_F(MovieRenderTest, ClicksLandWhereLayersAreDrawn)
{
    auto* box = AddTo(*m_chunk, Layer<CGContainerMovieLayer>(u"box", CGVector3(100, 50, 0)));
    box->m_vScale = CGVector3(2, 2, 1);
    auto* quad = AddQuad(*box, u"quad", 0, 0, 20, 20, 0xFF00FF00);
    quad->m_vPos = CGVector3(10, 0, 0);
    auto* scene = AddTo(*box, Layer<CGTextMovieLayer>(u"scene", CGVector3(20, 100, 0)));
    auto* screen = AddTo(*box, Layer<CGTextMovieLayer>(u"screen", CGVector3(0, 200, 0)));
    for (CGTextMovieLayer* text : {scene, screen})
    {
        text->m_rcTextArea = CGRect(-50, -20, 50, 20, 0);
        text->m_blDrawRect = true;
    }
    scene->m_blViewportSpace = false;
    ASSERT_TRUE(DrawFrame());

    // The quad: a pixel is green exactly where a click hits it.
    for (const auto& [x, y] :
         {std::pair{122, 52}, std::pair{158, 88}, std::pair{117, 70}, std::pair{163, 70}, std::pair{140, 47},
          std::pair{140, 93}, std::pair{112, 52}, std::pair{148, 70}})
    {
        const float fx = static_cast<float>(x), fy = static_cast<float>(y);
        EXPECT_EQ(quad->HitTest(fx, fy, nullptr), Near(Rgb(x, y), 0x00FF00)) << x << ", " << y;
        EXPECT_EQ(box->HitTest(fx, fy, nullptr), Near(Rgb(x, y), 0x00FF00)) << x << ", " << y;
    }

    // The text areas: outlined on their edges, hit inside them and not beyond.
    const auto outlined = [&](int x, int y)
    {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (Near(Rgb(x + dx, y + dy), 0xFFFFFF))
                    return true;
        return false;
    };
    EXPECT_TRUE(outlined(40, 250));
    EXPECT_TRUE(outlined(240, 250));
    EXPECT_TRUE(outlined(140, 210));
    EXPECT_TRUE(outlined(140, 290));
    EXPECT_TRUE(scene->HitTest(42, 212, nullptr));
    EXPECT_TRUE(scene->HitTest(238, 288, nullptr));
    EXPECT_FALSE(scene->HitTest(37, 250, nullptr));
    EXPECT_FALSE(scene->HitTest(140, 293, nullptr));

    EXPECT_TRUE(outlined(350, 500));
    EXPECT_TRUE(outlined(450, 500));
    EXPECT_TRUE(outlined(400, 480));
    EXPECT_TRUE(outlined(400, 520));
    EXPECT_FALSE(outlined(190, 450)); // where the container would have put it
    const auto screenHit = [&](int x, int y)
    { return screen->HitTest(static_cast<float>(x - 400), static_cast<float>(y - 300), nullptr); };
    EXPECT_TRUE(screenHit(352, 482));
    EXPECT_TRUE(screenHit(448, 518));
    EXPECT_FALSE(screenHit(347, 500));
    EXPECT_FALSE(screenHit(400, 523));
    EXPECT_FALSE(screen->HitTest(190, 450, nullptr));
    Held<CGMovieLayer> picked(box->PickLayer(45, 200, nullptr));
    EXPECT_EQ(picked.get(), screen);
}

// A world alpha of 0.001 draws nothing and answers false; 0.002 draws. Hidden layers draw nothing.
TEST_F(MovieRenderTest, DrawableAlpha)
{
    auto* pic = AddQuad(*m_chunk, u"pic", 0, 0, 100, 100, 0xFFFFFFFF);
    m_movie->GoToChunk(0);
    const struct
    {
        float alpha;
        int visible;
        bool drawn;
    } cases[] = {{0.001f, 1, false}, {0.002f, 1, true}, {1.0f, 0, false}, {1.0f, 1, true}};
    for (const auto& c : cases)
    {
        pic->m_fAlpha = c.alpha;
        pic->m_nVisible = c.visible;
        m_device->draws.clear();
        BeginFrame();
        EXPECT_EQ(pic->RenderInRect(m_renderer, CGRect(0, 0, 800, 600)), c.drawn) << c.alpha;
        EXPECT_EQ(pic->Render(m_renderer), c.drawn) << c.alpha;
        EndFrame();
        EXPECT_EQ(m_device->draws.empty(), !c.drawn) << c.alpha;
    }
    auto* box = AddTo(*m_chunk, Layer<CGContainerMovieLayer>(u"box"));
    box->m_fAlpha = 0.001f;
    AddQuad(*box, u"inside", 0, 0, 100, 100, 0xFFFFFFFF);
    m_device->draws.clear();
    EXPECT_FALSE(box->Render(m_renderer));
    EXPECT_TRUE(m_device->draws.empty());
}

// The parallax: with the camera at the base's left end (or left of it) every further child starts at
// the base's left edge; at the right end a wider child ends at the base's right edge.
TEST_F(MovieRenderTest, ParallaxEnds)
{
    auto* sky = AddTo(*m_chunk, Layer<CGParallaxMovieLayer>(u"sky"));
    AddTo(*sky, Picture(m_renderer, u"base", {{0, 0, 1600, 300, 0xFF0000FF}}));
    AddTo(*sky, Picture(m_renderer, u"wide",
                        {{0, 300, 2400, 600, 0xFF202020},
                         {0, 300, 20, 600, 0xFF00FF00},
                         {2380, 300, 2400, 600, 0xFFFF0000}}));
    const struct
    {
        float centre;
        int green;
        int red;
    } cases[] = {{400, 10, -1}, {200, 210, -1}, {1200, -1, 790}, {1400, -1, 590}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.centre);
        m_camera->m_vCenterPoint.x = c.centre;
        ASSERT_TRUE(DrawFrame());
        EXPECT_TRUE(Near(Rgb(c.green >= 0 ? c.green : c.red, 450), c.green >= 0 ? 0x00FF00 : 0xFF0000));
        EXPECT_TRUE(Near(Rgb(400, 100), c.centre - 400 + 400 < 1600 ? 0x0000FF : 0));
    }
}

// A layer in viewport space keeps its place at the centre of the target while the camera pans; a scene
// layer moves with the scene.
TEST_F(MovieRenderTest, ViewportSpaceStaysPut)
{
    auto* hud = AddQuad(*m_chunk, u"hud", -10, -10, 10, 10, 0xFFFFFF00);
    hud->m_blViewportSpace = true;
    AddQuad(*m_chunk, u"post", 100, 100, 120, 120, 0xFF00FFFF);
    for (float pan : {0.0f, 200.0f})
    {
        SCOPED_TRACE(pan);
        m_camera->m_vCenterPoint.x = 400 + pan;
        ASSERT_TRUE(DrawFrame());
        EXPECT_TRUE(Near(Rgb(400, 300), 0xFFFF00));
        EXPECT_TRUE(Near(Rgb(392, 292), 0xFFFF00));
        EXPECT_EQ(Rgb(380, 300), 0u);
        EXPECT_TRUE(Near(Rgb(static_cast<int>(110 - pan) + 200 * (pan > 0), 110), pan > 0 ? 0 : 0x00FFFF));
    }
    ASSERT_TRUE(DrawFrame(CGRect(400, 0, 800, 300)));
    EXPECT_TRUE(Near(Rgb(600, 150), 0xFFFF00));
}

// The fonts of a resource context: the name translated through its table, the file loaded from its
// folder once and kept.
TEST_F(MovieRenderTest, ResourceContextFonts)
{
    ASSERT_TRUE(m_dir.Write("fonts/ten.fnt", FontTest::TenPixelFont().Bytes()));
    auto* table = new CStrLocTable();
    table->SetString(u"Font_small", u"ten.fnt");
    auto* context = new CGResContext();
    context->SetTable(table);
    table->Release();
    context->SetRenderer(m_renderer);
    context->SetFolder(Utf8ToUtf16((m_dir / "fonts").string()).c_str());
    m_movie->SetResContext(context);
    context->Release();

    CGImgFontR* font = m_movie->GetFont(u"Font_small");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->GetTextWidth(u"abc", 0), 30);
    CGImgFontR* again = GEResContext_GetFont(u"ten.fnt", context);
    EXPECT_EQ(again, font);
    EXPECT_EQ(context->GetFontCount(), 1);
    EXPECT_EQ(m_movie->GetFont(u"missing.fnt"), nullptr);
    EXPECT_EQ(context->GetFontCount(), 1);
    again->Release();
    font->Release();
}

// Without a resource context the GUI manager gives the fonts: the name translated through its table,
// the file loaded from its folder.
TEST_F(MovieRenderTest, GUIManagerFonts)
{
    ASSERT_TRUE(m_dir.Write("gui/fonts/ten.fnt", FontTest::TenPixelFont().Bytes()));
    ASSERT_TRUE(m_dir.WriteUtf16("gui/default.loc", u"Font_small=fonts\\ten.fnt\n"));
    auto* gui = new CGUIManager3();
    ASSERT_TRUE(gui->Init(nullptr, m_renderer, Utf8ToUtf16((m_dir / "gui").string()).c_str()));
    m_movie->SetGUIManager(gui);
    gui->Release();

    CGImgFontR* font = m_movie->GetFont(u"Font_small");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->GetTextWidth(u"abc", 0), 30);
    font->Release();
    EXPECT_EQ(m_movie->GetFont(u"Font_big"), nullptr);
}

// A composed scene: a parallax sky, a faded container with a moved child, and a viewport-space badge,
// seen through a camera turned slightly and drawn into a rectangle of the screen.
TEST_F(MovieRenderTest, Screenshot)
{
    auto* sky = AddTo(*m_chunk, Layer<CGParallaxMovieLayer>(u"sky"));
    AddTo(*sky,
          Picture(m_renderer, u"far", {{0, 0, 1600, 600, 0xFF204080}, {0, 450, 1600, 600, 0xFF305020}}));
    AddTo(*sky, Picture(m_renderer, u"hills",
                        {{0, 380, 2400, 600, 0xFF406030},
                         {300, 300, 500, 380, 0xFF507040},
                         {1500, 320, 1800, 380, 0xFF507040}}));
    auto* box = AddTo(*m_chunk, Layer<CGContainerMovieLayer>(u"box", CGVector3(200, 150, 0)));
    box->m_fAlpha = 0.75f;
    AddQuad(*box, u"panel", 0, 0, 300, 200, 0xFFC08040);
    auto* sun = AddQuad(*box, u"sun", 0, 0, 60, 60, 0xFFFFE060);
    sun->m_vPos = CGVector3(220, 20, 0);
    auto* badge = AddQuad(*m_chunk, u"badge", -40, -20, 40, 20, 0xFFE0E0E0);
    badge->m_blViewportSpace = true;
    badge->m_vPos = CGVector3(0, 110, 0);
    m_camera->m_vCenterPoint = CGVector3(600, 300, 0);
    m_camera->m_fAngleZ = 0.05f;
    ASSERT_TRUE(DrawFrame(CGRect(50, 50, 750, 550)));
    EXPECT_EQ(Rgb(20, 20), 0u);
    EXPECT_TRUE(Near(Rgb(400, 410), 0xE0E0E0));
    WriteScreenshot("movie_scene");
}
