#pragma once
// CGSpriteAnimation: a flip-book of frames (anim/SpriteAnimFrame.h). Each frame shows its layers, each
// layer one mesh of the animation, and stays for its delay; a frame may carry a marker (a named point
// the owner is told about until it acknowledges it) and sound commands run through the animation's
// sound palette. The meshes are stored once per animation, sorted by ID, and shared by the layers.
//
// Scene objects, movie layers, mini-games, the mouse cursors, the animation control and the
// positioned list play it: Update advances the current frame with time (forwards or backwards, once
// or looping), Render draws it, HitTest and GetBounds measure it. Owners pause it with the stopped
// flag and start it again with Rewind.
//
// ".sat" block (little-endian, versions 1 to 6 read, 6 written; a ".sat" file holds one block):
//   int32 version, string ID, int32 geometry count G, G exported geometry records, uint32 flags
//   (version >= 3), int32 frame count F, F frame records, int32 palette presence and the sound
//   palette record (version >= 6).

#include <cstdint>

#include "anim/SpriteAnimFrame.h"
#include "core/EditParams.h"
#include "core/GArray.h"
#include "core/GRect.h"
#include "core/GString.h"
#include "platform/WinTypes.h"

namespace GE20
{

class CGERenderer;
class CGFile;
class CGSndManager;
class CGSoundPalette;

// Playback flags (m_dwFlags).
enum : DWORD
{
    GESPRITEANIM_BACKWARD = 0x2, // play from the last frame to the first
    GESPRITEANIM_STOPPED = 0x4,  // Update does nothing
    GESPRITEANIM_ENDED = 0x8,    // the end was reached, or a looping run wrapped
    GESPRITEANIM_LOOP = 0x10,
};

// Called by Update while a frame with an unacknowledged marker is current.
using GESpriteAnimMarkerCallback = void (*)(void* pUser);

class CGSpriteAnimation : public CEditParams
{
public:
    static constexpr int CLSID = EGClassFamily_SpriteAnimation + 2;
    static constexpr std::int32_t VERSION = 6;
    static constexpr int FRAME_GROW_BY = 8;
    static constexpr int GEOMETRY_GROW_BY = 8;

    CGSpriteAnimation();
    ~CGSpriteAnimation() override;
    CGSpriteAnimation(const CGSpriteAnimation&) = delete;
    CGSpriteAnimation& operator=(const CGSpriteAnimation&) = delete;

    // Reads a ".sat" block: its geometries join the animation's (one per ID, the first kept), its
    // frames are appended, and its palette, when present, loads with the sound manager (silent
    // without one). With create-now the meshes get their device resources at once. A block cut short
    // leaves the fields after the cut as they were. False only where a count is more than the rest of
    // the file can hold: the reading stops there (what was read stays).
    bool Load(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager, bool blCreateNow);
    // Drops the geometries no layer uses, then writes a version-6 block. False when the file is
    // closed or a write failed.
    bool Save(CGFile& file);

    // Advances by dt seconds (the rules are beside the code). The callback (may be null) is called for
    // every frame with an unacknowledged marker that is current during the update; answers whether
    // there was one. Does nothing while stopped. An update that would pass more frames than the work
    // budget holds (CGWorkBudget: a unit per frame and per sound command) stops there.
    bool Update(float fDt, GESpriteAnimMarkerCallback pfnMarker, void* pUser);
    // Draws the current frame's shown layers under the renderer's world matrix, which it restores.
    // False without resources, renderer or current frame.
    bool Render(CGERenderer* pRenderer);
    // The first shown layer of the current frame whose mesh, under its own world matrix and mtx, holds
    // the point; its depth in *pZ (may be null). No frame or layer transform is applied.
    bool HitTest(float x, float y, float* pZ, const CGMatrix4& mtx);
    // The union of the bounds of every layer's mesh over all frames (shown or not), without a matrix
    // or under mtx; z from the first. False when no mesh gave bounds.
    bool GetBounds(CGRect* pRect);
    bool GetTransformedBounds(CGRect* pRect, const CGMatrix4& mtx);
    // The current frame's marker ID (null when it has none or there is no current frame), marked
    // acknowledged.
    const WCHAR* AckCurrentMarker();
    // The marker ID of that frame; null when it has none or the index is out of range.
    const WCHAR* GetFrameMarker(int nIndex) const;
    // Back to the start of the playing direction: the stopped and end flags cleared, the current frame
    // the first (the last when playing backwards: -1 without frames, a frame that draws nothing), frame
    // and play time 0. Answers the animation; null stays null.
    static CGSpriteAnimation* Rewind(CGSpriteAnimation* pAnimation);
    // A new animation with the same playback state sharing the same frames and geometries; the ID and
    // the palette are not copied, so a clone runs no sound commands.
    CGSpriteAnimation* Clone() override;
    // Playback state back to the defaults, resources not ready, frames and geometries released, the
    // palette cleared and released.
    void Clear();

