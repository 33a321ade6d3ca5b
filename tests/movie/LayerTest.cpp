// Movie layers: control ids, world alpha and position, the angle in degrees, the layer records and
// their versions, the factory, clones, the container's children, bounds and hit tests, and the
// parallax scroll fraction.

#include "MovieTestFixture.h"
#include "movie/MovieLayerFactory.h"
#include "render/ExpRecordBytes.h"
#include "render/GERenderer.h"

using namespace GE20;
using namespace MovieTest;

// Ids of nested layers, world alpha and world position through the containers.
TEST(MovieLayerTest, NestedPlacement)
{
    ChunkHolder chunk;
    auto* outer = AddTo(*chunk, Layer<CGContainerMovieLayer>(u"outer", CGVector3(100, 0, 0)));
    auto* inner = AddTo(*outer, Layer<CGContainerMovieLayer>(u"inner", CGVector3(0, 50, 0)));
    auto* leaf = AddTo(*inner, Layer<CGSimpleMovieLayer>(u"leaf", CGVector3(10, 0, 0)));
    leaf->m_vStaticPos = CGVector3(1, 2, 3);
    outer->m_fAlpha = 0.5f;
    leaf->m_fAlpha = 0.5f;

    EXPECT_EQ(std::u16string(leaf->GetControlID()), u"outer\\inner\\leaf");
    EXPECT_EQ(std::u16string(outer->GetControlID()), u"outer");
    EXPECT_FLOAT_EQ(leaf->GetWorldAlpha(), 0.25f);
    EXPECT_FLOAT_EQ(outer->GetWorldAlpha(), 0.5f);
    EXPECT_EQ(leaf->GetWorldPos(), CGVector3(111, 52, 3));
    CGMovieChunk* owner = leaf->GetChunk();
    EXPECT_EQ(owner, chunk.chunk);
    owner->Release();
    IGMovieLayerCAPI* parent = leaf->GetParent();
    EXPECT_EQ(parent, inner);
    parent->Release();
    parent = outer->GetParent();
    EXPECT_EQ(parent, chunk.chunk);
    parent->Release();
}

// The angle is shown in degrees and kept in radians; a controller bound to it writes radians through
// its pointer.
TEST(MovieLayerTest, AngleInDegrees)
{
    auto* layer = Layer<CGSimpleMovieLayer>(u"l");
    SetFloat(*layer, u"m_fAngleZ", 90.0f);
    EXPECT_FLOAT_EQ(layer->m_fAngleZ, 1.5707963f);
    SetFloat(*layer, u"m_fAngleZ", 180.0f);
    EXPECT_FLOAT_EQ(layer->m_fAngleZ, 3.14159265f);
    EXPECT_FLOAT_EQ(GetFloat(*layer, u"m_fAngleZ"), 180.0f);

    auto* ctrl = FloatCtrl(u"turn", 0.0f, 1.0f, 0.0f, 1.0f);
    ASSERT_TRUE(ctrl->Bind(layer, u"m_fAngleZ"));
    ctrl->Tick(1, 0.5f);
    EXPECT_FLOAT_EQ(layer->m_fAngleZ, 0.5f);
    layer->CleanUp();
    EXPECT_EQ(ctrl->GetBindingCount(), 0);
    EXPECT_EQ(layer->GetControllerCount(), 0);
    ctrl->Release();
    layer->Release();
}

