#pragma once
// Render materials. A render material decides how a mesh or a quad is shaded: it owns one effect
// (an ".fxo" file from the effect cache), sets the effect's parameters from its exported material
// (render/ExpMaterial.h) and the renderer's state, and runs the effect's passes around the caller's
// draw calls:
//
//     UINT passes = pMaterial->Begin();
//     for (UINT i = 0; i < passes; ++i) { pMaterial->BeginPass(i); draw; pMaterial->EndPass(); }
//     pMaterial->End();
//
// Resources follow the renderer's events (EGERResKind): textures live in the material's pool and
// are loaded and released only when (pool default and kind 17) or (pool managed or system memory and
// kind 16); the effect is a default-pool resource, released with its parameter handles on every
// kind-17 release and fetched again by the next creation of any kind.
//
// The property interface (core/EditParams.h) edits the exported material through the render
// material; every concrete material lists "Material properties", "m_nClassID", its own entries and
// "__Material properties".

#include <new>

#include "core/EditParams.h"
#include "core/GColor.h"
#include "core/GString.h"
#include "platform/D3D9Types.h"
#include "platform/D3DXEffect.h"
#include "platform/WinTypes.h"

namespace GE20
{

class CGERenderer;
class CGERTexture;
class CGExpMaterial;
class CGFile;

// Material class ids (m_nClassID).
enum EGEMaterialClass
{
    EGEM_GERMaterial = 0,
    EGEM_GERFontMaterial = 1, // reserved: the font renderer drives its effect itself
    EGEM_GERFXMaterial = 2,
    EGEM_GERSimpleMaterial = 3,
    EGEM_GERParticleMaterial = 4,
    EGEM_GERMaskMaterial = 5,
    EGEM_GERElectricMaterial = 6,
    EGEM_GERSpotLightMaterial = 7,
};

// "EGEM_GERMaterial" ... "EGEM_GERSpotLightMaterial" for the ids 0 to 7; null otherwise.
const WCHAR* GERender_GetMaterialClassName(int nClassID);

class CGERMaterial : public CEditParams
{
public:
    ~CGERMaterial() override;
    CGERMaterial(const CGERMaterial&) = delete;
    CGERMaterial& operator=(const CGERMaterial&) = delete;

    // The property interface stays abstract down to the concrete materials.
    int GetCLSID() override = 0;
    void* GetObjectPtr() override = 0;
    int GetParamCount() override = 0;
    LPCWSTR GetParamName(int nIndex) override = 0;
    EGParamType GetParamType(LPCWSTR pszName) override = 0;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override = 0;
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override = 0;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override = 0;

    // A new material of the same class on the same exported material (shared, not copied), renderer
    // and pool; one reference for the caller.
    CGERMaterial* Clone() override = 0;
    // Releases everything held; the destructors run it.
    virtual void CleanUp() = 0;
    // The exported material with a reference added, or null.
    virtual CGExpMaterial* GetExpMaterial() { return nullptr; }
    // Linear (true) or point filtering; only the simple material keeps it.
    virtual void SetDrawFiltered(bool blFiltered) {}
    // Level-0 size of the class's main texture; 0 without it.
    virtual UINT GetTextureWidth() { return 0; }
    virtual UINT GetTextureHeight() { return 0; }
    // Sets the effect's parameters and begins it: the number of passes, 0 when nothing can be drawn.
    virtual UINT Begin() = 0;
    virtual void End() = 0;
    virtual void BeginPass(UINT nPass) = 0;
    virtual void EndPass() = 0;
    // The exported material's record (the forced colour first copied into it where the kind has a
    // colour). False when the file is closed or no exported material is held.
    virtual bool WriteExp(CGFile& file) = 0;
    // The renderer's resource events (EGERResKind). Creation answers whether a valid technique was
    // selected (false without an effect).
    virtual bool OnCreateResources(int nType) = 0;
    virtual void OnReleaseResources(int nType) = 0;
    virtual const WCHAR* GetEffectFileName() = 0;
    virtual bool SelectValidTechnique() = 0;

    // Holds the renderer, releasing the previous one; null answers false and leaves none.
    bool SetRenderer(CGERenderer* pRenderer);
    CGERenderer* GetRenderer() const { return m_pRenderer; }
    int GetClassID() const { return m_nClassID; }
    D3DPOOL GetPool() const { return m_nPool; }

    // The forced colour r, g, b, a: every effect receives it as "g_vForcedRGBA"; the mesh's SetColor
    // and SetAlpha write into it.
    CGColor m_vColor{1.0f, 1.0f, 1.0f, 1.0f};

protected:
    explicit CGERMaterial(int nClassID) : m_nClassID(nClassID) {}

    // Releases the renderer.
    void ReleaseRenderer();

    int m_nClassID;
    CGERenderer* m_pRenderer = nullptr;
    D3DPOOL m_nPool = D3DPOOL_DEFAULT;
};

// The effect material: the shared frame of every concrete material.
class CGERFXMaterial : public CGERMaterial
{
public:
    ~CGERFXMaterial() override;

