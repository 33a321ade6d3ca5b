#include "anim/SpriteAnimation.h"

#include <new>

#include "core/GColor.h"
#include "core/WorkBudget.h"
#include "render/ExpGeometryR.h"
#include "render/GERenderer.h"
#include "sound/SndCmd.h"
#include "sound/SoundPalette.h"

namespace GE20
{

namespace
{
const SEditParamEntry s_Entries[] = {
    {u"Sprite Animation", EGParamType_GroupBegin, nullptr},
    {u"m_strID", EGParamType_String, u"Animation ID"},
    {u"m_pArrSndPalette_ENABLE", EGParamType_Bool, u"Sound Pallete Enable"},
    {u"m_pArrSndPalette", EGParamType_Object, u"Sound Pallete"},
    {u"__Sprite Animation", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

enum EEntry
{
    EEntry_ID = 1,
    EEntry_PaletteEnable = 2,
    EEntry_Palette = 3,
};

// Both colours unpacked to 0..1 per channel, multiplied, packed again.
DWORD ModulateARGB(DWORD dwA, DWORD dwB)
{
    return (CGColor::ConstructFromARGB(dwA) * CGColor::ConstructFromARGB(dwB)).ToARGB();
}
} // namespace

CGSpriteAnimation::CGSpriteAnimation() = default;

CGSpriteAnimation::~CGSpriteAnimation()
{
    GERef_Reset(m_pArrSndPalette);
}

// ---- Playback -----------------------------------------------------------------------------------

// Per update: while the current index names a frame, that frame's marker (when not acknowledged) is
// reported and its sound commands run; when its delay is used up the frame is left (its
// acknowledgement cleared, its delay taken from the frame time) and the next one is handled in the
// same update. So a frame's marker and commands are handled on every update while it is current and
// once for every frame passed, in every loop a looping run passes.
//
// Two things end an update early. A looping run whose whole loop takes no time off the frame time (no
// frame has a positive delay, or the frame time is too large, or not a number, for the delays to
// change it) would pass its frames forever: the update ends at the wrap after such a loop. And an
// update that would pass more frames than the work budget holds (frames of a nanosecond, or millions
// of frames) ends where the budget runs out, dropping the time it has not played.
bool CGSpriteAnimation::Update(float fDt, GESpriteAnimMarkerCallback pfnMarker, void* pUser)
{
    if (m_dwFlags & GESPRITEANIM_STOPPED)
        return false;
    m_fFrameTime += fDt;
    m_fPlayTime += fDt;
    bool blMarker = false;
    DWORD dwNewFlags = 0;
    CGWorkBudget budget;
    bool blWrapped = false;
    float fTimeAtWrap = 0.0f;
    while (m_nCurFrame >= 0 && m_nCurFrame < m_arrFrames.GetCount())
    {
        // The frame is held through the callback, which may change the animation.
        CGSpriteAnimFrame* pFrame = m_arrFrames.GetItemAddRef(m_nCurFrame);
        const int nCommands = pFrame->m_arrSndCmd && m_pArrSndPalette ? pFrame->m_arrSndCmd->GetCount() : 0;
        if (!budget.Take(1 + static_cast<std::int64_t>(nCommands)))
        {
            pFrame->Release();
            m_fFrameTime = 0.0f;
            break;
        }
        if (pFrame->m_bHasMarker && !pFrame->m_bMarkerAcked)
        {
            blMarker = true;
            if (pfnMarker)
                pfnMarker(pUser);
        }
        if (pFrame->m_arrSndCmd && m_pArrSndPalette)
            pFrame->m_arrSndCmd->Execute(m_pArrSndPalette);
        const bool blStays = pFrame->m_fDelay > m_fFrameTime;
        if (!blStays)
        {
            pFrame->m_bMarkerAcked = false;
            m_fFrameTime -= pFrame->m_fDelay;
        }
        pFrame->Release();
        if (blStays)
            break;
        const EStep step = LeaveFrame(dwNewFlags);
        if (step == EStep::Ended)
            break;
        if (step == EStep::Wrapped)
        {
            // A whole loop since the last wrap that took no time off would repeat forever.
            if (blWrapped && !(fTimeAtWrap - m_fFrameTime > 0.0f))
                break;
            blWrapped = true;
            fTimeAtWrap = m_fFrameTime;
        }
    }
    m_dwFlags |= dwNewFlags;
    return blMarker;
}

CGSpriteAnimation::EStep CGSpriteAnimation::LeaveFrame(DWORD& dwNewFlags)
{
    const bool blLoop = (m_dwFlags & GESPRITEANIM_LOOP) != 0;
    const int nLast = m_arrFrames.GetCount() - 1;
    const bool blBackward = (m_dwFlags & GESPRITEANIM_BACKWARD) != 0;
    m_nCurFrame += blBackward ? -1 : 1;
    if (m_nCurFrame >= 0 && m_nCurFrame <= nLast)
    {
        if (blLoop)
            m_dwFlags &= ~static_cast<DWORD>(GESPRITEANIM_ENDED);
        return EStep::Next;
    }
    if (!blLoop)
    {
        m_nCurFrame = blBackward ? 0 : nLast;
        dwNewFlags |= GESPRITEANIM_STOPPED | GESPRITEANIM_ENDED;
        return EStep::Ended;
    }
    m_nCurFrame = blBackward ? nLast : 0;
    m_fPlayTime = 0.0f;
    dwNewFlags |= GESPRITEANIM_ENDED;
    return EStep::Wrapped;
}

CGSpriteAnimation* CGSpriteAnimation::Rewind(CGSpriteAnimation* pAnimation)
{
    if (!pAnimation)
        return nullptr;
    pAnimation->m_dwFlags &= ~static_cast<DWORD>(GESPRITEANIM_STOPPED | GESPRITEANIM_ENDED);
    const int nLast = pAnimation->GetFrameCount() - 1;
    pAnimation->m_nCurFrame = (pAnimation->m_dwFlags & GESPRITEANIM_BACKWARD) ? nLast : 0;
    pAnimation->m_fFrameTime = 0.0f;
    pAnimation->m_fPlayTime = 0.0f;
    return pAnimation;
}

const WCHAR* CGSpriteAnimation::AckCurrentMarker()
{
    CGSpriteAnimFrame* pFrame = m_arrFrames.GetAt(m_nCurFrame);
    if (!pFrame)
        return nullptr;
    pFrame->m_bMarkerAcked = true;
    return pFrame->m_bHasMarker ? pFrame->m_strMarkerID.GetText() : nullptr;
}

const WCHAR* CGSpriteAnimation::GetFrameMarker(int nIndex) const
{
    CGSpriteAnimFrame* pFrame = m_arrFrames.GetAt(nIndex);
    return pFrame && pFrame->m_bHasMarker ? pFrame->m_strMarkerID.GetText() : nullptr;
}

// ---- Drawing and measuring ----------------------------------------------------------------------

bool CGSpriteAnimation::Render(CGERenderer* pRenderer)
{
    CGSpriteAnimFrame* pFrame = m_arrFrames.GetAt(m_nCurFrame);
    if (!m_bResourcesReady || !pRenderer || !pFrame)
        return false;
    CGMatrix4 mtxFrame;
    pFrame->GetTransform(mtxFrame);
    mtxFrame.MultiplyInPlace(pRenderer->GetWorldMatrix());
    if (!pRenderer->PushWorldMatrix())
        return false;
    for (CGSpriteAnimFrameLayer* pLayer : pFrame->m_arrLayers)
    {
        if (!pLayer->IsShown())
            continue;
        CGMatrix4 mtxLayer;
        pLayer->GetTransform(mtxLayer);
        mtxLayer.MultiplyInPlace(mtxFrame);
        CGExpSimpleGeometryR* pGeometry = pLayer->m_pGeometry;
        pGeometry->SetAlpha(pLayer->m_fAlpha * m_fAlpha);
        pGeometry->SetColor(ModulateARGB(pLayer->m_dwColor, m_dwColor));
        pRenderer->SetWorldMatrix(mtxLayer);
        pGeometry->Draw(pRenderer);
    }
    pRenderer->PopWorldMatrix();
    return true;
}

bool CGSpriteAnimation::HitTest(float x, float y, float* pZ, const CGMatrix4& mtx)
{
    CGSpriteAnimFrame* pFrame = m_arrFrames.GetAt(m_nCurFrame);
    if (!pFrame)
        return false;
    for (CGSpriteAnimFrameLayer* pLayer : pFrame->m_arrLayers)
        if (pLayer->IsShown() && pLayer->m_pGeometry->HitTestZ(x, y, pZ, mtx))
            return true;
    return false;
}

bool CGSpriteAnimation::GetBounds(CGRect* pRect)
{
    return UnionOfBounds(pRect, nullptr);
}

bool CGSpriteAnimation::GetTransformedBounds(CGRect* pRect, const CGMatrix4& mtx)
{
    return UnionOfBounds(pRect, &mtx);
}

bool CGSpriteAnimation::UnionOfBounds(CGRect* pRect, const CGMatrix4* pMtx)
{
    if (!pRect)
        return false;
    bool blAny = false;
    for (CGSpriteAnimFrame* pFrame : m_arrFrames)
        for (CGSpriteAnimFrameLayer* pLayer : pFrame->m_arrLayers)
        {
            CGRect rect;
            if (!pLayer->m_pGeometry || !(pMtx ? pLayer->m_pGeometry->GetBounds(&rect, *pMtx)
                                               : pLayer->m_pGeometry->GetBounds(&rect)))
                continue;
            if (blAny)
                pRect->Widen(rect);
            else
                *pRect = rect;
            blAny = true;
        }
    return blAny;
}

// ---- Copies and clearing ------------------------------------------------------------------------

CGSpriteAnimation* CGSpriteAnimation::Clone()
{
    auto* pClone = new (std::nothrow) CGSpriteAnimation();
    if (!pClone)
        return nullptr;
    pClone->m_dwColor = m_dwColor;
    pClone->m_fAlpha = m_fAlpha;
    pClone->m_dwFlags = m_dwFlags;
    pClone->m_nCurFrame = m_nCurFrame;
    pClone->m_fFrameTime = m_fFrameTime;
    pClone->m_fPlayTime = m_fPlayTime;
    pClone->m_bResourcesReady = m_bResourcesReady;
    pClone->m_arrFrames.AppendAllRef(m_arrFrames);
    pClone->m_arrGeometries.AppendAllRef(m_arrGeometries);
    return pClone;
}

// The frames are released, not emptied: a clone that shares them keeps playing them.
void CGSpriteAnimation::Clear()
{
    m_dwFlags = GESPRITEANIM_LOOP;
    m_nCurFrame = 0;
    m_fFrameTime = 0.0f;
    m_fPlayTime = 0.0f;
    m_fAlpha = 1.0f;
    m_dwColor = 0xFFFFFFFFu;
    m_bResourcesReady = false;
    m_arrFrames.ReleaseAll();
    m_arrGeometries.ReleaseAll();
    ReleasePalette();
}

void CGSpriteAnimation::ReleasePalette()
{
    if (m_pArrSndPalette)
        m_pArrSndPalette->Clear();
    GERef_Reset(m_pArrSndPalette);
}

// ---- Geometries and resources -------------------------------------------------------------------

bool CGSpriteAnimation::AddGeometry(CGExpSimpleGeometryR* pGeometry)
{
    if (!pGeometry || FindGeometry(pGeometry->GetID()))
        return false;
    return m_arrGeometries.InsertSortedRef(pGeometry);
}

CGExpSimpleGeometryR* CGSpriteAnimation::FindGeometry(const WCHAR* pszID) const
{
    return pszID ? GESpriteAnim_FindGeometry(m_arrGeometries, pszID) : nullptr;
}

void CGSpriteAnimation::SetDrawFiltered(bool blFiltered)
{
    for (int i = m_arrGeometries.GetCount() - 1; i >= 0; --i)
        m_arrGeometries.GetAt(i)->SetDrawFiltered(blFiltered);
}

void CGSpriteAnimation::CreateResources(CGERenderer* pRenderer, int nType)
{
    for (CGExpSimpleGeometryR* pGeometry : m_arrGeometries)
        pGeometry->OnCreateResources(pRenderer, nType);
    m_bResourcesReady = true;
}

void CGSpriteAnimation::ReleaseResources(CGERenderer* pRenderer, int nType)
{
    m_bResourcesReady = false;
    for (CGExpSimpleGeometryR* pGeometry : m_arrGeometries)
        pGeometry->OnReleaseResources(pRenderer, nType);
}

void CGSpriteAnimation::RecreateGeometries(CGERenderer* pRenderer)
{
    for (CGExpSimpleGeometryR* pGeometry : m_arrGeometries)
        pGeometry->RecreateMaterial(pRenderer);
}

// ---- Property interface -------------------------------------------------------------------------

GE_PARAM_LIST_IMPL(CGSpriteAnimation, CEditParams, s_Table);

bool CGSpriteAnimation::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EEntry_ID:
        if (value.m_nType != EGParamType_String)
            return false;
        SetID(value.GetString());
        return true;
    case EEntry_PaletteEnable:
        if (value.m_nType != EGParamType_Bool)
            return false;
        if (!value.m_blValue)
            ReleasePalette();
        else if (!m_pArrSndPalette)
            m_pArrSndPalette = new (std::nothrow) CGSoundPalette();
        return true;
    default:
        return false;
    }
}

bool CGSpriteAnimation::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EEntry_ID:
        value.SetString(m_strID.GetText());
        return true;
    case EEntry_PaletteEnable:
        value.SetBool(m_pArrSndPalette != nullptr);
        return true;
    case EEntry_Palette:
        value.SetObject(m_pArrSndPalette);
        return true;
    default:
        return false;
    }
}

} // namespace GE20
