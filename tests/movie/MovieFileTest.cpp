// The ".mov" file: a movie of every record kind written, read and written again byte for byte; files
// cut short or carrying impossible counts, unknown kinds or too deep nesting fail to load with a log
// line.

#include <cstdlib>
#include <fstream>

#include "MovieTestFixture.h"
#include "anim/ParticleFactory.h"
#include "anim/SpriteAnimBuilder.h"
#include "core/GLog.h"
#include "render/ExpRecordBytes.h"
#include "render/GERenderer.h"
#include "render/ImgFontR.h"
#include "sound/SoundCPI.h"

using namespace GE20;
using namespace MovieTest;
using ExpRecordTest::Bytes;

namespace
{

// Fixture for the movie file tests. It builds on the record file fixture, which supplies m_dir and
// the save and load helpers used here, and adds a shared renderer and a per-test log so each test
// can check what a failed load wrote.
class MovieFileTest : public ExpRecordTest::RecordFileTest
{
protected:
    void SetUp() override
    {
        // The log writes into the test folder. The folder goes in as UTF-16 because the log calls
        // take char16_t paths, and movie.log is set up there before any load so LogLines reads
        // this test's log.
        GELog_SetWorkFolder(Utf8ToUtf16(m_dir.Str()).c_str());
        GELog_Reset(u"movie.log", true);
    }
    // Ends the log that SetUp started, once per test.
    void TearDown() override { GELog_Shutdown(); }

    // Reads the log file back from disk on every call, so each check sees whatever the log has
    // written so far.
    std::vector<std::string> LogLines() const { return ReadLogLines(m_dir / "movie.log"); }
    // Matches by substring, so callers pass a fragment such as "CGMovie::Load()" rather than a
    // whole line. An empty or unread log gives false.
    bool LoggedWith(const std::string& text) const
    {
        for (const std::string& line : LogLines())
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }

