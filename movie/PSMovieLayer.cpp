/*
 * Implements the particle-system layer, which holds its system by reference in m_pPS. Update
 * places the emitter at the layer's world position or at the origin, then advances the system
 * unless m_blPaused holds it. Drawing goes through the base layer's drawable hooks. Playback
 * commands switch m_blPaused and reset the system. The kind block stores the transform, the
 * emitter flag and an optional embedded system record, and loading replaces whatever system was
 * held. The property interface exposes the flag and the system object, lists the particle classes
 * for "m_pPS" and builds a new system with the chunk's renderer on request.
 */
#include "movie/PSMovieLayer.h"

#include <new>

#include "anim/ParticleFactory.h"
#include "core/GFile.h"
#include "core/GRecord.h"
#include "render/GERResKind.h"
#include "render/GERenderer.h"

namespace GE20
{

namespace
{

// The table runs: the group header, the shared transform entries, this layer's flag, the playback
// command entry and the system object, then the group end.
constexpr auto s_Entries = GEParams_JoinEntries(
    std::to_array<SEditParamEntry>({{u"PS Movie Layer", EGParamType_GroupBegin, nullptr}}),
    CGMovieTransformLayer::TRANSFORM_ENTRIES,
    std::to_array<SEditParamEntry>({
        {u"m_blMoveEmitterPos", EGParamType_Bool, u"Move Emitter Position"},
        CGMoviePlaybackLayer::CommandEntry(u"Ctrl input"),
        {u"m_pPS", EGParamType_Object, u"Emitter params"},
        {u"__PS Movie Layer", EGParamType_GroupEnd, nullptr},
    }));
const CEditParamTable s_Table(s_Entries);

bool IsMoveEmitter(LPCWSTR pszName)
{
    return GEParams_NameEquals(pszName, u"m_blMoveEmitterPos");
}

bool IsSystem(LPCWSTR pszName)
{
    return GEParams_NameEquals(pszName, u"m_pPS");
}

} // namespace

CGPSMovieLayer::CGPSMovieLayer() : CGMoviePlaybackLayer(EGMovieLayerKind_PS) {}

CGPSMovieLayer::~CGPSMovieLayer()
{
    GERef_Reset(m_pPS);
}

int CGPSMovieLayer::GetCLSID()
{
    return EGMovieCLSID_PSLayer;
}

void CGPSMovieLayer::CleanUp()
{
    GERef_Reset(m_pPS);
    CGMoviePlaybackLayer::CleanUp();
}

CGPSMovieLayer* CGPSMovieLayer::Clone()
{
    auto* pClone = new (std::nothrow) CGPSMovieLayer();
    if (!pClone)
        return nullptr;
    CopyBaseTo(*pClone);
    CopyPlaybackTo(*pClone);
    // The hold state is copied so that the clone runs or stays held as the source does.
    pClone->m_blPaused = m_blPaused;
    pClone->m_blMoveEmitterPos = m_blMoveEmitterPos;
    // The system is copied through its own Clone and not shared through SetParticleSystem.
    if (m_pPS)
        pClone->m_pPS = m_pPS->Clone();
    return pClone;
}

void CGPSMovieLayer::SetParticleSystem(CParticleSystem* pSystem)
{
    GERef_Set(m_pPS, pSystem);
}

void CGPSMovieLayer::BuildDrawMatrix(CGMatrix4& mtx) const
{
    BuildLocalMatrix(mtx);
    if (m_blMoveEmitterPos)
    {
        // Row 3 holds the translation. The emitter already receives the world position in Update,
        // so keeping the translation here as well would move the particles twice.
        mtx.m[3][0] = 0.0f;
        mtx.m[3][1] = 0.0f;
        mtx.m[3][2] = 0.0f;
    }
}

bool CGPSMovieLayer::DrawDrawable(CGERenderer*, float fAlpha)
{
    // The world alpha is pushed into the system before each draw.
    m_pPS->SetAlpha(fAlpha);
    return m_pPS->Render();
}

void CGPSMovieLayer::Update(float fDeltaTime)
{
    if (!m_pPS || m_blPaused)
        return;
    // Without a moving emitter the system sits at the origin, and the draw matrix supplies the
    // layer's position instead.
    m_pPS->SetPos(m_blMoveEmitterPos ? GetWorldPos() : CGVector3());
    m_pPS->Update(fDeltaTime);
}

bool CGPSMovieLayer::ApplyCommand(int nCmd)
{
    // Without a system, every command is accepted and nothing changes.
    if (!m_pPS)
        return true;
    switch (nCmd)
    {
    case Cmd_Play:
        m_blPaused = false;
        break;
    case Cmd_Stop:
        // Stop resets before holding, so a later Cmd_Play starts from a fresh system.
        m_pPS->Reset();
        m_blPaused = true;
        break;
    case Cmd_Pause:
        m_blPaused = true;
        break;
    case Cmd_Reset:
        m_pPS->Reset();
        m_blPaused = false;
        break;
    default:
        break;
    }
    return true;
}

void CGPSMovieLayer::SetAlpha(float fAlpha)
{
    if (m_pPS)
        m_pPS->SetAlpha(fAlpha);
}

bool CGPSMovieLayer::HitTest(float x, float y, float* pZ)
{
    CGRect rc;
    if (!m_pPS)
        return false;
    m_pPS->GetBornRect(rc);
    return HitTestDrawnRect(rc, x, y, pZ);
}

bool CGPSMovieLayer::GetBounds(CGRect* pRect)
{
    if (!pRect || !m_pPS)
        return false;
    CGRect rc;
    // The box is transformed and written even when GetBornRect reports false; that report is what
    // the method returns.
    const bool ok = m_pPS->GetBornRect(rc);
    CGMatrix4 mtx;
    GetParentTransform(mtx);
    rc.TransformBounds(mtx);
    *pRect = rc;
    return ok;
}

bool CGPSMovieLayer::RecreateGeometry(CGERenderer*)
{
    if (!m_pPS)
        return false;
    // Default-pool resources are made first, then managed ones, and only then is the system reset.
    m_pPS->CreateResources(EGERResKind_DefaultPool);
    m_pPS->CreateResources(EGERResKind_Managed);
    m_pPS->Reset();
    return true;
}

void CGPSMovieLayer::CreateResources(CGERenderer*, int nKind)
{
    if (m_pPS)
        m_pPS->CreateResources(nKind);
}

void CGPSMovieLayer::ReleaseResources(CGERenderer*, int nKind)
{
    if (m_pPS)
        m_pPS->ReleaseResources(nKind);
}

bool CGPSMovieLayer::SaveKindBlock(CGFile& file)
{
    // Each write still runs after an earlier one fails, because ok sits on the right of each &&;
    // the result is false if any write failed.
    bool ok = GERecord_WriteInt(file, BLOCK_VERSION);
    ok = SaveTransform(file) && ok;
    ok = GERecord_WriteBool(file, m_blMoveEmitterPos) && ok;
    // The presence flag tells the loader whether a system record follows.
    ok = GERecord_WriteInt(file, m_pPS ? 1 : 0) && ok;
    if (m_pPS)
        ok = GEParticle_SaveToStream(m_pPS, file) && ok;
    return ok;
}

bool CGPSMovieLayer::LoadKindBlock(CGFile& file, CGMovieChunk*, CGERenderer* pRenderer, CGSndManager*)
{
    std::int32_t nVersion = 0;
    std::int32_t nPresent = 0;
    // Reading stops at the first failure. A version 1 block has no emitter byte, so
    // m_blMoveEmitterPos keeps its current value.
    if (!GERecord_ReadInt(file, nVersion) || !LoadTransform(file) ||
        (nVersion >= 2 && !GERecord_ReadBool(file, m_blMoveEmitterPos)) || !GERecord_ReadInt(file, nPresent))
        return false;
    // The held system is dropped before the presence check, so a block without a system leaves the
    // layer empty.
    GERef_Reset(m_pPS);
    if (nPresent == 0)
        return true;
    // A system that does not read leaves the record's end unknown: the layer does not read either.
    m_pPS = GEParticle_LoadFromStream(file, pRenderer);
    if (!m_pPS)
        return false;
    // A freshly loaded system starts reset and running, whatever the layer held before.
    m_pPS->Reset();
    m_blPaused = false;
    return true;
}

// ---- Property interface -------------------------------------------------------------------------------

GE_PARAM_LIST_IMPL(CGPSMovieLayer, CGMoviePlaybackLayer, s_Table);

bool CGPSMovieLayer::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    bool blResult = false;
    // Playback command names are handled first, and blResult carries their outcome.
    if (SetPlaybackParam(pszName, value, blResult))
        return blResult;
    if (IsMoveEmitter(pszName))
        return GEMovieParam_SetBool(value, m_blMoveEmitterPos);
    // "m_pPS" cannot be assigned by value; a system is made through CreateParamObject.
    if (IsSystem(pszName))
        return false;
    return CGMoviePlaybackLayer::SetParam(pszName, value);
}

