#pragma once
// CGSysHandlerLevelObject: the base of objects that configure a system handler of the logic VM instead
// of showing something (the replace template, objects/ReplaceLevelObject.h). It is never drawn, is
// always alive, carries an enable flag and keeps a name in its record only. Its objects are made at
// run time: the factory makes none of this class itself.
//
// Record block after the base record: int32 version (1), the name, int32 enabled.

#include "level/LevelObject.h"

namespace GE20
{

class CGSysHandlerLevelObject : public CGLevelObject
{
public:
    static constexpr int CLSID = 0x44A;
    static constexpr int VERSION = 1;

    CGSysHandlerLevelObject();
    ~CGSysHandlerLevelObject() override = default;

    // ---- Property interface ----
    int GetCLSID() override { return CLSID; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;

    // ---- Level object ----
    bool IsSysHandler() override { return true; }
    // The base fields, then the enable flag.
    void CopyFrom(CGLevelObject* pSource) override;
    bool SaveBinary(CGFile& file) override;
    bool LoadBinary(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager) override;

    bool m_blEnable = true;

protected:
    SEditParamField FindField(LPCWSTR pszName) override;

    // Kept in the record; this class answers no name (GetName stays the base's).
    CGString m_strID{u"sys_"};
};

} // namespace GE20
