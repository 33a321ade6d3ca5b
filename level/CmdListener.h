#pragma once
// IGCmdListener: how a level frame tells the controls bound to it (the HUD inventory) about changes.
// The frame calls OnCmd(code, data) on every registered listener, in registration order, from inside
// the operation that made the change.

#include "core/GRect.h"

namespace GE20
{

// The codes of OnCmd and what comes with each.
enum EGFrameCmd : int
{
    // The frame's object list changed; no data.
    EGFrameCmd_ObjectsChanged = 0,
    // Where a flying item will land; the data is the landing record, filled by the listener.
    EGFrameCmd_WhereWillItemLand = 1,
    // The active frame changed; no data.
    EGFrameCmd_ActiveFrameChanged = 2,
    // One item changed; the data is the level object.
    EGFrameCmd_ItemChanged = 3,
    // A hint points into the inventory; no data.
    EGFrameCmd_HintInInventory = 4,
    // The fly target is already visible; the data is the level object.
    EGFrameCmd_TargetVisible = 5,
};

// The record of EGFrameCmd_WhereWillItemLand: the inventory control fills in the size of the cell
// the flying item will be shown in and the place in the frame's object list for the placeholder that
// keeps that cell.
struct SGItemLanding
{
    // The query kind listeners answer.
    static constexpr int QUERY_KIND = 2;

    // In: where the item goes among the others (EGEventInvPos: first, centre, last).
    int m_nPosType = 0;
    // In: always QUERY_KIND.
    int m_nQueryKind = QUERY_KIND;
    // Out, all 0 until filled: one inventory cell, centred on (0, 0); the flying object is scaled
    // to fit it.
    CGRect m_rcCell;
    // Out: where in the frame's object list the placeholder goes.
    int m_nIndex = 0;
};

class IGCmdListener
{
public:
    virtual void OnCmd(int nCode, void* pData) = 0;

protected:
    ~IGCmdListener() = default;
};

} // namespace GE20
