#include "minigames/MiniGame.h"

#include "core/EditParamValue.h"
#include "core/GColor.h"
#include "core/GMatrix.h"
#include "core/GRecordStream.h"
#include "core/RefCounter.h"
#include "level/CmdEvent.h"
#include "level/CmdStringEvent.h"
#include "platform/D3DX9Tex.h"
#include "render/GERTexture.h"
#include "render/GERenderer.h"
#include "sound/BassSound.h"
#include "sound/GSndManager.h"

namespace GE20
{

bool GEMiniGame_IsCommandEvent(CGEvent* pEvent)
{
    if (!pEvent)
        return false;
    const int nKind = pEvent->GetEventID();
    return nKind == EGEventID_Cmd || nKind == EGEventID_CmdString;
}

bool GEMiniGame_IsSkipEvent(CGEvent* pEvent)
{
    if (!pEvent)
        return false;
    switch (pEvent->GetEventID())
    {
    case EGEventID_Cmd:
        return static_cast<CGCmdEvent*>(pEvent)->m_nCmdID == EGCEC_Skip;
    case EGEventID_CmdString:
        return static_cast<CGCmdStringEvent*>(pEvent)->m_strCmdID.Compare(GEMINIGAME_SKIP_COMMAND) == 0;
    default:
        return false;
    }
}

bool GEMiniGame_LoadTexture(CGERenderer* pRenderer, const CGString& strName, CGERTexture*& rpTexture)
{
    GERef_Reset(rpTexture);
    if (!pRenderer || strName.IsEmpty())
        return false;
    pRenderer->SetGfxFolder();
    rpTexture = pRenderer->LoadTexture(strName.GetText(), nullptr, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED,
                                       D3DX_FILTER_NONE, D3DX_FILTER_NONE, true);
    return rpTexture != nullptr;
}

void GEMiniGame_GetTextureSize(CGERTexture* pTexture, float& rfWidth, float& rfHeight)
{
    SGERTextureDesc desc{};
    if (!pTexture || FAILED(pTexture->GetDesc(&desc)))
        return;
    rfWidth = static_cast<float>(desc.nWidth);
    rfHeight = static_cast<float>(desc.nHeight);
}

void GEMiniGame_ReleaseSound(CGBassSound*& rpSound)
{
    if (rpSound)
        rpSound->Stop();
    GERef_Reset(rpSound);
}

bool GEMiniGame_CreateSound(CGSndManager* pSndManager, const CGString& strName, CGBassSound*& rpSound)
{
    GEMiniGame_ReleaseSound(rpSound);
    if (!pSndManager || strName.IsEmpty())
        return false;
    rpSound = pSndManager->CreateSound(strName.GetText(), GESND_CREATE_SAMPLE, GESND_GROUP_FX);
    return rpSound != nullptr;
}

void GEMiniGame_PlaySound(CGBassSound* pSound)
{
    if (pSound)
        pSound->Play(false);
}

bool GEMiniGame_SetRect(const CEditParamValue& value, CGRect& rc)
{
    if (value.m_nType != EGParamType_Rect)
        return false;
    rc = value.GetRect();
    return true;
}

void GEMiniGame_GetButton(CEditParamValue& value)
{
    value.SetBool(true);
}

// ---- CGMiniGameLevelObject ----------------------------------------------------------------------

CGMiniGameLevelObject::CGMiniGameLevelObject(int nClassID, LPCWSTR pszDefaultName, const CGVector3& vPos,
                                             DWORD dwFlags, DWORD dwAvailableFlags)
    : m_vPos(vPos)
{
    m_nCLSID = nClassID;
    m_nFlags = dwFlags;
    m_nAvailableFlags = dwAvailableFlags;
    m_strID.Assign(pszDefaultName);
}

CGMiniGameLevelObject::~CGMiniGameLevelObject()
{
    ReleaseResourceHolders();
}

bool CGMiniGameLevelObject::OnEvent(CGEvent* pEvent)
{
    if (!CanSkip() || !GEMiniGame_IsCommandEvent(pEvent))
        return CGLevelObject::OnEvent(pEvent);
    if (GEMiniGame_IsSkipEvent(pEvent))
        Skip();
    pEvent->SetProcessed(true);
    return true;
}

void CGMiniGameLevelObject::GetWorldPos(CGVector3& vOut)
{
    CGLevelObject::GetWorldPos(vOut);
    vOut += m_vPos;
}

void CGMiniGameLevelObject::AttachResources(CGERenderer* pRenderer, CGSndManager* pSndManager)
{
    GERef_Set(m_pRenderer, pRenderer);
    GERef_Set(m_pSndManager, pSndManager);
}

void CGMiniGameLevelObject::DropLinks()
{
    SetParentObject(nullptr);
    SetFrame(nullptr);
}

void CGMiniGameLevelObject::ReleaseResourceHolders()
{
    GERef_Reset(m_pRenderer);
    GERef_Reset(m_pSndManager);
}

CGVector2 CGMiniGameLevelObject::ShakeOffset() const
{
    if (!(m_fVibroTime > 0.0f))
        return CGVector2(0.0f, 0.0f);
    const float x = RandomShake();
    const float y = RandomShake();
    return CGVector2(x, y);
}

void CGMiniGameLevelObject::BeginDrawInGameSpace(CGERenderer* pRenderer)
{
    CGMatrix4 mtxIdentity;
    mtxIdentity.SetIdentity();
    pRenderer->PushWorldMatrix();
    pRenderer->SetWorldMatrix(mtxIdentity);
    pRenderer->ApplyTransforms();
}

void CGMiniGameLevelObject::BeginDrawAt(CGERenderer* pRenderer, const CGVector3& vOrigin)
{
    const CGVector2 vShake = ShakeOffset();
    CGMatrix4 mtxLocal;
    mtxLocal.SetTranslation(vOrigin.x + vShake.x, vOrigin.y + vShake.y, vOrigin.z);
    pRenderer->PushWorldMatrix();
    pRenderer->MultiplyWorldMatrix(mtxLocal);
    pRenderer->ApplyTransforms();
}

void CGMiniGameLevelObject::EndDraw(CGERenderer* pRenderer)
{
    pRenderer->PopWorldMatrix();
    pRenderer->ApplyTransforms();
}

bool CGMiniGameLevelObject::HitTestRect(const CGRect& rc, float x, float y, float fDepth, float* pDepth) const
{
    CGRect rcAt = rc;
    rcAt.OffsetVec3(m_vPos);
    if (!rcAt.ContainsPoint(x, y))
        return false;
    if (pDepth)
        *pDepth = fDepth;
    return true;
}

bool CGMiniGameLevelObject::GetRectAt(const CGRect& rc, CGRect* pRect, bool blWorld)
{
    if (!pRect)
        return false;
    CGVector3 vAt = m_vPos;
    if (blWorld)
        GetWorldPos(vAt);
    *pRect = rc;
    pRect->OffsetVec3(vAt);
    return true;
}

DWORD CGMiniGameLevelObject::DrawColor()
{
    return GEMath_ScaleAlphaARGB(0xFFFFFFFFu, GetAlpha());
}

void CGMiniGameLevelObject::WriteHead(CGRecordWriter& out, std::int32_t nVersion)
{
    out.Int(nVersion).String(m_strID).Vector3(m_vPos);
}

void CGMiniGameLevelObject::ReadHead(CGRecordReader& in, std::int32_t& nVersion)
{
    nVersion = 0;
    in.Int(nVersion).String(m_strID).Vector3(m_vPos);
}

} // namespace GE20
