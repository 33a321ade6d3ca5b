#pragma once
// What the movie tests share: movies, chunks, layers and controllers built in code the way an editor
// sets them (by property), quad geometries through the simple material, and the movie's file written
// to and read from a temporary folder.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <type_traits>
#include <utility>

#include "TempDir.h"
#include "core/EditParamValue.h"
#include "core/GFile.h"
#include "movie/AnimMovieLayer.h"
#include "movie/ContainerMovieLayer.h"
#include "movie/Movie.h"
#include "movie/MovieAlphaTimeController.h"
#include "movie/MovieChunk.h"
#include "movie/MovieFloatFuncController.h"
#include "movie/MovieFloatSplineController.h"
#include "movie/MovieIntervalFloatParamController.h"
#include "movie/MovieLinePathController.h"
#include "movie/MoviePSAnimController.h"
#include "movie/MovieSndController.h"
#include "movie/MovieVectorComposerController.h"
#include "movie/MovieVectorSplineController.h"
#include "movie/MovieViewport.h"
#include "movie/MovieViewportController.h"
#include "movie/PSMovieLayer.h"
#include "movie/ParallaxMovieLayer.h"
#include "movie/SimpleMovieLayer.h"
#include "movie/SndMovieLayer.h"
#include "movie/TextMovieLayer.h"
#include "platform/Utf16.h"
#include "platform/WinFile.h"
#include "render/ExpGeometry.h"
#include "render/ExpGeometryR.h"
#include "render/ExpRecordBytes.h"
#include "render/MaterialTestFixture.h"
#include "sound/SoundTestFixture.h"

