#pragma once
// CGUIPS3: one particle-system placement of a particle-area control (CGUIPSRect3). It holds a template
// system, a position given as fractions of the area's width and height, and whether the running copy
// stays listed after it dies. It is no control; the area control keeps a list of them.
//
// Record: int32 version (2); int32 system present; the particle-system record when present; m_vPos
// (3 x float32); from version 2 uint8 m_blImmortal.

#include "core/EditParams.h"
#include "core/GVector.h"

namespace GE20
{

class CGERenderer;
class CGFile;
class CParticleSystem;

class CGUIPS3 : public CEditParams
{
public:
    static constexpr int CLSID = 0x707;
    static constexpr std::int32_t RECORD_VERSION = 2;
    // The smallest record: the two words and the position of a version-1 record without a system.
    static constexpr int MIN_RECORD_BYTES = 4 + 4 + 12;

    CGUIPS3() = default;
    ~CGUIPS3() override;
    CGUIPS3(const CGUIPS3&) = delete;
    CGUIPS3& operator=(const CGUIPS3&) = delete;

    // ---- Property interface: three entries, no groups ----
    int GetCLSID() override { return CLSID; }
    void* GetObjectPtr() override { return this; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    // Null for a name outside the table.
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    // "m_pPS" names the general particle system for the editor.
    int GetParamClassID(LPCWSTR pszName) override;
    // Each entry takes its own type; "m_pPS" a particle system or none.
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;

    // ---- Record ----
    // False for a closed file.
    virtual bool Save(CGFile& file);
    // The system is read with the renderer. False for a closed file or a system record that cannot be
    // read.
    virtual bool Load(CGFile& file, CGERenderer* pRenderer);

    // Holds the template (the one held before released; null allowed).
    void SetPS(CParticleSystem* pSystem);
    // The template, no reference added, or null.
    CParticleSystem* GetPS() const { return m_pPS; }

    CGVector3 m_vPos;
    bool m_blImmortal = false;

private:
    CParticleSystem* m_pPS = nullptr;
};

} // namespace GE20
