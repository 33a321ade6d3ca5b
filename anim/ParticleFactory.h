#pragma once
// The only way the rest of the engine makes particle systems: by class id, or read from a ".psf2"
// file or from a stream that embeds one (levels, GUI layouts, movies); and the one way it writes them.
//
// A ".psf2" file holds exactly one saved particle system: the base record, class id first, then the
// kind's block, with nothing before or after it. GEParticle_SaveToStream writes the same bytes into
// any open stream.

#include "anim/ParticleSystem.h"

namespace GE20
{

// The file-dialog filter of particle files: "PS Emitter *.psf2", "*.psf2", NUL-separated and closed by
// a second NUL.
extern const WCHAR g_szParticleFileFilter[];
extern const int GEPARTICLE_FILE_FILTER_BYTES;

// The number of kinds the factory makes.
constexpr int GEPARTICLE_CLASS_COUNT = 3;

// A new system of the kind (one reference for the caller), made with the renderer (which may be null);
// null for a class id other than 0, 1 and 2.
CParticleSystem* GEParticle_CreateByClassID(int nClassID, CGERenderer* pRenderer);
// "General particle system", "3-State particle system", "Extended particle system"; null otherwise.
const WCHAR* GEParticle_GetClassName(int nClassID);
// The class id of a creatable class by its index in editor lists: the index itself for 0, 1 and 2, 4
// (an id the factory does not make) for any other index, negative ones included.
int GEParticle_ClassIDByIndex(int nIndex);
// The creatable classes of the property through which scene objects and movie layers hold their
// particle system, "m_pPS": 3 for that name, 0 for any other. The name of a class is that of the
// index-th class id (GEParticle_ClassIDByIndex); null for another name or an index past the classes.
int GEPSParam_GetParamClassCount(const WCHAR* pszName);
const WCHAR* GEPSParam_GetParamClassNameAt(const WCHAR* pszName, int nIndex);
// Reads the file's one system; null when it does not open or holds no system. The file is closed
// before returning.
CParticleSystem* GEParticle_LoadFromFile(const WCHAR* pszPath, CGERenderer* pRenderer);
// Reads the class id and lets the new system read the rest of its record. Null for a closed stream,
// a class id that cannot be read or is unknown, or a record the system refuses (the half-read system
// is released).
CParticleSystem* GEParticle_LoadFromStream(CGFile& file, CGERenderer* pRenderer);
// The system's record; false for a null system, a closed stream or a failed write.
bool GEParticle_SaveToStream(CParticleSystem* pSystem, CGFile& file);
// Whether an object of the class id is a particle system: the particle family from 1 on (class id 0
// is answered by elements of other objects).
bool GEParticle_IsSystemClass(int nCLSID);

} // namespace GE20
