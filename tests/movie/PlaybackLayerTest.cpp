// The particle and animation layers without a device: playback commands, the emitter that follows the
// layer, the drawable-alpha threshold, the matrix they draw under, hit tests, bounds, resources and
// their property tables.

#include <vector>

#include "MovieTestFixture.h"
#include "anim/RecordingParticleSystem.h"
#include "anim/SpriteAnimBuilder.h"
#include "render/GERenderer.h"

using namespace GE20;
using namespace MovieTest;

namespace
{

// A particle system that records the renderer's world matrix and its own alpha at every draw, and
// is born within (-10, -10) - (10, 10) at depth 2.
class DrawRecordingPS : public ParticleTest::CRecordingParticleSystem
{
public:
    explicit DrawRecordingPS(CGERenderer* renderer) : m_renderer(renderer) {}
    bool Render() override
    {
        matrices.push_back(m_renderer->GetWorldMatrix());
        alphas.push_back(GetAlpha());
        return true;
    }
    bool GetBornRect(CGRect& rc) override
    {
        rc = CGRect(-10, -10, 10, 10, 2);
        return true;
    }
    std::vector<CGMatrix4> matrices;
    std::vector<float> alphas;

private:
    CGERenderer* m_renderer;
};

CGPSMovieLayer* PSLayer(CGERenderer* renderer, DrawRecordingPS** system)
{
    auto* layer = Layer<CGPSMovieLayer>(u"ps");
    *system = new DrawRecordingPS(renderer);
    layer->SetParticleSystem(*system);
    (*system)->Release();
    return layer;
}

// Four frames of one second each, looping.
CGSpriteAnimation* FourFrames()
{
    return AnimTest::MakeTimeline({1.0f, 1.0f, 1.0f, 1.0f}, GESPRITEANIM_LOOP);
}

} // namespace

// Stop resets the system and holds it, Play runs it on from there, Pause holds it without a reset,
// Reset resets it and runs it, Reverse and Forward change nothing. Every command is kept, and answers
// true with or without a system.
TEST(MoviePlaybackLayerTest, ParticleCommands)
{
    Held<CGERenderer> renderer(new CGERenderer());
    DrawRecordingPS* ps = nullptr;
    Held<CGPSMovieLayer> layer(PSLayer(renderer.get(), &ps));
    const struct
    {
        int command;
        bool runs;
        int resets;
    } cases[] = {
        {Cmd_Stop, false, 1}, {Cmd_Play, true, 1},    {Cmd_Pause, false, 1}, {Cmd_Reverse, false, 1},
        {Cmd_Play, true, 1},  {Cmd_Forward, true, 1}, {Cmd_Reset, true, 2},  {Cmd_Pause, false, 2},
        {Cmd_Reset, true, 3}, {7, true, 3},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.command);
        SetInt(*layer.get(), u"cmdCtrlInput", c.command);
        EXPECT_EQ(layer->GetCommand(), c.command);
        const size_t before = ps->steps.size();
        layer->Update(0.1f);
        EXPECT_EQ(ps->steps.size() > before, c.runs);
        EXPECT_EQ(ps->resets, c.resets);
    }
    CEditParamValue value;
    value.SetFloat(1.0f);
    EXPECT_FALSE(layer->SetParam(u"cmdCtrlInput", value));
    Held<CGPSMovieLayer> empty(Layer<CGPSMovieLayer>(u"empty"));
    SetInt(*empty.get(), u"cmdCtrlInput", Cmd_Stop);
    EXPECT_EQ(empty->GetCommand(), Cmd_Stop);
}

