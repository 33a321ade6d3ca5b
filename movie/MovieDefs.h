#pragma once
// What the movie classes share: their class ids, the constants of drawing and picking, and the small
// property-value transfers of their property tables (each stores a value only when it comes with the
// property's own type code).

#include "core/EditParamValue.h"
#include "core/GString.h"
#include "core/GVector.h"

namespace GE20
{

// Class ids of the movie family (CEditParams::GetCLSID).
enum EGMovieCLSID : int
{
    EGMovieCLSID_Viewport = 0x200,
    EGMovieCLSID_Chunk = 0x201,
    EGMovieCLSID_Movie = 0x202,
    EGMovieCLSID_IntervalFloatController = 0x203,
    EGMovieCLSID_LinePathController = 0x204,
    EGMovieCLSID_SndController = 0x205,
    EGMovieCLSID_ViewportKey = 0x206,
    EGMovieCLSID_ViewportController = 0x207,
    EGMovieCLSID_SimpleLayer = 0x208,
    EGMovieCLSID_TextLayer = 0x20A,
    EGMovieCLSID_SndLayer = 0x20B,
    EGMovieCLSID_PSLayer = 0x20C,
    EGMovieCLSID_ParallaxLayer = 0x20D,
    EGMovieCLSID_AnimLayer = 0x20E,
    EGMovieCLSID_ContainerLayer = 0x20F,
    EGMovieCLSID_AlphaTimeController = 0x210,
    EGMovieCLSID_FloatFuncController = 0x211,
    EGMovieCLSID_VectorComposerController = 0x212,
    EGMovieCLSID_VectorSplineKey = 0x213,
    EGMovieCLSID_VectorSplineController = 0x214,
    EGMovieCLSID_PSAnimKey = 0x215,
    EGMovieCLSID_PSAnimController = 0x216,
    EGMovieCLSID_FloatSplineKey = 0x217,
    EGMovieCLSID_FloatSplineController = 0x218,
};

// The playback commands of the particle and animation layers ("cmdCtrlInput"), which the
// particle-animation controller sends at its keys.
enum EGMovieCmd : int
{
    Cmd_Play = 1,
    Cmd_Stop = 2,
    Cmd_Pause = 3,
    Cmd_Reverse = 4,
    Cmd_Forward = 5,
    Cmd_Reset = 6,
};
constexpr int GEMOVIE_CMD_COUNT = 6;
// The commands' names ("Cmd_Play" ...) and values, in command order, as enumeration tables.
extern const LPCWSTR g_szMovieCmdNames[GEMOVIE_CMD_COUNT];
extern const int g_nMovieCmdValues[GEMOVIE_CMD_COUNT];
// The command's name; null for a number that is no command.
LPCWSTR GEMovie_GetCmdName(int nCmd);

// The depth answered when nothing was hit.
constexpr float GEMOVIE_NO_DEPTH = 1e38f;
// Layers whose world alpha is below this draw nothing.
constexpr float GEMOVIE_MIN_ALPHA = 0.002f;
// Angles are held in radians and shown in degrees by the property tables.
constexpr float GEMOVIE_DEG_TO_RAD = 0.017453292f;
constexpr float GEMOVIE_RAD_TO_DEG = 57.29578f;
// Depth range of the orthographic projections of the movie.
constexpr float GEMOVIE_Z_NEAR = -1000.0f;
constexpr float GEMOVIE_Z_FAR = 1000.0f;

// Each stores the value's field into the member and answers true when the value's type code is the
// one named; otherwise false and the member is untouched.
bool GEMovieParam_SetFloat(const CEditParamValue& value, float& fMember);
bool GEMovieParam_SetInt(const CEditParamValue& value, int& nMember);
bool GEMovieParam_SetBool(const CEditParamValue& value, bool& blMember);
bool GEMovieParam_SetVector3(const CEditParamValue& value, CGVector3& vMember);
bool GEMovieParam_SetString(const CEditParamValue& value, CGString& strMember);
// A Float in degrees stored in radians.
bool GEMovieParam_SetAngle(const CEditParamValue& value, float& fRadians);

} // namespace GE20
