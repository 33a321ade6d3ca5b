// Movie chunk: seeking with resets in start order, time markers, warm-up and length, paths and binding
// resolution, picking, the camera property, the property table, and breaking every reference cycle.

#include <optional>

#include "MovieTestFixture.h"
#include "RecordingTarget.h"
#include "render/ExpRecordBytes.h"
#include "render/GERenderer.h"

using namespace GE20;
using namespace MovieTest;

namespace
{

// Movie objects alive right now.
int g_live = 0;

template <class T> class Counted : public T
{
public:
    Counted() { ++g_live; }
    ~Counted() override { --g_live; }
};

} // namespace

// Two controllers on one property with start delays 2 and 1, in either order: the last reset a seek
// to 0 writes is that of the one with delay 1; one record covers the property.
TEST(MovieChunkTest, SeekResetsInStartOrder)
{
    for (bool laterFirst : {true, false})
    {
        SCOPED_TRACE(laterFirst);
        ChunkHolder chunk;
        auto* target = new RecordingTarget();
        const float delays[2] = {laterFirst ? 2.0f : 1.0f, laterFirst ? 1.0f : 2.0f};
        for (float delay : delays)
        {
            auto* ctrl = AddTo(*chunk, FloatCtrl(u"f", delay, 1.0f, delay * 100.0f, 0.0f), 0);
            ASSERT_TRUE(ctrl->Bind(target, u"m_fSet"));
        }
        chunk->Seek(0.0f);
        ASSERT_FALSE(target->For(u"m_fSet").empty());
        EXPECT_FLOAT_EQ(target->For(u"m_fSet").back().f, 100.0f);
        EXPECT_EQ(chunk->GetDrivenParamCount(), 1);
        target->ClearBindings();
        target->Release();
    }
    EXPECT_EQ(RecordingTarget::s_live, 0);
}

// Seeking into a window delivers the value at that time at once; before the window nothing.
TEST(MovieChunkTest, SeekEvaluatesAtTheTime)
{
    ChunkHolder chunk;
    auto* target = new RecordingTarget();
    auto* ctrl = AddTo(*chunk, FloatCtrl(u"f", 1.0f, 2.0f, 10.0f, 20.0f), 0);
    ASSERT_TRUE(ctrl->Bind(target, u"m_fPtr"));
    chunk->Seek(2.0f);
    EXPECT_FLOAT_EQ(target->m_fPtr, 15.0f);
    EXPECT_FLOAT_EQ(chunk->GetTime(), 2.0f);
    target->m_fPtr = -1.0f;
    chunk->Seek(0.5f);
    EXPECT_FLOAT_EQ(target->m_fPtr, 10.0f); // the reset's start value, nothing after it
    target->ClearBindings();
    target->Release();
}

// The length is the latest window end; a chunk without controllers ends at once. After rebuilding,
// four updates move nothing; the fifth advances the layers, the controllers and the time.
TEST(MovieChunkTest, LengthAndWarmUp)
{
    ChunkHolder chunk;
    EXPECT_EQ(chunk->GetLength(), 0.0f);
    EXPECT_EQ(chunk->Update(0.1f), 0);
    AddTo(*chunk, FloatCtrl(u"a", 1.0f, 2.0f, 0, 1), 0);
    AddTo(*chunk, FloatCtrl(u"b", 0.5f, 0.25f, 0, 1), 0);
    EXPECT_FLOAT_EQ(chunk->GetLength(), 3.0f);

    Held<CGERenderer> renderer(new CGERenderer()); // no device: logic only
    EXPECT_FALSE(chunk->RecreateGeometry(nullptr));
    EXPECT_TRUE(chunk->RecreateGeometry(renderer.get()));
    for (int i = 0; i < CGMovieChunk::WARM_UP_UPDATES; ++i)
    {
        EXPECT_EQ(chunk->Update(0.5f), 1);
        EXPECT_EQ(chunk->GetTime(), 0.0f);
    }
    EXPECT_EQ(chunk->Update(0.5f), 1);
    EXPECT_FLOAT_EQ(chunk->GetTime(), 0.5f);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(chunk->Update(0.5f), 1);
    EXPECT_FLOAT_EQ(chunk->GetTime(), 3.0f);
    EXPECT_EQ(chunk->Update(0.5f), 0);
    EXPECT_FLOAT_EQ(chunk->GetTime(), 3.0f);
}

