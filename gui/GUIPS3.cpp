/*
 * Gives a particle placement its three editor entries and its record. The order of the table fixes
 * the EParam indices, so SetParam and GetParam switch on the position that IndexOf finds. The held
 * template is counted through SetPS, which Load also uses after it reads a system.
 */
#include "gui/GUIPS3.h"

#include "anim/GeneralParticleSystem.h"
#include "anim/ParticleFactory.h"
#include "core/GFile.h"
#include "core/GLog.h"
#include "core/GRecord.h"
#include "core/GRecordStream.h"

namespace GE20
{

namespace
{

const SEditParamEntry s_Entries[] = {
    {u"m_vPos", EGParamType_Vector3, u"Position"},
    {u"m_blImmortal", EGParamType_Bool, u"Immortal"},
    {u"m_pPS", EGParamType_Object, u"Particle System"},
};
const CEditParamTable s_Table(s_Entries);

// These are positions in s_Entries; reordering the table without changing them would make SetParam
// and GetParam work on the wrong field.
enum EParam
{
    EParam_Pos = 0,
    EParam_Immortal,
    EParam_PS,
};

} // namespace

CGUIPS3::~CGUIPS3()
{
    GERef_Reset(m_pPS);
}

void CGUIPS3::SetPS(CParticleSystem* pSystem)
{
    GERef_Set(m_pPS, pSystem);
}

// ---- Property interface ----

int CGUIPS3::GetParamCount()
{
    return s_Table.GetCount();
}

LPCWSTR CGUIPS3::GetParamName(int nIndex)
{
    return s_Table.GetName(nIndex);
}

EGParamType CGUIPS3::GetParamType(LPCWSTR pszName)
{
    const SEditParamEntry* pEntry = s_Table.Find(pszName);
    return pEntry ? pEntry->nType : EGParamType_None;
}

LPCWSTR CGUIPS3::GetParamDisplayName(LPCWSTR pszName)
{
    return s_Table.GetDisplayName(pszName);
}

int CGUIPS3::GetParamClassID(LPCWSTR pszName)
{
    // Only "m_pPS" names the general particle system class; every other name gets the base answer.
    return s_Table.IndexOf(pszName) == EParam_PS ? CGeneralParticleSystem::CLSID
                                                 : CEditParams::GetParamClassID(pszName);
}

bool CGUIPS3::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    const SEditParamEntry* pEntry = s_Table.Find(pszName);
    // A name outside the table, or a value of another type, is refused here. The default case
    // below is therefore reached only by "m_pPS" with an object value.
    if (!pEntry || value.m_nType != pEntry->nType)
        return false;
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_Pos:
        m_vPos = value.m_vVector3;
        return true;
    case EParam_Immortal:
        m_blImmortal = value.m_blValue;
        return true;
    default:
    {
        // Only a particle system (or none) can be held.
        CEditParams* pObject = value.m_pObject;
        if (pObject && !GEParticle_IsSystemClass(pObject->GetCLSID()))
            return false;
        // A null object passes the check above, and SetPS(nullptr) then releases the template held
        // before.
        SetPS(pObject ? static_cast<CParticleSystem*>(pObject) : nullptr);
        return true;
    }
    }
}

bool CGUIPS3::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_Pos:
        value.SetVector3(m_vPos);
        return true;
    case EParam_Immortal:
        value.SetBool(m_blImmortal);
        return true;
    case EParam_PS:
        value.SetObject(m_pPS);
        return true;
    default:
        return false;
    }
}

// ---- Record ----

bool CGUIPS3::Save(CGFile& file)
{
    if (!file.IsOpen())
        return false;
    CGRecordWriter out(file);
    // Example: with no system the record starts 2, 0 and goes straight to the position. With a
    // system it is 2, 1, then the system's own record written to the same file.
    out.Int(RECORD_VERSION).Int(m_pPS ? 1 : 0);
    if (m_pPS)
        out.Also(GEParticle_SaveToStream(m_pPS, file));
    out.Vector3(m_vPos).Byte(m_blImmortal);
    return out.Ok();
}

bool CGUIPS3::Load(CGFile& file, CGERenderer* pRenderer)
{
    if (!file.IsOpen())
        return false;
    std::int32_t nVersion = 1;
    std::int32_t nPresent = 0;
    GERecord_ReadInt(file, nVersion);
    GERecord_ReadInt(file, nPresent);
    if (nPresent != 0)
    {
        CParticleSystem* pSystem = GEParticle_LoadFromStream(file, pRenderer);
        if (!pSystem)
        {
            GELog_Print(nullptr, u"CGUIPS3::Load() error: the particle system cannot be read");
            // The template and position held before stay as they were, because the return comes
            // before SetPS and the position read.
            return false;
        }
        SetPS(pSystem);
        // SetPS took its own reference, so the reference that came with loading is dropped here.
        pSystem->Release();
    }
    GERecord_ReadValue(file, m_vPos);
    // A version-1 record ends after the position, so m_blImmortal keeps its current value.
    if (nVersion >= 2)
        GERecord_ReadBool(file, m_blImmortal);
    return true;
}

} // namespace GE20
