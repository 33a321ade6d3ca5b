// CGUIButton3: the button's part of the control record.

#include "gui/GUIButton3.h"

#include "core/GRecordStream.h"
#include "render/ExpGeometryRecord.h"

namespace GE20
{

bool CGUIButton3::Save(CGFile& file)
{
    // The base record comes first, and Load reads it first too, so this order must stay.
    if (!CGUIControl3::Save(file))
        return false;
    CGRecordWriter out(file);
    // The current version is always written. The fields follow the order Load reads them in, not
    // the order their versions brought them.
    out.Int(BUTTON_RECORD_VERSION)
        .Dword(m_dwTextColorN)
        .Dword(m_dwTextColorMO)
        .Dword(m_dwTextColorMC)
        .Dword(m_dwTextColorDis)
        .Byte(m_blActiveAreaEnable)
        .Rect(m_rcActiveArea)
        .Int(m_nSysCmdID)
        .String(m_strUserCmdID)
        .String(m_strChanelID);
    GEGUI_WriteChanelData(out, m_pChanelCmd);
    for (CGExpSimpleGeometryR* pGeometry : m_apGeometry)
        GEExp_WriteRenderGeometry(out, pGeometry);
    GEGUI_WriteCaption(out, m_pStaticText);
    GEGUI_WriteMessageArray(out, m_pOnCmdMsgArray);
    out.Byte(m_blEnableFadeMouseOver).Float(m_fFadeMouseOverTime).Byte(m_blOnlyActiveAreaCollision);
    out.Float(m_fOnMouseOverExecCmdDelay);
    GEGUI_WriteMessageArray(out, m_pOnMouseOverCmdMsgArray);
    return out.Ok();
}

bool CGUIButton3::Load(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager)
{
    if (!CGUIControl3::Load(file, pRenderer, pSndManager))
        return false;
    CGRecordReader in(file);
    // Fields that a record's version lacks keep their current values: a version-4 record leaves
    // m_fOnMouseOverExecCmdDelay as it was, 0.55 on a new button.
    std::int32_t nVersion = 1;
    in.Int(nVersion)
        .Dword(m_dwTextColorN)
        .Dword(m_dwTextColorMO)
        .Dword(m_dwTextColorMC)
        .Dword(m_dwTextColorDis)
        .Byte(m_blActiveAreaEnable)
        .Rect(m_rcActiveArea);
    if (nVersion >= 2)
        in.Int(m_nSysCmdID).String(m_strUserCmdID);
    if (nVersion >= 3)
    {
        in.String(m_strChanelID);
        GEGUI_ReadChanelData(in, m_pChanelCmd);
    }
    // The faces and the caption are read at every version, after the version-3 fields.
    for (CGExpSimpleGeometryR*& pGeometry : m_apGeometry)
        GEGUI_ReadFace(in, pRenderer, pGeometry, u"CGUIButton3::Load()");
    GEGUI_ReadCaption(in, this, m_pStaticText, pRenderer, pSndManager);
    if (nVersion >= 4)
        GEGUI_AppendMessageArray(in, m_pOnCmdMsgArray);
    if (nVersion >= 5)
        in.Byte(m_blEnableFadeMouseOver).Float(m_fFadeMouseOverTime);
    if (nVersion >= 6)
        in.Byte(m_blOnlyActiveAreaCollision);
    if (nVersion >= 7)
    {
        in.Float(m_fOnMouseOverExecCmdDelay);
        GEGUI_AppendMessageArray(in, m_pOnMouseOverCmdMsgArray);
    }
    // Ok reports any failed read in the chain, including a record that ends early.
    return in.Ok();
}

} // namespace GE20