// Markers 1, 2 and 3: where a step forwards and backwards goes from each time (none: no step).
TEST(MovieChunkTest, TimeMarkerSteps)
{
    ChunkHolder chunk;
    CGMovieTimeMarkers& markers = chunk->GetTimeMarkers();
    for (float t : {2.0f, 3.0f, 1.0f})
        markers.Add(t);
    EXPECT_EQ(markers.Add(2.00005f), 1); // equal to 2: nothing added
    ASSERT_EQ(markers.GetCount(), 3);
    const struct
    {
        float time;
        std::optional<float> next;
        std::optional<float> prev;
    } cases[] = {
        {0.5f, {}, {}},   {1.0f, {}, {}}, {1.5f, 2.0f, {}},     {2.0f, {}, {}}, {2.00005f, 3.0f, 1.0f},
        {2.5f, 3.0f, {}}, {3.0f, {}, {}}, {3.00005f, {}, 2.0f}, {3.5f, {}, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.time);
        chunk->SetTime(c.time);
        EXPECT_EQ(chunk->NextTimeMarker(), c.next.has_value());
        EXPECT_FLOAT_EQ(chunk->GetTime(), c.next.value_or(c.time));
        chunk->SetTime(c.time);
        EXPECT_EQ(chunk->PrevTimeMarker(), c.prev.has_value());
        EXPECT_FLOAT_EQ(chunk->GetTime(), c.prev.value_or(c.time));
    }
    markers.Clear();
    chunk->SetTime(1.0f);
    EXPECT_FALSE(chunk->NextTimeMarker());
    EXPECT_FALSE(chunk->PrevTimeMarker());
}

// The markers as an array property: adding inserts 0 in order (once), set does not sort until the
// properties-changed call, insert and swap are refused.
TEST(MovieChunkTest, TimeMarkerArray)
{
    ChunkHolder chunk;
    const char16_t* name = u"m_arrTimeMarkers";
    EXPECT_EQ(chunk->GetArrayElementType(name), EGParamType_Float);
    EXPECT_EQ(chunk->AddArrayElement(name), 0);
    EXPECT_EQ(chunk->AddArrayElement(name), 0);
    EXPECT_EQ(chunk->GetArraySize(name), 1);
    CEditParamValue value;
    value.SetFloat(5.0f);
    EXPECT_TRUE(chunk->SetArrayElement(name, 0, value));
    EXPECT_EQ(chunk->AddArrayElement(name), 0);
    value.SetFloat(3.0f);
    EXPECT_TRUE(chunk->SetArrayElement(name, 0, value)); // 3, 5: still in order
    value.SetFloat(9.0f);
    EXPECT_TRUE(chunk->SetArrayElement(name, 0, value)); // 9, 5
    EXPECT_EQ(chunk->FindArrayValue(name, value), -1);
    chunk->OnParamsChanged();
    ASSERT_TRUE(chunk->GetArrayElement(name, 0, value));
    EXPECT_EQ(value.m_fValue, 5.0f);
    EXPECT_EQ(chunk->FindArrayValue(name, value), 0);
    value.SetInt(1);
    EXPECT_FALSE(chunk->SetArrayElement(name, 1, value));
    EXPECT_FALSE(chunk->GetArrayElement(name, 2, value));
    EXPECT_FALSE(chunk->InsertArrayElement(name, 0));
    EXPECT_FALSE(chunk->SwapArrayElements(name, 0, 1));
    EXPECT_TRUE(chunk->RemoveArrayElement(name, 0));
    EXPECT_FALSE(chunk->RemoveArrayElement(name, 5));
    EXPECT_TRUE(chunk->ClearArray(name));
    EXPECT_EQ(chunk->GetArraySize(name), 0);
}

// Control ids and paths through nested containers; a removed child is found by its own id no more.
TEST(MovieChunkTest, FindByPath)
{
    ChunkHolder chunk;
    auto* bg = AddTo(*chunk, Layer<CGSimpleMovieLayer>(u"bg"));
    auto* outer = AddTo(*chunk, Layer<CGContainerMovieLayer>(u"outer"));
    auto* inner = AddTo(*outer, Layer<CGContainerMovieLayer>(u"inner"));
    auto* leaf = AddTo(*inner, Layer<CGSimpleMovieLayer>(u"leaf"));
    auto* ctrl = AddTo(*chunk, FloatCtrl(u"fade", 0, 1, 0, 1), 0);
    CGMovieViewport* camera = chunk->GetViewport();
    EXPECT_EQ(std::u16string(leaf->GetControlID()), u"outer\\inner\\leaf");

    const struct
    {
        const char16_t* path;
        CGControlable* expected;
    } cases[] = {
        {u"GMovieChunk", chunk.chunk},
        {u"bg", bg},
        {u"outer", outer},
        {u"fade", ctrl},
        {u"Viewport", camera},
        {u"outer\\inner", inner},
        {u"outer\\inner\\leaf", leaf},
        {u"inner", nullptr},
        {u"leaf", nullptr},
        {u"outer\\leaf", nullptr},
        {u"bg\\leaf", nullptr},
        {u"\\outer", nullptr},
        {u"outer\\", nullptr},
        {u"outer\\inner\\leaf\\x", nullptr},
        {nullptr, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.path ? Utf16ToUtf8(c.path) : "null");
        CGControlable* found = chunk->FindByPath(c.path);
        EXPECT_EQ(found, c.expected);
        if (found)
            found->Release();
    }
    CGMovieLayer* layer = chunk->FindLayer(u"outer");
    EXPECT_EQ(layer, outer);
    layer->Release();
    EXPECT_EQ(chunk->FindLayer(u"outer\\inner"), nullptr);

    leaf->AddRef();
    EXPECT_TRUE(inner->RemoveLayer(leaf));
    EXPECT_EQ(std::u16string(leaf->GetControlID()), u"leaf");
    EXPECT_EQ(leaf->GetChunk(), nullptr);
    EXPECT_EQ(leaf->GetParentLayer(), nullptr);
    EXPECT_EQ(chunk->FindByPath(u"outer\\inner\\leaf"), nullptr);
    leaf->Release();
    camera->Release();
}