// Every kind with the transform block hands controllers a pointer to each of its five stored values,
// the visibility's int32 included; nothing else of a layer has one. The sound layer has no block: its
// play command is reached through a setter.
TEST(MovieLayerTest, EveryTransformValueIsReachedThroughItsPointer)
{
    for (int kind = 0; kind < EGMovieLayerKind_Count; ++kind)
    {
        SCOPED_TRACE(kind);
        Held<CGMovieLayer> layer(GEMovie_CreateLayer(kind));
        ASSERT_NE(layer.get(), nullptr);
        EXPECT_EQ(layer->GetParamPtr(u"m_vStaticPos"), nullptr);
        EXPECT_FALSE(layer->IsControllableParam(u"m_vStaticPos"));
        auto* block = dynamic_cast<CGMovieTransformLayer*>(layer.get());
        if (kind == EGMovieLayerKind_Sound)
        {
            ASSERT_EQ(block, nullptr);
            EXPECT_EQ(layer->GetParamPtr(u"m_dwSndPlay"), nullptr);
            EXPECT_NE(layer->GetParamSetter(u"m_dwSndPlay"), nullptr);
            continue;
        }
        ASSERT_NE(block, nullptr);
        const std::pair<const char16_t*, const void*> values[] = {
            {u"m_vPos", &block->m_vPos},       {u"m_vScale", &block->m_vScale},
            {u"m_fAngleZ", &block->m_fAngleZ}, {u"m_nVisible", &block->m_nVisible},
            {u"m_fAlpha", &block->m_fAlpha},
        };
        for (const auto& [name, field] : values)
        {
            EXPECT_TRUE(layer->IsControllableParam(name)) << Utf16ToUtf8(name);
            EXPECT_EQ(static_cast<const void*>(layer->GetParamPtr(name)), field) << Utf16ToUtf8(name);
            EXPECT_EQ(layer->GetParamSetter(name), nullptr) << Utf16ToUtf8(name);
        }
        EXPECT_EQ(layer->GetParamPtr(u"cmdCtrlInput"), nullptr);
    }
}

// The simple layer's property table; the geometry property takes a drawable geometry or nothing, and
// a value of another type changes nothing but is answered true.
TEST(MovieLayerTest, SimpleLayerProperties)
{
    Held<CGERenderer> renderer(new CGERenderer());
    auto* layer = QuadLayer(renderer.get(), u"pic", 0, 0, 10, 10, 0xFFFFFFFF);
    MaterialTest::ExpectParamTable(
        *layer,
        {
            {u"Common MovieLayer properties", EGParamType_GroupBegin, u"Common MovieLayer properties"},
            {u"m_nClassID", EGParamType_String, u"ClassID"},
            {u"m_strID", EGParamType_String, u"ObjectID"},
            {u"m_blViewportSpace", EGParamType_Bool, u"Draw in Viewport space"},
            {u"m_vStaticPos", EGParamType_Vector3, u"Static Pos"},
            {u"__Common MovieLayer properties", EGParamType_GroupEnd, u"__Common MovieLayer properties"},
            {u"Simple Movie Layer", EGParamType_GroupBegin, u"Simple Movie Layer"},
            {u"m_vPos", EGParamType_Vector3, u"Position"},
            {u"m_vScale", EGParamType_Vector3, u"Scale"},
            {u"m_fAngleZ", EGParamType_Float, u"Rotation Angle Z"},
            {u"m_nVisible", EGParamType_Int, u"Visible"},
            {u"m_fAlpha", EGParamType_Float, u"Alpha"},
            {u"m_pGeometry", EGParamType_Object, u"Geometry"},
            {u"__Simple Movie Layer", EGParamType_GroupEnd, u"__Simple Movie Layer"},
        });
    CEditParamValue value;
    ASSERT_TRUE(layer->GetParam(u"m_nClassID", value));
    EXPECT_EQ(std::u16string(value.GetString()), u"Simple Movie Layer");
    EXPECT_FALSE(layer->SetParam(u"m_nClassID", value));
    CGExpSimpleGeometryR* geometry = layer->PeekGeometry();
    value.SetFloat(1.0f);
    EXPECT_TRUE(layer->SetParam(u"m_pGeometry", value));
    EXPECT_EQ(layer->PeekGeometry(), geometry);
    value.SetObject(layer); // not a geometry
    EXPECT_TRUE(layer->SetParam(u"m_pGeometry", value));
    EXPECT_EQ(layer->PeekGeometry(), geometry);
    value.SetObject(nullptr);
    value.m_nType = EGParamType_Object;
    EXPECT_TRUE(layer->SetParam(u"m_pGeometry", value));
    EXPECT_EQ(layer->PeekGeometry(), nullptr);
    GE20::CGExpSimpleGeometryR* other = Quad(renderer.get(), 0, 0, 1, 1, 0xFFFFFFFF);
    value.SetObject(other);
    EXPECT_TRUE(layer->SetParam(u"m_pGeometry", value));
    EXPECT_EQ(layer->PeekGeometry(), other);
    EXPECT_EQ(std::u16string(layer->GetID().GetText()), u"pic");
    value.SetObject(nullptr);
    ASSERT_TRUE(layer->GetParam(u"m_pGeometry", value));
    EXPECT_EQ(value.m_pObject, other);
    other->Release();
    value.SetInt(1);
    EXPECT_FALSE(layer->SetParam(u"m_vPos", value));
    EXPECT_TRUE(layer->SetParam(u"m_nVisible", value));
    layer->Release();
}

