#pragma once
// Render geometry: the drawable form of an exported geometry (render/ExpGeometry.h). A textured
// triangle mesh with a world matrix and a render material, drawn through the renderer's world-matrix
// stack and the material's passes. It answers the geometric questions asked of a picture on screen:
// its nearest depth, the depth under a point, its bounding rectangle and whether two pictures
// overlap. Holders make it with GEExp_CreateRenderGeometry right after reading the exported geometry,
// draw it every frame and pass the renderer's resource events on to it.
//
// Meshes of more than 63 faces get a static vertex buffer of their own (default pool, dropped before
// a device reset and rebuilt after it); smaller ones are streamed through the renderer's shared
// dynamic buffer at every draw, in chunks of at most 1820 faces.

#include "core/EditParams.h"
#include "core/GMatrix.h"
#include "core/GRect.h"
#include "core/GString.h"
#include "core/RefCounter.h"
#include "platform/D3D9Types.h"
#include "platform/WinTypes.h"
#include "render/ExpGeometry.h"

namespace GE20
{

class CGERenderer;
class CGERMaterial;
class CGERStaticVB;
class CGFile;

// The render side of one mesh: the mesh, its render material and, for large meshes, a static buffer.
class TVFGR : public CRefCounter
{
public:
    // A mesh gets a static buffer of its own from this many faces on.
    static constexpr int STATIC_MIN_FACES = 64;

    TVFGR() = default;
    ~TVFGR() override;
    TVFGR(const TVFGR&) = delete;
    TVFGR& operator=(const TVFGR&) = delete;

    // Releases mesh, material and static buffer; static face count 0, colour 0, alpha 0, pool default.
    void Clear();
    // Clear, then holds the mesh; with create-now builds the buffers and the material and answers
    // BuildBuffers, otherwise true. False for a null mesh.
    bool Create(TVFG* pVFG, CGERenderer* pRenderer, bool blCreateNow);
    // With recreate-material, builds the render material from the mesh's exported material again.
    // Then a mesh of more than 63 faces gets its faces copied into its static buffer (made when
    // missing or of another size): true once filled. Smaller meshes drop any static buffer: false.
    bool BuildBuffers(CGERenderer* pRenderer, bool blRecreateMaterial);
    // Runs the material's passes over the faces: from the static buffer, or streamed through the
    // shared buffer in chunks. False without a material, or without a mesh or shared buffer when
    // streaming.
    bool Draw(CGERenderer* pRenderer);
    // A wireframe of the faces in one colour, without the material; the fill mode is solid again
    // afterwards. True when something was drawn.
    bool DrawOutline(CGERenderer* pRenderer, D3DCOLOR dwColor);
    // Holds the material (may be null) and gives the mesh the material's exported material.
    void SetMaterial(CGERMaterial* pMaterial);

    // The renderer's resource events: passed to the material, then, when the static buffer's pool
    // matches the type, the buffer is released or rebuilt.
    void OnCreateResources(CGERenderer* pRenderer, int nType);
    void OnReleaseResources(CGERenderer* pRenderer, int nType);

    TVFG* GetVFG() const { return m_pVFG; }
    CGERMaterial* GetMaterial() const { return m_pMaterial; }
    CGERStaticVB* GetStaticVB() const { return m_pStaticVB; }
    int GetStaticFaceCount() const { return m_nStaticFaces; }
    D3DPOOL GetPool() const { return m_nPool; }

    // Colour and alpha last given to the mesh's SetColor and SetAlpha.
    DWORD m_dwColor = 0;
    float m_fAlpha = 0.0f;

private:
    bool PoolMatches(int nType) const;
    void ReleaseStaticVB();
    // The draw of every pass of the material, or one plain draw without it.
    void DrawFaces(CGERenderer* pRenderer, UINT nFaces, bool blWithMaterial);
    // Draws the faces from the static buffer or streamed; true when something was drawn.
    bool DrawAll(CGERenderer* pRenderer, bool blWithMaterial);

