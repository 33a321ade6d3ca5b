// Scene objects drawn on the offscreen device, each test writing its frame to
// <build>/tests/screenshots/: sprite animations mid-cycle, particle clouds with and without a moving
// emitter, the four states of a button, and the skip button's progress fill in each mode (and the
// world matrix it leaves to the objects drawn after it); an atlas name that loads nothing is logged.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "ObjectDrawFixture.h"
#include "anim/3StateParticleSystem.h"
#include "anim/ParticleFactory.h"
#include "anim/SpriteAnimBuilder.h"
#include "objects/AnimLevelObject.h"
#include "objects/ButtonLevelObject.h"
#include "objects/ContainerLevelObject.h"
#include "objects/PSLevelObject.h"
#include "objects/SkipButtonLevelObject.h"
#include "objects/StaticLevelObject.h"
#include "platform/WinMessages.h"
#include "platform/WinText.h"
#include "render/ExpMaterial.h"
#include "render/GERMaterial.h"

using namespace GE20;
using namespace ObjectDraw;
using LevelTest::HeldObject;
using MaterialTest::Near;

namespace
{

constexpr std::uint32_t YELLOW = 0xFFFF00, GREY = 0x404040;

class SceneObjectDrawTest : public DrawTest
{
protected:
    void Tick(CGLevelObject* p, float fDt, int n = 1)
    {
        for (int i = 0; i < n; ++i)
            p->OnTimeUpdate(++m_nStamp, fDt);
    }
    void Draw(std::initializer_list<CGLevelObject*> objects)
    {
        BeginFrame();
        for (CGLevelObject* p : objects)
            p->Render(m_renderer);
        EndFrame();
    }

    // An animation object of four 60 x 60 frames, red, green, blue and yellow, 0.1 s each, looping.
    CGAnimLevelObject* Lights(float x, float y)
    {
        Held<CGSpriteAnimation> animation(new CGSpriteAnimation());
        animation->SetID(u"lights");
        Held<CGExpSimpleGeometryR> quad(AnimTest::MakeQuad(m_renderer, u"lamp", -30, -30, 30, 30));
        animation->AddGeometry(quad.get());
        for (DWORD dwColor : {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFF00u})
        {
            CGSpriteAnimFrameLayer* pLayer = AnimTest::MakeLayer(quad.get());
            pLayer->m_dwColor = dwColor;
            AnimTest::AddFrame(*animation.get(), AnimTest::MakeFrame(0.1f, {pLayer}));
        }
        auto* p = new CGAnimLevelObject();
        p->SetAnimation(animation.get());
        p->m_vPos.Set(x, y, 0);
        return p;
    }

    // A particle object over still white dots 6 units wide, born within 20 units of the emitter, that
    // live 0.3 s and are born again within 0.3 s of dying; untextured.
    CGPSLevelObject* Dots(float x, float y, bool blMoveEmitter)
    {
        Held<CParticleSystem> system(GEParticle_CreateByClassID(EGParticleClass_3State, m_renderer));
        auto* ps = static_cast<C3StateParticleSystem*>(system.get());
        C3StateEmitterParams& e = ps->GetParams();
        e.m_nParticlesCount = 40;
        e.m_rcBornArea = CGRect(-20, -20, 20, 20);
        e.m_vInitVelocityDisp = e.m_vInitAccel = e.m_vInitAccelDisp = e.m_vGlobalForce = CGVector3();
        e.m_fInitAngelVelocity = 0;
        e.m_fLifeTime = {0.3f, 0.3f};
        e.m_fBornWaiting = {0.0f, 0.3f};
        e.m_fStartSize = e.m_fMidSize = e.m_fEndSize = {6, 6};
        auto* exp = new CGParticleExpMaterial();
        exp->m_anStates[EGParticleState_ZEnable] = 0;
        Held<CGERMaterial> material(GERender_CreateMaterial(m_renderer, exp));
        exp->Release();
        ps->SetMaterial(material.get());
        auto* p = CGPSLevelObject::CreateForParticleSystem(ps);
        p->m_vPos.Set(x, y, 0);
        p->m_blMoveEmitterPos = blMoveEmitter;
        return p;
    }

