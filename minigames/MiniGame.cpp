/*
 * Implements the skip-event checks, the texture and sound helpers every game uses, and the
 * CGMiniGameLevelObject base. A game registers its file-name members and resource pointers with
 * AddTexture and AddSound; these are stored as address pairs, so SetParam, LoadTextures,
 * CreateSounds and the release calls can reach the game's own members without knowing the game.
 * Property rows are resolved in a fixed order: rectangles, then buttons, then bound fields. Each
 * row ends in OnParamSet. The record is framed as the base part, version, name and position, then
 * the game's WriteRecord or ReadRecord fields, in the same order both ways.
 */
#include "minigames/MiniGame.h"

#include "core/EditParamValue.h"
#include "core/GColor.h"
#include "core/GLog.h"
#include "core/GMatrix.h"
#include "core/GRecordStream.h"
#include "core/RefCounter.h"
#include "level/CmdEvent.h"
#include "level/CmdStringEvent.h"
#include "level/EventArray.h"
#include "minigames/MiniGameDeal.h"
#include "minigames/MiniGameRecord.h"
#include "objects/ObjectLogic.h"
#include "platform/D3DX9Tex.h"
#include "render/GERResKind.h"
#include "render/GERTexture.h"
#include "render/GERenderer.h"
#include "sound/BassSound.h"
#include "sound/GSndManager.h"