    TVFG* m_pVFG = nullptr;
    CGERMaterial* m_pMaterial = nullptr;
    int m_nStaticFaces = 0;
    CGERStaticVB* m_pStaticVB = nullptr;
    D3DPOOL m_nPool = D3DPOOL_MANAGED;
};

// The drawable base: the renderer, the class id and the ID of the exported geometry.
class CGExpGeometryR : public CEditParams
{
public:
    ~CGExpGeometryR() override;
    CGExpGeometryR(const CGExpGeometryR&) = delete;
    CGExpGeometryR& operator=(const CGExpGeometryR&) = delete;

    // Empties the ID and releases the renderer.
    virtual void CleanUp();
    // Takes class id and ID of the exported geometry and holds the renderer; false for a null
    // geometry.
    virtual bool CreateFromExp(CGExpGeometry* pGeometry, CGERenderer* pRenderer, bool blCreateNow);
    virtual bool RecreateMaterial(CGERenderer* pRenderer) = 0;
    virtual void OnCreateResources(CGERenderer* pRenderer, int nType) = 0;
    virtual void OnReleaseResources(CGERenderer* pRenderer, int nType) = 0;
    virtual bool Draw(CGERenderer* pRenderer) = 0;
    virtual int GetClassID() { return m_nCLSID; }
    virtual const WCHAR* GetID() { return m_strID.GetText(); }
    virtual bool SetID(const WCHAR* pszID);
    virtual float GetMinZ(const CGMatrix4& mtx) = 0;
    virtual float GetMinZ() = 0;
    // Picking: the depth of the first face under the point.
    virtual bool HitTestZ(float x, float y, float* pZ, const CGMatrix4& mtx) = 0;
    virtual bool HitTestZ(float x, float y, float* pZ) = 0;
    virtual bool GetBounds(CGRect* pRect, const CGMatrix4& mtx) = 0;
    virtual bool GetBounds(CGRect* pRect) = 0;
    virtual void SetAlpha(float fAlpha) = 0;
    virtual void SetColor(DWORD dwColor) = 0;
    virtual void SetDrawFiltered(bool blFiltered) = 0;

    CGERenderer* GetRenderer() const { return m_pRenderer; }

    // ---- Property interface: "Common properties" with the read-only class and ID ----
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;

protected:
    explicit CGExpGeometryR(int nCLSID) : m_nCLSID(nCLSID) {}

    CGERenderer* m_pRenderer = nullptr;
    int m_nCLSID;
    CGString m_strID;
};

class CGExpSimpleGeometryR : public CGExpGeometryR
{
public:
    // The property interface's class id (the geometry family).
    static constexpr int CLSID = EGClassFamily_Geometry;

    CGExpSimpleGeometryR();
    ~CGExpSimpleGeometryR() override;

    // Releases the mesh, resets the world matrix, then the base clean-up.
    void CleanUp() override;
    // Copies the world matrix and, when the exported geometry has a mesh, builds its render side.
    // False for a null argument or a geometry of another class. The exported colour and alpha are not
    // applied: holders that want them call SetColor and SetAlpha.
    bool CreateFromExp(CGExpGeometry* pGeometry, CGERenderer* pRenderer, bool blCreateNow) override;
    bool RecreateMaterial(CGERenderer* pRenderer) override;
    void OnCreateResources(CGERenderer* pRenderer, int nType) override;
    void OnReleaseResources(CGERenderer* pRenderer, int nType) override;
    // Draws under world = m_mtrxWorld x world. False without renderer or mesh; true even when the
    // mesh drew nothing.
    bool Draw(CGERenderer* pRenderer) override;
    // 1e38 without a render mesh, 0 when it holds no mesh.
    float GetMinZ(const CGMatrix4& mtx) override;
    float GetMinZ() override;
    bool HitTestZ(float x, float y, float* pZ, const CGMatrix4& mtx) override;
    bool HitTestZ(float x, float y, float* pZ) override;
    // The rectangle of the transformed vertices, its z the mean of their untransformed z. False (the
    // rectangle untouched) without faces.
    bool GetBounds(CGRect* pRect, const CGMatrix4& mtx) override;
    bool GetBounds(CGRect* pRect) override;
    // Alpha into the render mesh and the material's forced alpha.
    void SetAlpha(float fAlpha) override;
    // Colour into the render mesh; its red, green and blue into the material's forced colour (the
    // alpha byte is not used).
    void SetColor(DWORD dwColor) override;
    void SetDrawFiltered(bool blFiltered) override;

