#pragma once
// Data blocks: small records of a control's run-time state that the game saves and restores per
// level (CGUIControlDataBlock and its subclasses), their factory and their reader.
//
// Record (base part): int32 block type, int32 version (1), uint32 GUI flags, string control id; a
// subclass writes its own fields after it.

#include <cstdint>

#include "core/GString.h"
#include "platform/WinTypes.h"

namespace GE20
{

class CGFile;

// Block types (m_nBlockType).
enum EGUIDataBlock : int
{
    EGUIDataBlock_Control = 0,
    EGUIDataBlock_FillButton = 1,
    EGUIDataBlock_Container = 3,
    EGUIDataBlock_Inventory = 4,
    EGUIDataBlock_ISpyList = 5,
    EGUIDataBlock_TargetList = 6,
    EGUIDataBlock_TabControl = 7,
};

// Not reference counted: owned and deleted by whoever holds it.
class CGUIControlDataBlock
{
public:
    // The smallest base record: three words and an empty id.
    static constexpr std::int64_t MIN_RECORD_BYTES = 4 * 4;

    CGUIControlDataBlock() = default;
    virtual ~CGUIControlDataBlock() = default;
    CGUIControlDataBlock(const CGUIControlDataBlock&) = delete;
    CGUIControlDataBlock& operator=(const CGUIControlDataBlock&) = delete;

    // The whole record, block type first; false for a closed file.
    virtual bool Save(CGFile& file);
    // The record after its block type; false for a closed file (and for a subclass's record that
    // cannot be read).
    virtual bool Load(CGFile& file);

    int m_nBlockType = EGUIDataBlock_Control;
    CGString m_strCtrlID;
    DWORD m_nGUICtrlFlags = 0;
};

// A new empty block of that type; null for 2, for a type outside 0-7 and for a type this program does
// not have.
CGUIControlDataBlock* GEGUI_CreateDataBlock(int nBlockType);

// Reads one block record: its type, then the new block's record. The block, owned by the caller, as far
// as its record could be read; null for a type without a block class (with a log line).
CGUIControlDataBlock* GEGUI_LoadDataBlock(CGFile& file);
// The same, telling in *pblWhole whether the block's record was read whole: a block refused part of
// the way leaves the bytes after it out of step, and a reader of several blocks stops there.
CGUIControlDataBlock* GEGUI_ReadDataBlock(CGFile& file, bool* pblWhole);

} // namespace GE20
