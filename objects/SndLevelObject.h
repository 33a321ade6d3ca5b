#pragma once
// CGSndLevelObject: an invisible scene object that owns one sound (a sound description of the sound
// palette's kind, sound/SoundCPI.h) and plays or stops it when a sound event reaches it. It can start
// the sound as soon as it is loaded ("AutoPlay"), loop it, fade it in and out, load it as a static
// sample and allow overlapping plays ("PlayMulti"). It draws nothing and is never hit.
//
// Record block after the base record: int32 version (1), position, uint32 sound flags, int32 sound
// type, the name, the file name.

#include "level/LevelObject.h"

namespace GE20
{

class CGSoundCPI;

class CGSndLevelObject : public CGLevelObject
{
public:
    static constexpr int CLSID = 0x414;
    static constexpr int VERSION = 1;

    CGSndLevelObject();
    ~CGSndLevelObject() override;

    // ---- Property interface: the sound's file, type, flags and buttons (and, unlisted, its ID) are
    // the sound description's own; the position the object's ----
    int GetCLSID() override { return CLSID; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;
    int GetEnumCount(LPCWSTR pszName) override;
    int GetEnumValueType(LPCWSTR pszName) override;
    const LPCWSTR* GetEnumNames(LPCWSTR pszName) override;
    const int* GetEnumValues(LPCWSTR pszName) override;
    int GetFlagCount(LPCWSTR pszName) override;
    const LPCWSTR* GetFlagNames(LPCWSTR pszName) override;
    const DWORD* GetFlagValues(LPCWSTR pszName) override;

    // ---- Level object ----
    LPCWSTR GetName() override;
    void SetName(LPCWSTR pszName) override;
    void SetPos(float x, float y, float z) override { m_vPos.Set(x, y, z); }
    void GetPos(CGVector3& vOut) override { vOut = m_vPos; }
    // Keeps the sound manager; the sound is made when a property or a record asks for it.
    void AttachResources(CGERenderer* pRenderer, CGSndManager* pSndManager) override;
    // Play and Stop of a sound event while there is a sound; other kinds to the base.
    bool OnEvent(CGEvent* pEvent) override;
    void Clear() override;
    bool SaveBinary(CGFile& file) override;
    // Keeps the sound manager given here, makes the sound and plays it with "AutoPlay".
    bool LoadBinary(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager) override;

    // The sound description: the manager, the sound, the name, the file name, the flags and the type.
    CGSoundCPI* GetSound() const { return m_pSound; }

    // Kept and saved; it has no audible effect.
    CGVector3 m_vPos;

protected:
    SEditParamField FindField(LPCWSTR pszName) override;

private:
    // Whether the name is one of the sound description's properties.
    static bool IsSoundParam(LPCWSTR pszName);

    CGSoundCPI* m_pSound;
};

} // namespace GE20