    bool DrawOutline(CGERenderer* pRenderer, D3DCOLOR dwColor);
    // Whether the bounds overlap (touching edges count). A geometry without faces overlaps nothing.
    bool IntersectsObject(CGExpGeometryR* pOther);
    bool Intersects(const CGMatrix4& mtx, CGExpGeometryR* pOther, const CGMatrix4& mtxOther);
    // Holds the render mesh, releasing the previous one; null answers false and leaves none.
    bool SetVFGR(TVFGR* pVFGR);
    // The render mesh with a reference added, or null.
    TVFGR* GetVFGR() const { return GERef_Get(m_pVFGR); }
    TVFGR* PeekVFGR() const { return m_pVFGR; }
    // Writes the mesh back as an exported geometry record (the mesh object shared with it).
    bool CreateExpGeometry(CGFile& file);
    // A new drawable with this one's ID, matrix and renderer over the same render mesh (one reference
    // more on it): renaming or moving the copy leaves this one as it is.
    CGExpSimpleGeometryR* CloneSharingMesh();
    // The ID as a string record.
    bool WriteID(CGFile& file);

    // ---- Property interface ----
    int GetCLSID() override { return CLSID; }
    void* GetObjectPtr() override { return this; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;
    int GetParamClassCount(LPCWSTR pszName) override;
    int GetParamClassIDAt(LPCWSTR pszName, int nIndex) override;
    LPCWSTR GetParamClassNameAt(LPCWSTR pszName, int nIndex) override;
    bool CreateParamObject(LPCWSTR pszName, int nKindID) override;
    EGParamType GetArrayElementType(LPCWSTR pszName) override;
    int GetArraySize(LPCWSTR pszName) override;
    bool SetArrayElement(LPCWSTR pszName, int nIndex, const CEditParamValue& value) override;
    bool GetArrayElement(LPCWSTR pszName, int nIndex, CEditParamValue& value) override;
    int AddArrayElement(LPCWSTR pszName) override;
    bool InsertArrayElement(LPCWSTR pszName, int nIndex) override;
    bool RemoveArrayElement(LPCWSTR pszName, int nIndex) override;
    bool ClearArray(LPCWSTR pszName) override;
    bool SwapArrayElements(LPCWSTR pszName, int nIndex1, int nIndex2) override;

    CGMatrix4 m_mtrxWorld;

private:
    // The mesh's faces, or null with a count of 0.
    SGExpFace* Faces(int* pCount) const;
    bool HitTest(float x, float y, float* pZ, const CGMatrix4& mtx);
    bool Bounds(CGRect* pRect, const CGMatrix4& mtx);

    TVFGR* m_pVFGR = nullptr;
};

// A new drawable mesh made from the exported geometry (CreateFromExp with the same arguments); null
// when the geometry is null or not of class 1. The mesh is answered also when CreateFromExp failed
// (it then draws nothing).
CGExpSimpleGeometryR* GEExp_CreateRenderGeometry(CGExpGeometry* pGeometry, CGERenderer* pRenderer,
                                                 bool blCreateNow);
// Replaces the field by the geometry that an Object value holds (a null object empties it). False,
// nothing changed, when the value holds an object that is not a drawable geometry.
bool GEExp_TakeGeometryParam(const CEditParamValue& value, CGExpSimpleGeometryR*& pField);

} // namespace GE20
