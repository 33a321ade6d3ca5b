/*
 * Stores a movie camera and exposes it as properties, as four controllable floats and as a
 * versioned record. Save writes the version, the id and eleven floats in a fixed order, and Load
 * reads them back. When the record is older than version 2, Load fills the visible frame from the
 * camera rectangle. IsDrawable guards the width / aspect division that GetHeight and
 * GEMovie_GetCameraRect depend on. The free functions turn the camera into a rectangle around the
 * origin and into a rotation-plus-translation matrix, and map game points to device pixels through
 * the renderer's current viewport.
 */
#include "movie/MovieViewport.h"

#include <cmath>

#include "core/EditParams.h"
#include "core/GFile.h"
#include "core/GRecord.h"
#include "movie/MovieDefs.h"
#include "render/GERenderer.h"

namespace GE20
{

namespace
{

// Indices into s_Entries in the same order; SetParam, GetParam and GetParamPtr switch on IndexOf's
// answer, so the enum and the table must change together.
enum EEntry
{
    EEntry_Group,
    EEntry_ID,
    EEntry_Center,
    EEntry_Aspect,
    EEntry_Width,
    EEntry_Angle,
    EEntry_Frame,
};

const SEditParamEntry s_Entries[] = {
    {u"Movie Viewport properties", EGParamType_GroupBegin, nullptr},
    {u"m_strID", EGParamType_String, u"ObjectID"},
    {u"m_vCenterPoint", EGParamType_Vector3, u"Center Point"},
    {u"m_fAspectRatio", EGParamType_Float, u"Aspect Ratio"},
    {u"m_fWidth", EGParamType_Float, u"Width"},
    {u"m_fAngleZ", EGParamType_Float, u"Rotation Angle Z"},
    {u"m_rcVisibleFrame", EGParamType_Rect, u"HELPER: Visible Frame"},
    {u"__Movie Viewport properties", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

// Both readers stop at the first failed read, leaving the later components as they were.
bool ReadVector(CGFile& file, CGVector3& v)
{
    return GERecord_ReadFloat(file, v.x) && GERecord_ReadFloat(file, v.y) && GERecord_ReadFloat(file, v.z);
}

bool ReadRect(CGFile& file, CGRect& rc)
{
    return GERecord_ReadFloat(file, rc.left) && GERecord_ReadFloat(file, rc.top) &&
           GERecord_ReadFloat(file, rc.right) && GERecord_ReadFloat(file, rc.bottom) &&
           GERecord_ReadFloat(file, rc.z);
}

} // namespace

CGMovieViewport::CGMovieViewport() : m_strID(u"Viewport") {}

int CGMovieViewport::GetCLSID()
{
    return EGMovieCLSID_Viewport;
}

bool CGMovieViewport::Save(CGFile& file)
{
    if (!file.IsOpen())
        return false;
    // Every write is attempted even after a failure; ok only gathers the outcome.
    bool ok = GERecord_WriteInt(file, VERSION);
    ok = m_strID.Write(file) && ok;
    // The order is centre x, y and z, aspect, width, angle, then the frame's left, top, right,
    // bottom and z, and Load reads them in the same order.
    for (float f : {m_vCenterPoint.x, m_vCenterPoint.y, m_vCenterPoint.z, m_fAspectRatio, m_fWidth, m_fAngleZ,
                    m_rcVisibleFrame.left, m_rcVisibleFrame.top, m_rcVisibleFrame.right,
                    m_rcVisibleFrame.bottom, m_rcVisibleFrame.z})
        ok = GERecord_WriteFloat(file, f) && ok;
    return ok;
}

bool CGMovieViewport::Load(CGFile& file)
{
    std::int32_t nVersion = 0;
    if (!file.IsOpen() || !GERecord_ReadInt(file, nVersion) || !m_strID.Read(file) ||
        !ReadVector(file, m_vCenterPoint) || !GERecord_ReadFloat(file, m_fAspectRatio) ||
        !GERecord_ReadFloat(file, m_fWidth) || !GERecord_ReadFloat(file, m_fAngleZ))
        return false;
    // A record below version 2 ends after the angle.
    if (nVersion >= 2)
        return ReadRect(file, m_rcVisibleFrame);
    // The frame is derived from the camera just loaded; for example, width 800 and aspect 2 give
    // (-400, -200, 400, 200).
    m_rcVisibleFrame = GEMovie_GetCameraRect(*this);
    return true;
}

// The id and the visible frame are left as they were.
void CGMovieViewport::CopyCamera(const CGMovieViewport& other)
{
    m_vCenterPoint = other.m_vCenterPoint;
    m_fAspectRatio = other.m_fAspectRatio;
    m_fWidth = other.m_fWidth;
    m_fAngleZ = other.m_fAngleZ;
}

bool CGMovieViewport::IsDrawable() const
{
    // An aspect of 0 would divide by zero, and a NaN or infinite width is turned away here; a NaN
    // aspect makes h NaN and an infinite one makes h 0, both caught below.
    if (m_fWidth == 0.0f || m_fAspectRatio == 0.0f || !std::isfinite(m_fWidth))
        return false;
    // A huge width over a tiny aspect overflows, and a tiny one over a huge aspect comes to 0: the
    // projection of such a camera would divide by infinity or by zero.
    const float h = m_fWidth / m_fAspectRatio;
    return std::isfinite(h) && h != 0.0f;
}

float CGMovieViewport::GetHeight() const
{
    // For example, width 800 and aspect 1.6 give 500.
    return IsDrawable() ? m_fWidth / m_fAspectRatio : 0.0f;
}

GE_PARAM_LIST_IMPL(CGMovieViewport, CGControlable, s_Table);

bool CGMovieViewport::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EEntry_ID:
        return GEMovieParam_SetString(value, m_strID);
    case EEntry_Center:
        return GEMovieParam_SetVector3(value, m_vCenterPoint);
    case EEntry_Aspect:
        return GEMovieParam_SetFloat(value, m_fAspectRatio);
    case EEntry_Width:
        return GEMovieParam_SetFloat(value, m_fWidth);
    case EEntry_Angle:
        return GEMovieParam_SetAngle(value, m_fAngleZ);
    case EEntry_Frame:
        // Only a value of rect type is taken.
        if (value.m_nType != EGParamType_Rect)
            return false;
        m_rcVisibleFrame = value.GetRect();
        return true;
    default:
        return CGControlable::SetParam(pszName, value);
    }
}

bool CGMovieViewport::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EEntry_ID:
        value.SetString(m_strID.GetText());
        return true;
    case EEntry_Center:
        value.SetVector3(m_vCenterPoint);
        return true;
    case EEntry_Aspect:
        value.SetFloat(m_fAspectRatio);
        return true;
    case EEntry_Width:
        value.SetFloat(m_fWidth);
        return true;
    case EEntry_Angle:
        // Stored in radians, handed out in degrees.
        value.SetFloat(m_fAngleZ * GEMOVIE_RAD_TO_DEG);
        return true;
    case EEntry_Frame:
        value.SetRect(m_rcVisibleFrame);
        return true;
    default:
        return CGControlable::GetParam(pszName, value);
    }
}

