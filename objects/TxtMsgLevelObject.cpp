/*
 * Draws a text message box: a back quad, a border, then the shared icon and text, all in the box's
 * matrix with depth testing off. It is hit either anywhere, at the front depth, or only inside its
 * frame at m_vPos. The record is the shared box part followed by the completion delay. Older
 * records gain the drop-object flag.
 */
#include "objects/TxtMsgLevelObject.h"

#include <cstdint>

#include "core/GColor.h"
#include "core/GFile.h"
#include "core/GRecordStream.h"
#include "level/LevelObjectFactory.h"
#include "platform/D3D9Types.h"
#include "render/GERenderer.h"

namespace GE20
{

namespace
{

constexpr DWORD TXTMSG_FLAGS = EGLevObjFlag_WantUI | EGLevObjFlag_WantTU | EGLevObjFlag_WantDropObjects |
                               EGLevObjFlag_Click | EGLevObjFlag_Enable | EGLevObjFlag_Visible;
// UILogicClick and UILogicDrag are available but not set, so the end of the completion countdown
// can switch them on.
constexpr DWORD TXTMSG_AVAILABLE = TXTMSG_FLAGS | EGLevObjFlag_UILogicClick | EGLevObjFlag_UILogicDrag;

// Closes the text box's group.
const SEditParamEntry s_Entries[] = {
    {u"__TxtMsg Level Object", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

} // namespace

GE_PARAM_LIST_IMPL(CGTxtMsgLevelObject, CGTextBoxLevelObject, s_Table);

CGTxtMsgLevelObject::CGTxtMsgLevelObject() : CGTextBoxLevelObject(u"msg_", CGVector3(0.0f, 0.0f, 0.0f))
{
    m_nCLSID = EGLevObjClass_TxtMsg;
    m_nFlags |= TXTMSG_FLAGS;
    m_nAvailableFlags |= TXTMSG_AVAILABLE;
}

CGTxtMsgLevelObject::~CGTxtMsgLevelObject()
{
    CGTxtMsgLevelObject::Clear();
}

bool CGTxtMsgLevelObject::HitTest(float x, float y, float* pDepth)
{
    if (m_blFullScreenRect)
    {
        if (pDepth)
            *pDepth = FRONT_DEPTH;
        return true;
    }
    CGRect rc;
    // The rectangle sits at m_vPos, not at the world position, so a parent's offset is not
    // included.
    GetRect(&rc, false);
    if (!rc.ContainsPoint(x, y))
        return false;
    if (pDepth)
        *pDepth = rc.z;
    return true;
}

bool CGTxtMsgLevelObject::Render(CGERenderer* pRenderer)
{
    if (!pRenderer)
        return false;
    PushBoxMatrix(pRenderer);
    // The transforms are applied before the device's render state is touched directly.
    pRenderer->ApplyTransforms();
    if (IDirect3DDevice9* pDevice = pRenderer->GetDevice())
        pDevice->SetRenderState(D3DRS_ZENABLE, FALSE);
    const float fAlpha = GetDrawAlpha();
    pRenderer->DrawTexturedQuad(m_rcFrame, nullptr, GEMath_ScaleAlphaARGB(m_dwBackColor, fAlpha), 0.0f, 0.0f,
                                1.0f, 1.0f);
    pRenderer->DrawRectFrame(m_rcFrame, GEMath_ScaleAlphaARGB(m_dwBorderColor, fAlpha));
    DrawIconAndText(pRenderer, fAlpha);
    pRenderer->PopWorldMatrix();
    return true;
}

bool CGTxtMsgLevelObject::SaveBinary(CGFile& file)
{
    if (!CGLevelObject::SaveBinary(file))
        return false;
    CGRecordWriter out(file);
    out.Int(VERSION);
    SaveBoxRecord(file, out);
    // The delay follows the box record and is read only from version 2 on.
    out.Float(m_fDelayComplete);
    return out.Ok();
}

bool CGTxtMsgLevelObject::LoadBinary(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager)
{
    if (!CGLevelObject::LoadBinary(file, pRenderer, pSndManager))
        return false;
    CGRecordReader in(file);
    std::int32_t nVersion = 1;
    if (!in.Int(nVersion).Ok())
        nVersion = 1;
    if (!LoadBoxRecord(file, in, pRenderer, pSndManager))
        return false;
    if (nVersion >= 2)
        in.Float(m_fDelayComplete);
    // Records of version 1 and 2 get the drop-object flag set and made available.
    if (nVersion == 1 || nVersion == 2)
    {
        m_nFlags |= EGLevObjFlag_WantDropObjects;
        m_nAvailableFlags |= EGLevObjFlag_WantDropObjects;
    }
    return in.Ok();
}

CGLevelObject* CGTxtMsgLevelObject::Clone()
{
    auto* pClone = new CGTxtMsgLevelObject;
    // The shared box fields, lines, font and a clone of the icon come first, then the base's
    // state.
    pClone->CopyBoxFrom(*this);
    pClone->CopyFrom(this);
    return pClone;
}

} // namespace GE20
