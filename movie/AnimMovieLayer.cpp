/*
 * Holds a counted reference to a sprite animation and forwards update, alpha, colour, hit-test,
 * bounds and device-resource calls to it; most of these do nothing or return false when no
 * animation is held. Playback commands map onto the animation's stopped and backward flags. The
 * kind block is written and read in one fixed order: version, transform, presence, animation,
 * draw-filtered. The property table adds the animation flag word and the draw-filtered switch
 * after the transform and command entries.
 */
#include "movie/AnimMovieLayer.h"

#include <iterator>
#include <new>

#include "anim/SpriteAnimation.h"
#include "core/GFile.h"
#include "core/GRecord.h"
#include "render/GERResKind.h"

namespace GE20
{

namespace
{

enum EEntry
{
    // This index must equal the group-begin entry plus the transform entries plus the command
    // entry, which is what the static_assert below checks whenever the transform table changes
    // size.
    EEntry_AnimFlags = 7,
    EEntry_DrawFiltered,
};

constexpr auto s_Entries = GEParams_JoinEntries(
    std::to_array<SEditParamEntry>({{u"Anim Movie Layer", EGParamType_GroupBegin, nullptr}}),
    CGMovieTransformLayer::TRANSFORM_ENTRIES,
    std::to_array<SEditParamEntry>({
        CGMoviePlaybackLayer::CommandEntry(u"Ctrl command"),
        {u"m_nAnimFlags", EGParamType_Flags, u"Animation flags"},
        {u"m_blDrawFiltered", EGParamType_Bool, u"Draw filtered"},
        {u"__Anim Movie Layer", EGParamType_GroupEnd, nullptr},
    }));
const CEditParamTable s_Table(s_Entries);
static_assert(EEntry_AnimFlags == 2 + CGMovieTransformLayer::TRANSFORM_ENTRIES.size());

// The names and values are parallel arrays: the name at index i labels the value at index i, and
// GetFlagCount reports their shared length.
const LPCWSTR s_AnimFlagNames[] = {u"Paused", u"PlayReversed", u"PlayLooping"};
const DWORD s_AnimFlagValues[] = {GESPRITEANIM_STOPPED, GESPRITEANIM_BACKWARD, GESPRITEANIM_LOOP};

bool IsAnimFlags(LPCWSTR pszName)
{
    return s_Table.IndexOf(pszName) == EEntry_AnimFlags;
}

} // namespace

CGAnimMovieLayer::CGAnimMovieLayer() : CGMoviePlaybackLayer(EGMovieLayerKind_Anim) {}

CGAnimMovieLayer::~CGAnimMovieLayer()
{
    GERef_Reset(m_pAnimation);
}

int CGAnimMovieLayer::GetCLSID()
{
    return EGMovieCLSID_AnimLayer;
}

void CGAnimMovieLayer::CleanUp()
{
    GERef_Reset(m_pAnimation);
    CGMoviePlaybackLayer::CleanUp();
}

CGAnimMovieLayer* CGAnimMovieLayer::Clone()
{
    // With std::nothrow a failed allocation gives null instead of throwing, and that null is
    // returned to the caller.
    auto* pClone = new (std::nothrow) CGAnimMovieLayer();
    if (!pClone)
        return nullptr;
    CopyBaseTo(*pClone);
    CopyPlaybackTo(*pClone);
    pClone->m_blDrawFiltered = m_blDrawFiltered;
    // The clone gets its own copy of the animation, so flag or frame changes on one layer do not
    // reach the other.
    if (m_pAnimation)
        pClone->m_pAnimation = m_pAnimation->Clone();
    return pClone;
}

void CGAnimMovieLayer::SetAnimation(CGSpriteAnimation* pAnimation)
{
    GERef_Set(m_pAnimation, pAnimation);
}

bool CGAnimMovieLayer::DrawDrawable(CGERenderer* pRenderer, float fAlpha)
{
    // The alpha passed in for this draw is set on the animation, replacing whatever SetAlpha left
    // there.
    m_pAnimation->SetAlpha(fAlpha);
    return m_pAnimation->Render(pRenderer);
}

void CGAnimMovieLayer::Update(float fDeltaTime)
{
    if (m_pAnimation)
        m_pAnimation->Update(fDeltaTime, nullptr, nullptr);
}

bool CGAnimMovieLayer::ApplyCommand(int nCmd)
{
    if (!m_pAnimation)
        return false;
    DWORD& dwFlags = m_pAnimation->m_dwFlags;
    switch (nCmd)
    {
    case Cmd_Play:
        dwFlags &= ~static_cast<DWORD>(GESPRITEANIM_STOPPED);
        break;
    // Stop rewinds before raising the stopped flag, so the animation rests on its first frame;
    // Pause only raises the flag and keeps the current frame.
    case Cmd_Stop:
        CGSpriteAnimation::Rewind(m_pAnimation);
        dwFlags |= GESPRITEANIM_STOPPED;
        break;
    case Cmd_Pause:
        dwFlags |= GESPRITEANIM_STOPPED;
        break;
    case Cmd_Reverse:
        dwFlags |= GESPRITEANIM_BACKWARD;
        break;
    case Cmd_Forward:
        dwFlags &= ~static_cast<DWORD>(GESPRITEANIM_BACKWARD);
        break;
    case Cmd_Reset:
        CGSpriteAnimation::Rewind(m_pAnimation);
        break;
    default:
        break;
    }
    // Any command, including one not listed, reports true once an animation is held.
    return true;
}

void CGAnimMovieLayer::SetAlpha(float fAlpha)
{
    if (m_pAnimation)
        m_pAnimation->SetAlpha(fAlpha);
}

void CGAnimMovieLayer::SetColor(DWORD dwColor)
{
    if (m_pAnimation)
        m_pAnimation->SetColor(dwColor);
}

bool CGAnimMovieLayer::HitTest(float x, float y, float* pZ)
{
    if (!m_pAnimation)
        return false;
    // Where it is drawn, at the depth of the animation moved by the position.
    CGMatrix4 mtxDepth;
    mtxDepth.SetTranslationVec(m_vPos);
    CGMatrix4 mtx;
    GetHitTransform(mtxDepth, mtx);
    return m_pAnimation->HitTest(x, y, pZ, mtx);
}

bool CGAnimMovieLayer::GetBounds(CGRect* pRect)
{
    if (!pRect || !m_pAnimation)
        return false;
    CGMatrix4 mtx;
    GetParentTransform(mtx);
    return m_pAnimation->GetTransformedBounds(pRect, mtx);
}

bool CGAnimMovieLayer::RecreateGeometry(CGERenderer* pRenderer)
{
    if (!m_pAnimation)
        return false;
    m_pAnimation->RecreateGeometries(pRenderer);
    // Both resource kinds are made again, and the rewind then restarts playback from the
    // beginning.
    m_pAnimation->CreateResources(pRenderer, EGERResKind_DefaultPool);
    m_pAnimation->CreateResources(pRenderer, EGERResKind_Managed);
    CGSpriteAnimation::Rewind(m_pAnimation);
    return true;
}

void CGAnimMovieLayer::CreateResources(CGERenderer* pRenderer, int nKind)
{
    if (m_pAnimation)
        m_pAnimation->CreateResources(pRenderer, nKind);
}

void CGAnimMovieLayer::ReleaseResources(CGERenderer* pRenderer, int nKind)
{
    if (m_pAnimation)
        m_pAnimation->ReleaseResources(pRenderer, nKind);
}

bool CGAnimMovieLayer::SaveKindBlock(CGFile& file)
{
    // Each write is placed before "&& ok", so it still runs after an earlier failure; the result
    // is false if any write failed.
    bool ok = GERecord_WriteInt(file, BLOCK_VERSION);
    ok = SaveTransform(file) && ok;
    // The presence flag tells the loader whether an animation block follows.
    ok = GERecord_WriteInt(file, m_pAnimation ? 1 : 0) && ok;
    if (m_pAnimation)
        ok = m_pAnimation->Save(file) && ok;
    return GERecord_WriteBool(file, m_blDrawFiltered) && ok;
}

bool CGAnimMovieLayer::LoadKindBlock(CGFile& file, CGMovieChunk*, CGERenderer* pRenderer,
                                     CGSndManager* pSndManager)
{
    std::int32_t nVersion = 0;
    std::int32_t nPresent = 0;
    if (!GERecord_ReadInt(file, nVersion) || !LoadTransform(file) || !GERecord_ReadInt(file, nPresent))
        return false;
    // The held animation is released even when the record has none, so the loaded layer matches
    // the record.
    GERef_Reset(m_pAnimation);
    if (nPresent != 0)
    {
        // A half-read animation is dropped, not drawn; the record's end is then unknown, so the layer
        // does not read either.
        m_pAnimation = new CGSpriteAnimation();
        if (!m_pAnimation->Load(file, pRenderer, pSndManager, false))
        {
            GERef_Reset(m_pAnimation);
            return false;
        }
    }
    // A version-1 record has no draw-filtered byte, so the flag keeps its current value.
    if (nVersion >= 2 && !GERecord_ReadBool(file, m_blDrawFiltered))
        return false;
    if (m_pAnimation)
        m_pAnimation->SetDrawFiltered(m_blDrawFiltered);
    return true;
}

// ---- Property interface -------------------------------------------------------------------------------

GE_PARAM_LIST_IMPL(CGAnimMovieLayer, CGMoviePlaybackLayer, s_Table);

bool CGAnimMovieLayer::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    bool blResult = false;
    // Playback parameters are tried first; only names they do not claim reach the table lookup.
    if (SetPlaybackParam(pszName, value, blResult))
        return blResult;
    switch (s_Table.IndexOf(pszName))
    {
    case EEntry_AnimFlags:
        if (!m_pAnimation || value.m_nType != EGParamType_Int)
            return false;
        // The whole flag word is replaced, so a value from the editor sets or clears stopped,
        // backward and loop all at once.
        m_pAnimation->m_dwFlags = static_cast<DWORD>(value.m_nValue);
        return true;
    case EEntry_DrawFiltered:
        if (!GEMovieParam_SetBool(value, m_blDrawFiltered))
            return false;
        if (m_pAnimation)
            m_pAnimation->SetDrawFiltered(m_blDrawFiltered);
        return true;
    default:
        return CGMoviePlaybackLayer::SetParam(pszName, value);
    }
}

