#pragma once
// CGMovieViewport: the camera of a movie chunk, the rectangle of the scene plane that the movie shows:
// a centre, a width, an aspect ratio (width / height) and a rotation about z. Controllers animate its
// centre, width, aspect and angle. The functions below it are the camera and device mappings the
// movie classes share.
//
// Record: int32 version (2), string id, centre (3 x float32), aspect, width, angle in radians
// (float32 each), then from version 2 on the visible frame (5 x float32: left, top, right, bottom, z).
// A record without the frame sets it to the camera rectangle.

#include "core/Controlable.h"
#include "core/GMatrix.h"
#include "core/GRect.h"
#include "core/GString.h"
#include "core/GVector.h"

namespace GE20
{

class CGERenderer;
class CGFile;

class CGMovieViewport : public CGControlable
{
public:
    static constexpr int VERSION = 2;
    // The smallest record: version, empty id, centre, aspect, width and angle.
    static constexpr int MIN_RECORD_BYTES = 32;

    CGMovieViewport();
    ~CGMovieViewport() override = default;
    CGMovieViewport(const CGMovieViewport&) = delete;
    CGMovieViewport& operator=(const CGMovieViewport&) = delete;

    // False when the file is closed or a write failed.
    virtual bool Save(CGFile& file);
    // False when the file is closed or the record is short or corrupt.
    virtual bool Load(CGFile& file);

    // Copies the centre, the aspect ratio, the width and the angle (what the camera animations move).
    void CopyCamera(const CGMovieViewport& other);
    // Whether the camera can be drawn: a width and an aspect ratio other than 0, and a height (width /
    // aspect) that is a number other than 0. A negative width or aspect mirrors the picture. A camera
    // that fails this draws nothing.
    bool IsDrawable() const;
    // Width / aspect ratio (negative for a mirrored camera); 0 for a camera that is not drawable.
    float GetHeight() const;

    // ---- Property interface ----
    int GetCLSID() override;
    void* GetObjectPtr() override { return this; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;
    CEditParams* QueryInterface(int nInterfaceID) override;

    // ---- Controller interface: the four camera values, written through their pointers ----
    LPCWSTR GetControlID() override { return m_strID.GetText(); }
    bool IsControllableParam(LPCWSTR pszName) override;
    float* GetParamPtr(LPCWSTR pszName) override;

    CGString m_strID;
    CGVector3 m_vCenterPoint;
    float m_fAspectRatio = 1.0f;
    float m_fWidth = 800.0f;
    float m_fAngleZ = 0.0f;
    CGRect m_rcVisibleFrame{-400.0f, -400.0f, 400.0f, 400.0f, 0.0f};
};

// The camera rectangle (-w/2, -h/2, w/2, h/2), z 0, around the origin whatever the centre and angle;
// a zero rectangle for a camera that is not drawable.
CGRect GEMovie_GetCameraRect(const CGMovieViewport& viewport);
// Rotation by the angle, then translation to the centre (row vectors).
CGMatrix4 GEMovie_GetViewportMatrix(const CGMovieViewport& viewport);
// Maps a point of the game space to device pixels through the device's current viewport:
// x' = X + W x / GW, y' = Y + H y / GH (GW, GH the renderer's client size, divided by as they stand).
// False without a device or a viewport it answers.
bool GEMovie_GameToDevice(CGERenderer* pRenderer, const CGVector2& vGame, CGVector2& vDevice);

} // namespace GE20