// Stop shows the first frame of the playing direction (the last when reversed) and holds it; Reverse
// then Play plays backwards; Pause holds where it is; Reset starts again. Without an animation a
// command is kept but answers false.
TEST(MoviePlaybackLayerTest, AnimationCommands)
{
    Held<CGAnimMovieLayer> layer(Layer<CGAnimMovieLayer>(u"anim"));
    CGSpriteAnimation* animation = FourFrames();
    layer->SetAnimation(animation);
    animation->Release();
    const struct
    {
        int command; // 0: none, only the update
        float update;
        int frame;
    } steps[] = {
        {0, 2.5f, 2},        {Cmd_Stop, 1.5f, 0},  {Cmd_Reverse, 0.0f, 0}, {Cmd_Stop, 1.0f, 3},
        {Cmd_Play, 1.0f, 2}, {0, 1.0f, 1},         {Cmd_Pause, 1.0f, 1},   {Cmd_Forward, 0.0f, 1},
        {Cmd_Play, 1.0f, 2}, {Cmd_Reset, 0.0f, 0}, {0, 1.0f, 1},
    };
    for (const auto& s : steps)
    {
        SCOPED_TRACE(testing::Message() << "command " << s.command << ", then " << s.update << " s");
        if (s.command)
            SetInt(*layer.get(), u"cmdCtrlInput", s.command);
        layer->Update(s.update);
        EXPECT_EQ(animation->m_nCurFrame, s.frame);
    }
    CEditParamValue flags;
    ASSERT_TRUE(layer->GetParam(u"m_nAnimFlags", flags));
    EXPECT_EQ(static_cast<DWORD>(flags.m_nValue), DWORD{GESPRITEANIM_LOOP});
    SetInt(*layer.get(), u"m_nAnimFlags", GESPRITEANIM_STOPPED | GESPRITEANIM_BACKWARD);
    EXPECT_EQ(animation->m_dwFlags, DWORD{GESPRITEANIM_STOPPED | GESPRITEANIM_BACKWARD});

    Held<CGAnimMovieLayer> empty(Layer<CGAnimMovieLayer>(u"empty"));
    CEditParamValue command;
    command.SetInt(Cmd_Pause);
    EXPECT_FALSE(empty->SetParam(u"cmdCtrlInput", command));
    EXPECT_EQ(empty->GetCommand(), Cmd_Pause);
    EXPECT_FALSE(empty->SetParam(u"m_nAnimFlags", command));
    EXPECT_FALSE(empty->GetParam(u"m_nAnimFlags", command));
}

// With "Move Emitter Position" the emitter follows the world position, (110, 50, 0) plus the static
// positions under a parent at (10, 0, 0), and the system is drawn under the layer's scale and rotation
// without its translation; without it the emitter stays at the origin and the whole matrix applies.
TEST(MoviePlaybackLayerTest, EmitterFollowsTheLayer)
{
    Held<CGERenderer> renderer(new CGERenderer());
    Held<CGContainerMovieLayer> parent(Layer<CGContainerMovieLayer>(u"box", CGVector3(10, 0, 0)));
    parent->m_vStaticPos = CGVector3(0, 5, 0);
    DrawRecordingPS* ps = nullptr;
    auto* layer = AddTo(*parent.get(), PSLayer(renderer.get(), &ps));
    layer->m_vPos = CGVector3(100, 50, 0);
    layer->m_vStaticPos = CGVector3(1, 2, 3);
    layer->m_vScale = CGVector3(2, 3, 1);
    layer->m_fAngleZ = 0.5f;
    CGMatrix4 local;
    layer->BuildLocalMatrix(local);

    for (bool moves : {true, false})
    {
        SCOPED_TRACE(moves);
        SetBool(*layer, u"m_blMoveEmitterPos", moves);
        layer->Update(0.1f);
        EXPECT_EQ(ps->GetPos(), moves ? CGVector3(111, 57, 3) : CGVector3());
        ASSERT_TRUE(layer->Render(renderer.get()));
        const CGMatrix4& drawn = ps->matrices.back();
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 4; ++k)
                EXPECT_EQ(drawn.m[r][k], local.m[r][k]);
        EXPECT_EQ(drawn.m[3][0], moves ? 0.0f : 101.0f);
        EXPECT_EQ(drawn.m[3][1], moves ? 0.0f : 52.0f);
    }
    parent->CleanUp();
}

