#pragma once
// CGContainerLevelObject: a group of level objects that move, fade, show, hide, receive events and are
// saved together. The children are ordinary level objects of any class; each has the container's
// frame as its frame and the container as its parent object. The container draws them inside its own
// transform, passes flag changes, events, time updates and device-resource calls on to them, and
// answers hit tests and look-ups for them (a hit test undoes only the container's position).
//
// Record block after the base record: int32 version (3), position, scale and angle (v >= 2), the name,
// one byte remove-if-dead (v >= 3), int32 child count, then each child's whole object record.

#include "level/LevelObject.h"

namespace GE20
{

class CGContainerLevelObject : public CGLevelObject
{
public:
    static constexpr int CLSID = 0x403;
    static constexpr int VERSION = 3;

    CGContainerLevelObject();
    ~CGContainerLevelObject() override;

    // ---- Property interface ----
    int GetCLSID() override { return CLSID; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    CEditParams* QueryInterface(int nInterfaceID) override;
    // Only the position is driven by controllers.
    float* GetParamPtr(LPCWSTR pszName) override;

    // ---- The child list ----
    LPCWSTR GetName() override { return m_strID.GetText(); }
    void SetName(LPCWSTR pszName) override { m_strID.Assign(pszName); }
    bool OnEvent(CGEvent* pEvent) override;
    bool IsContainer() override { return true; }
    int GetObjectCount() override { return m_arrChildren.GetCount(); }
    CGLevelObject* GetObject(int nIndex) override { return m_arrChildren.GetItemAddRef(nIndex); }
    // Links the child to this container and its frame and appends it with a reference.
    bool AddObject(CGLevelObject* pObject) override;
    bool RemoveObjectAt(int nIndex) override;
    bool RemoveObject(CGLevelObject* pObject) override;
    int IndexOfObject(CGLevelObject* pObject) override;
    void GetWorldPos(CGVector3& vOut) override;
    bool GetWorldMatrix(CGMatrix4& mtxOut) override;
    // "<name>\" is this container, "<name>\<rest>" is looked up in the children.
    CGLevelObject* FindObjectByPath(LPCWSTR pszPath) override;
    CGLevelObject* FindObjectByFlags(LPCWSTR pszName, DWORD dwRequired, DWORD dwExcluded) override;
    CGLevelObject* FindObjectByMask(LPCWSTR pszName, DWORD dwMask) override;
    CGLevelObject* FindObject(LPCWSTR pszName) override;
    CGLevelObject* HitTestObjects(float x, float y, DWORD dwMask) override;
    bool GetPath(CGString& strOut) override;
    void SortObjects(bool blAscending) override;

    // ---- Level object ----
    // Releases every child, clearing first those that hold objects of their own (they and theirs hold
    // each other), then the base part.
    void Clear() override;
    bool SetFrame(IGLVCAPI* pFrame) override;
    void SetPos(float x, float y, float z) override { m_vPos.Set(x, y, z); }
    void SetRawPos(float x, float y, float z) override { m_vPos.Set(x, y, z); }
    void GetPos(CGVector3& vOut) override { vOut = m_vPos; }
    void GetRawPos(CGVector3& vOut) override { vOut = m_vPos; }
    void SetScale(float x, float y, float z) override { m_vScale.Set(x, y, z); }
    void GetScale(CGVector3& vOut) override { vOut = m_vScale; }
    void SetAngleZ(float fAngle) override { m_fAngleZ = fAngle; }
    float GetAngleZ() override { return m_fAngleZ; }
    CGLevelObject* Clone() override;
    void AttachResources(CGERenderer* pRenderer, CGSndManager* pSndManager) override;
    void OnLoaded() override;
    void Reset() override;
    bool Render(CGERenderer* pRenderer) override;
    int OnTimeUpdate(int nStamp, float fDt) override;
    // With remove-if-dead, alive while a child is.
    bool IsAlive() override;
    void OnRecreateResources(CGERenderer* pRenderer, int nKind) override;
    void OnFreeResources(CGERenderer* pRenderer, int nKind) override;
    // The nearest child's depth plus the container's z.
    float GetDepth() override;
    bool HitTest(float x, float y, float* pDepth) override;
    bool GetRect(CGRect* pRect, bool blWorld) override;
    bool SaveBinary(CGFile& file) override;
    // A child record that yields no object, or one cut short, fails the read with a log line: records
    // carry no length, so nothing after it can be read in step.
    bool LoadBinary(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager) override;
    // Applies the same switch to every child within its own available set, then to the container.
    void OnFlagsChanged(DWORD dwSet, DWORD dwCleared) override;

    // Takes the name, position, remove-if-dead and a clone of every child (each linked to this
    // container at once; from itself, of every child it held before), then the base fields.
    virtual void CopyContainerFrom(CGContainerLevelObject* pSource);

    CGString m_strID{u"cont_"};
    CGVector3 m_vPos;
    CGVector3 m_vScale{1.0f, 1.0f, 1.0f};
    // Radians.
    float m_fAngleZ = 0.0f;
    bool m_blRemoveIfDeadChilds = false;

protected:
    SEditParamField FindField(LPCWSTR pszName) override;
    // Links the child to this container and to its frame.
    void Adopt(CGLevelObject* pChild);

    CGLevelObjectArray m_arrChildren{8};
};

} // namespace GE20
