#pragma once
// CGUIAnim3 (class id 7): one sprite animation placed in a GUI layout. It plays the animation with the
// control's transform and world alpha, can post Anim3DEndCycle each update in which the animation
// stands at its end or has just wrapped, and rewinds it on a "Reset" command. It takes no mouse input
// and adds nothing to its container's bounds: HitTest and GetBounds answer false.
//
// Record (after the common record): int32 version (2); int32 animation present; the animation's ".sat"
// block when present; uint32 m_dwColor; uint8 m_blPlayLooping, m_blDrawFiltered; from version 2
// uint32 m_nGUIMsgEventsMask. A record cut before the presence word counts the animation present: it
// reads one from what is left, an animation without frames when nothing is.

#include "gui/GUIControl3.h"

namespace GE20
{

class CGSpriteAnimation;

// The events the control posts (m_nGUIMsgEventsMask).
enum EGUIAnimEvents : DWORD
{
    EGUIAnimEvents_EndOfCycle = 0x1,
};

class CGUIAnim3 : public CGUIControl3
{
public:
    static constexpr std::int32_t ANIM_RECORD_VERSION = 2;

    CGUIAnim3();
    ~CGUIAnim3() override;

    // ---- Property interface: the common entries, then 7 of the animation control ----
    int GetCLSID() override { return 0x706; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    // "m_pAnim" names the sprite-animation class for the editor.
    int GetParamClassID(LPCWSTR pszName) override;
    // "m_pAnim" takes an object value (a sprite animation or none); every other entry its own type.
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    // "m_pAnim" reads as the animation's ID, or "NULL".
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;
    // "m_nGUIMsgEventsMask": the one flag "End Of Cycle".
    int GetFlagCount(LPCWSTR pszName) override;
    const LPCWSTR* GetFlagNames(LPCWSTR pszName) override;
    const DWORD* GetFlagValues(LPCWSTR pszName) override;

    // ---- Control slots ----
    // Releases the animation, then the base Clear.
    void Clear() override;
    bool Save(CGFile& file) override;
    // The record; a present animation is read with the renderer and sound manager and made ready at
    // once, then gets the loop flag and is rewound. False when the animation's block is damaged.
    bool Load(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager) override;
    CGUIControl3* Clone() override;
    // "Reset" in a Command message for this control (or for none) rewinds the animation.
    bool HandleSysCommand(const WCHAR* pszCtrlID, int nMsgID, int nSysCmdID, const WCHAR* pszUserCmdID,
                          int nFlags) override;
    // With an animation its resources only; without, the base (the handler is told).
    bool OnRecreateResources(CGERenderer* pRenderer, int nKind) override;
    // The base, then the animation's resources.
    bool OnFreeResources(CGERenderer* pRenderer, int nKind) override;
    // The animation under the local matrix at the world alpha; its answer, false without one.
    bool Render(CGERenderer* pRenderer) override;
    // The animation, the end-of-cycle message, then the base update.
    void Update(float fDt) override;
    // Never a hit; the depth of the control is written when the point lies in the animation's bounds.
    bool HitTest(float x, float y, float* pDepth) override;
    // Always false; the animation's bounds under the local matrix are written all the same.
    bool GetBounds(CGRect* pRect) override;
    // The base copy; from an animation control also a clone of its animation and its four members.
    void CopyFrom(CGUIControl3* pOther) override;

    // ---- Animation control operations ----

    // The animation with a reference added, or null.
    CGSpriteAnimation* GetAnimation();
    // Rewinds the animation (no reference added), or null: the stopped and ended flags cleared, the
    // first frame (the last one when it plays backwards), both times 0.
    CGSpriteAnimation* Rewind();
    // Holds the animation (the one held before released; null allowed).
    void SetAnimation(CGSpriteAnimation* pAnim);

    DWORD m_nGUIMsgEventsMask = 0;
    DWORD m_dwColor = 0xFFFFFFFF;
    bool m_blPlayLooping = true;
    bool m_blDrawFiltered = true;

private:
    // m_blPlayLooping into the animation's loop flag.
    void ApplyLooping();
    // The animation's bounds under the local matrix; false without an animation or bounds.
    bool GetAnimBounds(CGRect& rcOut);

    CGSpriteAnimation* m_pAnim = nullptr;
};

} // namespace GE20