    // A movie of two chunks holding every record kind of the movie player, built as an editor would.
    CGMovie* BuildMovie()
    {
        // The caller owns the returned movie; both tests that use it hand it straight to Held.
        auto* movie = new CGMovie();
        CEditParamValue name;
        name.SetString(u"theme.ogg");
        // The music name goes through the same named-parameter call an editor uses. EXPECT_TRUE
        // fails the test if the parameter name is no longer accepted.
        EXPECT_TRUE(movie->SetParam(u"m_strFilename", name));
        SetInt(*movie, u"m_dwSndFlags", 0x20000001);
        SetInt(*movie, u"m_dwSndType", 1);

        // The first chunk holds the camera, two time markers, a container with a child, a parallax
        // layer with two children, and two controllers.
        CGMovieChunk* first = AddChunk(*movie);
        CGMovieViewport* camera = first->GetViewport();
        camera->m_vCenterPoint = CGVector3(400, 300, 0);
        camera->m_fAspectRatio = 4.0f / 3.0f;
        camera->m_fAngleZ = 0.1f;
        camera->m_rcVisibleFrame = CGRect(-300, -200, 300, 200, 0);
        // The viewport handed out here is released once it is set up; the chunk still holds it,
        // since RoundTrip reads these values back after loading.
        camera->Release();
        // The markers go in out of order, and RoundTrip expects 1.0 at index 0 after loading, so
        // the loaded list is in ascending order.
        first->GetTimeMarkers().Add(2.5f);
        first->GetTimeMarkers().Add(1.0f);
        auto* bg = AddTo(*first, QuadLayer(m_renderer.get(), u"bg", 0, 0, 800, 600, 0xFF336699));
        bg->m_vScale = CGVector3(2, 2, 1);
        bg->m_fAngleZ = 0.25f;
        bg->m_vStaticPos = CGVector3(5, 6, 7);
        auto* box = AddTo(*first, Layer<CGContainerMovieLayer>(u"box", CGVector3(100, 0, 0)));
        box->m_fAlpha = 0.5f;
        box->m_blViewportSpace = true;
        auto* child = AddTo(*box, QuadLayer(m_renderer.get(), u"child", 0, 0, 20, 20, 0xFFFF0000));
        // A simple layer with no geometry and visibility zero, so the file also carries a layer
        // with nothing to draw.
        AddTo(*box, Layer<CGSimpleMovieLayer>(u"empty"))->m_nVisible = 0;
        auto* sky = AddTo(*first, Layer<CGParallaxMovieLayer>(u"sky"));
        AddTo(*sky, QuadLayer(m_renderer.get(), u"far", 0, 0, 1600, 300, 0xFF0000FF));
        AddTo(*sky, QuadLayer(m_renderer.get(), u"near", 0, 0, 2400, 300, 0xFF00FF00));
        // One controller bound to two targets, so the file holds a binding count above one. This
        // is also the single controller RoundTrip counts on "box\child".
        auto* fade = AddTo(*first, FloatCtrl(u"fade", 0.5f, 2.0f, 0.2f, 1.0f), 0);
        EXPECT_TRUE(fade->Bind(child, u"m_fAlpha"));
        EXPECT_TRUE(fade->Bind(bg, u"m_fAlpha"));
        auto* move =
            AddTo(*first, PathCtrl(u"move", 0.0f, 3.0f, CGVector3(0, 0, 0), CGVector3(-800, 0, 0)), 0);
        // RoundTrip reads this controller back as index 1 of the first chunk and expects its one
        // binding to point at a target, because the loaded movie starts on this chunk.
        EXPECT_TRUE(move->Bind(sky, u"m_vPos"));

        CGMovieChunk* second = AddChunk(*movie);
        AddTo(*second, QuadLayer(m_renderer.get(), u"end", 0, 0, 100, 100, 0xFFFFFFFF));
        // Binds to the second chunk's own camera rather than a layer, so a camera target must
        // survive the file as well.
        auto* zoom = AddTo(*second, FloatCtrl(u"zoom", 0.0f, 1.0f, 800.0f, 400.0f), 0);
        CGMovieViewport* secondCamera = second->GetViewport();
        EXPECT_TRUE(zoom->Bind(secondCamera, u"m_fWidth"));
        secondCamera->Release();
        // A binding as a file names it: it stays a placeholder until its chunk starts.
        auto* voice = AddTo(*second, SoundCtrl(u"voice", 0.25f, 0.5f), 0);
        // The binding comes in as bytes that name the layer "speech", which exists only in the
        // third chunk. Nothing in this chunk matches it, and RoundTrip expects it to load back as
        // a placeholder.
        CGFile bindings;
        OpenBytes(bindings, Bytes().Int(1).Int(1).Int(1).Str(u"speech").Str(u"m_dwSndPlay").Int(12).s,
                  "bindings.bin");
        EXPECT_TRUE(voice->LoadBindings(bindings));
        // The third chunk is added after these two, so it sits at index 2, the chunk RoundTrip
        // goes to.
        AddFurtherKinds(*movie);
        return movie;
    }

