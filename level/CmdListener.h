#pragma once
// IGCmdListener: how a level frame tells the controls bound to it (the HUD inventory) about changes.
// The frame calls OnCmd(code, data) on every registered listener, in registration order, from inside
// the operation that made the change.

#include <cstdint>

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

// Where an item flying into the inventory lands (the data of EGFrameCmd_WhereWillItemLand): the asker
// fills the position type and the kind; a listener that answers writes the cell rect and the index.
struct SGInvLandingRecord
{
    // The record kind listeners answer.
    static constexpr std::int32_t KIND = 2;

    // The event's m_nInvPosType (EGEventInvPos: first, center, last).
    std::int32_t nPosType = 0;
    std::int32_t nKind = KIND;
    // Out: one inventory cell, centred on (0, 0).
    CGRect rcCell;
    // Out: where in the frame's object list the placeholder goes.
    std::int32_t nInsertIndex = 0;
};

class IGCmdListener
{
public:
    virtual void OnCmd(int nCode, void* pData) = 0;

protected:
    ~IGCmdListener() = default;
};

} // namespace GE20