// Below a world alpha of 0.002 neither layer draws; at 0.002 both draw with that alpha; hidden layers
// and layers without their drawable draw nothing.
TEST(MoviePlaybackLayerTest, DrawableAlpha)
{
    Held<CGERenderer> renderer(new CGERenderer());
    DrawRecordingPS* ps = nullptr;
    Held<CGPSMovieLayer> particles(PSLayer(renderer.get(), &ps));
    Held<CGAnimMovieLayer> anim(Layer<CGAnimMovieLayer>(u"anim"));
    CGSpriteAnimation* animation = FourFrames();
    anim->SetAnimation(animation);
    animation->Release();
    const CGRect screen(0, 0, 800, 600);
    for (CGMoviePlaybackLayer* layer : {static_cast<CGMoviePlaybackLayer*>(particles.get()),
                                        static_cast<CGMoviePlaybackLayer*>(anim.get())})
    {
        SCOPED_TRACE(layer->GetKind());
        layer->m_fAlpha = 0.0019f;
        EXPECT_FALSE(layer->Render(renderer.get()));
        EXPECT_FALSE(layer->RenderInRect(renderer.get(), screen));
        layer->m_fAlpha = 0.002f;
        EXPECT_TRUE(layer->Render(renderer.get()));
        EXPECT_TRUE(layer->RenderInRect(renderer.get(), screen));
        layer->m_nVisible = 0;
        EXPECT_FALSE(layer->Render(renderer.get()));
        EXPECT_FALSE(layer->Render(nullptr));
        EXPECT_EQ(renderer->GetWorldStack().GetDepth(), 0);
        EXPECT_EQ(renderer->GetProjectionStack().GetDepth(), 0);
    }
    EXPECT_EQ(ps->alphas, (std::vector<float>{0.002f, 0.002f}));
    EXPECT_EQ(animation->m_fAlpha, 0.002f);
    Held<CGPSMovieLayer> empty(Layer<CGPSMovieLayer>(u"empty"));
    EXPECT_FALSE(empty->Render(renderer.get()));
}

// The particle layer is hit where it is drawn, inside its bounds: the born rectangle under the layer's
// whole transform (scale and static position too), not moved by the position alone. Rebuilding makes
// both kinds of resources and resets the system; without a system nothing hits, bounds or updates.
TEST(MoviePlaybackLayerTest, ParticleHitBoundsAndResources)
{
    Held<CGERenderer> renderer(new CGERenderer());
    DrawRecordingPS* ps = nullptr;
    Held<CGPSMovieLayer> layer(PSLayer(renderer.get(), &ps));
    layer->m_vPos = CGVector3(100, 50, 5);
    layer->m_vScale = CGVector3(2, 2, 1);
    layer->m_vStaticPos = CGVector3(1000, 0, 0);
    float z = 0.0f;
    EXPECT_TRUE(layer->HitTest(1110, 60, &z));
    EXPECT_EQ(z, 7.0f);
    for (const auto& [x, y] :
         {std::pair{1079.0f, 50.0f}, std::pair{1100.0f, 71.0f}, std::pair{110.0f, 60.0f}})
        EXPECT_FALSE(layer->HitTest(x, y, &z)) << x << ", " << y;
    CGRect bounds;
    ASSERT_TRUE(layer->GetBounds(&bounds));
    EXPECT_EQ(bounds, CGRect(1080, 30, 1120, 70, 2));

    EXPECT_TRUE(layer->RecreateGeometry(renderer.get()));
    EXPECT_EQ(ps->events, (std::vector<std::string>{"create 17", "create 16"}));
    EXPECT_EQ(ps->resets, 1);
    layer->ReleaseResources(renderer.get(), 17);
    EXPECT_EQ(ps->events.back(), "release 17");

    Held<CGPSMovieLayer> empty(Layer<CGPSMovieLayer>(u"empty"));
    EXPECT_FALSE(empty->HitTest(0, 0, &z));
    EXPECT_FALSE(empty->GetBounds(&bounds));
    EXPECT_FALSE(empty->RecreateGeometry(renderer.get()));
    empty->Update(0.1f);
}