// The factory's seven kinds with their class ids and names; other kinds give nothing.
TEST(MovieLayerTest, Factory)
{
    const struct
    {
        int kind;
        int clsid;
        const char16_t* name;
    } cases[] = {
        {0, 520, u"Simple Movie Layer"},    {1, 522, u"Text Movie Layer"}, {2, 523, u"Sound Movie Layer"},
        {3, 524, u"PS Movie Layer"},        {4, 526, u"Anim Movie Layer"}, {5, 525, u"Parallax Movie Layer"},
        {6, 527, u"Container Movie Layer"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(std::u16string(GEMovie_GetLayerKindName(c.kind)), c.name);
        CGMovieLayer* layer = GEMovie_CreateLayer(c.kind);
        ASSERT_NE(layer, nullptr) << c.kind;
        EXPECT_EQ(layer->GetCLSID(), c.clsid);
        EXPECT_EQ(layer->GetKind(), c.kind);
        CEditParams* q = layer->QueryInterface(EGInterfaceID_Controlable);
        EXPECT_EQ(q, layer);
        q->Release();
        layer->Release();
    }
    EXPECT_EQ(GEMovie_GetLayerKindName(7), nullptr);
    EXPECT_EQ(GEMovie_CreateLayer(7), nullptr);
    EXPECT_EQ(GEMovie_CreateLayer(-1), nullptr);
}

// Clones copy the base fields (the id with "_clone"), the transform and share the geometry; a
// container's clone holds clones of the children.
TEST(MovieLayerTest, Clones)
{
    Held<CGERenderer> renderer(new CGERenderer());
    ChunkHolder chunk;
    auto* box = AddTo(*chunk, Layer<CGContainerMovieLayer>(u"box", CGVector3(5, 6, 7)));
    auto* pic = AddTo(*box, QuadLayer(renderer.get(), u"pic", 0, 0, 10, 10, 0xFFFFFFFF));
    pic->m_blViewportSpace = true;
    pic->m_vStaticPos = CGVector3(1, 1, 1);
    pic->m_fAlpha = 0.5f;

    CGSimpleMovieLayer* copy = pic->Clone();
    EXPECT_EQ(std::u16string(copy->GetID().GetText()), u"pic_clone");
    EXPECT_TRUE(copy->IsViewportSpace());
    EXPECT_EQ(copy->m_vStaticPos, CGVector3(1, 1, 1));
    EXPECT_EQ(copy->m_fAlpha, 0.5f);
    EXPECT_EQ(copy->PeekGeometry(), pic->PeekGeometry());
    EXPECT_EQ(std::u16string(copy->GetControlID()), u"box\\pic_clone");
    copy->CleanUp();
    copy->Release();

    CGContainerMovieLayer* boxCopy = box->Clone();
    EXPECT_EQ(boxCopy->m_vPos, CGVector3(5, 6, 7));
    ASSERT_EQ(boxCopy->GetLayerCount(), 1);
    CGMovieLayer* child = boxCopy->GetLayer(0);
    EXPECT_EQ(std::u16string(child->GetControlID()), u"box_clone\\pic_clone");
    child->Release();
    boxCopy->CleanUp();
    boxCopy->Release();
}

// Bounds and hit tests of a layer inside a moved and scaled container are those of where it is drawn:
// a child at (10, 0) with a 20-unit quad in a container at (100, 0) scaled 2 covers 120 to 160.
TEST(MovieLayerTest, NestedBoundsFollowTheDrawing)
{
    Held<CGERenderer> renderer(new CGERenderer());
    ChunkHolder chunk;
    auto* box = AddTo(*chunk, Layer<CGContainerMovieLayer>(u"box", CGVector3(100, 0, 0)));
    box->m_vScale = CGVector3(2, 2, 1);
    auto* pic = AddTo(*box, QuadLayer(renderer.get(), u"pic", 0, 0, 20, 20, 0xFFFFFFFF));
    pic->m_vPos = CGVector3(10, 0, 3);
    auto* other = AddTo(*box, QuadLayer(renderer.get(), u"other", 0, 0, 5, 5, 0xFFFFFFFF));
    other->m_vPos = CGVector3(-50, 100, 1);

    CGRect rc;
    ASSERT_TRUE(pic->GetBounds(&rc));
    EXPECT_EQ(rc, CGRect(120, 0, 160, 40, rc.z));
    ASSERT_TRUE(box->GetBounds(&rc));
    EXPECT_EQ(rc.left, 0.0f);
    EXPECT_EQ(rc.right, 160.0f);
    EXPECT_EQ(rc.bottom, 210.0f);

    const struct
    {
        float x, y;
        bool hit;
        float z;
    } cases[] = {
        {121, 1, true, 3}, {119, 1, false, 0}, {159, 39, true, 3}, {5, 205, true, 1}, {50, 50, false, 0}};
    for (const auto& c : cases)
    {
        float z = -1.0f;
        EXPECT_EQ(box->HitTest(c.x, c.y, &z), c.hit) << c.x;
        if (c.hit)
        {
            EXPECT_EQ(z, c.z) << c.x;
        }
        CGMovieLayer* picked = chunk->PickLayer(c.x, c.y, &z);
        EXPECT_EQ(picked, c.hit ? box : nullptr);
        if (picked)
            picked->Release();
    }
    CGMovieLayer* inside = box->PickLayer(121, 1, nullptr);
    EXPECT_EQ(inside, pic);
    inside->Release();
}

// Removing a child clears its chunk and parent; the container's updates, clean-up and the null
// renderer rules.
TEST(MovieLayerTest, ContainerChildren)
{
    ChunkHolder chunk;
    auto* box = AddTo(*chunk, Layer<CGContainerMovieLayer>(u"box"));
    auto* a = AddTo(*box, Layer<CGSimpleMovieLayer>(u"a"));
    AddTo(*box, Layer<CGSimpleMovieLayer>(u"b"));
    EXPECT_TRUE(box->IsContainer());
    EXPECT_FALSE(a->IsContainer());
    EXPECT_EQ(box->IndexOfLayer(a), 0);
    EXPECT_TRUE(box->SwapLayers(0, 1));
    EXPECT_EQ(box->IndexOfLayer(a), 1);
    EXPECT_FALSE(box->SwapLayers(0, 2));
    EXPECT_FALSE(box->AddLayer(nullptr));
    EXPECT_FALSE(box->RemoveLayerAt(2));
    EXPECT_FALSE(box->RecreateGeometry(nullptr));
    EXPECT_FALSE(box->Render(nullptr));
    CGRect rc;
    EXPECT_FALSE(box->GetBounds(&rc));
    EXPECT_TRUE(box->RemoveLayerAt(0));
    EXPECT_EQ(box->GetLayerCount(), 1);
    box->CleanUp();
    EXPECT_EQ(box->GetChunk(), nullptr);
    EXPECT_EQ(a->GetParentLayer(), nullptr);
    EXPECT_EQ(box->GetLayerCount(), 1);
}

// Where the camera stands on the parallax base, 0 at its left end, 1 at its right end. A base as wide
// as the camera gives 0; a narrower one has a negative range, to which the offset is clamped: 1.
TEST(MovieLayerTest, ParallaxScrollFraction)
{
    const CGRect base(0, 0, 1600, 600);
    const struct
    {
        CGRect base;
        float cameraLeft;
        float cameraWidth;
        float t;
    } cases[] = {
        {base, -100.0f, 800.0f, 0.0f},
        {base, 0.0f, 800.0f, 0.0f},
        {base, 400.0f, 800.0f, 0.5f},
        {base, 800.0f, 800.0f, 1.0f},
        {base, 1200.0f, 800.0f, 1.0f},
        {CGRect(0, 0, 800, 600), 100.0f, 800.0f, 0.0f},
        {CGRect(0, 0, 500, 600), 100.0f, 800.0f, 1.0f},
        {CGRect(0, 0, 500, 600), -100.0f, 800.0f, 1.0f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(CGParallaxMovieLayer::GetScrollFraction(c.base, c.cameraLeft, c.cameraWidth), c.t)
            << c.cameraLeft << " " << c.base.right;
}

class MovieLayerRecordTest : public ExpRecordTest::RecordFileTest
{
};

// The base block of versions 1 to 3: version 1 keeps the viewport flag and static position, version
// 2 reads the flag (any non-zero value) but no offset. A container's children read with the chunk
// passed to it.
TEST_F(MovieLayerRecordTest, BaseBlockVersions)
{
    using ExpRecordTest::Bytes;
    // A simple layer's block: at (1, 2, 3), no geometry.
    auto simpleBlock = [](Bytes b) {
        return b.Int(1).Float(1).Float(2).Float(3).Float(1).Float(1).Float(1).Float(0).Int(1).Float(1).Int(0);
    };
    const struct
    {
        std::string bytes;
        bool viewportSpace;
        CGVector3 staticPos;
    } cases[] = {
        {simpleBlock(Bytes().Int(0).Int(1).Str(u"v1")).s, false, CGVector3()},
        {simpleBlock(Bytes().Int(0).Int(2).Str(u"v2").Int(7)).s, true, CGVector3()},
        {simpleBlock(Bytes().Int(0).Int(3).Str(u"v3").Int(0).Float(4).Float(5).Float(6)).s, false,
         CGVector3(4, 5, 6)},
    };
    ChunkHolder chunk;
    for (const auto& c : cases)
    {
        CGFile file;
        OpenBytes(file, c.bytes);
        CGMovieLayer* layer = GEMovie_ReadLayer(file, chunk.chunk, nullptr, nullptr);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->IsViewportSpace(), c.viewportSpace);
        EXPECT_EQ(layer->m_vStaticPos, c.staticPos);
        auto* simple = static_cast<CGSimpleMovieLayer*>(layer);
        EXPECT_EQ(simple->m_vPos, CGVector3(1, 2, 3));
        EXPECT_EQ(simple->PeekGeometry(), nullptr);
        EXPECT_EQ(Remaining(file), 0);
        layer->Release();
    }

    Bytes nested = ContainerHead(ContainerHead(Bytes(), u"outer", 1), u"inner", 1);
    nested = simpleBlock(LayerHead(nested, 0, u"leaf"));
    CGFile file;
    OpenBytes(file, nested.s);
    CGMovieLayer* outer = GEMovie_ReadLayer(file, chunk.chunk, nullptr, nullptr);
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(outer->GetChunk(), nullptr); // the chunk takes a top-level layer once it has read it
    CGMovieLayer* inner = outer->GetLayer(0);
    CGMovieLayer* leaf = inner->GetLayer(0);
    CGMovieChunk* owner = leaf->GetChunk();
    EXPECT_EQ(owner, chunk.chunk);
    owner->Release();
    EXPECT_EQ(std::u16string(leaf->GetControlID()), u"outer\\inner\\leaf");
    leaf->Release();
    inner->Release();
    EXPECT_TRUE(chunk->AddLayer(outer));
    outer->Release();
}