    // A 64 x 64 atlas of the skip button's faces: normal green, over yellow, pressed red, charging grey.
    void WriteSkipAtlas()
    {
        WriteTexture("skip.png", RenderTest::MakePicture(64, 64,
                                                         [](int x, int y) -> std::uint32_t
                                                         {
                                                             const std::uint32_t faces[2][2] = {
                                                                 {0xFF00FF00u, 0xFFFFFF00u},
                                                                 {0xFFFF0000u, 0xFF404040u}};
                                                             return faces[y / 32][x / 32];
                                                         }));
    }
    // A skip button of 120 x 60 at the point, charging for 10 s, with the atlas.
    CGSkipButtonLevelObject* Skip(float x, float y, int nFillMode)
    {
        auto* p = new CGSkipButtonLevelObject();
        p->AttachResources(m_renderer, nullptr);
        p->m_strTexFilename.Assign(u"skip.png");
        EXPECT_TRUE(p->LoadAtlas());
        p->m_rcButtonRect = CGRect(0, 0, 120, 60, 0);
        p->m_vPos.Set(x, y, 0);
        p->m_fDelayTime = 10.0f;
        p->m_nFillMode = nFillMode;
        return p;
    }

    int m_nStamp = 0;
};

// Whether the colour is the normal face's green under the fill colour (0xC8DDDDDD) over the grey of the
// charging face: green well above red and blue.
bool IsFilled(std::uint32_t rgb)
{
    const int r = static_cast<int>((rgb >> 16) & 0xFF), g = static_cast<int>((rgb >> 8) & 0xFF);
    return g > 140 && r < 80;
}

} // namespace

TEST_F(SceneObjectDrawTest, AnimationsMidCycle)
{
    HeldObject<CGAnimLevelObject> plain(Lights(150, 150));
    Tick(plain.get(), 0.25f); // frame 2, blue
    HeldObject<CGAnimLevelObject> fast(Lights(400, 150));
    fast->m_fTimeFactor = 2.0f;
    fast->m_vScale.Set(2, 2, 1);
    Tick(fast.get(), 0.25f); // five frames on: frame 1, green, twice as large
    HeldObject<CGAnimLevelObject> faded(Lights(650, 150));
    faded->m_fMaxAlphaValue = 0.5f;
    faded->m_nAvailableFlags &= ~EGLevObjFlag_AlphaFadeIn;
    faded->ChangeFlags(0, EGLevObjFlag_Visible);
    faded->ChangeFlags(EGLevObjFlag_Visible, 0);
    Tick(faded.get(), 0.35f); // frame 3, yellow at half alpha
    Draw({plain.get(), fast.get(), faded.get()});
    SaveScreenshot("objects_anim.png");

    const struct
    {
        const char* what;
        int x, y;
        std::uint32_t rgb;
    } pixels[] = {
        {"plain centre", 150, 150, BLUE},     {"plain edge", 178, 178, BLUE},
        {"outside plain", 182, 150, BLACK},   {"fast centre", 400, 150, GREEN},
        {"fast edge", 456, 150, GREEN},       {"outside fast", 464, 150, BLACK},
        {"faded centre", 650, 150, 0x808000},
    };
    for (const auto& p : pixels)
    {
        SCOPED_TRACE(p.what);
        EXPECT_TRUE(Near(Rgb(p.x, p.y), p.rgb, 3)) << std::hex << Rgb(p.x, p.y);
    }
}