    // A third chunk with the text, sound, particle and animation layers (each also once without what
    // it carries) and the seven further controller kinds, bound as a movie binds them.
    void AddFurtherKinds(CGMovie& movie)
    {
        // Layers are added in the order text, sound, particle, particle, container, animation,
        // which is the order of the kinds array RoundTrip checks.
        CGMovieChunk* chunk = AddChunk(movie);
        auto* subtitle = AddTo(*chunk, Layer<CGTextMovieLayer>(u"subtitle", CGVector3(0, 250, 0)));
        subtitle->GetStringIDs().AppendString(u"intro_line_1");
        subtitle->GetStringIDs().AppendString(u"intro_line_2");
        subtitle->m_strFontName.Assign(u"Font_subtitle");
        subtitle->m_rcTextArea = CGRect(-350, -30, 350, 30, 1);
        subtitle->m_dwFontColor = 0xFFFFE080;
        subtitle->m_dwFontTextParams = EGFontTextParam_HCenter | EGFontTextParam_DrawStroke4;
        subtitle->m_blDrawRect = true;
        auto* speech = AddTo(*chunk, Layer<CGSndMovieLayer>(u"speech"));
        CEditParamValue file;
        file.SetString(u"voice.ogg");
        EXPECT_TRUE(speech->SetParam(u"m_strFilename", file));
        SetInt(*speech, u"m_dwSndFlags", GESNDCPI_ON_STOP_FADE_OUT | GESNDCPI_STATIC_SOUND);
        SetInt(*speech, u"m_dwSndType", GESNDCPI_TYPE_FX);
        auto* fire = AddTo(*chunk, Layer<CGPSMovieLayer>(u"fire", CGVector3(400, 500, 0)));
        fire->m_blMoveEmitterPos = true;
        // The layer takes the particle system and the local reference is released right after, so
        // from then on the layer alone keeps it.
        CParticleSystem* system = GEParticle_CreateByClassID(EGParticleClass_General, m_renderer.get());
        fire->SetParticleSystem(system);
        system->Release();
        // A particle layer without a system, to cover the path where the embedded system is
        // absent.
        AddTo(*chunk, Layer<CGPSMovieLayer>(u"no_fire"))->m_fAlpha = 0.5f;
        auto* group = AddTo(*chunk, Layer<CGContainerMovieLayer>(u"group"));
        auto* walker = AddTo(*group, Layer<CGAnimMovieLayer>(u"walker", CGVector3(100, 400, 0)));
        // Two frames of 0.25 each, over quads "a" and "b" placed 10 apart. RoundTrip expects a
        // frame count of 2 after loading.
        auto* animation = new CGSpriteAnimation();
        for (float x : {0.0f, 10.0f})
        {
            CGExpSimpleGeometryR* quad =
                AnimTest::MakeQuad(m_renderer.get(), x == 0.0f ? u"a" : u"b", x, 0, 20, 40);
            animation->AddGeometry(quad);
            AnimTest::AddFrame(*animation, AnimTest::MakeFrame(0.25f, {AnimTest::MakeLayer(quad)}));
            // The quad has been handed to both the geometry list and the frame, so the local
            // reference can go.
            quad->Release();
        }
        walker->SetAnimation(animation);
        animation->Release();
        SetBool(*walker, u"m_blDrawFiltered", true);
        AddTo(*chunk, Layer<CGAnimMovieLayer>(u"no_walker"))->m_nVisible = 0;

        // Four keys of a cubic camera spline. The later keys carry more trailing values, so keys
        // of different lengths are written. The controller is bound to the chunk's viewport
        // itself.
        auto* pan = AddTo(*chunk,
                          CameraSpline(u"pan", 0.0f, EGMovieSplineType_Cubic,
                                       {{1.0f, CGVector3(400, 300, 0)},
                                        {1.0f, CGVector3(500, 300, 0), 700.0f},
                                        {1.0f, CGVector3(600, 250, 0), 600.0f, 1.2f, 5.0f},
                                        {2.0f, CGVector3(700, 300, 0), 800.0f, 1.3333f}}),
                          0);
        EXPECT_TRUE(pan->Bind(chunk, u"m_pMovieViewport"));
        auto* wave = AddTo(*chunk, Ctrl<CGMovieFloatFuncController>(u"wave", 0.5f, 4.0f), 0);
        SetFloat(*wave, u"m_fA", 0.5f);
        SetFloat(*wave, u"m_fB", 3.0f);
        EXPECT_TRUE(wave->Bind(subtitle, u"m_fAlpha"));
        auto* ramp = AddTo(*chunk, Ctrl<CGMovieAlphaTimeController>(u"ramp", 0.5f, 4.0f), 0);
        // One controller driving another: ramp feeds wave's m_fX, and further down it also feeds
        // mix, which gives ramp two bindings.
        EXPECT_TRUE(ramp->Bind(wave, u"m_fX"));
        auto* mix = AddTo(*chunk, Ctrl<CGMovieVectorComposerController>(u"mix", 0.0f, 3.0f), 0);
        SetFloat(*mix, u"m_vValue.y", 480.0f);
        EXPECT_TRUE(mix->Bind(fire, u"m_vPos"));
        // A binding to a single component of a vector parameter on another controller.
        EXPECT_TRUE(ramp->Bind(mix, u"m_vValue.x"));
        auto* path = AddTo(*chunk,
                           VectorSpline(u"path", 1.0f, EGMovieSplineType_Quadratic,
                                        {{1.0f, CGVector3(100, 400, 0)},
                                         {1.0f, CGVector3(300, 350, 0)},
                                         {1.0f, CGVector3(500, 400, 0)}}),
                           0);
        EXPECT_TRUE(path->Bind(walker, u"m_vPos"));
        // Two command keys bound to two layers, giving the second controller with two bindings in
        // the third chunk.
        auto* cmds = AddTo(*chunk, Commands(u"cmds", 0.5f, {{0.5f, Cmd_Stop}, {1.5f, Cmd_Play}}), 0);
        EXPECT_TRUE(cmds->Bind(fire, u"cmdCtrlInput"));
        EXPECT_TRUE(cmds->Bind(walker, u"cmdCtrlInput"));
        auto* dim = AddTo(
            *chunk, FloatSpline(u"dim", 0.0f, EGMovieSplineType_Linear, {{2.0f, 1.0f}, {1.0f, 0.5f}}), 0);
        EXPECT_TRUE(dim->Bind(group, u"m_fAlpha"));
        auto* say = AddTo(*chunk, SoundCtrl(u"say", 1.0f, 2.0f), 0);
        EXPECT_TRUE(say->Bind(speech, u"m_dwSndPlay"));
    }

