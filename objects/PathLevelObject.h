#pragma once
// CGPathLevelObject (class 37): moves level objects along a curve (an ellipse or a vector spline, see
// core/TimeFunction.h), a boat along a river or a cloud round the sky. Each attached object has a clock
// of its own; every tick the path advances the clocks, places each object at its curve point (keeping
// the object's own z) and, with "Use Direction", turns it along the curve. When a spline runs past its
// end the object's clock restarts and the path raises its logic bits 0xC1 and drops WantTU, as far as
// its available flags allow, so that the logic can notice the run is over.
//
// The path holds its objects as a container does: each attached object has the path as its parent
// and the path's frame as its frame (objects added, read or cloned alike). The path does not pass a
// later SetFrame on to them.
//
// Record block after the base record: int32 version (1), position, name, one byte use-direction, int32
// curve presence and the curve's record (kind first), int32 attachment count, then per attachment an
// int32 version (1), point, second vector, float time, float factor, third vector, int32 object
// presence and the object's whole record. Loading restarts every clock at 0.

#include "core/GArray.h"
#include "level/LevelObject.h"

namespace GE20
{

class CGTimeFunction;

// The place on the curve of one attached object. Owned by the path, kept at the object's index.
struct SGPathAttachment
{
    // Puts the motion state back to that of a new attachment (the factor stays).
    void Restart();

    // The curve's point at the current time.
    CGVector3 vPoint;
    // Saved and copied; the motion does not use it.
    CGVector3 vSecond;
    // The object's clock, in seconds.
    float fTime = 0.0f;
    // Saved and copied; the motion does not use it.
    float fFactor = 1.0f;
    // Saved and copied; the motion does not use it.
    CGVector3 vThird{1.0f, 0.0f, 0.0f};
};

class CGPathLevelObject : public CGLevelObject
{
public:
    static constexpr int CLSID = 0x404;
    static constexpr int VERSION = 1;
    static constexpr int ATTACHMENT_VERSION = 1;
    // The logic bits a finished spline run raises.
    static constexpr DWORD RUN_OVER_FLAGS =
        EGLevObjFlag_AutoLogic | EGLevObjFlag_UILogicClick | EGLevObjFlag_UILogicDrag;

    CGPathLevelObject();
    ~CGPathLevelObject() override;

    // ---- Property interface ----
    int GetCLSID() override { return CLSID; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    LPCWSTR GetParamTypeName(LPCWSTR pszName) override;
    // The curve takes an ellipse or a spline (one more reference; the old curve is released).
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;
    int GetParamClassCount(LPCWSTR pszName) override;
    int GetParamClassIDAt(LPCWSTR pszName, int nIndex) override;
    LPCWSTR GetParamClassNameAt(LPCWSTR pszName, int nIndex) override;
    // Releases the curve and creates a new one of the kind (0 ellipse, 1 spline); false for others.
    bool CreateParamObject(LPCWSTR pszName, int nKindID) override;
    CEditParams* QueryInterface(int) override { return nullptr; }

    // ---- The attached objects ----
    LPCWSTR GetName() override { return m_strID.GetText(); }
    void SetName(LPCWSTR pszName) override { m_strID.Assign(pszName); }
    // The base's handling, then the same event to every attached object.
    bool OnEvent(CGEvent* pEvent) override;
    bool IsContainer() override { return true; }
    int GetObjectCount() override { return m_arrObjects.GetCount(); }
    CGLevelObject* GetObject(int nIndex) override { return m_arrObjects.GetItemAddRef(nIndex); }
    // Links the object to the path and its frame and attaches it with a new clock.
    bool AddObject(CGLevelObject* pObject) override;
    // Unlinks the object, clears it and drops it.
    bool RemoveObjectAt(int nIndex) override;
    // Unlinks the object and drops it without clearing it.
    bool RemoveObject(CGLevelObject* pObject) override;
    int IndexOfObject(CGLevelObject* pObject) override;
    void GetWorldPos(CGVector3& vOut) override;
    bool GetWorldMatrix(CGMatrix4& mtxOut) override;
    CGLevelObject* FindObjectByPath(LPCWSTR pszPath) override;
    CGLevelObject* FindObjectByFlags(LPCWSTR pszName, DWORD dwRequired, DWORD dwExcluded) override;
    CGLevelObject* FindObjectByMask(LPCWSTR pszName, DWORD dwMask) override;
    CGLevelObject* FindObject(LPCWSTR pszName) override;
    CGLevelObject* HitTestObjects(float x, float y, DWORD dwMask) override;
    bool GetPath(CGString& strOut) override;

    // ---- Level object ----
    void Clear() override;
    void SetPos(float x, float y, float z) override { m_vPos.Set(x, y, z); }
    void SetRawPos(float x, float y, float z) override { m_vPos.Set(x, y, z); }
    void GetPos(CGVector3& vOut) override { vOut = m_vPos; }
    void GetRawPos(CGVector3& vOut) override { vOut = m_vPos; }
    CGLevelObject* Clone() override;
    void AttachResources(CGERenderer* pRenderer, CGSndManager* pSndManager) override;
    void OnLoaded() override;
    void Reset() override;
    // Draws the shown objects inside the path's translation (pulsed, shaken); no rotation or scale.
    bool Render(CGERenderer* pRenderer) override;
    int OnTimeUpdate(int nStamp, float fDt) override;
    void OnRecreateResources(CGERenderer* pRenderer, int nKind) override;
    void OnFreeResources(CGERenderer* pRenderer, int nKind) override;
    float GetDepth() override;
    bool HitTest(float x, float y, float* pDepth) override;
    bool GetRect(CGRect* pRect, bool blWorld) override;
    bool SaveBinary(CGFile& file) override;
    // A curve or an attached object that cannot be read fails the read with a log line; an attachment
    // without object is skipped.
    bool LoadBinary(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager) override;
    void OnFlagsChanged(DWORD dwSet, DWORD dwCleared) override;
    // From another path also its name, position, curve (shared) and a clone of every attached object
    // with its motion state (from itself, of every object it held before); "Use Direction" is not
    // copied.
    void CopyFrom(CGLevelObject* pSource) override;

    // Holds the curve (one more reference) in place of the old one; null drops it.
    void SetFunction(CGTimeFunction* pFunction);
    CGTimeFunction* GetFunction() const { return m_pFunc; }
    // The attachment at the index; null out of range.
    SGPathAttachment* GetAttachment(int nIndex) const { return m_arrAttachments.GetAt(nIndex); }

    CGString m_strID{u"path_"};
    CGVector3 m_vPos;
    bool m_blUseDirection = true;

protected:
    SEditParamField FindField(LPCWSTR pszName) override;

private:
    // Moves one attached object along the curve for dt seconds.
    void Advance(CGLevelObject& object, SGPathAttachment& attachment, int nStamp, float fDt);
    // Links the object to the path and its frame and appends it (one more reference) with the motion
    // state; the attachment is the path's from then on.
    void Attach(CGLevelObject* pObject, SGPathAttachment* pAttachment);
    // Unlinks the object at the index and drops it with its attachment.
    void Detach(int nIndex);
    bool ReadAttachment(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager);

    CGTimeFunction* m_pFunc = nullptr;
    // The attached objects, and at the same index the place of each on the curve.
    CGLevelObjectArray m_arrObjects{8};
    TGArray<SGPathAttachment*, EGArrayOwn::Owned> m_arrAttachments{8};
};

} // namespace GE20
