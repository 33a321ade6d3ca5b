/*
 * Maps control class ids to names and creators, builds controls from their ids, and loads control
 * records while limiting how deeply they nest. GEGUI_LoadChildControl reads a class id, creates
 * that class, parents the new control and loads its record through GEGUI_LoadControlRecord. That
 * function raises a depth counter shared by all loads for each record being loaded and lowers it
 * afterwards. A child that cannot be loaded is cleared and released, so the caller gets either a
 * loaded control or null.
 */
#include "gui/GUIClassFactory.h"

#include <cstdint>
#include <new>

#include "core/GLog.h"
#include "core/GRecord.h"
#include "gui/GUIAnim3.h"
#include "gui/GUIBalonContainer3.h"
#include "gui/GUIBalonMsg3.h"
#include "gui/GUIBlackBar3.h"
#include "gui/GUIButton3.h"
#include "gui/GUICheckBox3.h"
#include "gui/GUIContainer3.h"
#include "gui/GUIEditString3.h"
#include "gui/GUIFillButton3.h"
#include "gui/GUIHidePanel3.h"
#include "gui/GUIPSRect3.h"
#include "gui/GUIRangeCtrl3.h"
#include "gui/GUIRect3.h"
#include "gui/GUIStatic3.h"
#include "gui/GUIStrList3.h"
#include "gui/GUITabControl3.h"
#include "gui/GUIWnd3.h"
// The HUD controls.
#include "hud/GUIISpyList3.h"
#include "hud/GUIInventory3.h"
#include "hud/GUILevel3.h"
#include "hud/GUIMap3.h"
#include "hud/GUIMovie3.h"
#include "hud/GUITargetList3.h"

namespace GE20
{

namespace
{

// One creator per class; with nothrow, a failed allocation returns null, just as an unknown id
// does.
template <class T> CGUIControl3* New()
{
    return new (std::nothrow) T;
}

// A row's position in s_Classes is its class id; for example position 9 holds CGUICheckBox3, the
// check box's m_nCLSID.
struct SGUIClassEntry
{
    const WCHAR* pszName;
    // Null for a class this program does not have.
    CGUIControl3* (*pfnCreate)();
};

// Class id 23's name begins with the Cyrillic capital Es (U+0421), as the data files have it.
const SGUIClassEntry s_Classes[GEGUI_CLASS_COUNT] = {
    {u"CGUIControl3", nullptr},
    {u"CGUIContainer3", &New<CGUIContainer3>},
    {u"CGUIWnd3", &New<CGUIWnd3>},
    {u"CGUIStatic3", &New<CGUIStatic3>},
    {u"CGUIStaticText3", &New<CGUIStaticText3>},
    {u"CGUIButton3", &New<CGUIButton3>},
    {u"CGUILevel3", &New<CGUILevel3>},
    {u"CGUIAnim3", &New<CGUIAnim3>},
    {u"CGUIPSRect3", &New<CGUIPSRect3>},
    {u"CGUICheckBox3", &New<CGUICheckBox3>},
    {u"CGUIHidePanel3", &New<CGUIHidePanel3>},
    {u"CGUIRangeCtrl3", &New<CGUIRangeCtrl3>},
    {u"CGUIEditString3", &New<CGUIEditString3>},
    {u"CGUIStrList3", &New<CGUIStrList3>},
    {u"CGUIMovie3", &New<CGUIMovie3>},
    {u"CGUIFillButton3", &New<CGUIFillButton3>},
    {u"CGUIBalonMsg3", &New<CGUIBalonMsg3>},
    {u"CGUITabControl3", &New<CGUITabControl3>},
    {u"CGUIInventory3", &New<CGUIInventory3>},
    {u"CGUITargetList3", &New<CGUITargetList3>},
    {u"CGUIISpyList3", &New<CGUIISpyList3>},
    {u"CGUIRect3", &New<CGUIRect3>},
    {u"CGUIMap3", &New<CGUIMap3>},
    {u"\u0421GUIBalonContainer3", &New<CGUIBalonContainer3>},
    {u"CGUIBlackBar3", &New<CGUIBlackBar3>},
};

// How deeply the records being read are nested now.
int s_nRecordDepth = 0;

} // namespace

const WCHAR* GEGUI_GetClassName(int nCLSID)
{
    // An id out of range gives null, not a name.
    if (nCLSID < 0 || nCLSID >= GEGUI_CLASS_COUNT)
        return nullptr;
    return s_Classes[nCLSID].pszName;
}

CGUIControl3* GEGUI_CreateControl(int nCLSID)
{
    // Null for an id out of range and for a row without a creator, such as id 0.
    if (nCLSID < 0 || nCLSID >= GEGUI_CLASS_COUNT || !s_Classes[nCLSID].pfnCreate)
        return nullptr;
    return s_Classes[nCLSID].pfnCreate();
}

bool GEGUI_LoadControlRecord(CGUIControl3* pControl, CGFile& file, CGERenderer* pRenderer,
                             CGSndManager* pSndManager)
{
    // The check comes before the counter is raised, so at most MAX_RECORD_DEPTH loads are active
    // at once.
    if (s_nRecordDepth >= CGUIControl3::MAX_RECORD_DEPTH)
    {
        GELog_Print(nullptr, u"GEGUI_LoadControlRecord() error: controls nested more than %d deep",
                    CGUIControl3::MAX_RECORD_DEPTH);
        return false;
    }
    ++s_nRecordDepth;
    const bool blLoaded = pControl->Load(file, pRenderer, pSndManager);
    // Lowered whether or not the load succeeded, so a failed nested record does not use up depth
    // for later ones.
    --s_nRecordDepth;
    return blLoaded;
}

CGUIControl3* GEGUI_LoadChildControl(CGFile& file, CGUIControl3* pParent, CGERenderer* pRenderer,
                                     CGSndManager* pSndManager)
{
    // Starts at -1, an id GEGUI_CreateControl rejects.
    std::int32_t nCLSID = -1;
    GERecord_ReadInt(file, nCLSID);
    CGUIControl3* pChild = GEGUI_CreateControl(nCLSID);
    if (!pChild)
    {
        GELog_Print(nullptr, u"GEGUI_LoadChildControl() error: no control class of id %d", nCLSID);
        return nullptr;
    }
    // The child is parented before its record loads, as GEGUI_ReadCaption does for a caption.
    CGUIControl3::SetParent(pChild, pParent);
    if (!GEGUI_LoadControlRecord(pChild, file, pRenderer, pSndManager))
    {
        // Cleared, then released, in the same order GEGUI_ReleaseCaption uses for a caption.
        pChild->Clear();
        pChild->Release();
        return nullptr;
    }
    return pChild;
}

} // namespace GE20
