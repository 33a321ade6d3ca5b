/*
 * Implements the tiled particle kinds' own part: Reset reports row or column counts of 0, PickTile
 * maps a random index to a tile rectangle inside the atlas, the block head adds the three tile
 * counts after the atlas rectangle, and the edit parameters and CopyTo handle those counts before
 * passing on to the quad system.
 */
#include "anim/TiledParticleSystem.h"

#include <cstdint>

#include "core/GLog.h"
#include "core/GRecord.h"

namespace GE20
{

void CTiledParticleSystem::Reset()
{
    // Only reported here; the counts keep their values and PickTile takes 0 as 1 when it uses
    // them.
    if (m_nTilesW == 0 || m_nTilesH == 0)
        GELog_Print(nullptr, u"CTiledParticleSystem::Reset() ->> tiles %d x %d: a size of 0 taken as 1",
                    m_nTilesW, m_nTilesH);
    CQuadParticleSystem::Reset();
}

void CTiledParticleSystem::SetTiles(int nCount, int nTilesW, int nTilesH)
{
    m_nTilesCount = nCount;
    m_nTilesW = nTilesW;
    m_nTilesH = nTilesH;
    // The counts are stored before Reset, so its report sees the new ones.
    Reset();
}

SGTexRect CTiledParticleSystem::PickTile() const
{
    // Rows and columns of 0 would divide by zero; every other count is taken as it is (a negative one
    // picks tiles before the atlas, more tiles than the atlas holds pick rows below it).
    const int nTilesW = m_nTilesW != 0 ? m_nTilesW : 1;
    const int nTilesH = m_nTilesH != 0 ? m_nTilesH : 1;
    // For a count of 6 in a 3 x 2 grid, a draw of 0.9 gives i = 5: column 2 spans 2/3 to 1 and row
    // 1 spans 1/2 to 1.
    const int i = static_cast<int>(GEParticle_Rand() * static_cast<float>(m_nTilesCount));
    const float fW = static_cast<float>(nTilesW);
    const float fH = static_cast<float>(nTilesH);
    const float fCol0 = static_cast<float>(i % nTilesW) / fW;
    const float fCol1 = static_cast<float>(i % nTilesW + 1) / fW;
    const float fRow0 = static_cast<float>(i / nTilesW) / fH;
    const float fRow1 = static_cast<float>(i / nTilesW + 1) / fH;
    const SGTexRect& atlas = m_fImgTURect;
    SGTexRect tile;
    // Each edge blends the atlas edges by its fraction: 0 gives the atlas's left or top edge, 1
    // its right or bottom edge.
    tile.fLeftU = (1.0f - fCol0) * atlas.fLeftU + fCol0 * atlas.fRightU;
    tile.fRightU = (1.0f - fCol1) * atlas.fLeftU + fCol1 * atlas.fRightU;
    tile.fTopV = (1.0f - fRow0) * atlas.fTopV + fRow0 * atlas.fBottomV;
    tile.fBottomV = (1.0f - fRow1) * atlas.fTopV + fRow1 * atlas.fBottomV;
    return tile;
}

bool CTiledParticleSystem::SaveBlockHead(CGFile& file)
{
    bool ok = GERecord_WriteInt(file, BLOCK_VERSION);
    // The write comes before "&& ok", so every field is still written after an earlier failure.
    ok = SaveTexRect(file) && ok;
    ok = GERecord_WriteInt(file, m_nTilesCount) && ok;
    ok = GERecord_WriteInt(file, m_nTilesW) && ok;
    return GERecord_WriteInt(file, m_nTilesH) && ok;
}

void CTiledParticleSystem::LoadBlockHead(CGFile& file)
{
    std::int32_t nVersion = 1;
    GERecord_ReadInt(file, nVersion);
    LoadTexRect(file);
    // A version-1 head ends after the rectangle, and the tile counts then keep their current
    // values.
    if (static_cast<std::uint32_t>(nVersion) >= 2)
    {
        GERecord_ReadInt(file, m_nTilesCount);
        GERecord_ReadInt(file, m_nTilesW);
        GERecord_ReadInt(file, m_nTilesH);
    }
}

int* CTiledParticleSystem::TileField(LPCWSTR pszName)
{
    if (GEParams_NameEquals(pszName, u"m_nTilesCount"))
        return &m_nTilesCount;
    if (GEParams_NameEquals(pszName, u"m_nTilesW"))
        return &m_nTilesW;
    if (GEParams_NameEquals(pszName, u"m_nTilesH"))
        return &m_nTilesH;
    // Null for any other name sends the caller to the quad system's entries.
    return nullptr;
}

bool CTiledParticleSystem::SetOwnParam(LPCWSTR pszName, const CEditParamValue& value)
{
    int* pTiles = TileField(pszName);
    if (!pTiles)
        return CQuadParticleSystem::SetOwnParam(pszName, value);
    *pTiles = value.m_nValue;
    // Only setting resets, so the next particles use the new grid.
    Reset();
    return true;
}

bool CTiledParticleSystem::GetOwnParam(LPCWSTR pszName, CEditParamValue& value)
{
    int* pTiles = TileField(pszName);
    if (!pTiles)
        return CQuadParticleSystem::GetOwnParam(pszName, value);
    value.SetInt(*pTiles);
    return true;
}

void CTiledParticleSystem::CopyTo(CTiledParticleSystem& clone) const
{
    clone.m_nTilesCount = m_nTilesCount;
    clone.m_nTilesW = m_nTilesW;
    clone.m_nTilesH = m_nTilesH;
    CQuadParticleSystem::CopyTo(clone);
}

} // namespace GE20
