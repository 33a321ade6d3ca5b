/*
 * A GUI control that holds one reference to a sprite animation, advances it each update and draws
 * it in the control's local space. Load reads the base control record, then a version, a presence
 * word, the animation block, the colour, two flags and, from version 2, the event mask. It then
 * applies looping and rewinds. Hit testing and bounds use the animation's transformed bounds but
 * always return false, so the control neither takes the mouse nor widens its container.
 */
#include "gui/GUIAnim3.h"

#include <new>

#include "anim/SpriteAnimation.h"
#include "core/GFile.h"
#include "core/GLog.h"
#include "core/GRecord.h"
#include "core/GRecordStream.h"
#include "gui/GUIMessage.h"
#include "render/GERenderer.h"

namespace GE20
{

CGUIAnim3::CGUIAnim3()
{
    m_nCLSID = EGUIClassID_Anim;
    m_strID.Assign(u"anim_");
    m_nGUICtrlFlags |= EGUICtrlFlags_WantTU;
}

CGUIAnim3::~CGUIAnim3()
{
    // Qualified so that this class's Clear runs, dropping the animation reference before the base
    // cleanup.
    CGUIAnim3::Clear();
}

void CGUIAnim3::Clear()
{
    GERef_Reset(m_pAnim);
    CGUIControl3::Clear();
}

// ---- The animation ----

CGSpriteAnimation* CGUIAnim3::GetAnimation()
{
    return GERef_Get(m_pAnim);
}

void CGUIAnim3::SetAnimation(CGSpriteAnimation* pAnim)
{
    // The control takes its own reference, which is why Load and CopyFrom release theirs after
    // setting it.
    GERef_Set(m_pAnim, pAnim);
}

CGSpriteAnimation* CGUIAnim3::Rewind()
{
    return CGSpriteAnimation::Rewind(m_pAnim);
}

void CGUIAnim3::ApplyLooping()
{
    if (!m_pAnim)
        return;
    // Only the loop bit changes: with m_blPlayLooping false, flags 0x3 lose just
    // GESPRITEANIM_LOOP.
    if (m_blPlayLooping)
        m_pAnim->m_dwFlags |= GESPRITEANIM_LOOP;
    else
        m_pAnim->m_dwFlags &= ~static_cast<DWORD>(GESPRITEANIM_LOOP);
}

bool CGUIAnim3::HandleSysCommand(const WCHAR* pszCtrlID, int nMsgID, int nSysCmdID, const WCHAR* pszUserCmdID,
                                 int nFlags)
{
    // Only a reset command aimed at this control's ID rewinds it. Everything else goes to the base
    // handler.
    if (nMsgID == c_nGUIMsg3_Command && nSysCmdID == EGUISysCmd3_Reset && CompareID(pszCtrlID) == 0)
    {
        Rewind();
        return true;
    }
    return CGUIControl3::HandleSysCommand(pszCtrlID, nMsgID, nSysCmdID, pszUserCmdID, nFlags);
}

// ---- Resources, drawing, time ----

bool CGUIAnim3::OnRecreateResources(CGERenderer* pRenderer, int nKind)
{
    // With an animation, only its resources are recreated and the base is skipped, so the result
    // is always true.
    if (!m_pAnim)
        return CGUIControl3::OnRecreateResources(pRenderer, nKind);
    m_pAnim->CreateResources(pRenderer, nKind);
    return true;
}

bool CGUIAnim3::OnFreeResources(CGERenderer* pRenderer, int nKind)
{
    // Base resources go first, then the animation's, and the base's answer is passed on.
    const bool blHandled = CGUIControl3::OnFreeResources(pRenderer, nKind);
    if (m_pAnim)
        m_pAnim->ReleaseResources(pRenderer, nKind);
    return blHandled;
}

bool CGUIAnim3::Render(CGERenderer* pRenderer)
{
    if (!pRenderer || !m_pAnim)
        return false;
    // The local space stays set until the animation has drawn, and its alpha follows the world
    // alpha each frame.
    const CGUILocalSpace localSpace(*this, pRenderer);
    m_pAnim->SetAlpha(GetWorldAlpha());
    return m_pAnim->Render(pRenderer);
}

void CGUIAnim3::Update(float fDt)
{
    const CGUIKeepAlive keepAlive(this);
    if (m_pAnim)
    {
        m_pAnim->Update(fDt, nullptr, nullptr);
        // The ended flag stays up on a finished animation: the message comes every update until the
        // receiver rewinds or hides the control.
        if ((m_pAnim->m_dwFlags & GESPRITEANIM_ENDED) && (m_nGUIMsgEventsMask & EGUIAnimEvents_EndOfCycle))
        {
            const CGString strID(GetID());
            PostMessage(strID.GetText(), c_nGUIMsg3_Anim3DEndCycle, EGUISysCmd3_None, nullptr, 0);
        }
    }
    // The base update runs after the animation has advanced and any end message is posted.
    CGUIControl3::Update(fDt);
}

// ---- Geometry ----

bool CGUIAnim3::GetAnimBounds(CGRect& rcOut)
{
    if (!m_pAnim)
        return false;
    CGMatrix4 mtxLocal;
    BuildLocalMatrix(mtxLocal);
    return m_pAnim->GetTransformedBounds(&rcOut, mtxLocal);
}

bool CGUIAnim3::HitTest(float x, float y, float* pDepth)
{
    CGRect rcBounds;
    // Depth is reported only for a point inside the bounds and a given pointer.
    if (GetAnimBounds(rcBounds) && rcBounds.ContainsPoint(x, y) && pDepth)
        *pDepth = m_vPos.z;
    return false; // never takes the mouse from the controls beneath it
}

bool CGUIAnim3::GetBounds(CGRect* pRect)
{
    if (pRect)
        GetAnimBounds(*pRect);
    return false; // containers leave it out of their bounds
}

// ---- Record and copies ----

bool CGUIAnim3::Save(CGFile& file)
{
    if (!CGUIControl3::Save(file))
        return false;
    CGRecordWriter out(file);
    // Record layout: version, presence word (1 or 0), animation block, colour, looping byte,
    // filtered byte, event mask.
    out.Int(ANIM_RECORD_VERSION).Int(m_pAnim ? 1 : 0);
    if (m_pAnim)
        out.Also(m_pAnim->Save(file));
    out.Dword(m_dwColor).Byte(m_blPlayLooping).Byte(m_blDrawFiltered).Dword(m_nGUIMsgEventsMask);
    return out.Ok();
}

bool CGUIAnim3::Load(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager)
{
    if (!CGUIControl3::Load(file, pRenderer, pSndManager))
        return false;
    std::int32_t nVersion = 0;
    std::int32_t nPresent = 1; // a record cut before this word counts the animation present
    // Read results are ignored. A version 1 record skips the mask, so m_nGUIMsgEventsMask keeps
    // its prior value.
    GERecord_ReadInt(file, nVersion);
    GERecord_ReadInt(file, nPresent);
    if (nPresent != 0)
    {
        auto* pAnim = new (std::nothrow) CGSpriteAnimation;
        // A present but unreadable animation fails the whole control load.
        if (!pAnim || !pAnim->Load(file, pRenderer, pSndManager, true))
        {
            GELog_Print(nullptr, u"CGUIAnim3::Load() error: the animation of \"%s\" cannot be read", GetID());
            if (pAnim)
                pAnim->Release();
            return false;
        }
        SetAnimation(pAnim);
        pAnim->Release();
    }
    GERecord_ReadDword(file, m_dwColor);
    GERecord_ReadBool(file, m_blPlayLooping);
    GERecord_ReadBool(file, m_blDrawFiltered);
    if (nVersion >= 2)
        GERecord_ReadDword(file, m_nGUIMsgEventsMask);
    // The loaded looping choice is pushed into the animation, and playback starts from the
    // beginning.
    ApplyLooping();
    Rewind();
    return true;
}

CGUIControl3* CGUIAnim3::Clone()
{
    return GEGUI_CloneAs<CGUIAnim3>(this);
}

void CGUIAnim3::CopyFrom(CGUIControl3* pOther)
{
    if (!pOther)
        return;
    CGUIControl3::CopyFrom(pOther);
    // Base fields are copied from any control, but the animation fields only from another
    // animation control.
    if (pOther->m_nCLSID != EGUIClassID_Anim)
        return;
    auto* pAnimCtrl = static_cast<CGUIAnim3*>(pOther);
    // Each control gets its own clone, so playing one does not move the other.
    CGSpriteAnimation* pClone = pAnimCtrl->m_pAnim ? pAnimCtrl->m_pAnim->Clone() : nullptr;
    SetAnimation(pClone);
    if (pClone)
        pClone->Release();
    m_nGUIMsgEventsMask = pAnimCtrl->m_nGUIMsgEventsMask;
    m_dwColor = pAnimCtrl->m_dwColor;
    m_blPlayLooping = pAnimCtrl->m_blPlayLooping;
    m_blDrawFiltered = pAnimCtrl->m_blDrawFiltered;
}

} // namespace GE20