namespace GE20
{

bool GEMiniGame_IsCommandEvent(CGEvent* pEvent)
{
    // A null event is neither kind, so OnEvent passes it to the base.
    if (!pEvent)
        return false;
    const int nKind = pEvent->GetEventID();
    return nKind == EGEventID_Cmd || nKind == EGEventID_CmdString;
}

bool GEMiniGame_IsSkipEvent(CGEvent* pEvent)
{
    if (!pEvent)
        return false;
    // The event ID decides which subclass the cast below assumes.
    switch (pEvent->GetEventID())
    {
    case EGEventID_Cmd:
        return static_cast<CGCmdEvent*>(pEvent)->m_nCmdID == EGCEC_Skip;
    case EGEventID_CmdString:
        return static_cast<CGCmdStringEvent*>(pEvent)->m_strCmdID.Equals(GEMINIGAME_SKIP_COMMAND);
    default:
        return false;
    }
}

bool GEMiniGame_LoadTexture(CGERenderer* pRenderer, const CGString& strName, CGERTexture*& rpTexture)
{
    // The old texture is released first, so a failed load leaves rpTexture null rather than
    // keeping the previous texture.
    GERef_Reset(rpTexture);
    if (!pRenderer)
        return false;
    // The graphics folder is set before the load so that the bare name resolves there.
    pRenderer->SetGfxFolder();
    rpTexture = pRenderer->LoadTexture(strName.GetText(), nullptr, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED,
                                       D3DX_FILTER_NONE, D3DX_FILTER_NONE, true);
    return rpTexture != nullptr;
}

void GEMiniGame_GetTextureSize(CGERTexture* pTexture, float& rfWidth, float& rfHeight)
{
    SGERTextureDesc desc{};
    // On a missing texture or failed query the outputs stay as the caller set them, so callers
    // pass their defaults in.
    if (!pTexture || FAILED(pTexture->GetDesc(&desc)))
        return;
    rfWidth = static_cast<float>(desc.nWidth);
    rfHeight = static_cast<float>(desc.nHeight);
}

void GEMiniGame_ReleaseSound(CGBassSound*& rpSound)
{
    // The sound is stopped before its reference is dropped.
    if (rpSound)
        rpSound->Stop();
    GERef_Reset(rpSound);
}

bool GEMiniGame_CreateSound(CGSndManager* pSndManager, const CGString& strName, CGBassSound*& rpSound)
{
    // The old sound goes even without a manager, so rpSound ends null in that case.
    GEMiniGame_ReleaseSound(rpSound);
    if (!pSndManager)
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
    // A value of another type leaves rc as it was.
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

CGMiniGameLevelObject::CGMiniGameLevelObject(int nClassID, LPCWSTR pszClassName, LPCWSTR pszDefaultName,
                                             const CGVector3& vPos, DWORD dwFlags, DWORD dwAvailableFlags)
    : m_vPos(vPos), m_pszClassName(pszClassName)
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
    // A game that can be skipped swallows every command event, not only skips: a command other
    // than 13 is still marked processed and never reaches the base.
    if (!CanSkip() || !GEMiniGame_IsCommandEvent(pEvent))
        return CGLevelObject::OnEvent(pEvent);
    if (GEMiniGame_IsSkipEvent(pEvent))
        Skip();
    pEvent->SetProcessed(true);
    return true;
}

void CGMiniGameLevelObject::SetPos(float x, float y, float z)
{
    // A game without a position ignores SetPos, so its m_vPos stays at 0.
    if (HasPosition())
        m_vPos.Set(x, y, z);
}

void CGMiniGameLevelObject::GetPos(CGVector3& vOut)
{
    if (HasPosition())
        vOut = m_vPos;
    else
        CGLevelObject::GetPos(vOut);
}

void CGMiniGameLevelObject::GetWorldPos(CGVector3& vOut)
{
    CGLevelObject::GetWorldPos(vOut);
    if (WorldPosHoldsPosition())
        vOut += m_vPos;
}

bool CGMiniGameLevelObject::SendEventsAsTheyStand(CGEventArray* pEvents)
{
    if (!pEvents)
        return GEObj_HasLogicVM(*this);
    return GEObj_SendEventList(*this, pEvents->m_arrEvents);
}

void CGMiniGameLevelObject::AttachResources(CGERenderer* pRenderer, CGSndManager* pSndManager)
{
    GERef_Set(m_pRenderer, pRenderer);
    GERef_Set(m_pSndManager, pSndManager);
}

// ---- Property rows ------------------------------------------------------------------------------

SEditParamField CGMiniGameLevelObject::FindField(LPCWSTR pszName)
{
    // "m_vPos" is bound only in games with a position; otherwise the name falls through to the
    // base.
    if (pszName && HasPosition() && GEParams_NameEquals(pszName, u"m_vPos"))
        return SEditParamField::Vector3(m_vPos);
    return CGLevelObject::FindField(pszName);
}

bool CGMiniGameLevelObject::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    // A value of another type for a file name, or for a button in a game whose rows take their listed
    // types only, goes to the level-object base, which knows none of the game's rows and answers false.
    const EGParamType nListed = GetParamType(pszName);
    // For example, a Bool value for a FileName row is refused here, while a Bool for a Button row
    // passes unless TakesListedTypesOnly answers true.
    if (value.m_nType != nListed &&
        (nListed == EGParamType_FileName || (nListed == EGParamType_Button && TakesListedTypesOnly())))
        return false;
    // Rect rows are tried first; a rectangle never goes through the field bindings.
    if (CGRect* pRect = FindRect(pszName))
    {
        if (!GEMiniGame_SetRect(value, *pRect))
            return false;
    }
    else if (nListed != EGParamType_Button)
    {
        // Button rows skip the field set and go straight to OnParamSet, which presses them.
        if (!CGLevelObject::SetParam(pszName, value))
            return false;
        // The bound field's address is compared with each registered name member, so only a change
        // to a registered name reloads that group of resources.
        const void* pField = FindField(pszName).pField;
        for (const SNamed<CGERTexture>& texture : m_textures)
            if (pField == texture.pName)
            {
                LoadTextures();
                break;
            }
        for (const SNamed<CGBassSound>& sound : m_sounds)
            if (pField == sound.pName)
            {
                CreateSounds();
                break;
            }
    }
    // This is reached for rectangles, buttons and fields alike.
    OnParamSet(pszName);
    return true;
}