class MovieChunkRecordTest : public ExpRecordTest::RecordFileTest
{
};

// Loaded bindings name their targets by path; resolving binds the ones found (a nested layer, the
// camera) and drops the others; resolving again binds each to what its id names now.
TEST_F(MovieChunkRecordTest, ResolveBindings)
{
    ChunkHolder chunk;
    auto* outer = AddTo(*chunk, Layer<CGContainerMovieLayer>(u"outer"));
    auto* leaf = AddTo(*outer, Layer<CGSimpleMovieLayer>(u"leaf"));
    auto* move = AddTo(*chunk, PathCtrl(u"move", 0, 2, CGVector3(0, 0, 0), CGVector3(100, 0, 0)), 0);
    auto* zoom = AddTo(*chunk, FloatCtrl(u"zoom", 0, 2, 800, 400), 0);
    using ExpRecordTest::Bytes;
    CGFile file;
    OpenBytes(file, Bytes()
                        .Int(1)
                        .Int(2)
                        .Int(1)
                        .Str(u"outer\\leaf")
                        .Str(u"m_vPos")
                        .Int(7)
                        .Int(1)
                        .Str(u"missing")
                        .Str(u"m_vPos")
                        .Int(7)
                        .Int(1)
                        .Int(1)
                        .Int(1)
                        .Str(u"Viewport")
                        .Str(u"m_fWidth")
                        .Int(4)
                        .s);
    ASSERT_TRUE(move->LoadBindings(file));
    ASSERT_TRUE(zoom->LoadBindings(file));
    EXPECT_EQ(move->GetBindingCount(), 2);

    EXPECT_TRUE(chunk->ResolveBindings());
    EXPECT_FLOAT_EQ(chunk->GetLength(), 2.0f);
    ASSERT_EQ(move->GetBindingCount(), 1);
    EXPECT_EQ(move->GetBindingRecord(0)->m_pTarget, leaf);
    EXPECT_EQ(leaf->GetControllerCount(), 1);
    ASSERT_EQ(zoom->GetBindingCount(), 1);
    chunk->Seek(1.0f);
    EXPECT_EQ(leaf->m_vPos, CGVector3(50, 0, 0));
    CGMovieViewport* camera = chunk->GetViewport();
    EXPECT_FLOAT_EQ(camera->m_fWidth, 600.0f);

    EXPECT_TRUE(chunk->ResolveBindings());
    EXPECT_EQ(move->GetBindingCount(), 1);
    EXPECT_EQ(leaf->GetControllerCount(), 1);
    camera->m_strID.Assign(u"Camera");
    EXPECT_TRUE(chunk->ResolveBindings());
    EXPECT_EQ(zoom->GetBindingCount(), 0);
    EXPECT_EQ(camera->GetControllerCount(), 0);
    camera->Release();
}

