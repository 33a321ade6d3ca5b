/*
 * Maps particle class ids to new systems, display names and editor list indices, and moves whole
 * systems to and from streams. Loading from a file opens it and passes it to the stream loader.
 * The stream loader reads the class id, makes the matching kind through the id switch, and lets
 * that object read the rest of its record, releasing it if it refuses.
 */
#include "anim/ParticleFactory.h"

#include <cstdint>
#include <new>

#include "anim/3StateParticleSystem.h"
#include "anim/ExtParticleSystem.h"
#include "anim/GeneralParticleSystem.h"
#include "core/GFile.h"
#include "core/GRecord.h"

namespace GE20
{

// The embedded NULs split the string into its parts. sizeof counts bytes, including the literal's
// final terminator.
const WCHAR g_szParticleFileFilter[] = u"PS Emitter *.psf2\0*.psf2\0";
const int GEPARTICLE_FILE_FILTER_BYTES = sizeof g_szParticleFileFilter;

namespace
{
// The id the factory answers for indices past its classes.
constexpr int UNKNOWN_CLASS_ID = 4;
} // namespace

CParticleSystem* GEParticle_CreateByClassID(int nClassID, CGERenderer* pRenderer)
{
    switch (nClassID)
    {
    case EGParticleClass_General:
        // With nothrow new, an allocation failure also returns null.
        return new (std::nothrow) CGeneralParticleSystem(pRenderer);
    case EGParticleClass_3State:
        return new (std::nothrow) C3StateParticleSystem(pRenderer);
    case EGParticleClass_Ext:
        return new (std::nothrow) CExtParticleSystem(pRenderer);
    default:
        return nullptr;
    }
}

const WCHAR* GEParticle_GetClassName(int nClassID)
{
    switch (nClassID)
    {
    case EGParticleClass_General:
        return u"General particle system";
    case EGParticleClass_3State:
        return u"3-State particle system";
    case EGParticleClass_Ext:
        return u"Extended particle system";
    default:
        return nullptr;
    }
}

int GEParticle_ClassIDByIndex(int nIndex)
{
    // Any index outside 0 to 2 maps to an id that neither switch handles, so its name comes back
    // null.
    return nIndex >= 0 && nIndex < GEPARTICLE_CLASS_COUNT ? nIndex : UNKNOWN_CLASS_ID;
}

int GEPSParam_GetParamClassCount(const WCHAR* pszName)
{
    return GEParams_NameEquals(pszName, u"m_pPS") ? GEPARTICLE_CLASS_COUNT : 0;
}

const WCHAR* GEPSParam_GetParamClassNameAt(const WCHAR* pszName, int nIndex)
{
    return GEPSParam_GetParamClassCount(pszName) ? GEParticle_GetClassName(GEParticle_ClassIDByIndex(nIndex))
                                                 : nullptr;
}

CParticleSystem* GEParticle_LoadFromFile(const WCHAR* pszPath, CGERenderer* pRenderer)
{
    CGFile file;
    // A null path is rejected before Open is called.
    if (!pszPath || !file.Open(pszPath, GENERIC_READ))
        return nullptr;
    CParticleSystem* pSystem = GEParticle_LoadFromStream(file, pRenderer);
    // The file is closed whether or not loading succeeded.
    file.Close();
    return pSystem;
}

CParticleSystem* GEParticle_LoadFromStream(CGFile& file, CGERenderer* pRenderer)
{
    std::int32_t nClassID = 0;
    // If the class id cannot be read, nothing is created.
    if (!GERecord_ReadKind(file, nClassID))
        return nullptr;
    CParticleSystem* pSystem = GEParticle_CreateByClassID(nClassID, pRenderer);
    if (pSystem && !pSystem->Load(file))
    {
        // The half-loaded system is dropped through Release, and the caller gets null.
        pSystem->Release();
        return nullptr;
    }
    return pSystem;
}

bool GEParticle_SaveToStream(CParticleSystem* pSystem, CGFile& file)
{
    return pSystem && pSystem->Save(file);
}

bool GEParticle_IsSystemClass(int nCLSID)
{
    // The strict > excludes the family's base id itself. Family + 1 is the general kind's CLSID.
    return nCLSID > EGClassFamily_ParticleSystem &&
           GEParams_GetClassFamily(nCLSID) == EGClassFamily_ParticleSystem;
}

} // namespace GE20