namespace
{

// The four kinds a hit test finds, added to the parent: particles, an animation, a text and a simple
// layer, each covering (-10, -10) - (10, 10) about its position, at x 0 and y 0, 100, 200 and 300.
// The born rectangle lies at depth 2, the others at 0.
struct HitKind
{
    const char* what;
    CGMovieTransformLayer* layer;
};
std::vector<HitKind> AddHitKinds(IGMovieLayerCAPI& parent, CGERenderer* renderer)
{
    DrawRecordingPS* ps = nullptr;
    auto* particles = AddTo(parent, PSLayer(renderer, &ps));
    auto* anim = AddTo(parent, Layer<CGAnimMovieLayer>(u"anim", CGVector3(0, 100, 0)));
    auto* animation = new CGSpriteAnimation();
    CGExpSimpleGeometryR* quad = AnimTest::MakeQuad(renderer, u"square", -10, -10, 10, 10, 0.0f);
    animation->AddGeometry(quad);
    AnimTest::AddFrame(*animation, AnimTest::MakeFrame(1.0f, {AnimTest::MakeLayer(quad)}));
    quad->Release();
    anim->SetAnimation(animation);
    animation->Release();
    auto* text = AddTo(parent, Layer<CGTextMovieLayer>(u"text", CGVector3(0, 200, 0)));
    text->m_rcTextArea = CGRect(-10, -10, 10, 10, 0);
    auto* simple = AddTo(parent, QuadLayer(renderer, u"simple", -10, -10, 10, 10, 0xFFFFFFFF));
    simple->m_vPos = CGVector3(0, 300, 0);
    return {{"particles", particles}, {"animation", anim}, {"text", text}, {"simple", simple}};
}

} // namespace

// Every kind of child of a container at (100, 0) is hit where it is drawn. Through the scene it is
// drawn under the container, 100 units right of its own place, and hit there only: the chunk picks
// the container there, the container the child. In viewport space it is drawn by its own matrix
// alone, whatever holds it, and hit at its own place only.
TEST(MoviePlaybackLayerTest, ChildrenOfAMovedContainerAreHitWhereTheyAreDrawn)
{
    Held<CGERenderer> renderer(new CGERenderer());
    ChunkHolder chunk;
    auto* box = AddTo(*chunk, Layer<CGContainerMovieLayer>(u"box", CGVector3(100, 0, 0)));
    const std::vector<HitKind> kinds = AddHitKinds(*box, renderer.get());
    for (bool viewportSpace : {false, true})
    {
        const float drawnX = viewportSpace ? 5.0f : 105.0f;
        const float otherX = viewportSpace ? 105.0f : 5.0f;
        for (const HitKind& c : kinds)
        {
            SCOPED_TRACE(std::string(c.what) + (viewportSpace ? " in viewport space" : " in the scene"));
            const float y = c.layer->m_vPos.y + 5.0f;
            c.layer->m_blViewportSpace = viewportSpace;
            Held<CGMovieLayer> picked(box->PickLayer(drawnX, y, nullptr));
            EXPECT_EQ(picked.get(), c.layer);
            Held<CGMovieLayer> top(chunk->PickLayer(drawnX, y, nullptr));
            EXPECT_EQ(top.get(), box);
            EXPECT_FALSE(c.layer->HitTest(otherX, y, nullptr));
        }
    }
}