// The chunk's camera property takes a camera's centre, aspect, width and angle, nothing else.
TEST(MovieChunkTest, CameraProperty)
{
    ChunkHolder chunk;
    EXPECT_TRUE(chunk->IsControllableParam(u"m_pMovieViewport"));
    EXPECT_EQ(chunk->GetParamType(u"m_pMovieViewport"), EGParamType_ObjectLink);
    GEParamSetterFunc setter = chunk->GetParamSetter(u"m_pMovieViewport");
    ASSERT_NE(setter, nullptr);
    CGMovieViewport key;
    key.m_strID.Assign(u"key");
    key.m_vCenterPoint = CGVector3(10, 20, 30);
    key.m_fAspectRatio = 2.0f;
    key.m_fWidth = 400.0f;
    key.m_fAngleZ = 0.5f;
    key.m_rcVisibleFrame = CGRect(1, 2, 3, 4, 5);
    setter(chunk->GetObjectPtr(), &key);
    CGMovieViewport* camera = chunk->GetViewport();
    EXPECT_EQ(camera->m_vCenterPoint, key.m_vCenterPoint);
    EXPECT_EQ(camera->m_fAspectRatio, 2.0f);
    EXPECT_EQ(camera->m_fWidth, 400.0f);
    EXPECT_EQ(camera->m_fAngleZ, 0.5f);
    EXPECT_EQ(std::u16string(camera->GetControlID()), u"Viewport");
    EXPECT_EQ(camera->m_rcVisibleFrame, CGRect(-400, -400, 400, 400, 0));

    CEditParamValue value;
    ASSERT_TRUE(chunk->GetParam(u"m_pMovieViewport", value));
    EXPECT_EQ(value.m_nType, EGParamType_ObjectLink);
    EXPECT_EQ(value.m_pObject, camera);
    EXPECT_FALSE(chunk->SetParam(u"m_pMovieViewport", value));
    camera->Release();
    EXPECT_EQ(chunk->GetCLSID(), 513);
    EXPECT_EQ(std::u16string(chunk->GetControlID()), u"GMovieChunk");
    EXPECT_EQ(chunk->GetParamCount(), 4);
}

// Overlapping layers: the one of smaller depth; among equal depths the earlier one.
TEST(MovieChunkTest, PickLayer)
{
    Held<CGERenderer> renderer(new CGERenderer());
    ChunkHolder chunk;
    auto* back = AddTo(*chunk, QuadLayer(renderer.get(), u"back", 0, 0, 100, 100, 0xFFFFFFFF));
    auto* front = AddTo(*chunk, QuadLayer(renderer.get(), u"front", 50, 50, 150, 150, 0xFFFFFFFF));
    auto* same = AddTo(*chunk, QuadLayer(renderer.get(), u"same", 50, 50, 150, 150, 0xFFFFFFFF));
    back->m_vPos.z = 5.0f;
    front->m_vPos.z = 2.0f;
    same->m_vPos.z = 2.0f;
    const struct
    {
        float x, y;
        CGMovieLayer* expected;
        float z;
    } cases[] = {
        {10, 10, back, 5.0f}, {75, 75, front, 2.0f}, {140, 140, front, 2.0f}, {300, 300, nullptr, 1e38f}};
    for (const auto& c : cases)
    {
        float z = 0.0f;
        CGMovieLayer* picked = chunk->PickLayer(c.x, c.y, &z);
        EXPECT_EQ(picked, c.expected) << c.x;
        EXPECT_EQ(z, c.z) << c.x;
        if (picked)
            picked->Release();
    }
}

// Layers, camera and controllers that drive each other, a container's children and the camera: the
// chunk's Clear breaks every cycle, and releasing it frees everything.
TEST(MovieChunkTest, ClearBreaksEveryCycle)
{
    for (bool clearFirst : {true, false})
    {
        g_live = 0;
        auto* movie = new CGMovie();
        CGMovieChunk* chunk = AddChunk(*movie);
        auto* camera = new Counted<CGMovieViewport>();
        chunk->SetViewport(camera);
        camera->Release();
        auto* box = AddTo(*chunk, new Counted<CGContainerMovieLayer>());
        box->SetID(u"box");
        auto* leaf = AddTo(*box, new Counted<CGSimpleMovieLayer>());
        leaf->SetID(u"leaf");
        auto* parallax = AddTo(*chunk, new Counted<CGParallaxMovieLayer>());
        AddTo(*parallax, new Counted<CGSimpleMovieLayer>());
        auto* move = AddTo(*chunk, new Counted<CGMovieLinePathController>(), 0);
        auto* zoom = AddTo(*chunk, new Counted<CGMovieIntervalFloatParamController>(), 0);
        AddTo(*chunk, new Counted<CGMovieSndController>(), 0);
        ASSERT_EQ(g_live, 8);
        ASSERT_TRUE(move->Bind(leaf, u"m_vPos"));
        ASSERT_TRUE(move->Bind(box, u"m_vScale"));
        ASSERT_TRUE(zoom->Bind(camera, u"m_fWidth"));
        ASSERT_TRUE(zoom->Bind(move, u"m_fActionTime"));
        chunk->ResolveBindings();
        chunk->Seek(0.0f);
        if (clearFirst)
            chunk->Clear();
        movie->Release();
        EXPECT_EQ(g_live, 0) << clearFirst;
    }
}