    // The log makes the folder current; the previous folder comes back before the folder goes.
    RenderTest::KeepCurrentDir m_keepDir;
    // Declared after m_keepDir, so the renderer is destroyed first and the previous folder is
    // restored only after it is gone.
    Held<CGERenderer> m_renderer{new CGERenderer()};
};

} // namespace

// A movie of all seven layer kinds and all ten controller kinds saved, loaded and saved again: the
// same bytes. The loaded movie sits on its first chunk with the bindings resolved there; the third
// chunk, once started, has every binding resolved to its layer, camera or controller.
TEST_F(MovieFileTest, RoundTrip)
{
    Held<CGMovie> built(BuildMovie());
    // SaveMovie returns the written bytes, so the string compare on the next save checks byte for
    // byte that load and save lose nothing.
    const std::string first = SaveMovie(*built.get(), m_dir);
    Held<CGMovie> loaded(LoadMovie(m_dir, first, m_renderer.get()));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(SaveMovie(*loaded.get(), m_dir, "again.mov"), first);

    EXPECT_EQ(std::u16string(loaded->GetMusicFileName().GetText()), u"theme.ogg");
    EXPECT_EQ(loaded->GetSndFlags(), 0x20000001u);
    EXPECT_EQ(loaded->GetSndType(), 1);
    ASSERT_EQ(loaded->GetChunkCount(), 3);
    // A freshly loaded movie sits on chunk 0, where the bindings are resolved.
    EXPECT_EQ(loaded->GetCurrentChunkIndex(), 0);
    Held<CGMovieChunk> chunk(loaded->GetChunk(0));
    EXPECT_EQ(chunk->GetMovie(), loaded.get());
    ASSERT_EQ(chunk->GetTimeMarkers().GetCount(), 2);
    EXPECT_EQ(chunk->GetTimeMarkers().GetAt(0), 1.0f);
    Held<CGMovieViewport> camera(chunk->GetViewport());
    EXPECT_EQ(camera->m_vCenterPoint, CGVector3(400, 300, 0));
    EXPECT_EQ(camera->m_rcVisibleFrame, CGRect(-300, -200, 300, 200, 0));
    // Three top-level layers: bg, box and sky. The two children of box and the two of sky do not
    // count here.
    ASSERT_EQ(chunk->GetLayerCount(), 3);
    // A backslash separates a container from its child in a path.
    Held<CGControlable> child(chunk->FindByPath(u"box\\child"));
    ASSERT_TRUE(child);
    EXPECT_EQ(child->GetControllerCount(), 1);
    auto* pic = static_cast<CGSimpleMovieLayer*>(child.get());
    ASSERT_NE(pic->PeekGeometry(), nullptr);
    // The quad built for "child" comes back with its two faces.
    EXPECT_EQ(pic->PeekGeometry()->PeekVFGR()->GetVFG()->GetFaceCount(), 2);
    Held<CGMovieLayer> box(chunk->FindLayer(u"box"));
    EXPECT_TRUE(box->IsViewportSpace());
    // Index 1 is "move", because "fade" was added to this chunk first.
    Held<CGMovieParamController> move(chunk->GetParamController(1));
    ASSERT_EQ(move->GetBindingCount(), 1);
    EXPECT_NE(move->GetBindingRecord(0)->m_pTarget, nullptr);
    Held<CGMovieChunk> second(loaded->GetChunk(1));
    // Index 1 of the second chunk is "voice", after "zoom".
    Held<CGMovieParamController> voice(second->GetParamController(1));
    ASSERT_EQ(voice->GetBindingCount(), 1);
    EXPECT_TRUE(voice->GetBindingRecord(0)->IsPlaceholder());

    // Starting the third chunk resolves its bindings by name, which turns every placeholder there
    // into a real target.
    ASSERT_TRUE(loaded->GoToChunk(2));
    Held<CGMovieChunk> third(loaded->GetChunk(2));
    ASSERT_EQ(third->GetLayerCount(), 6);
    const int kinds[] = {EGMovieLayerKind_Text, EGMovieLayerKind_Sound,     EGMovieLayerKind_PS,
                         EGMovieLayerKind_PS,   EGMovieLayerKind_Container, EGMovieLayerKind_Anim};
    for (int i = 0; i < 6; ++i)
    {
        Held<CGMovieLayer> layer(third->GetLayer(i));
        EXPECT_EQ(layer->GetKind(), kinds[i]) << i;
    }
    ASSERT_EQ(third->GetParamControllerCount(), 8);
    // Binding counts in the order the controllers were added: pan, wave, ramp, mix, path, cmds,
    // dim, say. Ramp and cmds each have two.
    const int bindings[] = {1, 1, 2, 1, 1, 2, 1, 1};
    for (int i = 0; i < 8; ++i)
    {
        Held<CGMovieParamController> controller(third->GetParamController(i));
        ASSERT_EQ(controller->GetBindingCount(), bindings[i]) << i;
        for (int b = 0; b < bindings[i]; ++b)
            EXPECT_FALSE(controller->GetBindingRecord(b)->IsPlaceholder()) << i;
    }
    Held<CGControlable> walker(third->FindByPath(u"group\\walker"));
    ASSERT_TRUE(walker);
    auto* anim = static_cast<CGAnimMovieLayer*>(walker.get());
    ASSERT_NE(anim->PeekAnimation(), nullptr);
    EXPECT_EQ(anim->PeekAnimation()->GetFrameCount(), 2);
    EXPECT_TRUE(anim->IsDrawFiltered());
    Held<CGMovieLayer> subtitle(third->FindLayer(u"subtitle"));
    EXPECT_EQ(static_cast<CGTextMovieLayer*>(subtitle.get())->GetStringIDs().GetCount(), 2);
    Held<CGMovieLayer> fire(third->FindLayer(u"fire"));
    EXPECT_NE(static_cast<CGPSMovieLayer*>(fire.get())->PeekParticleSystem(), nullptr);
    // When GE_MOVIE_FUZZ_SEED is set, the saved bytes are written to the path it holds; otherwise
    // nothing is written.
    if (const char* seed = std::getenv("GE_MOVIE_FUZZ_SEED"))
        std::ofstream(seed, std::ios::binary) << first;
}