// A hit's depth is that of the kind: the born rectangle's and the text area's depth, and the
// animation's, moved by the position alone (neither the static position nor the scale adds to it);
// the simple layer's geometry under the layer's transform. A container adds its position's depth to
// its nearest child's.
TEST(MoviePlaybackLayerTest, HitDepthsAreEachKindsOwn)
{
    Held<CGERenderer> renderer(new CGERenderer());
    ChunkHolder chunk;
    const std::vector<HitKind> kinds = AddHitKinds(*chunk, renderer.get());
    const float depths[] = {3, 1, 1, 6};
    for (std::size_t i = 0; i < kinds.size(); ++i)
    {
        SCOPED_TRACE(kinds[i].what);
        CGMovieTransformLayer* layer = kinds[i].layer;
        layer->m_vPos.z = 1.0f;
        layer->m_vStaticPos = CGVector3(0, 0, 5);
        layer->m_vScale = CGVector3(1, 1, 3);
        float z = 0.0f;
        Held<CGMovieLayer> picked(chunk->PickLayer(5, layer->m_vPos.y + 5, &z));
        EXPECT_EQ(picked.get(), layer);
        EXPECT_EQ(z, depths[i]);
    }

    auto* box = AddTo(*chunk, Layer<CGContainerMovieLayer>(u"box", CGVector3(1000, 0, 4)));
    auto* text = AddTo(*box, Layer<CGTextMovieLayer>(u"inner", CGVector3(0, 0, 1)));
    text->m_blViewportSpace = false;
    text->m_rcTextArea = CGRect(-10, -10, 10, 10, 2);
    float z = 0.0f;
    ASSERT_TRUE(box->HitTest(1005, 5, &z));
    EXPECT_EQ(z, 7.0f);
}

// A system made through the property interface takes the renderer of the chunk's movie; outside a
// movie with a renderer none is made (and the old one is gone).
TEST(MoviePlaybackLayerTest, ParticleSystemByClass)
{
    Held<CGERenderer> renderer(new CGERenderer());
    Held<CGMovie> movie(new CGMovie());
    movie->SetRenderer(renderer.get());
    CGMovieChunk* chunk = AddChunk(*movie.get());
    auto* layer = AddTo(*chunk, Layer<CGPSMovieLayer>(u"ps"));
    EXPECT_EQ(layer->GetParamClassCount(u"m_pPS"), 3);
    EXPECT_EQ(std::u16string(layer->GetParamClassNameAt(u"m_pPS", 2)), u"Extended particle system");
    EXPECT_EQ(layer->GetParamClassIDAt(u"m_pPS", 1), 1);
    EXPECT_EQ(layer->GetParamClassIDAt(u"m_pPS", -1), 4); // no class at a negative index
    ASSERT_TRUE(layer->CreateParamObject(u"m_pPS", EGParticleClass_3State));
    ASSERT_NE(layer->PeekParticleSystem(), nullptr);
    EXPECT_EQ(layer->PeekParticleSystem()->GetClassID(), EGParticleClass_3State);
    EXPECT_EQ(layer->PeekParticleSystem()->GetRenderer(), renderer.get());
    CEditParamValue value;
    ASSERT_TRUE(layer->GetParam(u"m_pPS", value));
    EXPECT_EQ(value.m_pObject, layer->PeekParticleSystem());
    EXPECT_FALSE(layer->CreateParamObject(u"m_pPS", 7));
    EXPECT_EQ(layer->PeekParticleSystem(), nullptr);

    Held<CGPSMovieLayer> loose(Layer<CGPSMovieLayer>(u"loose"));
    EXPECT_FALSE(loose->CreateParamObject(u"m_pPS", EGParticleClass_General));
    EXPECT_EQ(loose->PeekParticleSystem(), nullptr);
}

