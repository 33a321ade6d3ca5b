// CGUIBalonMsg3: the balloon's part of its record.

#include "gui/GUIBalonMsg3.h"

#include "core/GFile.h"
#include "core/GRecord.h"
#include "core/GRecordStream.h"
#include "gui/GUIClassFactory.h"

namespace GE20
{

// The base record is written first and Load reads it first. The balloon's fields then follow in a
// fixed order that Load reads back field for field, and the fields of later versions sit at the
// end.
bool CGUIBalonMsg3::Save(CGFile& file)
{
    if (!CGUIControl3::Save(file))
        return false;
    CGRecordWriter out(file);
    out.Int(BALON_RECORD_VERSION).Float(m_fBalonAlpha).String(m_strFontName).String(m_strLocID);
    out.Float(m_fTextWidth).Dword(m_dwFontColor).Dword(m_dwFontTextParams).Dword(m_dwBackColor);
    out.Dword(m_dwBorderColor).Float(m_fBorderMarginH).Float(m_fBorderMarginV).Float(m_fIconMargin);
    // An int of 1 or 0 tells Load whether the icon's own record follows, before m_fDelayComplete.
    // The icon's Save result is handed to Also.
    out.Byte(m_blFullScreenRect).Int(m_pIcon ? 1 : 0);
    if (m_pIcon)
        out.Also(m_pIcon->Save(file));
    out.Float(m_fDelayComplete).Int(m_nTileSize).String(m_strTexName).IntBool(m_blEnableAddCorner);
    out.Int(m_nAddCornerDX).Int(m_nAddCornerDY).Int(m_nAppendixType).Float(m_fAppendixPos);
    out.Byte(m_blEnableTopCenter).Byte(m_blEnableBtmCenter).Int(m_nCenterDX).Int(m_nCenterDY);
    out.Byte(m_blFixedWidth);
    return out.Ok();
}

bool CGUIBalonMsg3::Load(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager)
{
    if (!CGUIControl3::Load(file, pRenderer, pSndManager))
        return false;
    // The version starts at 1. The fields added in versions 2 and 3 are read only when the stored
    // version includes them; otherwise they keep their current values.
    std::int32_t nVersion = 1;
    GERecord_ReadInt(file, nVersion);
    GERecord_ReadFloat(file, m_fBalonAlpha);
    m_strFontName.Read(file);
    m_strLocID.Read(file);
    GERecord_ReadFloat(file, m_fTextWidth);
    GERecord_ReadDword(file, m_dwFontColor);
    GERecord_ReadDword(file, m_dwFontTextParams);
    GERecord_ReadDword(file, m_dwBackColor);
    GERecord_ReadDword(file, m_dwBorderColor);
    GERecord_ReadFloat(file, m_fBorderMarginH);
    GERecord_ReadFloat(file, m_fBorderMarginV);
    GERecord_ReadFloat(file, m_fIconMargin);
    GERecord_ReadBool(file, m_blFullScreenRect);
    std::int32_t nIcon = 0;
    GERecord_ReadInt(file, nIcon);
    if (nIcon != 0)
    {
        // An icon record that the file ends before gives no icon; one that cannot be read whole leaves
        // the bytes after it out of step.
        CGUIControl3* pIcon = nullptr;
        if (file.GetRemaining() >= GEGUI_CLASS_ID_BYTES)
        {
            pIcon = GEGUI_LoadChildControl(file, this, pRenderer, pSndManager);
            if (!pIcon)
                return false;
        }
        // DropIcon runs even when no icon record could be read, so a truncated record leaves no
        // icon rather than the old one. A failed read returns before this point and keeps the old
        // icon.
        DropIcon();
        m_pIcon = pIcon; // the reference of creation
    }
    GERecord_ReadFloat(file, m_fDelayComplete);
    GERecord_ReadInt(file, m_nTileSize);
    m_strTexName.Read(file);
    // The flag is stored as an int32 by IntBool, and any nonzero value reads as true: 2 gives
    // true.
    std::int32_t nAddCorner = m_blEnableAddCorner ? 1 : 0;
    GERecord_ReadInt(file, nAddCorner);
    m_blEnableAddCorner = nAddCorner != 0;
    GERecord_ReadInt(file, m_nAddCornerDX);
    GERecord_ReadInt(file, m_nAddCornerDY);
    if (nVersion >= 2)
    {
        GERecord_ReadInt(file, m_nAppendixType);
        GERecord_ReadFloat(file, m_fAppendixPos);
        GERecord_ReadBool(file, m_blEnableTopCenter);
        GERecord_ReadBool(file, m_blEnableBtmCenter);
        GERecord_ReadInt(file, m_nCenterDX);
        GERecord_ReadInt(file, m_nCenterDY);
    }
    if (nVersion >= 3)
        GERecord_ReadBool(file, m_blFixedWidth);
    // Resources load once, after the texture name and tile size are in place. The result is true
    // whenever the base and any icon loaded.
    LoadResources();
    return true;
}

} // namespace GE20