CEditParams* CGMovieViewport::QueryInterface(int nInterfaceID)
{
    return GEParams_QueryInterface(this, nInterfaceID, EGInterfaceID_Controlable);
}

bool CGMovieViewport::IsControllableParam(LPCWSTR pszName)
{
    return GetParamPtr(pszName) != nullptr;
}

float* CGMovieViewport::GetParamPtr(LPCWSTR pszName)
{
    switch (s_Table.IndexOf(pszName))
    {
    // The centre is handed out as a pointer to its x; the id and the frame have no pointer, so
    // they are not controllable.
    case EEntry_Center:
        return &m_vCenterPoint.x;
    case EEntry_Aspect:
        return &m_fAspectRatio;
    case EEntry_Width:
        return &m_fWidth;
    case EEntry_Angle:
        return &m_fAngleZ;
    default:
        return nullptr;
    }
}

CGRect GEMovie_GetCameraRect(const CGMovieViewport& viewport)
{
    if (!viewport.IsDrawable())
        return CGRect();
    // For example, width 800 and height 600 give (-400, -300, 400, 300).
    const float hw = viewport.m_fWidth * 0.5f;
    const float hh = viewport.GetHeight() * 0.5f;
    return CGRect(-hw, -hh, hw, hh, 0.0f);
}

CGMatrix4 GEMovie_GetViewportMatrix(const CGMovieViewport& viewport)
{
    CGMatrix4 mtx;
    // Rotation first, then the centre written into the translation row, as row vectors need.
    mtx.SetRotationZ(viewport.m_fAngleZ);
    mtx.m[3][0] = viewport.m_vCenterPoint.x;
    mtx.m[3][1] = viewport.m_vCenterPoint.y;
    mtx.m[3][2] = viewport.m_vCenterPoint.z;
    return mtx;
}

bool GEMovie_GameToDevice(CGERenderer* pRenderer, const CGVector2& vGame, CGVector2& vDevice)
{
    // The device's viewport is read: without a device (or one that answers none) there is none.
    IDirect3DDevice9* pDevice = pRenderer ? pRenderer->GetDevice() : nullptr;
    D3DVIEWPORT9 vp{};
    // A failed GetViewport also returns false and leaves vDevice untouched.
    if (!pDevice || FAILED(pDevice->GetViewport(&vp)))
        return false;
    // A client size of 0 is divided by as it stands: the point is not finite then.
    const SIZE& client = pRenderer->GetClientSize();
    // For example, a viewport at X 0 and 1920 wide with a client 960 wide maps game x 100 to 200.
    vDevice.x =
        static_cast<float>(vp.X) + static_cast<float>(vp.Width) * vGame.x / static_cast<float>(client.cx);
    vDevice.y =
        static_cast<float>(vp.Y) + static_cast<float>(vp.Height) * vGame.y / static_cast<float>(client.cy);
    return true;
}

} // namespace GE20
