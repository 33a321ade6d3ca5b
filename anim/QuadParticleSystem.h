#pragma once
// CQuadParticleSystem: what the three particle kinds share above the base: every particle is a
// textured quad drawn through one render material, showing a part of the material's texture (the
// atlas rectangle). It holds the material and the rectangle, streams the living particles into the
// renderer's shared dynamic buffer (as many quads per lock as the buffer holds, one draw per pass and
// lock), passes the renderer's resource events to the material, and serves the property entries of
// the material, the rectangle and the reset button.
//
// Kind block (after the base record): int32 version, float left u, top v, right u, bottom v, the
// tiled kinds' tile counts, int32 material flag (0: none) and the exported material record, then the
// kind's emitter parameter record.

#include "anim/ParticleBody.h"
#include "anim/ParticleSystem.h"

namespace GE20
{

class CGERMaterial;

class CQuadParticleSystem : public CParticleSystem
{
public:
    // Bytes of one particle's six vertices.
    static constexpr UINT QUAD_BYTES = 6 * sizeof(CVertexCT1);
    // With no material texture (or one of size 0) the atlas rectangle converts over 1024 pixels.
    static constexpr float DEFAULT_TEXTURE_SIZE = 1024.0f;

    ~CQuadParticleSystem() override;

    // Releases the material; the kinds free their particles too.
    void CleanUp() override;
    // The kind rebuilds and queues its particles, then the base Reset runs.
    void Reset() override;
    // Draws the living particles with the material, its forced colour set to the system's colour.
    // False without renderer, material or shared buffer.
    bool Render() override;
    bool GetBornRect(CGRect& rc) override;
    bool GetClipRect(CGRect& rc) override;
    bool SetParticlesCount(int nCount) override;
    void CreateResources(int nKind) override;
    void ReleaseResources(int nKind) override;
    // The base record, then the kind block.
    bool Save(CGFile& file) override;
    bool Load(CGFile& file) override;

    // The material entry lists the five exported material kinds; CreateParamObject replaces the
    // material by a new one of the kind.
    int GetParamClassCount(LPCWSTR pszName) override;
    int GetParamClassIDAt(LPCWSTR pszName, int nIndex) override;
    LPCWSTR GetParamClassNameAt(LPCWSTR pszName, int nIndex) override;
    bool CreateParamObject(LPCWSTR pszName, int nKindID) override;

    CGERMaterial* GetMaterial() const { return m_pMaterial; }
    // Holds the material (one reference), releasing the previous one.
    void SetMaterial(CGERMaterial* pMaterial);
    const SGTexRect& GetTexRect() const { return m_fImgTURect; }
    void SetTexRect(const SGTexRect& rect) { m_fImgTURect = rect; }
    // The emitter parameters every kind has.
    virtual CGEmitterParams& GetEmitter() = 0;

protected:
    CQuadParticleSystem(int nClassID, CGERenderer* pRenderer) : CParticleSystem(nClassID, pRenderer) {}

    // Builds the pool (its size from the emitter parameters) and queues every record with a birth.
    virtual void ResetParticles() = 0;
    // Writes the quads of the living particles from record i on, at most nCapacity; answers how many
    // and leaves i after the last record visited.
    virtual int WriteQuads(CVertexCT1* pVertices, int nCapacity, int& i) = 0;
    // The block's version and atlas rectangle (the tiled kinds add their tile counts).
    virtual bool SaveBlockHead(CGFile& file);
    virtual void LoadBlockHead(CGFile& file);
    virtual bool SaveEmitter(CGFile& file) = 0;
    // False refuses the whole record.
    virtual bool LoadEmitter(CGFile& file) = 0;
    bool SaveTexRect(CGFile& file) const;
    void LoadTexRect(CGFile& file);

    // The property entries without a field in the emitter parameters: the atlas rectangle (texture
    // pixels), the material (read only here) and the reset button (runs Reset, answers false). The
    // value's type has been checked against the entry.
    virtual bool SetOwnParam(LPCWSTR pszName, const CEditParamValue& value);
    virtual bool GetOwnParam(LPCWSTR pszName, CEditParamValue& value);

    // What a clone takes from this system: the atlas rectangle, a clone of the material and the base
    // fields.
    void CopyTo(CQuadParticleSystem& clone) const;

    CGERMaterial* m_pMaterial = nullptr;
    SGTexRect m_fImgTURect;

private:
    // The texture size the atlas rectangle converts over.
    void GetTextureSize(float& fWidth, float& fHeight) const;
    void DrawBatch(int nQuads);
};

} // namespace GE20
