// The inventory side of the logic VM: silhouette items and their counterparts in the scene, and the
// notices to the root frame's listeners.

#include "level/CmdListener.h"
#include "level/LevelFrame.h"
#include "level/LogicVM.h"
#include "level/SysHandler.h"

namespace GE20
{

namespace
{

// The name cut before its last "_" (whole when it has none).
CGString CutBeforeLastUnderscore(const WCHAR* pszName)
{
    // ReverseFind gives -1 when there is no "_", so the name comes back whole: "key_3" gives
    // "key", "key" stays "key", and "a_b_c" gives "a_b".
    CGString strName(pszName);
    const int nLast = strName.ReverseFind(u'_');
    if (nLast >= 0)
        strName.Truncate(nLast);
    return strName;
}

// Whether the object's name has a second-to-last "_" segment equal to the key: "a_key_b" for "key".
bool IsCounterpartName(const WCHAR* pszName, const CGString& strKey)
{
    // A name needs two "_" to match. For "door_key_2" and the key "key": the last "_" is at 8, the
    // head becomes "door_key", the one before is at 4, and "key" is compared with the key. "key_2"
    // fails because its head "key" has no "_".
    CGString strHead(pszName);
    const int nLast = strHead.ReverseFind(u'_');
    if (nLast < 0)
        return false;
    strHead.Truncate(nLast);
    const int nBefore = strHead.ReverseFind(u'_');
    return nBefore >= 0 && GEParams_NameEquals(strHead.GetText() + nBefore + 1, strKey.GetText());
}

} // namespace

void CGLogicVM::NotifyInventoryChanged()
{
    // No object goes with this command: the listeners are told only that the root frame's objects
    // changed as a whole.
    if (m_pRootFrame)
        m_pRootFrame->NotifyListeners(EGFrameCmd_ObjectsChanged, nullptr);
}

void CGLogicVM::UpdateInventory()
{
    if (!m_pRootFrame || !m_pActiveFrame)
        return;
    // Every object from GetObject is released at the end of its pass, whether or not it is a
    // silhouette item.
    for (int i = 0; i < m_pRootFrame->GetObjectCount(); ++i)
    {
        CGLevelObject* pItem = m_pRootFrame->GetObject(i);
        if (pItem->m_nInventoryCategory == EGLevObjInventoryCategory_SilhouetteItems)
        {
            // Bit 1 of m_nUserExecFlags marks an item whose counterpart was missing at the last
            // update. It is cleared, and set again only while the counterpart is still missing. So
            // ItemChanged goes out once, on the update where a visible item's counterpart shows up
            // again.
            const bool blWasMissing = (pItem->m_nUserExecFlags & 1) != 0;
            pItem->m_nUserExecFlags &= ~1;
            if (CGLevelObject* pCounterpart = FindSceneCounterpart(m_pActiveFrame, pItem->GetName()))
            {
                if ((pItem->m_nFlags & EGLevObjFlag_Visible) && blWasMissing)
                    m_pRootFrame->NotifyListeners(EGFrameCmd_ItemChanged, pItem);
                // FindSceneCounterpart hands back a held object, so the caller releases it.
                pCounterpart->Release();
            }
            else
                pItem->m_nUserExecFlags |= 1;
        }
        pItem->Release();
    }
}

CGLevelObject* CGLogicVM::FindSceneCounterpart(CGLevelFrame* pFrame, const WCHAR* pszItemName)
{
    // A null frame falls back to the active frame. If both are null, only the system handlers are
    // searched.
    if (!pFrame)
        pFrame = m_pActiveFrame;
    const CGString strKey = CutBeforeLastUnderscore(pszItemName);
    if (pFrame)
    {
        for (int i = 0; i < pFrame->GetObjectCount(); ++i)
        {
            CGLevelObject* pObject = pFrame->GetObject(i);
            // The match is returned with the reference GetObject gave it; every other object is
            // released here.
            if ((pObject->m_nFlags & GELEVOBJ_SHOWN_FLAGS) && IsCounterpartName(pObject->GetName(), strKey))
                return pObject;
            pObject->Release();
        }
    }
    // The flying objects of Replace-type handlers are searched after the frame. GERef_Get adds a
    // reference, so the caller releases the result whichever way it was found.
    for (CGSysHandler* pHandler : m_arrSysHandlers)
    {
        if (pHandler->GetType() != EGSysHandlerType_Replace)
            continue;
        CGLevelObject* pFlying = pHandler->GetFlyingObject();
        if (pFlying && (pFlying->m_nFlags & GELEVOBJ_SHOWN_FLAGS) &&
            IsCounterpartName(pFlying->GetName(), strKey))
            return GERef_Get(pFlying);
    }
    return nullptr;
}

} // namespace GE20
