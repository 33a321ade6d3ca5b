// CGUIMap3: the property interface and the record.

#include "core/GFile.h"
#include "core/GLog.h"
#include "core/GRecord.h"
#include "core/GRecordStream.h"
#include "gui/GUIClassFactory.h"
#include "hud/GUIMap3.h"
#include "hud/HeldControl.h"

namespace GE20
{

namespace
{

// EParam values are indices into this array. Entry 0 is the group start, so entry 1 is
// EParam_InitViewport. Adding an entry in the middle means renumbering EParam to match.
const SEditParamEntry s_Entries[] = {
    {u"Map Control", EGParamType_GroupBegin, nullptr},
    {u"m_rcInitViewport", EGParamType_Rect, u"Init Viewport"},
    {u"m_rcMapDrawRect", EGParamType_Rect, u"Map Draw Rect"},
    {u"m_fLocationZoom", EGParamType_Float, u"Location Zoom"},
    {u"m_fSpeedZoom2", EGParamType_Float, u"Speed of Zoom 2-points"},
    {u"m_fSpeedZoom3", EGParamType_Float, u"Speed of Zoom 3-points"},
    {u"m_pContainerBack", EGParamType_Object, u"Back Container"},
    {u"m_pContainerLocations", EGParamType_Object, u"Locations Container"},
    {u"__Map Control", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

enum EParam
{
    EParam_InitViewport = 1,
    EParam_MapDrawRect,
    EParam_LocationZoom,
    EParam_SpeedZoom2,
    EParam_SpeedZoom3,
    EParam_ContainerBack,
    EParam_ContainerLocations,
};

// A name the display-name table answers although the name list does not hold it.
constexpr const WCHAR* LOCATIONS_ARRAY_NAME = u"m_arrLocations";

// Writes the presence flag and, for a control, its whole record.
void SaveChild(CGRecordWriter& out, CGUIControl3* pChild)
{
    // The flag is written even for a null child, so a reader always finds exactly one flag per
    // container.
    out.Int(pChild ? 1 : 0);
    if (pChild)
        out.Also(pChild->Save(out.File()));
}

} // namespace

// ---- Property interface ----

int CGUIMap3::GetParamCount()
{
    // This class's entries come after the base class's, so indices below the base count stay with
    // the base.
    return CGUIControl3::GetParamCount() + s_Table.GetCount();
}

LPCWSTR CGUIMap3::GetParamName(int nIndex)
{
    const int nBase = CGUIControl3::GetParamCount();
    return nIndex < nBase ? CGUIControl3::GetParamName(nIndex) : s_Table.GetName(nIndex - nBase);
}

EGParamType CGUIMap3::GetParamType(LPCWSTR pszName)
{
    const SEditParamEntry* pEntry = s_Table.Find(pszName);
    // The table is searched first, so a name found in both lists gets this class's type.
    return pEntry ? pEntry->nType : CGUIControl3::GetParamType(pszName);
}

LPCWSTR CGUIMap3::GetParamDisplayName(LPCWSTR pszName)
{
    if (GEParams_NameEquals(pszName, LOCATIONS_ARRAY_NAME))
        return u"Locations";
    const LPCWSTR pszLabel = s_Table.GetDisplayName(pszName);
    return pszLabel ? pszLabel : CGUIControl3::GetParamDisplayName(pszName);
}

bool CGUIMap3::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    const int nParam = s_Table.IndexOf(pszName);
    const SEditParamEntry* pEntry = s_Table.GetAt(nParam);
    // Container entries and names not in the table go to the base class, and are never set here.
    if (!pEntry || nParam == EParam_ContainerBack || nParam == EParam_ContainerLocations)
        return CGUIControl3::SetParam(pszName, value);
    // A value of another type is refused. For example, a float given for m_rcInitViewport returns
    // false.
    if (value.m_nType != pEntry->nType)
        return false;
    switch (nParam)
    {
    case EParam_InitViewport:
        m_rcInitViewport = value.GetRect();
        // The camera is moved to the new viewport's centre. The zoom and any running animation are
        // left as they are.
        m_vCurCenter = MapCenter();
        return true;
    case EParam_MapDrawRect:
        m_rcMapDrawRect = value.GetRect();
        return true;
    case EParam_LocationZoom:
        m_fLocationZoom = value.m_fValue;
        return true;
    case EParam_SpeedZoom2:
        m_fSpeedZoom2 = value.m_fValue;
        return true;
    case EParam_SpeedZoom3:
        m_fSpeedZoom3 = value.m_fValue;
        return true;
    default:
        return false; // the group entries have no value
    }
}

bool CGUIMap3::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_InitViewport:
        value.SetRect(m_rcInitViewport);
        return true;
    case EParam_MapDrawRect:
        value.SetRect(m_rcMapDrawRect);
        return true;
    case EParam_LocationZoom:
        value.SetFloat(m_fLocationZoom);
        return true;
    case EParam_SpeedZoom2:
        value.SetFloat(m_fSpeedZoom2);
        return true;
    case EParam_SpeedZoom3:
        value.SetFloat(m_fSpeedZoom3);
        return true;
    case EParam_ContainerBack:
        // The container pointer is handed out without an added reference here.
        value.SetObject(m_pContainerBack);
        return true;
    case EParam_ContainerLocations:
        value.SetObject(m_pContainerLocations);
        return true;
    default:
        return CGUIControl3::GetParam(pszName, value);
    }
}

// ---- Record ----

bool CGUIMap3::Save(CGFile& file)
{
    if (!CGUIControl3::Save(file))
        return false;
    CGRecordWriter out(file);
    out.Int(MAP_RECORD_VERSION).Rect(m_rcInitViewport).Rect(m_rcMapDrawRect);
    out.Float(m_fLocationZoom).Float(m_fSpeedZoom2).Float(m_fSpeedZoom3);
    SaveChild(out, m_pContainerBack);
    SaveChild(out, m_pContainerLocations);
    return out.Ok();
}

bool CGUIMap3::Load(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager)
{
    if (!CGUIControl3::Load(file, pRenderer, pSndManager))
        return false;
    // No branch below uses the version that is read.
    std::int32_t nVersion = MAP_RECORD_VERSION;
    GERecord_ReadInt(file, nVersion);
    GERecord_ReadValue(file, m_rcInitViewport);
    GERecord_ReadValue(file, m_rcMapDrawRect);
    GERecord_ReadFloat(file, m_fLocationZoom);
    GERecord_ReadFloat(file, m_fSpeedZoom2);
    GERecord_ReadFloat(file, m_fSpeedZoom3);
    // A container is replaced only when its flag is set. A flag of 0 keeps the container the
    // member already holds, such as the one the constructor made.
    for (CGUIControl3** ppMember : {&m_pContainerBack, &m_pContainerLocations})
    {
        std::int32_t nPresent = 0;
        GERecord_ReadInt(file, nPresent);
        if (nPresent == 0)
            continue;
        CGUIControl3* pChild = GEGUI_LoadChildControl(file, this, pRenderer, pSndManager);
        if (!pChild)
        {
            GELog_Print(nullptr, u"CGUIMap3::Load() error: a container of map \"%s\" cannot be read",
                        GetID());
            // This returns before SetLocation, so any container already read in this loop stays in
            // place.
            return false;
        }
        // The old container is let go of only after the new one has loaded, so a failed read
        // leaves the member as it was.
        GEGUI_LetGoOfControl(*this, *ppMember);
        *ppMember = pChild;
    }
    // The camera is reset to the whole map: the loaded init viewport's centre at zoom 1.
    SetLocation(-1);
    return true;
}

} // namespace GE20
