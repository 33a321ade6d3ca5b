/*
 * Maps a controller kind number to a new controller, to its display name, or, through a stream, to
 * a fully loaded controller. GEMovieCtrl_LoadFromStream reads the kind and asks
 * GEMovieCtrl_CreateByClassID for a fresh controller of that kind. It then lets the controller's
 * own Load read the rest of the record. GEMovieCtrl_GetClassName indexes a name table by the same
 * kind number, so its entries must follow the kind numbering.
 */
#include "movie/MovieCtrlFactory.h"

#include <new>

#include "core/GLog.h"
#include "core/GRecord.h"
#include "movie/MovieAlphaTimeController.h"
#include "movie/MovieFloatFuncController.h"
#include "movie/MovieFloatSplineController.h"
#include "movie/MovieIntervalFloatParamController.h"
#include "movie/MovieLinePathController.h"
#include "movie/MoviePSAnimController.h"
#include "movie/MovieSndController.h"
#include "movie/MovieVectorComposerController.h"
#include "movie/MovieVectorSplineController.h"
#include "movie/MovieViewportController.h"

namespace GE20
{

CGMovieParamController* GEMovieCtrl_CreateByClassID(int nKind)
{
    // Each case uses nothrow new, so a failed allocation also answers null, just as an unknown
    // kind does.
    switch (nKind)
    {
    case EGMovieCtrlKind_IntervalFloat:
        return new (std::nothrow) CGMovieIntervalFloatParamController();
    case EGMovieCtrlKind_LinePath:
        return new (std::nothrow) CGMovieLinePathController();
    case EGMovieCtrlKind_Sound:
        return new (std::nothrow) CGMovieSndController();
    case EGMovieCtrlKind_Viewport:
        return new (std::nothrow) CGMovieViewportController();
    case EGMovieCtrlKind_AlphaTime:
        return new (std::nothrow) CGMovieAlphaTimeController();
    case EGMovieCtrlKind_FloatFunc:
        return new (std::nothrow) CGMovieFloatFuncController();
    case EGMovieCtrlKind_VectorComposer:
        return new (std::nothrow) CGMovieVectorComposerController();
    case EGMovieCtrlKind_VectorSpline:
        return new (std::nothrow) CGMovieVectorSplineController();
    case EGMovieCtrlKind_PSAnim:
        return new (std::nothrow) CGMoviePSAnimController();
    case EGMovieCtrlKind_FloatSpline:
        return new (std::nothrow) CGMovieFloatSplineController();
    default:
        return nullptr;
    }
}

CGMovieParamController* GEMovieCtrl_LoadFromStream(CGFile& file)
{
    // The kind stays one that names no controller when nothing can be read.
    std::int32_t nKind = EGMovieCtrlKind_Count + 1;
    if (!GERecord_ReadKind(file, nKind))
        return nullptr;
    // A null here covers both a kind no case handles and an allocation that failed, and both are
    // logged as a missing kind.
    CGMovieParamController* pController = GEMovieCtrl_CreateByClassID(nKind);
    if (!pController)
    {
        GELog_Print(nullptr, u"GEMovieCtrl_LoadFromStream(): no controller of kind %d", nKind);
        return nullptr;
    }
    if (!pController->Load(file))
    {
        GELog_Print(nullptr,
                    u"GEMovieCtrl_LoadFromStream(): the record of controller \"%s\" (kind %d) does not read",
                    pController->GetID().GetText(), nKind);
        // CleanUp runs on the partly read controller before Release gives up the one reference the
        // caller would have owned, so nothing half loaded is returned.
        pController->CleanUp();
        pController->Release();
        return nullptr;
    }
    return pController;
}

LPCWSTR GEMovieCtrl_GetClassName(int nKind)
{
    static const LPCWSTR s_Names[EGMovieCtrlKind_Count] = {
        u"FLOAT Lerp(a, b) controller", u"VECTOR Lerp(v1, v2) controller", u"SOUND play controller",
        u"VIEWPORT controller",         u"FLOAT AlphaTime controller",     u"FLOAT function controller",
        u"VECTOR composer controller",  u"VECTOR spline controller",       u"PS Anim controller",
        u"FLOAT spline controller",
    };
    // The kind is the table index: kind 2 gives "SOUND play controller", while -1 or
    // EGMovieCtrlKind_Count give null.
    return nKind >= 0 && nKind < EGMovieCtrlKind_Count ? s_Names[nKind] : nullptr;
}

} // namespace GE20
