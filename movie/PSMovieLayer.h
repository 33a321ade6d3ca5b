#pragma once
// CGPSMovieLayer: a particle system in a movie chunk, placed and faded by the transform block and
// started, paused, stopped and reset by playback commands. With "Move Emitter Position" the emitter
// follows the layer's world position and the drawing keeps the layer's scale and rotation without its
// translation, so the particles already born stay where they were emitted.
//
// Commands: Cmd_Play runs the system on, Cmd_Stop resets it and holds it, Cmd_Pause holds it,
// Cmd_Reset resets it and runs it; the others change nothing.
//
// Kind block: int32 version (2; 1 has no emitter byte), the transform block, from version 2 one byte
// "move emitter position", int32 presence (non-zero: a particle system follows), then the particle
// system's record as a ".psf2" file holds it.

#include "movie/MoviePlaybackLayer.h"

namespace GE20
{

class CParticleSystem;

class CGPSMovieLayer : public CGMoviePlaybackLayer
{
public:
    static constexpr int BLOCK_VERSION = 2;

    CGPSMovieLayer();
    ~CGPSMovieLayer() override;

    // Releases the particle system, then the base clean-up.
    void CleanUp() override;
    // The fields copied and the particle system cloned.
    CGPSMovieLayer* Clone() override;
    // Nothing without a system or while held; otherwise the emitter placed (at the world position when
    // it moves, else at the origin) and the system advanced.
    void Update(float fDeltaTime) override;
    void SetAlpha(float fAlpha) override;
    // The system's born rectangle where it is drawn (HitTestDrawnRect).
    bool HitTest(float x, float y, float* pZ) override;
    // The born rectangle's corners under the layer's transform, as a bounding box.
    bool GetBounds(CGRect* pRect) override;
    // The system's resources of both kinds made, then the system reset; false without one.
    bool RecreateGeometry(CGERenderer* pRenderer) override;
    void CreateResources(CGERenderer* pRenderer, int nKind) override;
    void ReleaseResources(CGERenderer* pRenderer, int nKind) override;

    // Holds the system (a reference added; null leaves none).
    void SetParticleSystem(CParticleSystem* pSystem);
    CParticleSystem* PeekParticleSystem() const { return m_pPS; }
    bool IsPaused() const { return m_blPaused; }

    // ---- Property interface ----
    int GetCLSID() override;
    void* GetObjectPtr() override { return this; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;
    // "m_pPS": the three particle-system classes.
    int GetParamClassCount(LPCWSTR pszName) override;
    int GetParamClassIDAt(LPCWSTR pszName, int nIndex) override;
    LPCWSTR GetParamClassNameAt(LPCWSTR pszName, int nIndex) override;
    // "m_pPS": the system released, then a new one of the class made with the renderer of the chunk's
    // movie; false when none was made (no renderer to make it with, or no such class).
    bool CreateParamObject(LPCWSTR pszName, int nKindID) override;

    bool m_blMoveEmitterPos = false;

protected:
    bool HasDrawable() const override { return m_pPS != nullptr; }
    bool DrawDrawable(CGERenderer* pRenderer, float fAlpha) override;
    // The local matrix, without its translation when the emitter carries the position.
    void BuildDrawMatrix(CGMatrix4& mtx) const override;
    // True for every command, with or without a system.
    bool ApplyCommand(int nCmd) override;
    bool SaveKindBlock(CGFile& file) override;
    // False when the block is short or the embedded system does not read (it is dropped).
    bool LoadKindBlock(CGFile& file, CGMovieChunk* pChunk, CGERenderer* pRenderer,
                       CGSndManager* pSndManager) override;

private:
    CParticleSystem* m_pPS = nullptr;
    // The system is not advanced while set.
    bool m_blPaused = false;
};

} // namespace GE20
