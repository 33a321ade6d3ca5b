// CGUIControl3: the common control record, copying a control, and its data block.

#include "gui/GUIControl3.h"

#include "core/GFile.h"
#include "core/GRecord.h"
#include "core/GRecordStream.h"
#include "gui/GUIBalonMsg3.h"
#include "gui/GUIClassFactory.h"
#include "gui/GUIControlDataBlock.h"

namespace GE20
{

// Writes the class id first, then the version, then every field in the order Load reads them. The
// queue and the balloon are written as 0 or 1, and the balloon's own record follows its flag.
bool CGUIControl3::Save(CGFile& file)
{
    if (!file.IsOpen())
        return false;
    CGRecordWriter out(file);
    out.Int(m_nCLSID).Int(RECORD_VERSION).String(m_strID).String(m_strMouseCurID);
    out.Dword(m_nCtrlStateFlags).Dword(m_nGUICtrlFlags).Dword(m_nMsgEventFlags);
    out.Vector3(m_vPos).Vector3(m_vScale).Float(m_fAngleZ).Float(m_fAlpha);
    out.Int(m_nAnimType).Float(m_fAnimAlpha).Float(m_fFadeInSpeed).Float(m_fFadeOutSpeed);
    out.Dword(m_nSavedGUICtrlFlags).Int(m_pMsgQueue ? 1 : 0);
    out.Float(m_fAnimScale).Float(m_fScaleInSpeed).Float(m_fScaleOutSpeed);
    out.Byte(m_blSysToolTipEnable).Float(m_fSysToolTipCountdown).Float(m_fSysToolTipDelay);
    out.Float(m_vSysToolTipPlacement.x).Float(m_vSysToolTipPlacement.y);
    out.Byte(m_blMouseInside).Int(m_pSysToolTipBalon ? 1 : 0);
    if (m_pSysToolTipBalon)
        out.Also(m_pSysToolTipBalon->Save(file));
    return out.Ok();
}

// Reading starts at the version, so the class id that Save writes first must already have been
// read from the file. The answer tells only whether the balloon loaded; the field reads before it
// do not change the answer.
bool CGUIControl3::Load(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager)
{
    if (!file.IsOpen())
        return false;
    std::int32_t nVersion = 1;
    GERecord_ReadInt(file, nVersion);
    m_strID.Read(file);
    m_strMouseCurID.Read(file);
    GERecord_ReadDword(file, m_nCtrlStateFlags);
    GERecord_ReadDword(file, m_nGUICtrlFlags);
    GERecord_ReadDword(file, m_nMsgEventFlags);
    GERecord_ReadValue(file, m_vPos);
    GERecord_ReadValue(file, m_vScale);
    GERecord_ReadFloat(file, m_fAngleZ);
    GERecord_ReadFloat(file, m_fAlpha);
    // Both values are read even though they are overwritten below, so the reads stay in step with
    // the record.
    GERecord_ReadInt(file, m_nAnimType);
    GERecord_ReadFloat(file, m_fAnimAlpha);
    GERecord_ReadFloat(file, m_fFadeInSpeed);
    GERecord_ReadFloat(file, m_fFadeOutSpeed);
    GERecord_ReadDword(file, m_nSavedGUICtrlFlags);
    // No animation runs after a load.
    m_fAnimAlpha = 1.0f;
    m_nAnimType = EGUIAnimType_None;

    // Each later version adds fields at the end: version 2 the queue flag, version 3 the scale
    // animation, version 4 the tooltip and the balloon. A record of a lower version stops before
    // those fields, and they keep their current values.
    if (nVersion >= 2)
    {
        std::int32_t nQueue = 0;
        GERecord_ReadInt(file, nQueue);
        // A zero leaves an existing queue in place.
        if (nQueue != 0)
            CreateMessageQueue();
    }
    if (nVersion >= 3)
    {
        GERecord_ReadFloat(file, m_fAnimScale);
        GERecord_ReadFloat(file, m_fScaleInSpeed);
        GERecord_ReadFloat(file, m_fScaleOutSpeed);
    }
    if (nVersion < 4)
        return true;
    GERecord_ReadBool(file, m_blSysToolTipEnable);
    GERecord_ReadFloat(file, m_fSysToolTipCountdown);
    GERecord_ReadFloat(file, m_fSysToolTipDelay);
    GERecord_ReadFloat(file, m_vSysToolTipPlacement.x);
    GERecord_ReadFloat(file, m_vSysToolTipPlacement.y);
    GERecord_ReadBool(file, m_blMouseInside);
    std::int32_t nBalon = 0;
    GERecord_ReadInt(file, nBalon);
    if (nBalon == 0)
        return true;
    CGUIBalonMsg3* pBalon = EnsureToolTipBalon();
    std::int32_t nBalonCLSID = 0; // always the balloon's class
    GERecord_ReadInt(file, nBalonCLSID);
    return GEGUI_LoadControlRecord(pBalon, file, pRenderer, pSndManager);
}

// Copies another control's state into this one, and the id gets a suffix: for example, "OK"
// becomes "OK_clone". The class id, handler, parent and queue are not taken over, although the
// handler flags are. A source without a balloon leaves this control's own balloon as it is.
void CGUIControl3::CopyFrom(CGUIControl3* pOther)
{
    if (!pOther)
        return;
    m_strID.Assign(pOther->m_strID);
    m_strID.Append(u"_clone");
    m_nHandlerFlags = pOther->m_nHandlerFlags;
    m_nCtrlStateFlags = pOther->m_nCtrlStateFlags;
    m_nGUICtrlFlags = pOther->m_nGUICtrlFlags;
    m_nMsgEventFlags = pOther->m_nMsgEventFlags;
    m_vPos = pOther->m_vPos;
    m_vScale = pOther->m_vScale;
    m_fAngleZ = pOther->m_fAngleZ;
    m_fAlpha = pOther->m_fAlpha;
    m_strMouseCurID.Assign(pOther->m_strMouseCurID);
    m_nAnimType = pOther->m_nAnimType;
    m_nSavedGUICtrlFlags = pOther->m_nSavedGUICtrlFlags;
    m_fAnimAlpha = pOther->m_fAnimAlpha;
    m_fFadeInSpeed = pOther->m_fFadeInSpeed;
    m_fFadeOutSpeed = pOther->m_fFadeOutSpeed;
    m_fAnimScale = pOther->m_fAnimScale;
    m_fScaleInSpeed = pOther->m_fScaleInSpeed;
    m_fScaleOutSpeed = pOther->m_fScaleOutSpeed;
    m_blSysToolTipEnable = pOther->m_blSysToolTipEnable;
    m_fSysToolTipCountdown = pOther->m_fSysToolTipCountdown;
    m_fSysToolTipDelay = pOther->m_fSysToolTipDelay;
    m_vSysToolTipPlacement = pOther->m_vSysToolTipPlacement;
    m_blMouseInside = pOther->m_blMouseInside;
    if (pOther->m_pSysToolTipBalon)
        EnsureToolTipBalon()->CopyFrom(pOther->m_pSysToolTipBalon);
}

CGUIControlDataBlock* CGUIControl3::CreateDataBlock()
{
    // Makes a plain control block filled with the flags and the id, or gives null when the factory
    // makes none.
    CGUIControlDataBlock* pBlock = GEGUI_CreateDataBlock(EGUIDataBlock_Control);
    if (pBlock)
        SaveDataBlock(pBlock);
    return pBlock;
}

bool CGUIControl3::SaveDataBlock(CGUIControlDataBlock* pBlock)
{
    if (!pBlock)
        return false;
    // Only the flags and the id go into the block.
    pBlock->m_nGUICtrlFlags = m_nGUICtrlFlags;
    pBlock->m_strCtrlID.Assign(m_strID);
    return true;
}

bool CGUIControl3::LoadDataBlock(CGUIControlDataBlock* pBlock)
{
    if (!pBlock)
        return false;
    // Only the flags come back; the id stored in the block is not applied.
    m_nGUICtrlFlags = pBlock->m_nGUICtrlFlags;
    return true;
}

} // namespace GE20
