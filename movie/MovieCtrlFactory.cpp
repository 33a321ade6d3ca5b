#include "movie/MovieCtrlFactory.h"

#include <new>

#include "core/GLog.h"
#include "core/GRecord.h"
#include "movie/MovieIntervalFloatParamController.h"
#include "movie/MovieLinePathController.h"
#include "movie/MovieSndController.h"

namespace GE20
{

CGMovieParamController* GEMovieCtrl_CreateByClassID(int nKind)
{
    switch (nKind)
    {
    case EGMovieCtrlKind_IntervalFloat:
        return new (std::nothrow) CGMovieIntervalFloatParamController();
    case EGMovieCtrlKind_LinePath:
        return new (std::nothrow) CGMovieLinePathController();
    case EGMovieCtrlKind_Sound:
        return new (std::nothrow) CGMovieSndController();
    default:
        // The camera, alpha-time, function, composer, spline and particle-animation kinds have no
        // class here yet: like an unknown kind, their records cannot be read.
        return nullptr;
    }
}

CGMovieParamController* GEMovieCtrl_LoadFromStream(CGFile& file)
{
    // The kind stays one that names no controller when nothing can be read.
    std::int32_t nKind = EGMovieCtrlKind_Count + 1;
    if (!GERecord_ReadKind(file, nKind))
        return nullptr;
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
    return nKind >= 0 && nKind < EGMovieCtrlKind_Count ? s_Names[nKind] : nullptr;
}

} // namespace GE20