// Files cut short fail to load, with a log line: cut anywhere in the header and the first records,
// then at a stride through the rest, and anywhere in the last records.
TEST_F(MovieFileTest, CutShortFails)
{
    Held<CGMovie> built(BuildMovie());
    const std::string bytes = SaveMovie(*built.get(), m_dir);
    // The step is 1 inside the first 96 and last 96 bytes and 11 between them. For a 1000-byte
    // file the cuts are 0–95, then 96, 107, … 899, 910, and from there 911–999. The cut is always
    // below the size, so the whole file is never loaded, and cut 0 loads nothing at all.
    for (size_t cut = 0; cut < bytes.size(); cut += (cut < 96 || cut + 96 > bytes.size()) ? 1 : 11)
    {
        CGMovie* movie = LoadMovie(m_dir, bytes.substr(0, cut), m_renderer.get());
        EXPECT_EQ(movie, nullptr) << cut;
        // Any movie that did load is released, so a failed expectation does not leak it.
        if (movie)
            movie->Release();
    }
    // Checked once after all the cuts: at least one of them logged a line naming CGMovie::Load().
    EXPECT_TRUE(LoggedWith("CGMovie::Load()"));
}

// Impossible counts (of chunks, layers, controllers, markers, keys and text ids), kinds no reader here
// knows, embedded particle systems and animations that do not read, and containers nested too deep
// make a failed load with a log line saying why, without a huge allocation.
TEST_F(MovieFileTest, CorruptFilesFail)
{
    // The last value written here is the chunk count. The chunk builder writes one chunk whose
    // fields end in its layer count.
    auto header = [](std::int32_t chunks) { return Bytes().Int(1).Str(u"").Int(0).Int(2).Int(chunks); };
    auto chunk = [&](std::int32_t layers) { return header(1).Int(2).Int(0).Int(layers); };
    // A chunk of one keyed controller up to its kind block's version.
    auto keyed = [&](int kind, const char16_t* id)
    { return chunk(0).Int(1).Int(kind).Int(1).Str(id).Float(0).Float(1).Int(1).Int(0).Int(1); };
    // Room for the records the counts promise, so that the fault reached is the one named.
    const std::string padding(64, '\0');
    // Forty nested containers, each holding one child, go past the depth of 32 that the log line
    // names.
    Bytes deep = chunk(1);
    for (int i = 0; i < 40; ++i)
        deep = ContainerHead(deep, u"c", 1);
    const struct
    {
        std::string bytes;
        const char* logged;
    } cases[] = {
        {header(0x7FFFFFFF).s, "chunk count of 2147483647"},
        {chunk(0x40000000).Raw(padding).s, "layer count of 1073741824"},
        {chunk(0).Int(0x10000000).s, "controller count of 268435456"},
        {chunk(0).Int(0).Int(0x7FFFFFF0).s, "marker count of 2147483632"},
        {chunk(1).Int(7).Raw(padding).s, "no layer of kind 7"},
        {chunk(0).Int(1).Int(10).Int(1).Str(u"x").Float(0).Float(1).Int(1).Int(0).Int(1).Raw(padding).s,
         "no controller of kind 10"},
        {keyed(3, u"cam").Int(0).Int(0x10000000).Raw(padding).s, "\"cam\" (kind 3) does not read"},
        {keyed(7, u"path").Int(0).Int(0x10000000).Raw(padding).s, "\"path\" (kind 7) does not read"},
        {keyed(8, u"cmds").Int(0x10000000).Raw(padding).s, "\"cmds\" (kind 8) does not read"},
        {keyed(9, u"curve").Int(1).Int(0x10000000).Raw(padding).s, "\"curve\" (kind 9) does not read"},
        {TextLayerHead(chunk(1)).Int(0x10000000).Raw(padding).s, "layer \"text\" (kind 1) does not read"},
        {Transform(LayerHead(chunk(1), 3, u"fire").Int(2)).Byte(0).Int(5).Int(9).Raw(padding).s,
         "layer \"fire\" (kind 3) does not read"},
        {Transform(LayerHead(chunk(1), 4, u"walk").Int(2))
             .Int(1)
             .Int(6)
             .Str(u"a")
             .Int(0x10000000)
             .Raw(padding)
             .s,
         "layer \"walk\" (kind 4) does not read"},
        {chunk(0).Int(1).Int(0).Int(1).Str(u"f").Float(0).Float(1).Int(1).Int(0x7FFFFFFF).Int(1).s,
         "\"f\" (kind 0) does not read"},
        {deep.s, "nested deeper than 32"},
    };
    for (const auto& c : cases)
    {
        // Labels any failure below with the message that was expected.
        SCOPED_TRACE(c.logged);
        CGMovie* movie = LoadMovie(m_dir, c.bytes, m_renderer.get());
        EXPECT_EQ(movie, nullptr);
        if (movie)
            movie->Release();
        // The log holds lines from every earlier case too, so this only shows that the message
        // appeared at some point by now.
        EXPECT_TRUE(LoggedWith(c.logged));
    }
    // A missing file fails without writing to the log, which the line count taken before and after
    // the call shows.
    const size_t lines = LogLines().size();
    EXPECT_EQ(GEMovie_LoadFromFile(u"missing.mov", m_renderer.get(), nullptr, nullptr), nullptr);
    EXPECT_EQ(LogLines().size(), lines);
    CGFile closed;
    CGMovie empty;
    // A CGFile that was never opened makes both Load and Save return false on an empty movie.
    EXPECT_FALSE(empty.Load(closed, nullptr, nullptr, nullptr, u"movies"));
    EXPECT_FALSE(empty.Save(closed));
}