namespace MovieTest
{

// Property sets as an editor makes them; each must be accepted.
inline void SetFloat(GE20::CEditParams& object, const char16_t* name, float f)
{
    GE20::CEditParamValue value;
    value.SetFloat(f);
    ASSERT_TRUE(object.SetParam(name, value)) << Utf16ToUtf8(name);
}
inline void SetVector(GE20::CEditParams& object, const char16_t* name, GE20::CGVector3 v)
{
    GE20::CEditParamValue value;
    value.SetVector3(v);
    ASSERT_TRUE(object.SetParam(name, value)) << Utf16ToUtf8(name);
}
inline void SetInt(GE20::CEditParams& object, const char16_t* name, int n)
{
    GE20::CEditParamValue value;
    value.SetInt(n);
    ASSERT_TRUE(object.SetParam(name, value)) << Utf16ToUtf8(name);
}
inline void SetBool(GE20::CEditParams& object, const char16_t* name, bool b)
{
    GE20::CEditParamValue value;
    value.SetBool(b);
    ASSERT_TRUE(object.SetParam(name, value)) << Utf16ToUtf8(name);
}
inline float GetFloat(GE20::CEditParams& object, const char16_t* name)
{
    GE20::CEditParamValue value;
    EXPECT_TRUE(object.GetParam(name, value));
    EXPECT_EQ(value.m_nType, GE20::EGParamType_Float);
    return value.m_fValue;
}

// Controllers with their window, one reference for the caller.
inline GE20::CGMovieIntervalFloatParamController* FloatCtrl(const char16_t* id, float delay, float action,
                                                            float start, float end)
{
    auto* p = new GE20::CGMovieIntervalFloatParamController();
    p->SetID(id);
    SetFloat(*p, u"m_fStartDelay", delay);
    SetFloat(*p, u"m_fActionTime", action);
    p->m_fStartValue = start;
    p->m_fEndValue = end;
    return p;
}
inline GE20::CGMovieLinePathController* PathCtrl(const char16_t* id, float delay, float action,
                                                 GE20::CGVector3 start, GE20::CGVector3 end)
{
    auto* p = new GE20::CGMovieLinePathController();
    p->SetID(id);
    SetFloat(*p, u"m_fStartDelay", delay);
    SetFloat(*p, u"m_fActionTime", action);
    p->m_vStartPos = start;
    p->m_vEndPos = end;
    return p;
}
inline GE20::CGMovieSndController* SoundCtrl(const char16_t* id, float delay, float action)
{
    auto* p = new GE20::CGMovieSndController();
    p->SetID(id);
    SetFloat(*p, u"m_fStartDelay", delay);
    SetFloat(*p, u"m_fActionTime", action);
    return p;
}

// A controller of the kind with its id and window (the keyed kinds sum their action time from their
// keys), one reference for the caller.
template <class T> T* Ctrl(const char16_t* id, float delay, float action = 1.0f)
{
    T* p = new T();
    p->SetID(id);
    SetFloat(*p, u"m_fStartDelay", delay);
    GE20::CEditParamValue value;
    value.SetFloat(action);
    p->SetParam(u"m_fActionTime", value);
    return p;
}

// Adds a key through the array operations as an editor does and sets its key time; the controller
// holds the key.
inline GE20::CEditParams* AddKey(GE20::CEditParams& controller, float keyTime)
{
    const int index = controller.AddArrayElement(u"m_arrPoints");
    GE20::CEditParamValue element;
    EXPECT_TRUE(controller.GetArrayElement(u"m_arrPoints", index, element));
    GE20::CEditParams* key = element.m_pObject;
    EXPECT_NE(key, nullptr);
    if (key)
        SetFloat(*key, u"m_fKeyTime", keyTime);
    controller.OnParamsChanged();
    return key;
}

// Key-spline controllers of the type over keys of (key time, value), one reference for the caller.
inline GE20::CGMovieVectorSplineController*
VectorSpline(const char16_t* id, float delay, int type,
             std::initializer_list<std::pair<float, GE20::CGVector3>> keys)
{
    auto* p = Ctrl<GE20::CGMovieVectorSplineController>(id, delay);
    SetInt(*p, u"m_nSplineType", type);
    for (const auto& [time, point] : keys)
        SetVector(*AddKey(*p, time), u"m_vPos", point);
    p->OnParamsChanged();
    return p;
}
inline GE20::CGMovieFloatSplineController* FloatSpline(const char16_t* id, float delay, int type,
                                                       std::initializer_list<std::pair<float, float>> keys)
{
    auto* p = Ctrl<GE20::CGMovieFloatSplineController>(id, delay);
    SetInt(*p, u"m_nSplineType", type);
    for (const auto& [time, value] : keys)
        SetFloat(*AddKey(*p, time), u"m_fValue", value);
    p->OnParamsChanged();
    return p;
}

// A camera key's values.
struct CameraKey
{
    float keyTime;
    GE20::CGVector3 center;
    float width = 800.0f;
    float aspect = 1.0f;
    float angleDegrees = 0.0f;
};
inline GE20::CGMovieViewportController* CameraSpline(const char16_t* id, float delay, int type,
                                                     std::initializer_list<CameraKey> keys)
{
    auto* p = Ctrl<GE20::CGMovieViewportController>(id, delay);
    SetInt(*p, u"m_nSplineType", type);
    for (const CameraKey& k : keys)
    {
        GE20::CEditParamValue camera;
        EXPECT_TRUE(AddKey(*p, k.keyTime)->GetParam(u"m_pVP", camera));
        SetVector(*camera.m_pObject, u"m_vCenterPoint", k.center);
        SetFloat(*camera.m_pObject, u"m_fWidth", k.width);
        SetFloat(*camera.m_pObject, u"m_fAspectRatio", k.aspect);
        SetFloat(*camera.m_pObject, u"m_fAngleZ", k.angleDegrees);
    }
    p->OnParamsChanged();
    return p;
}
// A command list of (key time, command), one reference for the caller.
inline GE20::CGMoviePSAnimController* Commands(const char16_t* id, float delay,
                                               std::initializer_list<std::pair<float, int>> keys)
{
    auto* p = Ctrl<GE20::CGMoviePSAnimController>(id, delay);
    for (const auto& [time, command] : keys)
        SetInt(*AddKey(*p, time), u"m_nCmd", command);
    p->OnParamsChanged();
    return p;
}

// A layer with its id (at the position, for layers that have one), one reference for the caller.
template <class T> T* Layer(const char16_t* id, GE20::CGVector3 pos = GE20::CGVector3())
{
    T* p = new T();
    p->SetID(id);
    if constexpr (std::is_base_of_v<GE20::CGMovieTransformLayer, T>)
        p->m_vPos = pos;
    return p;
}

// Adds to the parent and drops the caller's reference; answers the object.
template <class T> T* AddTo(GE20::IGMovieLayerCAPI& parent, T* layer)
{
    EXPECT_TRUE(parent.AddLayer(layer));
    layer->Release();
    return layer;
}
template <class T> T* AddTo(GE20::CGMovieChunk& chunk, T* controller, int)
{
    EXPECT_TRUE(chunk.AppendParamController(controller));
    controller->Release();
    return controller;
}

// A drawable quad geometry of one vertex colour through the simple material without texture (made
// with the renderer; null renderer: a geometry that draws nothing).
inline GE20::CGExpSimpleGeometryR* Quad(GE20::CGERenderer* renderer, float l, float t, float r, float b,
                                        D3DCOLOR color, const char16_t* id = u"quad")
{
    GE20::CGSimpleExpMaterial* material = MaterialTest::MakeSimpleExp(u"", u"", false);
    auto* vfg = new GE20::TVFG();
    MaterialTest::AppendQuad(*vfg, l, t, r, b, 0.0f, color);
    vfg->SetMaterial(material);
    material->Release();
    auto* exported = new GE20::CGExpSimpleGeometry();
    exported->SetID(id);
    exported->SetVFG(vfg);
    vfg->Release();
    GE20::CGExpSimpleGeometryR* geometry = GE20::GEExp_CreateRenderGeometry(exported, renderer, true);
    exported->Release();
    return geometry;
}

// A simple layer drawing the quad, one reference for the caller.
inline GE20::CGSimpleMovieLayer* QuadLayer(GE20::CGERenderer* renderer, const char16_t* id, float l, float t,
                                           float r, float b, D3DCOLOR color)
{
    auto* layer = Layer<GE20::CGSimpleMovieLayer>(id);
    GE20::CGExpSimpleGeometryR* geometry = Quad(renderer, l, t, r, b, color, id);
    layer->SetGeometry(geometry);
    geometry->Release();
    return layer;
}

// A new chunk appended to the movie; the movie holds it.
inline GE20::CGMovieChunk* AddChunk(GE20::CGMovie& movie)
{
    auto* chunk = new GE20::CGMovieChunk();
    EXPECT_TRUE(movie.AppendChunk(chunk));
    chunk->Release();
    return chunk;
}

// A chunk held by a test, cleared and released at the end.
struct ChunkHolder
{
    ChunkHolder() = default;
    ChunkHolder(const ChunkHolder&) = delete;
    ChunkHolder& operator=(const ChunkHolder&) = delete;
    ~ChunkHolder()
    {
        chunk->Clear();
        chunk->Release();
    }
    GE20::CGMovieChunk* operator->() const { return chunk; }
    GE20::CGMovieChunk& operator*() const { return *chunk; }
    GE20::CGMovieChunk* chunk = new GE20::CGMovieChunk();
};

// Layer record bytes: the kind, then a base block of version 3 without viewport space or offset.
inline ExpRecordTest::Bytes LayerHead(ExpRecordTest::Bytes b, int kind, const char16_t* id)
{
    return b.Int(kind).Int(3).Str(id).Int(0).Float(0).Float(0).Float(0);
}
// A transform block at the origin, unscaled, unturned, visible and opaque.
inline ExpRecordTest::Bytes Transform(ExpRecordTest::Bytes b)
{
    return b.Float(0).Float(0).Float(0).Float(1).Float(1).Float(1).Float(0).Int(1).Float(1);
}
// The head of a text layer record "text" up to its id count (the ids follow): a 100 x 20 area, the font
// "font", white, no flags, no frame.
inline ExpRecordTest::Bytes TextLayerHead(ExpRecordTest::Bytes b)
{
    return Transform(LayerHead(b, 1, u"text").Int(3))
        .Float(0)
        .Float(0)
        .Float(100)
        .Float(20)
        .Float(0)
        .Str(u"font")
        .Int(-1)
        .Int(0)
        .Byte(0);
}
// The head of a container record up to its child count (the children follow).
inline ExpRecordTest::Bytes ContainerHead(ExpRecordTest::Bytes b, const char16_t* id, int children)
{
    return Transform(LayerHead(b, 6, id).Int(1)).Int(children);
}

// The movie's file in the folder, and its bytes.
inline std::string SaveMovie(GE20::CGMovie& movie, const TempDir& dir, const std::string& name = "movie.mov")
{
    GE20::CGFile file;
    EXPECT_TRUE(file.Create(Utf8ToUtf16((dir / name).string()).c_str()));
    EXPECT_TRUE(movie.Save(file));
    file.Close();
    return dir.Read(name);
}

// A movie loaded from the bytes (written to the folder first) with the table "movies"; null when the
// load fails.
inline GE20::CGMovie* LoadMovie(const TempDir& dir, const std::string& bytes, GE20::CGERenderer* renderer,
                                GE20::CGSndManager* sounds = nullptr, const std::string& name = "in.mov")
{
    EXPECT_TRUE(dir.Write(name, bytes));
    return GE20::GEMovie_LoadFromFile(Utf8ToUtf16((dir / name).string()).c_str(), renderer, sounds, nullptr);
}

} // namespace MovieTest