bool CGMiniGameLevelObject::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    if (const CGRect* pRect = FindRect(pszName))
    {
        value.SetRect(*pRect);
        return true;
    }
    // A button row has no stored value and always reads as Bool true.
    if (GetParamType(pszName) == EGParamType_Button)
    {
        GEMiniGame_GetButton(value);
        return true;
    }
    return CGLevelObject::GetParam(pszName, value);
}

// ---- Textures and sounds ------------------------------------------------------------------------

void CGMiniGameLevelObject::AddTexture(CGString& strName, CGERTexture*& rpTexture)
{
    // Only addresses are kept, so the registered members must live as long as this object; each
    // game registers its own members.
    m_textures.push_back({&strName, &rpTexture});
}

void CGMiniGameLevelObject::AddSound(CGString& strName, CGBassSound*& rpSound)
{
    m_sounds.push_back({&strName, &rpSound});
}

bool CGMiniGameLevelObject::LoadTextures()
{
    bool blAll = true;
    for (const SNamed<CGERTexture>& texture : m_textures)
        blAll = GEMiniGame_LoadTexture(m_pRenderer, *texture.pName, *texture.ppResource) && blAll;
    // This runs even when some loads failed, so OnTexturesLoaded must cope with null textures.
    OnTexturesLoaded();
    return blAll;
}

void CGMiniGameLevelObject::ReleaseTextures()
{
    for (const SNamed<CGERTexture>& texture : m_textures)
        GERef_Reset(*texture.ppResource);
}

void CGMiniGameLevelObject::CreateSounds()
{
    for (const SNamed<CGBassSound>& sound : m_sounds)
        GEMiniGame_CreateSound(m_pSndManager, *sound.pName, *sound.ppResource);
}

void CGMiniGameLevelObject::ReleaseSounds()
{
    for (const SNamed<CGBassSound>& sound : m_sounds)
        GEMiniGame_ReleaseSound(*sound.ppResource);
}

void CGMiniGameLevelObject::OnRecreateResources(CGERenderer*, int nKind)
{
    // Only the managed kind carries this game's textures; other kinds are ignored.
    if (nKind == EGERResKind_Managed)
        LoadTextures();
}

void CGMiniGameLevelObject::OnFreeResources(CGERenderer*, int nKind)
{
    if (nKind == EGERResKind_Managed)
        ReleaseTextures();
}

void CGMiniGameLevelObject::ClearMiniGame(DWORD dwFlags, DWORD dwAvailableFlags)
{
    m_nFlags = dwFlags;
    m_nAvailableFlags = dwAvailableFlags;
    // Budget-raised bits are forgotten, because after a clear the flags are the two words passed
    // in.
    m_dwBudgetSolvedFlags = 0;
    m_strID.Clear();
    m_vPos.Set(0.0f, 0.0f, 0.0f);
    ReleaseTextures();
    ReleaseSounds();
    ReleaseResourceHolders();
}

void CGMiniGameLevelObject::ReleaseResourceHolders()
{
    GERef_Reset(m_pRenderer);
    GERef_Reset(m_pSndManager);
}

void CGMiniGameLevelObject::StartSolvedPastBudget()
{
    // The bits that the raise turns on, as ChangeFlags reports them; those the budget raised before stay
    // its own.
    const DWORD dwBudgetSolved =
        m_dwBudgetSolvedFlags | (GEMINIGAME_SOLVED_FLAGS & m_nAvailableFlags & ~m_nFlags);
    GEMiniGame_StartSolved(*this);
    // This is stored after the call, so these bits stand whatever the call did to the field.
    m_dwBudgetSolvedFlags = dwBudgetSolved;
}

void CGMiniGameLevelObject::LowerBudgetSolvedFlags()
{
    if (m_dwBudgetSolvedFlags == 0)
        return;
    // ChangeFlags with the bits in its second argument lowers them and reports the change.
    ChangeFlags(0, m_dwBudgetSolvedFlags);
    m_dwBudgetSolvedFlags = 0;
}

