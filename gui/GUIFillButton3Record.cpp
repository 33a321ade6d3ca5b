// CGUIFillButton3: the fill button's part of the control record and its data block.

#include <new>

#include "core/GRecordStream.h"
#include "gui/GUIFillButton3.h"
#include "gui/GUIFillButtonDataBlock.h"

namespace GE20
{

// The base control's record comes first, then this class's fields in a fixed order. Load reads the
// same order, so a field may be added only at the end, behind a higher FILLBUTTON_RECORD_VERSION
// and a matching version check in Load.
bool CGUIFillButton3::Save(CGFile& file)
{
    if (!CGUIControl3::Save(file))
        return false;
    CGRecordWriter out(file);
    out.Int(FILLBUTTON_RECORD_VERSION)
        .Byte(m_blActiveAreaEnable)
        .Rect(m_rcActiveArea)
        .Dword(m_dwTextColorN)
        .Dword(m_dwTextColorMO)
        .Dword(m_dwTextColorMC)
        .Dword(m_dwTextColorDis)
        .Rect(m_rcButtonRect)
        .Float(m_fDelayTime)
        .Int(m_nFillMode)
        .String(m_strTexFilename)
        .Float(m_fMinFillPercent)
        .Float(m_fMaxFillPercent);
    // The caption is written at this point and GEGUI_ReadCaption reads it back at the same point.
    GEGUI_WriteCaption(out, m_pStaticText);
    out.Int(m_nSysCmdID).String(m_strUserCmdID).Byte(m_blOneTime).Float(m_fFillAlpha).String(m_strChanelID);
    GEGUI_WriteChanelData(out, m_pChanelCmd);
    GEGUI_WriteMessageArray(out, m_pOnCmdMsgArray);
    GEGUI_WriteMessageArray(out, m_pOnFillCompleteMsgArray);
    // This is last because Load reads it only for version 4 and above.
    out.Byte(m_blOnlyActiveAreaCollision);
    // The writes are chained without checks, so the result is the writer's state after all of
    // them.
    return out.Ok();
}

// Version 1 records stop after the user command id. Version 2 adds the one-time flag, alpha,
// channel id and datum. Version 3 adds the two message arrays, and version 4 adds the collision
// flag. For example, a version 2 record leaves both arrays and m_blOnlyActiveAreaCollision as they
// were before the call.
bool CGUIFillButton3::Load(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager)
{
    if (!CGUIControl3::Load(file, pRenderer, pSndManager))
        return false;
    CGRecordReader in(file);
    std::int32_t nVersion = 1;
    in.Int(nVersion)
        .Byte(m_blActiveAreaEnable)
        .Rect(m_rcActiveArea)
        .Dword(m_dwTextColorN)
        .Dword(m_dwTextColorMO)
        .Dword(m_dwTextColorMC)
        .Dword(m_dwTextColorDis)
        .Rect(m_rcButtonRect)
        .Float(m_fDelayTime)
        .Int(m_nFillMode)
        .String(m_strTexFilename)
        .Float(m_fMinFillPercent)
        .Float(m_fMaxFillPercent);
    GEGUI_ReadCaption(in, this, m_pStaticText, pRenderer, pSndManager);
    in.Int(m_nSysCmdID).String(m_strUserCmdID);
    if (nVersion >= 2)
    {
        in.Byte(m_blOneTime).Float(m_fFillAlpha).String(m_strChanelID);
        GEGUI_ReadChanelData(in, m_pChanelCmd);
    }
    if (nVersion >= 3)
    {
        GEGUI_AppendMessageArray(in, m_pOnCmdMsgArray);
        GEGUI_AppendMessageArray(in, m_pOnFillCompleteMsgArray);
    }
    if (nVersion >= 4)
        in.Byte(m_blOnlyActiveAreaCollision);
    // The reader is checked once, after every read, so a short record fails here and the texture
    // is not loaded.
    if (!in.Ok())
        return false;
    // This runs after m_strTexFilename has been read, so the texture matches the loaded name.
    LoadTexture();
    return true;
}

// ---- Data block ----

CGUIControlDataBlock* CGUIFillButton3::CreateDataBlock()
{
    // The new block is filled with this button's state before it is returned.
    auto* pBlock = new (std::nothrow) CGUIFillButtonDataBlock;
    SaveDataBlock(pBlock);
    return pBlock;
}

// The base part is saved first. A block of another type returns false, and its channel datum is
// left alone.
bool CGUIFillButton3::SaveDataBlock(CGUIControlDataBlock* pBlock)
{
    if (!CGUIControl3::SaveDataBlock(pBlock) || pBlock->m_nBlockType != EGUIDataBlock_FillButton)
        return false;
    // The block takes its own reference to the datum, so it keeps the datum even if the button
    // later replaces it.
    static_cast<CGUIFillButtonDataBlock*>(pBlock)->SetChanelData(m_pChanelCmd);
    return true;
}

// GetChanelData returns the datum with a reference added; that reference is released here once
// SetChanelCmd has taken the datum. A block with no datum leaves m_pChanelCmd as it is.
bool CGUIFillButton3::LoadDataBlock(CGUIControlDataBlock* pBlock)
{
    if (!CGUIControl3::LoadDataBlock(pBlock) || pBlock->m_nBlockType != EGUIDataBlock_FillButton)
        return false;
    if (CGChanelData* pData = static_cast<CGUIFillButtonDataBlock*>(pBlock)->GetChanelData())
    {
        SetChanelCmd(pData);
        pData->Release();
    }
    return true;
}

} // namespace GE20
