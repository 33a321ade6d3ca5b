/*
 * Reads and writes the device-free geometry records that the header describes. GEExp_ReadGeometry
 * consumes the class id and passes the rest to CGExpSimpleGeometry::Read, which reads the base
 * part through CGExpGeometry::Read and then the matrix, mesh and colour. Write takes the same path
 * in the same order, base part first. The mesh, TVFG, owns a face array and a reference-counted
 * exported material and writes and reads both itself. GEExp_MeshMinZ is the depth query that the
 * geometry classes share, with or without a transform.
 */
#include "render/ExpGeometry.h"

#include <cstdint>
#include <new>

#include "core/GFile.h"
#include "core/GRecord.h"

namespace GE20
{

const WCHAR* GEExp_GetGeometryClassName(int nClassID)
{
    switch (nClassID)
    {
    case EGExpGeometryClass_Base:
        return u"GExpGeometry";
    case EGExpGeometryClass_Simple:
        return u"GExpSimpleGeometry";
    default:
        return nullptr;
    }
}

float GEExp_MeshMinZ(const TVFG* pVFG, const CGMatrix4* pMtx)
{
    // Starting at GEEXP_NO_MIN_Z makes a null mesh, or one without faces, answer that value; any
    // lower vertex z replaces it.
    float fMinZ = GEEXP_NO_MIN_Z;
    if (!pVFG)
        return fMinZ;
    const SGExpFace* pFaces = pVFG->GetFaces();
    const int nFaces = pVFG->GetFaceCount();
    for (int i = 0; i < nFaces; ++i)
        for (const CVertexCT1& v : pFaces[i].v)
        {
            CGVector3 p(v.x, v.y, v.z);
            // With a null matrix, z is measured in the coordinates as stored.
            if (pMtx)
                p.TransformCoord(*pMtx);
            if (p.z < fMinZ)
                fMinZ = p.z;
        }
    return fMinZ;
}

// ---- TVFG ---------------------------------------------------------------------------------------

TVFG::~TVFG()
{
    GERef_Reset(m_pMaterial);
}

bool TVFG::Write(CGFile& file)
{
    if (!file.IsOpen())
        return false;
    // Every later write still runs after an earlier one fails, because ok sits after the call in
    // each &&; the result only says whether all of them succeeded.
    bool ok = GERecord_WriteInt(file, m_pMaterial ? 1 : 0);
    if (m_pMaterial)
        ok = m_pMaterial->Write(file) && ok;
    const std::int32_t nFaces = m_arrayFaces.GetCount();
    ok = GERecord_WriteInt(file, nFaces) && ok;
    if (nFaces > 0)
    {
        // Faces go out as one raw block of 72 bytes per face, so 10 faces make 720 bytes; a short
        // write makes the result false.
        const DWORD nBytes = static_cast<DWORD>(nFaces) * SGExpFace::SIZE;
        ok = file.Write(nBytes, m_arrayFaces.begin()) == nBytes && ok;
    }
    return ok;
}

bool TVFG::Read(CGFile& file)
{
    if (!file.IsOpen())
        return false;
    std::int32_t nFlag = 0;
    if (!GERecord_ReadInt(file, nFlag))
        return false;
    // A zero flag means no material, so the held one is replaced by null. SetMaterial takes its
    // own hold on the material, and the reference obtained here is then dropped.
    CGExpMaterial* pMaterial = nFlag != 0 ? GEExp_ReadMaterial(file) : nullptr;
    SetMaterial(pMaterial);
    if (pMaterial)
        pMaterial->Release();

    std::int32_t nFaces = 0;
    if (!GERecord_ReadInt(file, nFaces))
        return false;
    // A zero or negative count is an empty face list; it succeeds and leaves the faces already
    // held untouched.
    if (nFaces <= 0)
        return true;
    // One growth to the count plus the grow step, but never room for more faces than what remains
    // of the file holds: a corrupt count allocates nothing beyond the file's size.
    const std::int64_t nFit = file.GetRemaining() / SGExpFace::SIZE;
    // For example, a count of 1000 with 7200 bytes left fits only 100 faces, so room is made for
    // at most the held count plus 100 plus FACE_GROW_BY.
    const int nReserve = nFit < nFaces ? static_cast<int>(nFit > 0 ? nFit : 0) : nFaces;
    const int nRoom = m_arrayFaces.GetCapacity() - m_arrayFaces.GetCount();
    if (nReserve > 0 && nRoom < nReserve)
        m_arrayFaces.Reserve(m_arrayFaces.GetCount() + nReserve + FACE_GROW_BY);
    // The faces come in blocks (one file transfer per block rather than per face); a short block
    // keeps the whole faces it brought and ends the read.
    constexpr int BLOCK_FACES = 256;
    SGExpFace block[BLOCK_FACES];
    // For example, 600 faces are read in blocks of 256, 256 and 88. If a block brings back only
    // 7300 bytes, its 101 whole faces are appended and the read answers false.
    for (std::int32_t nLeft = nFaces; nLeft > 0;)
    {
        const int nAsk = nLeft < BLOCK_FACES ? nLeft : BLOCK_FACES;
        const DWORD nBytes = file.Read(static_cast<DWORD>(nAsk) * SGExpFace::SIZE, block);
        const int nGot = static_cast<int>(nBytes / SGExpFace::SIZE);
        for (int i = 0; i < nGot; ++i)
            if (!m_arrayFaces.Append(block[i]))
                return false;
        if (nGot < nAsk)
            return false;
        nLeft -= nAsk;
    }
    return true;
}

// ---- CGExpGeometry ------------------------------------------------------------------------------

void CGExpGeometry::ClearID()
{
    m_strID.Clear();
}

bool CGExpGeometry::SetID(const WCHAR* pszID)
{
    m_strID.Clear();
    return m_strID.Append(pszID);
}

bool CGExpGeometry::SetIDAnsi(const char* pszID)
{
    m_strID.Clear();
    return m_strID.AppendAnsi(pszID);
}

bool CGExpGeometry::Write(CGFile& file)
{
    if (!file.IsOpen())
        return false;
    bool ok = GERecord_WriteInt(file, m_nClassID);
    ok = GERecord_WriteInt(file, VERSION) && ok;
    return m_strID.Write(file) && ok;
}

bool CGExpGeometry::Read(CGFile& file)
{
    if (!file.IsOpen())
        return false;
    // The base version is read only to step past it to the ID; neither its value nor a failed read
    // changes what follows.
    std::int32_t nVersion = 1;
    GERecord_ReadInt(file, nVersion);
    return m_strID.Read(file);
}

// ---- CGExpSimpleGeometry ------------------------------------------------------------------------

CGExpSimpleGeometry::CGExpSimpleGeometry() : CGExpGeometry(CLASS_ID)
{
    // A new simple geometry starts with an identity world matrix, no mesh, and the header's
    // default colour and alpha.
    m_mtrxWorld.SetIdentity();
}

CGExpSimpleGeometry::~CGExpSimpleGeometry()
{
    GERef_Reset(m_pVFG);
}

void CGExpSimpleGeometry::ClearID()
{
    GERef_Reset(m_pVFG);
    m_mtrxWorld.SetIdentity();
    CGExpGeometry::ClearID();
}

bool CGExpSimpleGeometry::SetVFG(TVFG* pVFG)
{
    GERef_Set(m_pVFG, pVFG);
    return pVFG != nullptr;
}

float CGExpSimpleGeometry::GetMinZ(const CGMatrix4& mtx)
{
    CGMatrix4 mtxFull;
    // Multiply puts the world matrix first and mtx second, which is the header's world x M.
    m_mtrxWorld.Multiply(mtx, mtxFull);
    return GEExp_MeshMinZ(m_pVFG, &mtxFull);
}

float CGExpSimpleGeometry::GetMinZ()
{
    return GEExp_MeshMinZ(m_pVFG, nullptr);
}

bool CGExpSimpleGeometry::Write(CGFile& file)
{
    if (!CGExpGeometry::Write(file))
        return false;
    // The simple part's own version follows the base part, so a reader can tell version 1 records,
    // which end after the mesh, from later ones.
    bool ok = GERecord_WriteInt(file, VERSION);
    // The matrix is written as raw bytes, which matches the raw read in Read.
    ok = file.Write(sizeof m_mtrxWorld, &m_mtrxWorld) == sizeof m_mtrxWorld && ok;
    ok = GERecord_WriteInt(file, m_pVFG ? 1 : 0) && ok;
    if (m_pVFG)
        ok = m_pVFG->Write(file) && ok;
    ok = GERecord_WriteInt(file, static_cast<std::int32_t>(m_dwColor)) && ok;
    return GERecord_WriteFloat(file, m_fAlpha) && ok;
}

bool CGExpSimpleGeometry::Read(CGFile& file)
{
    if (!CGExpGeometry::Read(file))
        return false;
    std::int32_t nVersion = 1;
    // From here on, each short read stops with true, because the base part already succeeded;
    // whatever was read before the stop stays applied.
    if (!GERecord_ReadInt(file, nVersion))
        return true;
    // Reading into a local first keeps the world matrix unchanged when fewer bytes arrive than the
    // matrix needs.
    CGMatrix4 mtx;
    if (file.Read(sizeof mtx, &mtx) != sizeof mtx)
        return true;
    m_mtrxWorld = mtx;
    std::int32_t nFlag = 0;
    if (!GERecord_ReadInt(file, nFlag))
        return true;
    if (nFlag != 0)
    {
        TVFG* pVFG = new (std::nothrow) TVFG();
        // SetVFG runs before the null check, so a failed allocation still drops any previous mesh.
        // Once the geometry holds the new mesh, the creation reference is released.
        SetVFG(pVFG);
        if (!pVFG)
            return true;
        pVFG->Release();
        if (!pVFG->Read(file))
            return true;
    }
    // Version 1 records carry no colour or alpha, so both keep their current values.
    if (nVersion > 1)
    {
        // Seeding with the current colour keeps it when the int read fails.
        std::int32_t nColor = static_cast<std::int32_t>(m_dwColor);
        if (GERecord_ReadInt(file, nColor))
            m_dwColor = static_cast<DWORD>(nColor);
        GERecord_ReadFloat(file, m_fAlpha);
    }
    return true;
}

CGExpGeometry* GEExp_ReadGeometry(CGFile& file)
{
    if (!file.IsOpen())
        return nullptr;
    std::int32_t nClassID = 0;
    // Only class 1 is read back; for any other id, only the id itself has been consumed.
    if (!GERecord_ReadInt(file, nClassID) || nClassID != EGExpGeometryClass_Simple)
        return nullptr;
    CGExpSimpleGeometry* pGeometry = new (std::nothrow) CGExpSimpleGeometry();
    // Read's answer is not checked, so a partly read record still produces the geometry.
    if (pGeometry)
        pGeometry->Read(file);
    return pGeometry;
}

} // namespace GE20