// A negative count of chunks, layers, controllers, markers, children, text ids or keys holds no record:
// the movie reads none there and goes on with the records that follow it, in step.
TEST_F(MovieFileTest, NegativeCountsHoldNoRecords)
{
    // The same builders as in CorruptFilesFail: the last value of header is the chunk count, and
    // the last value of chunk is its layer count.
    auto header = [](std::int32_t chunks) { return Bytes().Int(1).Str(u"").Int(0).Int(2).Int(chunks); };
    auto chunk = [&](std::int32_t layers) { return header(1).Int(2).Int(0).Int(layers); };
    // A float controller "f" without bindings, from its kind on.
    auto floatCtrl = [](Bytes b)
    { return b.Int(0).Int(1).Str(u"f").Float(0).Float(1).Int(1).Int(0).Int(1).Float(0).Float(1); };
    // A picture layer "pic" without geometry, from its kind on.
    auto picture = [](Bytes b) { return Transform(LayerHead(b, 0, u"pic").Int(1)).Int(0); };
    const struct
    {
        const char* what;
        std::string bytes;
        int chunks, layers, controllers, markers;
    } cases[] = {
        {"chunks", header(-1).s, 0, 0, 0, 0},
        {"layers", floatCtrl(chunk(-1).Int(1)).Int(0).s, 1, 0, 1, 0},
        {"controllers", chunk(0).Int(-3).Int(1).Float(2.5f).s, 1, 0, 0, 1},
        {"markers", chunk(0).Int(0).Int(-1).s, 1, 0, 0, 0},
        {"children", picture(ContainerHead(chunk(2), u"box", -5)).Int(0).Int(0).s, 1, 2, 0, 0},
        {"text ids", TextLayerHead(chunk(1)).Int(-1).Int(0).Int(0).s, 1, 1, 0, 0},
        {"keys",
         floatCtrl(
             chunk(0).Int(2).Int(9).Int(1).Str(u"curve").Float(0).Float(1).Int(1).Int(0).Int(1).Int(1).Int(
                 -2))
             .Int(0)
             .s,
         1, 0, 2, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Held<CGMovie> movie(LoadMovie(m_dir, c.bytes, m_renderer.get()));
        ASSERT_TRUE(movie);
        ASSERT_EQ(movie->GetChunkCount(), c.chunks);
        // With no chunks there is nothing further to inspect.
        if (c.chunks == 0)
            continue;
        Held<CGMovieChunk> first(movie->GetChunk(0));
        EXPECT_EQ(first->GetLayerCount(), c.layers);
        EXPECT_EQ(first->GetParamControllerCount(), c.controllers);
        EXPECT_EQ(first->GetTimeMarkers().GetCount(), c.markers);
        // Only the children case has two layers. There the box must be empty and the picture must
        // keep its id, which shows reading stayed in step.
        if (c.layers == 2)
        {
            Held<CGMovieLayer> box(first->GetLayer(0));
            EXPECT_EQ(box->GetLayerCount(), 0);
            Held<CGMovieLayer> pic(first->GetLayer(1));
            EXPECT_EQ(std::u16string(pic->GetID().GetText()), u"pic");
        }
        if (c.controllers > 0)
        {
            // The last controller must be "f". In the keys case that shows the curve's count of -2
            // read no keys, and the next controller started where expected.
            Held<CGMovieParamController> last(first->GetParamController(c.controllers - 1));
            EXPECT_EQ(std::u16string(last->GetID().GetText()), u"f");
        }
    }
}