// The property lists of both kinds: the base's six entries, then their own groups; the angle is shown
// in degrees; the command is controllable with the transform block.
TEST(MoviePlaybackLayerTest, PropertyTables)
{
    const MaterialTest::ParamEntry base[] = {
        {u"Common MovieLayer properties", EGParamType_GroupBegin, u"Common MovieLayer properties"},
        {u"m_nClassID", EGParamType_String, u"ClassID"},
        {u"m_strID", EGParamType_String, u"ObjectID"},
        {u"m_blViewportSpace", EGParamType_Bool, u"Draw in Viewport space"},
        {u"m_vStaticPos", EGParamType_Vector3, u"Static Pos"},
        {u"__Common MovieLayer properties", EGParamType_GroupEnd, u"__Common MovieLayer properties"},
    };
    Held<CGPSMovieLayer> ps(Layer<CGPSMovieLayer>(u"ps"));
    MaterialTest::ExpectParamTable(*ps.get(),
                                   {base[0],
                                    base[1],
                                    base[2],
                                    base[3],
                                    base[4],
                                    base[5],
                                    {u"PS Movie Layer", EGParamType_GroupBegin, u"PS Movie Layer"},
                                    {u"m_vPos", EGParamType_Vector3, u"Position"},
                                    {u"m_vScale", EGParamType_Vector3, u"Scale"},
                                    {u"m_fAngleZ", EGParamType_Float, u"Rotation Angle Z"},
                                    {u"m_nVisible", EGParamType_Int, u"Visible"},
                                    {u"m_fAlpha", EGParamType_Float, u"Alpha"},
                                    {u"m_blMoveEmitterPos", EGParamType_Bool, u"Move Emitter Position"},
                                    {u"cmdCtrlInput", EGParamType_Enum, u"Ctrl input"},
                                    {u"m_pPS", EGParamType_Object, u"Emitter params"},
                                    {u"__PS Movie Layer", EGParamType_GroupEnd, u"__PS Movie Layer"}});
    Held<CGAnimMovieLayer> anim(Layer<CGAnimMovieLayer>(u"anim"));
    MaterialTest::ExpectParamTable(*anim.get(),
                                   {base[0],
                                    base[1],
                                    base[2],
                                    base[3],
                                    base[4],
                                    base[5],
                                    {u"Anim Movie Layer", EGParamType_GroupBegin, u"Anim Movie Layer"},
                                    {u"m_vPos", EGParamType_Vector3, u"Position"},
                                    {u"m_vScale", EGParamType_Vector3, u"Scale"},
                                    {u"m_fAngleZ", EGParamType_Float, u"Rotation Angle Z"},
                                    {u"m_nVisible", EGParamType_Int, u"Visible"},
                                    {u"m_fAlpha", EGParamType_Float, u"Alpha"},
                                    {u"cmdCtrlInput", EGParamType_Enum, u"Ctrl command"},
                                    {u"m_nAnimFlags", EGParamType_Flags, u"Animation flags"},
                                    {u"m_blDrawFiltered", EGParamType_Bool, u"Draw filtered"},
                                    {u"__Anim Movie Layer", EGParamType_GroupEnd, u"__Anim Movie Layer"}});
    SetFloat(*anim.get(), u"m_fAngleZ", 90.0f);
    EXPECT_FLOAT_EQ(anim->m_fAngleZ, 1.5707963f);
    EXPECT_FLOAT_EQ(GetFloat(*anim.get(), u"m_fAngleZ"), 90.0f);
    EXPECT_EQ(anim->GetEnumCount(u"cmdCtrlInput"), 6);
    EXPECT_EQ(std::u16string(anim->GetEnumNames(u"cmdCtrlInput")[3]), u"Cmd_Reverse");
    EXPECT_EQ(anim->GetFlagCount(u"m_nAnimFlags"), 3);
    for (const char16_t* name : {u"m_vPos", u"m_fAngleZ", u"m_nVisible", u"cmdCtrlInput"})
        EXPECT_TRUE(ps->IsControllableParam(name)) << Utf16ToUtf8(name);
    EXPECT_FALSE(ps->IsControllableParam(u"m_pPS"));
    EXPECT_EQ(ps->GetParamPtr(u"m_fAngleZ"), &ps->m_fAngleZ);
}