    // Releases the effect, then the renderer.
    void CleanUp() override;
    void End() override;
    void BeginPass(UINT nPass) override;
    void EndPass() override;
    // The first valid technique (technique 0 when none is valid) made current; false without an
    // effect, when the search fails or the technique cannot be set.
    bool SelectValidTechnique() override;

    ID3DXEffect* GetEffect() const { return m_pEffect; }

    // The file-dialog filter of image entries: "Image file *.jpg,*.bmp,*.png,*.tga", its patterns,
    // "All files *.*", "*.*", NUL-separated (156 bytes).
    static const WCHAR s_szImageFilter[78];
    static constexpr int IMAGE_FILTER_BYTES = 156;

protected:
    explicit CGERFXMaterial(int nClassID) : CGERMaterial(nClassID) {}

    // The first steps of every CreateFromExp: holds the renderer and fetches the effect (a missing effect
    // file leaves it null). False without a renderer.
    bool AttachRenderer(CGERenderer* pRenderer);
    // The last steps of CreateFromExp for a material whose textures follow its pool: stores the pool and
    // creates the resources of the pool's event type. Answers true.
    bool CreateInPool(D3DPOOL pool);
    // Whether the material's textures act on an event of this type: default pool and 17, or managed
    // or system-memory pool and 16.
    bool PoolMatches(int nType) const;
    // The event type that loads the material's textures: 17 for the default pool, else 16.
    int PoolResourceType() const;
    // The texture of the colour file and, when named, the alpha file, shared through the texture cache
    // in the material's pool with the renderer's default format and filter; null without a renderer or
    // a file name, or when the file does not load.
    CGERTexture* LoadPoolTexture(const CGString& strFile, const CGString& strAlphaFile);
    // Loads the texture with LoadPoolTexture when the event type matches the pool and it is not loaded.
    void LoadPoolTextureOn(int nType, CGERTexture*& rpTexture, const CGString& strFile,
                           const CGString& strAlphaFile);
    // Level-0 width and height of a texture; 0 without it.
    static UINT TextureWidth(CGERTexture* pTexture);
    static UINT TextureHeight(CGERTexture* pTexture);
    // A texture entry takes a file-name or a string value.
    static bool IsFileValue(const CEditParamValue& value);
    // Replaces the file name (a value IsFileValue accepts), releases the texture and creates the
    // resources of the pool's event type, so that the texture is loaded again at once.
    void ReplaceTextureFile(CGString& strFile, const CEditParamValue& value, CGERTexture*& rpTexture);
    // Fetches the effect when none is held and there is a renderer; true when an effect is held.
    bool FetchEffect();
    // Releases the effect (the concrete class clears its handles).
    void ReleaseEffect();
    // Releases the effect on a default-pool release event; true when the event is one (the concrete class
    // then clears its handles).
    bool ReleaseEffectOn(int nType);
    // The parameter's handle, null when the effect lacks it (or there is no effect).
    D3DXHANDLE GetHandle(const char* pszName) const;
    // Parameter setters; a null handle sets nothing.
    void SetTextureParam(D3DXHANDLE hParam, CGERTexture* pTexture);
    void SetWorldViewProjParam(D3DXHANDLE hParam);
    void SetColorParam(D3DXHANDLE hParam, const CGColor& color);
    void SetVectorParam(D3DXHANDLE hParam, float x, float y, float z, float w);
    void SetFloatParam(D3DXHANDLE hParam, float fValue);
    // The effect's Begin with flags 0: its pass count, 0 when it fails.
    UINT BeginEffect();

    ID3DXEffect* m_pEffect = nullptr;
};

// Gives the held exported material field a default one of its kind when it holds none; false when it
// cannot be allocated.
template <class TExpMaterial> bool GERender_EnsureExpMaterial(TExpMaterial*& rpMaterial)
{
    if (!rpMaterial)
        rpMaterial = new (std::nothrow) TExpMaterial();
    return rpMaterial != nullptr;
}

// A new material of the class, made with its CreateFromExp (renderer, exported material, pool); null
// when it cannot be allocated, otherwise the material also when CreateFromExp failed.
template <class TMaterial, class TExpMaterial>
TMaterial* GERender_NewMaterial(CGERenderer* pRenderer, TExpMaterial* pExpMaterial, D3DPOOL pool)
{
    TMaterial* pMaterial = new (std::nothrow) TMaterial();
    if (pMaterial)
        pMaterial->CreateFromExp(pRenderer, pExpMaterial, pool);
    return pMaterial;
}

// The render material of an exported material: its class by kind, made with CreateFromExp in the
// managed pool. Null when either argument is null or the kind has no render class; otherwise the new
// material (one reference for the caller), also when its CreateFromExp failed.
CGERMaterial* GERender_CreateMaterial(CGERenderer* pRenderer, CGExpMaterial* pExpMaterial);
// Reads an exported material record and builds its render material; null without a renderer, with
// a closed file or when no material was read.
CGERMaterial* GERender_ReadMaterial(CGFile& file, CGERenderer* pRenderer);

} // namespace GE20