// Moved after a second of play: without a moving emitter the whole cloud goes with the object; with
// it, new dots are born at the new place while the old ones stay where they were born.
TEST_F(SceneObjectDrawTest, ParticlesWithAndWithoutAMovingEmitter)
{
    WinSrand(7);
    HeldObject<CGPSLevelObject> cloud(Dots(200, 200, false));
    HeldObject<CGPSLevelObject> emitter(Dots(200, 400, true));
    Tick(cloud.get(), 0.05f, 20);
    Tick(emitter.get(), 0.05f, 20);
    cloud->m_vPos.Set(500, 200, 0);
    emitter->m_vPos.Set(500, 400, 0);
    Tick(cloud.get(), 0.05f, 2);
    Tick(emitter.get(), 0.05f, 2);
    Draw({cloud.get(), emitter.get()});
    SaveScreenshot("objects_particles.png");

    EXPECT_EQ(LitPixels(170, 170, 230, 230), 0) << "the cloud left with the object";
    EXPECT_GT(LitPixels(470, 170, 530, 230), 100);
    EXPECT_GT(LitPixels(170, 370, 230, 430), 30) << "old dots stay where they were born";
    EXPECT_GT(LitPixels(470, 370, 530, 430), 30) << "new dots are born at the new place";
    EXPECT_EQ(LitPixels(300, 150, 400, 450), 0);
}

TEST_F(SceneObjectDrawTest, TheFourButtonStates)
{
    const std::uint32_t colours[] = {0xFF3060C0u, 0xFF60A0FFu, 0xFF102040u, 0xFF808080u};
    const char16_t* ids[] = {u"normal", u"over", u"pressed", u"disabled"};
    HeldObject<CGButtonLevelObject> buttons[4] = {HeldObject<CGButtonLevelObject>(new CGButtonLevelObject()),
                                                  HeldObject<CGButtonLevelObject>(new CGButtonLevelObject()),
                                                  HeldObject<CGButtonLevelObject>(new CGButtonLevelObject()),
                                                  HeldObject<CGButtonLevelObject>(new CGButtonLevelObject())};
    for (int b = 0; b < 4; ++b)
    {
        for (int s = 0; s < EGButtonState_Count; ++s)
            buttons[b]->SetGeometry(
                s, Held<CGExpSimpleGeometryR>(
                       QuadGeometry::MakeDrawable(QuadGeometry::Desc(ids[s]).Size(140, 60).Color(colours[s]),
                                                  m_renderer))
                       .get());
        buttons[b]->m_vPos.Set(100.0f + 200.0f * static_cast<float>(b), 300, 0);
    }
    buttons[1]->OnMouseMove(300, 300, 0);
    buttons[2]->OnMouseMove(500, 300, MK_LBUTTON);
    buttons[3]->SetState(EGButtonState_Disabled);
    Draw({buttons[0].get(), buttons[1].get(), buttons[2].get(), buttons[3].get()});
    SaveScreenshot("objects_buttons.png");

    for (int b = 0; b < 4; ++b)
    {
        SCOPED_TRACE(b);
        const int x = 100 + 200 * b;
        EXPECT_TRUE(Near(Rgb(x, 300), colours[b] & 0xFFFFFF, 3)) << std::hex << Rgb(x, 300);
        EXPECT_TRUE(Near(Rgb(x + 68, 328), colours[b] & 0xFFFFFF, 3));
        EXPECT_TRUE(Near(Rgb(x + 72, 300), BLACK));
    }
}