bool CGMiniGameLevelObject::BoardFits(const CGWorkBudget& budget, std::uint64_t nCells, int nRows, int nCols)
{
    // The cell count is compared with what one step allows, and nothing is taken from the budget.
    if (nCells <= static_cast<std::uint64_t>(budget.StepsOf(1)))
        return true;
    GELog_Print(nullptr, u"%s( <%s> ) error: a board of %d x %d cells is past the work budget",
                GetClassName(), GetName(), nRows, nCols);
    return false;
}

CGVector2 CGMiniGameLevelObject::ShakeOffset() const
{
    // Written as !(>0) so that a NaN shake time also gives no offset.
    if (!(m_fVibroTime > 0.0f))
        return CGVector2(0.0f, 0.0f);
    // Two separate statements fix the draw order, x before y; inside one call's arguments that
    // order would be unspecified.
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
    // The shake moves only x and y; z keeps the origin's value.
    mtxLocal.SetTranslation(vOrigin.x + vShake.x, vOrigin.y + vShake.y, vOrigin.z);
    pRenderer->PushWorldMatrix();
    pRenderer->MultiplyWorldMatrix(mtxLocal);
    pRenderer->ApplyTransforms();
}

void CGMiniGameLevelObject::EndDraw(CGERenderer* pRenderer)
{
    // Popping restores the matrix pushed by either Begin call.
    pRenderer->PopWorldMatrix();
    pRenderer->ApplyTransforms();
}

bool CGMiniGameLevelObject::HitTestRect(const CGRect& rc, float x, float y, float fDepth, float* pDepth) const
{
    CGRect rcAt = rc;
    // The rectangle is moved by the game's position, so x and y are in the holder's space.
    rcAt.OffsetVec3(m_vPos);
    if (!rcAt.ContainsPoint(x, y))
        return false;
    // The depth is written only when the caller asked for it.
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
    {
        GetWorldPos(vAt);
        // When the world position already holds the position, GetWorldPos added m_vPos; otherwise
        // it is added here. For example, a holder at (100, 0, 0) and a position of (5, 5, 0) give
        // (105, 5, 0) either way.
        if (!WorldPosHoldsPosition())
            vAt += m_vPos;
    }
    *pRect = rc;
    pRect->OffsetVec3(vAt);
    return true;
}

DWORD CGMiniGameLevelObject::DrawColor()
{
    // White has its alpha scaled by the object's current alpha, so the game fades with the object.
    return GEMath_ScaleAlphaARGB(0xFFFFFFFFu, GetAlpha());
}

// ---- Record -------------------------------------------------------------------------------------

bool CGMiniGameLevelObject::SaveBinary(CGFile& file)
{
    if (!CGLevelObject::SaveBinary(file))
        return false;
    CGRecordWriter out(file);
    // The version comes from GetRecordVersion, and LoadBinary reads these three fields in the same
    // order.
    out.Int(GetRecordVersion()).String(m_strID).Vector3(m_vPos);
    WriteRecord(out);
    return out.Ok();
}

bool CGMiniGameLevelObject::LoadBinary(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager)
{
    // Budget bits are reset before reading, because the record's flags are its own.
    m_dwBudgetSolvedFlags = 0;
    if (!CGLevelObject::LoadBinary(file, pRenderer, pSndManager))
        return false;
    CGRecordReader in(file);
    std::int32_t nVersion = 0;
    // ReadRecord runs only when the header fields were read; EndRead then judges the reader in
    // both cases.
    if (in.Int(nVersion).String(m_strID).Vector3(m_vPos).Ok())
        ReadRecord(in, nVersion, pRenderer, pSndManager);
    return GEMiniGame_EndRead(in, m_pszClassName);
}

} // namespace GE20
