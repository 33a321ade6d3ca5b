#pragma once
// CGAnimMovieLayer: a sprite animation in a movie chunk, placed and faded by the transform block and
// played, paused, stopped, reversed and reset by playback commands.
//
// Commands: Cmd_Play clears the animation's stopped flag, Cmd_Stop rewinds it and stops it (it shows
// the first frame of its direction), Cmd_Pause stops it where it is, Cmd_Reverse and Cmd_Forward set
// and clear its backwards flag, Cmd_Reset rewinds it.
//
// Kind block: int32 version (2), the transform block, int32 presence (non-zero: an animation block
// follows), the ".sat" block, then from version 2 one byte "draw filtered". The animation's meshes get
// their device buffers when the chunk starts (RecreateGeometry), not while loading.

#include "movie/MoviePlaybackLayer.h"

namespace GE20
{

class CGSpriteAnimation;

class CGAnimMovieLayer : public CGMoviePlaybackLayer
{
public:
    static constexpr int BLOCK_VERSION = 2;

    CGAnimMovieLayer();
    ~CGAnimMovieLayer() override;

    // Releases the animation, then the base clean-up.
    void CleanUp() override;
    // The fields copied and the animation cloned.
    CGAnimMovieLayer* Clone() override;
    // The animation advanced (no marker callback); nothing without one.
    void Update(float fDeltaTime) override;
    void SetAlpha(float fAlpha) override;
    void SetColor(DWORD dwColor) override;
    // The animation's hit test where it is drawn (GetHitTransform), at the depth of the animation
    // moved by the position.
    bool HitTest(float x, float y, float* pZ) override;
    // The animation's bounds under the layer's transform.
    bool GetBounds(CGRect* pRect) override;
    // The meshes' materials and device resources made again, then the animation rewound; false
    // without one.
    bool RecreateGeometry(CGERenderer* pRenderer) override;
    void CreateResources(CGERenderer* pRenderer, int nKind) override;
    void ReleaseResources(CGERenderer* pRenderer, int nKind) override;

    // Holds the animation (a reference added; null leaves none).
    void SetAnimation(CGSpriteAnimation* pAnimation);
    CGSpriteAnimation* PeekAnimation() const { return m_pAnimation; }
    bool IsDrawFiltered() const { return m_blDrawFiltered; }

    // ---- Property interface ----
    int GetCLSID() override;
    void* GetObjectPtr() override { return this; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    // "m_nAnimFlags" is the animation's flag word (false without an animation); "m_blDrawFiltered" is
    // kept and passed to the animation.
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;
    int GetFlagCount(LPCWSTR pszName) override;
    const LPCWSTR* GetFlagNames(LPCWSTR pszName) override;
    const DWORD* GetFlagValues(LPCWSTR pszName) override;

protected:
    bool HasDrawable() const override { return m_pAnimation != nullptr; }
    bool DrawDrawable(CGERenderer* pRenderer, float fAlpha) override;
    // False without an animation (the command is kept all the same).
    bool ApplyCommand(int nCmd) override;
    bool SaveKindBlock(CGFile& file) override;
    // False when the block is short or the embedded animation does not read (it is dropped).
    bool LoadKindBlock(CGFile& file, CGMovieChunk* pChunk, CGERenderer* pRenderer,
                       CGSndManager* pSndManager) override;

private:
    CGSpriteAnimation* m_pAnimation = nullptr;
    bool m_blDrawFiltered = false;
};

} // namespace GE20
