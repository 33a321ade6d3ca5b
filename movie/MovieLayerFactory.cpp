/*
 * Makes a layer object for a kind number and reads whole layer records, bounding how deeply
 * container records may nest on the reading thread. GEMovie_ReadLayer reads the kind, checks the
 * thread's depth counter, makes the layer and holds a CReadDepthGuard while its Load runs. Child
 * records that a container reads back through this reader therefore see a depth one higher.
 */
#include "movie/MovieLayerFactory.h"

#include <new>

#include "core/GLog.h"
#include "core/GRecord.h"
#include "movie/AnimMovieLayer.h"
#include "movie/ContainerMovieLayer.h"
#include "movie/PSMovieLayer.h"
#include "movie/ParallaxMovieLayer.h"
#include "movie/SimpleMovieLayer.h"
#include "movie/SndMovieLayer.h"
#include "movie/TextMovieLayer.h"

namespace GE20
{

namespace
{

// Layer records being read right now on this thread (one per container level), for the nesting bound.
thread_local int t_nReadDepth = 0;

// Raises the thread's depth counter while it lives; its destructor lowers it on each return after
// it is made, the failure return included.
class CReadDepthGuard
{
public:
    CReadDepthGuard() { ++t_nReadDepth; }
    ~CReadDepthGuard() { --t_nReadDepth; }
    CReadDepthGuard(const CReadDepthGuard&) = delete;
    CReadDepthGuard& operator=(const CReadDepthGuard&) = delete;
};

} // namespace

// Allocation is nothrow, so lack of memory answers null just as an unknown kind does.
CGMovieLayer* GEMovie_CreateLayer(int nKind)
{
    switch (nKind)
    {
    case EGMovieLayerKind_Simple:
        return new (std::nothrow) CGSimpleMovieLayer();
    case EGMovieLayerKind_Text:
        return new (std::nothrow) CGTextMovieLayer();
    case EGMovieLayerKind_Sound:
        return new (std::nothrow) CGSndMovieLayer();
    case EGMovieLayerKind_PS:
        return new (std::nothrow) CGPSMovieLayer();
    case EGMovieLayerKind_Anim:
        return new (std::nothrow) CGAnimMovieLayer();
    case EGMovieLayerKind_Parallax:
        return new (std::nothrow) CGParallaxMovieLayer();
    case EGMovieLayerKind_Container:
        return new (std::nothrow) CGContainerMovieLayer();
    default:
        return nullptr;
    }
}

CGMovieLayer* GEMovie_ReadLayer(CGFile& file, CGMovieChunk* pChunk, CGERenderer* pRenderer,
                                CGSndManager* pSndManager)
{
    std::int32_t nKind = -1;
    if (!GERecord_ReadKind(file, nKind))
        return nullptr;
    // A top-level record sees 0 and one nested k levels down sees k, so with the bound of 32
    // levels 0 to 31 read and the 33rd fails.
    if (t_nReadDepth >= GEMOVIE_MAX_LAYER_DEPTH)
    {
        GELog_Print(nullptr, u"GEMovie_ReadLayer(): layers nested deeper than %d", GEMOVIE_MAX_LAYER_DEPTH);
        return nullptr;
    }
    CGMovieLayer* pLayer = GEMovie_CreateLayer(nKind);
    if (!pLayer)
    {
        GELog_Print(nullptr, u"GEMovie_ReadLayer(): no layer of kind %d", nKind);
        return nullptr;
    }
    CReadDepthGuard guard;
    if (!pLayer->Load(file, pChunk, pRenderer, pSndManager))
    {
        GELog_Print(nullptr, u"GEMovie_ReadLayer(): the record of layer \"%s\" (kind %d) does not read",
                    pLayer->GetID().GetText(), nKind);
        // CleanUp breaks the partly read layer's chunk, parent and controller links before Release
        // drops the caller's one reference.
        pLayer->CleanUp();
        pLayer->Release();
        return nullptr;
    }
    return pLayer;
}

LPCWSTR GEMovie_GetLayerKindName(int nKind)
{
    static const LPCWSTR s_Names[EGMovieLayerKind_Count] = {
        u"Simple Movie Layer", u"Text Movie Layer",     u"Sound Movie Layer",     u"PS Movie Layer",
        u"Anim Movie Layer",   u"Parallax Movie Layer", u"Container Movie Layer",
    };
    return nKind >= 0 && nKind < EGMovieLayerKind_Count ? s_Names[nKind] : nullptr;
}

} // namespace GE20
