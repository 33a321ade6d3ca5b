// The ".sat" block of a sprite animation: reading every version from 1 to 6, writing version 6, and
// the file loader.

#include <new>
#include <unordered_set>

#include "anim/SpriteAnimation.h"
#include "core/GFile.h"
#include "core/GRecord.h"
#include "platform/WinFile.h"
#include "render/ExpGeometry.h"
#include "render/ExpGeometryR.h"
#include "sound/SoundPalette.h"

namespace GE20
{

namespace
{

// The smallest geometry record: a class id of a class that is not read.
constexpr int kGeometryRecordBytes = 4;

// The smallest frame record of a version: delay, position, scale, angle, an empty marker
// (version >= 2), no sound commands (version >= 6) and no layer.
int FrameRecordBytes(int nVersion)
{
    return 4 + 12 + 12 + 4 + (nVersion >= 2 ? 4 : 0) + (nVersion >= 6 ? 4 : 0) + 4;
}

} // namespace

// A block cut short reads as far as it goes: the fields after the cut keep their values and the
// animation holds what was read. Only a count of geometries, frames, layers or sound records that
// the rest of the file cannot hold stops the reading (it would reserve or loop for nothing); the
// answer is then false, as a holder of the block cannot find its own fields after it.
bool CGSpriteAnimation::Load(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager,
                             bool blCreateNow)
{
    m_bResourcesReady = true;
    std::int32_t nVersion = 1;
    GERecord_ReadInt(file, nVersion);
    m_strID.Read(file);

    std::int32_t nGeometries = 0;
    GERecord_ReadInt(file, nGeometries);
    if (!GERecord_CountFits(file, nGeometries, kGeometryRecordBytes))
        return false;
    for (std::int32_t i = 0; i < nGeometries && file.GetRemaining() >= kGeometryRecordBytes; ++i)
    {
        // A geometry of a class that is not read, or one whose ID is taken, is dropped.
        CGExpGeometry* pExp = GEExp_ReadGeometry(file);
        if (!pExp)
            continue;
        CGExpSimpleGeometryR* pGeometry = GEExp_CreateRenderGeometry(pExp, pRenderer, blCreateNow);
        pExp->Release();
        if (pGeometry)
        {
            AddGeometry(pGeometry);
            pGeometry->Release();
        }
    }

    if (nVersion >= 3)
        GERecord_ReadDword(file, m_dwFlags);
    std::int32_t nFrames = 0;
    GERecord_ReadInt(file, nFrames);
    if (!GERecord_CountFits(file, nFrames, FrameRecordBytes(nVersion)) ||
        (nFrames > 0 && !m_arrFrames.Reserve(m_arrFrames.GetCount() + nFrames)))
        return false;
    for (std::int32_t i = 0; i < nFrames; ++i)
    {
        auto* pFrame = new (std::nothrow) CGSpriteAnimFrame();
        if (!pFrame)
            return false;
        const bool ok = pFrame->Load(file, nVersion, m_arrGeometries);
        m_arrFrames.Append(pFrame);
        if (!ok)
            return false;
    }

    if (nVersion < 6)
        return true;
    std::int32_t nPalette = 0;
    GERecord_ReadInt(file, nPalette);
    if (nPalette == 0)
        return true;
    if (!m_pArrSndPalette)
        m_pArrSndPalette = new (std::nothrow) CGSoundPalette();
    return !m_pArrSndPalette || m_pArrSndPalette->Load(file, pSndManager);
}

bool CGSpriteAnimation::Save(CGFile& file)
{
    if (!file.IsOpen())
        return false;
    // Geometries that no layer uses are not kept.
    std::unordered_set<const CGExpSimpleGeometryR*> used;
    for (CGSpriteAnimFrame* pFrame : m_arrFrames)
        for (CGSpriteAnimFrameLayer* pLayer : pFrame->m_arrLayers)
            used.insert(pLayer->m_pGeometry);
    for (int i = m_arrGeometries.GetCount() - 1; i >= 0; --i)
        if (!used.contains(m_arrGeometries.GetAt(i)))
            m_arrGeometries.ReleaseAt(i);

    bool ok = GERecord_WriteInt(file, VERSION) && m_strID.Write(file) &&
              GERecord_WriteInt(file, m_arrGeometries.GetCount());
    for (CGExpSimpleGeometryR* pGeometry : m_arrGeometries)
        ok = ok && pGeometry->CreateExpGeometry(file);
    ok = ok && GERecord_WriteDword(file, m_dwFlags) && GERecord_WriteInt(file, m_arrFrames.GetCount());
    for (CGSpriteAnimFrame* pFrame : m_arrFrames)
        ok = ok && pFrame->Save(file);
    ok = ok && GERecord_WriteInt(file, m_pArrSndPalette ? 1 : 0);
    if (ok && m_pArrSndPalette)
        ok = m_pArrSndPalette->Save(file);
    return ok;
}

CGSpriteAnimation* GESpriteAnim_LoadFromFile(CGERenderer* pRenderer, const WCHAR* pszFileName)
{
    if (!pRenderer || !pszFileName)
        return nullptr;
    CGFile file;
    if (!file.Open(pszFileName, GENERIC_READ))
        return nullptr;
    auto* pAnimation = new (std::nothrow) CGSpriteAnimation();
    // A damaged file gives the animation as far as it could be read.
    if (pAnimation)
        pAnimation->Load(file, pRenderer, nullptr, true);
    return pAnimation;
}

} // namespace GE20