    const WCHAR* GetID() const { return m_strID.GetText(); }
    void SetID(const WCHAR* pszID) { m_strID.Assign(pszID ? pszID : u""); }
    void SetAlpha(float fAlpha) { m_fAlpha = fAlpha; }
    void SetColor(DWORD dwColor) { m_dwColor = dwColor; }
    // Passed to every mesh, last to first.
    void SetDrawFiltered(bool blFiltered);
    // The meshes' resource events (EGERResKind); Render draws only between CreateResources and
    // ReleaseResources.
    void CreateResources(CGERenderer* pRenderer, int nType);
    void ReleaseResources(CGERenderer* pRenderer, int nType);
    // Every mesh builds its render material again.
    void RecreateGeometries(CGERenderer* pRenderer);

    int GetFrameCount() const { return m_arrFrames.GetCount(); }
    CGSpriteAnimFrame* GetFrame(int nIndex) const { return m_arrFrames.GetAt(nIndex); }
    int GetGeometryCount() const { return m_arrGeometries.GetCount(); }
    CGExpSimpleGeometryR* GetGeometry(int nIndex) const { return m_arrGeometries.GetAt(nIndex); }
    // Holds the mesh in ID order; false when one with its ID is there (or it has no ID storage).
    bool AddGeometry(CGExpSimpleGeometryR* pGeometry);
    // The mesh with the ID, without a reference added, or null.
    CGExpSimpleGeometryR* FindGeometry(const WCHAR* pszID) const;
    // Appends the frame with a reference for the animation.
    bool AddFrame(CGSpriteAnimFrame* pFrame) { return m_arrFrames.AppendRef(pFrame); }
    CGSoundPalette* GetSoundPalette() const { return m_pArrSndPalette; }

    // ---- Property interface ----
    int GetCLSID() override { return CLSID; }
    void* GetObjectPtr() override { return this; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;

    bool m_bResourcesReady = true;
    DWORD m_dwColor = 0xFFFFFFFFu;
    float m_fAlpha = 1.0f;
    CGString m_strID;
    DWORD m_dwFlags = GESPRITEANIM_LOOP;
    std::int32_t m_nCurFrame = 0;
    float m_fFrameTime = 0.0f;
    float m_fPlayTime = 0.0f;
    TGRefArray<CGSpriteAnimFrame> m_arrFrames{FRAME_GROW_BY};
    CGSpriteAnimGeometries m_arrGeometries{GESpriteAnim_CompareGeometries, GEOMETRY_GROW_BY};
    CGSoundPalette* m_pArrSndPalette = nullptr;

private:
    enum class EStep
    {
        Next,    // on to the next frame
        Wrapped, // a looping run started again
        Ended,   // a run that does not loop reached its end and stopped
    };

    // Leaves the current frame in the playing direction; the flags to raise after the update are
    // added to dwNewFlags.
    EStep LeaveFrame(DWORD& dwNewFlags);
    // Releases the palette after emptying it.
    void ReleasePalette();
    bool UnionOfBounds(CGRect* pRect, const CGMatrix4* pMtx);
};

// A new animation read from the ".sat" file (no sound manager, resources made at once), or null when
// either argument is null or the file does not open. A damaged file gives what could be read of it.
CGSpriteAnimation* GESpriteAnim_LoadFromFile(CGERenderer* pRenderer, const WCHAR* pszFileName);

} // namespace GE20
