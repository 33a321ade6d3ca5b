#pragma once
// Exported geometry: the device-free form of a textured mesh, as embedded in every file that carries
// a picture. The drawable form (render/ExpGeometryR.h) is built from it and writes itself back in
// the same format.
//
// Geometry record:
//   int32 class id (1: simple geometry, the only one that reads back), int32 base version (1),
//   string ID, int32 simple version (2), world matrix (16 floats, row by row), int32 mesh flag
//   (0: none; any other value: a mesh record follows), the mesh record, then int32 packed ARGB
//   colour and float alpha (version > 1).
// Mesh record:
//   int32 material flag (0: none; otherwise an exported material record follows, ExpMaterial.h),
//   the material record, int32 face count n, n faces of 72 bytes (three CVertexCT1).

#include "core/GArray.h"
#include "core/GMatrix.h"
#include "core/GString.h"
#include "core/RefCounter.h"
#include "platform/WinTypes.h"
#include "render/ExpMaterial.h"
#include "render/VertexCT1.h"

namespace GE20
{

class CGFile;

enum EGExpGeometryClass
{
    EGExpGeometryClass_Base = 0,
    EGExpGeometryClass_Simple = 1,
};

// "GExpGeometry" for class id 0, "GExpSimpleGeometry" for 1; null otherwise.
const WCHAR* GEExp_GetGeometryClassName(int nClassID);

// The smallest z any mesh answers when it has no face: 1e38.
constexpr float GEEXP_NO_MIN_Z = 1e38f;

// One triangle: three vertices in drawing order. Faces are drawn as an unindexed triangle list.
struct SGExpFace
{
    static constexpr int SIZE = 72;
    CVertexCT1 v[3];
};
static_assert(sizeof(SGExpFace) == SGExpFace::SIZE && std::is_trivially_copyable_v<SGExpFace>);

// One triangle list with one exported material.
class TVFG : public CRefCounter
{
public:
    static constexpr int FACE_GROW_BY = 8;

    TVFG() = default;
    ~TVFG() override;
    TVFG(const TVFG&) = delete;
    TVFG& operator=(const TVFG&) = delete;

    int GetFaceCount() const { return m_arrayFaces.GetCount(); }
    SGExpFace* GetFaces() { return m_arrayFaces.begin(); }
    const SGExpFace* GetFaces() const { return m_arrayFaces.begin(); }
    SGExpFace* GetFace(int i) { return m_arrayFaces.GetItemAddress(i); }
    bool AppendFace(const SGExpFace& face) { return m_arrayFaces.Append(face); }
    // Drops every face (storage kept).
    void ClearFaces() { m_arrayFaces.ClearNoRelease(); }

    // The held material, without a reference added (may be null).
    CGExpMaterial* GetMaterial() const { return m_pMaterial; }
    // Holds the material (may be null) and releases the previous one.
    void SetMaterial(CGExpMaterial* pMaterial) { GERef_Set(m_pMaterial, pMaterial); }

    // The mesh record. False when the file is closed or a write failed.
    bool Write(CGFile& file);
    // Reads a mesh record: the material (replacing the held one; none when the flag is 0 or the kind
    // unknown) and the faces, appended to those held. A record cut short (a face count beyond what
    // remains of the file) answers false, keeping the whole faces read before the cut; room is never
    // made for more faces than the file holds.
    bool Read(CGFile& file);

    TGArray<SGExpFace> m_arrayFaces{FACE_GROW_BY};

private:
    CGExpMaterial* m_pMaterial = nullptr;
};

class CGExpGeometry : public CRefCounter
{
public:
    static constexpr int VERSION = 1;

    ~CGExpGeometry() override = default;
    CGExpGeometry(const CGExpGeometry&) = delete;
    CGExpGeometry& operator=(const CGExpGeometry&) = delete;

    // Empties the ID (the simple geometry clears everything).
    virtual void ClearID();
    int GetClassID() const { return m_nClassID; }
    const WCHAR* GetID() const { return m_strID.GetText(); }
    // Empty the ID, then append the text (the ANSI form converted as CGString::AppendAnsi does).
    bool SetID(const WCHAR* pszID);
    bool SetIDAnsi(const char* pszID);

    // The smallest vertex z, transformed by world x M or in the mesh's own coordinates.
    virtual float GetMinZ(const CGMatrix4& mtx) = 0;
    virtual float GetMinZ() = 0;

    // Class id, base version and ID. False when the file is closed or a write failed.
    virtual bool Write(CGFile& file);
    // Base version and ID (the class id was consumed by GEExp_ReadGeometry). False when the file is
    // closed or the ID record is corrupt.
    virtual bool Read(CGFile& file);

protected:
    explicit CGExpGeometry(int nClassID) : m_nClassID(nClassID) {}

    int m_nClassID;
    CGString m_strID;
};

class CGExpSimpleGeometry : public CGExpGeometry
{
public:
    static constexpr int CLASS_ID = EGExpGeometryClass_Simple;
    static constexpr int VERSION = 2;

    CGExpSimpleGeometry();
    ~CGExpSimpleGeometry() override;

    // The full clear: the mesh released, the world matrix identity, the ID emptied. Colour and alpha
    // stay.
    void ClearID() override;
    float GetMinZ(const CGMatrix4& mtx) override;
    float GetMinZ() override;
    bool Write(CGFile& file) override;
    // The base part, then version, matrix, mesh and (version > 1) colour and alpha. True once the base
    // part was read, also when the rest was short.
    bool Read(CGFile& file) override;

    // Holds the mesh, releasing the previous one; null answers false and leaves none.
    bool SetVFG(TVFG* pVFG);
    // The mesh with a reference added, or null.
    TVFG* GetVFG() const { return GERef_Get(m_pVFG); }
    // The mesh without a reference added.
    TVFG* PeekVFG() const { return m_pVFG; }

    CGMatrix4 m_mtrxWorld;
    // Packed ARGB colour and alpha, as the drawable form last had them.
    DWORD m_dwColor = 0xFFFFFFFFu;
    float m_fAlpha = 1.0f;

private:
    TVFG* m_pVFG = nullptr;
};

// The smallest z of the mesh's vertices, each transformed by the matrix when one is given (null: as
// stored); GEEXP_NO_MIN_Z without a mesh or a face.
float GEExp_MeshMinZ(const TVFG* pVFG, const CGMatrix4* pMtx);

// Reads a geometry record. Null when the file is closed or the class id is not 1 (then only the class
// id was consumed). Otherwise the new simple geometry, one reference for the caller, whatever its
// Read answered.
CGExpGeometry* GEExp_ReadGeometry(CGFile& file);

} // namespace GE20