// Half charged, each mode fills half of the button from its side with the normal face (green) over the
// charging face (grey); a charged button shows its normal face. Inside a moved container, the button
// draws in the view's space and leaves the container's matrix to the sibling drawn after it.
TEST_F(SceneObjectDrawTest, TheSkipButtonFillInEachMode)
{
    WriteSkipAtlas();
    HeldObject<CGSkipButtonLevelObject> modes[4] = {
        HeldObject<CGSkipButtonLevelObject>(Skip(40, 60, EGSkipFillMode_LeftToRight)),
        HeldObject<CGSkipButtonLevelObject>(Skip(230, 60, EGSkipFillMode_RightToLeft)),
        HeldObject<CGSkipButtonLevelObject>(Skip(420, 60, EGSkipFillMode_TopToBottom)),
        HeldObject<CGSkipButtonLevelObject>(Skip(610, 60, EGSkipFillMode_BottomToTop))};
    for (auto& button : modes)
        Tick(button.get(), 5.0f);
    HeldObject<CGSkipButtonLevelObject> charged(Skip(40, 200, EGSkipFillMode_LeftToRight));
    Tick(charged.get(), 10.0f);
    ASSERT_EQ(charged->GetState(), EGButtonState_Normal);

    HeldObject<CGContainerLevelObject> moved(new CGContainerLevelObject());
    moved->m_vPos.Set(0, 300, 0);
    Held<CGSkipButtonLevelObject> inside(Skip(230, 200, EGSkipFillMode_LeftToRight));
    Tick(inside.get(), 5.0f);
    moved->AddObject(inside.get());
    Held<CGStaticLevelObject> sibling(new CGStaticLevelObject());
    sibling->m_pGeometry = QuadGeometry::MakeDrawable(
        QuadGeometry::Desc(u"sibling").Size(40, 40).Color(0xFFFFFFFFu), m_renderer);
    sibling->m_vPos.Set(700, 0, 0);
    moved->AddObject(sibling.get());

    Draw({modes[0].get(), modes[1].get(), modes[2].get(), modes[3].get(), charged.get(), moved.get()});
    SaveScreenshot("objects_skip.png");

    const struct
    {
        const char* what;
        int filledX, filledY, emptyX, emptyY;
    } fills[] = {
        {"left to right", 40 + 30, 90, 40 + 90, 90},
        {"right to left", 230 + 90, 90, 230 + 30, 90},
        {"top to bottom", 420 + 60, 60 + 15, 420 + 60, 60 + 45},
        {"bottom to top", 610 + 60, 60 + 45, 610 + 60, 60 + 15},
    };
    for (const auto& f : fills)
    {
        SCOPED_TRACE(f.what);
        EXPECT_TRUE(IsFilled(Rgb(f.filledX, f.filledY))) << std::hex << Rgb(f.filledX, f.filledY);
        EXPECT_TRUE(Near(Rgb(f.emptyX, f.emptyY), GREY, 3)) << std::hex << Rgb(f.emptyX, f.emptyY);
    }
    EXPECT_TRUE(Near(Rgb(100, 230), GREEN, 3)) << "a charged button shows its normal face";
    EXPECT_TRUE(IsFilled(Rgb(240, 230))) << "the button in the container is drawn in the view's space";
    EXPECT_TRUE(Near(Rgb(700, 300), WHITE, 3)) << "the sibling is drawn inside the container";
    EXPECT_TRUE(Near(Rgb(700, 0 + 10), BLACK));
}

// Every atlas name is loaded as the renderer loads any file, an empty one too, and a name that loads
// nothing leaves the button without an atlas and logs why; the button still charges and takes the
// mouse.
TEST_F(SceneObjectDrawTest, AnAtlasNameThatLoadsNothingIsLogged)
{
    for (const char16_t* name : {u"", u"missing.png"})
    {
        HeldObject<CGSkipButtonLevelObject> button(new CGSkipButtonLevelObject());
        button->AttachResources(m_renderer, nullptr);
        button->m_strTexFilename.Assign(name);
        EXPECT_FALSE(button->LoadAtlas());
        EXPECT_EQ(button->GetAtlas(), nullptr);
        const std::string failure =
            "CGERenderer::CreateTexture() error: Can't create texture: \"" + Utf16ToUtf8(name) + "\", ";
        const std::vector<std::string> lines = LogLines();
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                [&](const std::string& line) { return line.rfind(failure, 0) == 0; }))
            << failure;
        button->m_fDelayTime = 1.0f;
        Tick(button.get(), 1.0f);
        EXPECT_EQ(button->GetState(), EGButtonState_Normal);
    }
}