bool CGPSMovieLayer::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    if (GetPlaybackParam(pszName, value))
        return true;
    if (IsMoveEmitter(pszName))
        value.SetBool(m_blMoveEmitterPos);
    else if (IsSystem(pszName))
        value.SetObject(m_pPS);
    else
        return CGMoviePlaybackLayer::GetParam(pszName, value);
    return true;
}

int CGPSMovieLayer::GetParamClassCount(LPCWSTR pszName)
{
    return IsSystem(pszName) ? GEPSParam_GetParamClassCount(pszName)
                             : CGMoviePlaybackLayer::GetParamClassCount(pszName);
}

int CGPSMovieLayer::GetParamClassIDAt(LPCWSTR pszName, int nIndex)
{
    return IsSystem(pszName) ? GEParticle_ClassIDByIndex(nIndex)
                             : CGMoviePlaybackLayer::GetParamClassIDAt(pszName, nIndex);
}

LPCWSTR CGPSMovieLayer::GetParamClassNameAt(LPCWSTR pszName, int nIndex)
{
    return IsSystem(pszName) ? GEPSParam_GetParamClassNameAt(pszName, nIndex)
                             : CGMoviePlaybackLayer::GetParamClassNameAt(pszName, nIndex);
}

bool CGPSMovieLayer::CreateParamObject(LPCWSTR pszName, int nKindID)
{
    if (!IsSystem(pszName))
        return CGMoviePlaybackLayer::CreateParamObject(pszName, nKindID);
    // The old system is released before the renderer check, so a failed creation leaves the layer
    // without one.
    GERef_Reset(m_pPS);
    CGERenderer* pRenderer = GetRenderer();
    if (!pRenderer)
        return false;
    m_pPS = GEParticle_CreateByClassID(nKindID, pRenderer);
    // The reference that GetRenderer returned is released once the system has been made.
    pRenderer->Release();
    return m_pPS != nullptr;
}

} // namespace GE20