bool CGAnimMovieLayer::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    if (GetPlaybackParam(pszName, value))
        return true;
    switch (s_Table.IndexOf(pszName))
    {
    case EEntry_AnimFlags:
        if (!m_pAnimation)
            return false;
        // Without an animation there is no flag word, so the query fails instead of reporting a
        // default.
        value.SetInt(static_cast<int>(m_pAnimation->m_dwFlags));
        return true;
    case EEntry_DrawFiltered:
        value.SetBool(m_blDrawFiltered);
        return true;
    default:
        return CGMoviePlaybackLayer::GetParam(pszName, value);
    }
}

int CGAnimMovieLayer::GetFlagCount(LPCWSTR pszName)
{
    // Only the animation-flags name is answered here; every other name goes to the playback layer.
    return IsAnimFlags(pszName) ? static_cast<int>(std::size(s_AnimFlagNames))
                                : CGMoviePlaybackLayer::GetFlagCount(pszName);
}

const LPCWSTR* CGAnimMovieLayer::GetFlagNames(LPCWSTR pszName)
{
    return IsAnimFlags(pszName) ? s_AnimFlagNames : CGMoviePlaybackLayer::GetFlagNames(pszName);
}

const DWORD* CGAnimMovieLayer::GetFlagValues(LPCWSTR pszName)
{
    return IsAnimFlags(pszName) ? s_AnimFlagValues : CGMoviePlaybackLayer::GetFlagValues(pszName);
}

} // namespace GE20
