// CGBalonMsgLevelObject: the record block and the copy a dialog is made from.

#include <cstdint>

#include "core/GFile.h"
#include "core/GRecordStream.h"
#include "core/RefCounter.h"
#include "level/LevelObjectFactory.h"
#include "objects/BalonMsgLevelObject.h"
#include "render/GERTexture.h"
#include "render/GERenderer.h"

namespace GE20
{

bool CGBalonMsgLevelObject::SaveBinary(CGFile& file)
{
    // The base record comes first, then this class's block.
    if (!CGLevelObject::SaveBinary(file))
        return false;
    CGRecordWriter out(file);
    // Always written as version 8, with every field in the order the loader's version checks read
    // them.
    out.Int(VERSION);
    SaveBoxRecord(file, out);
    out.Float(m_fDelayComplete)
        .Int(m_nTileSize)
        .Int(m_nAppendixType)
        .Float(m_fAppendixPos)
        .String(m_strTexName);
    out.IntBool(m_blEnableAddCorner).Int(m_nAddCornerDX).Int(m_nAddCornerDY);
    out.Byte(m_blModalDialog).String(m_strOnCloseVarName).Byte(m_blGenerateVar);
    out.Byte(m_blEnableTopCenter).Byte(m_blEnableBtmCenter).Int(m_nCenterDX).Int(m_nCenterDY);
    out.Byte(m_blModalDialogPosByTemplate);
    return out.Ok();
}

bool CGBalonMsgLevelObject::LoadBinary(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager)
{
    if (!CGLevelObject::LoadBinary(file, pRenderer, pSndManager))
        return false;
    // The renderer is attached before the fields are read so the atlas can be loaded at the end.
    AttachResources(pRenderer, pSndManager);
    CGRecordReader in(file);
    std::int32_t nVersion = 1;
    // An unreadable version is taken as 1 and loading goes on.
    if (!in.Int(nVersion).Ok())
        nVersion = 1;
    // The text box part sits between the version and the frame fields.
    if (!LoadBoxRecord(file, in, pRenderer, pSndManager))
        return false;
    in.Float(m_fDelayComplete)
        .Int(m_nTileSize)
        .Int(m_nAppendixType)
        .Float(m_fAppendixPos)
        .String(m_strTexName);
    // Each later field is read only from the version that added it; older records keep the values
    // already held.
    if (nVersion >= 2)
        in.IntBool(m_blEnableAddCorner).Int(m_nAddCornerDX).Int(m_nAddCornerDY);
    if (nVersion >= 4)
        in.Byte(m_blModalDialog);
    if (nVersion >= 5)
        in.String(m_strOnCloseVarName);
    if (nVersion >= 6)
        in.Byte(m_blGenerateVar);
    if (nVersion >= 7)
        in.Byte(m_blEnableTopCenter).Byte(m_blEnableBtmCenter).Int(m_nCenterDX).Int(m_nCenterDY);
    if (nVersion >= 8)
        in.Byte(m_blModalDialogPosByTemplate);
    // Records of versions 1 and 2 get WantDropObjects both set and available.
    if (nVersion == 1 || nVersion == 2)
    {
        m_nFlags |= EGLevObjFlag_WantDropObjects;
        m_nAvailableFlags |= EGLevObjFlag_WantDropObjects;
    }
    // The atlas load result does not affect the return; only the reader's status does.
    LoadTileTexture();
    return in.Ok();
}

CGLevelObject* CGBalonMsgLevelObject::Clone()
{
    auto* pClone = new CGBalonMsgLevelObject;
    pClone->CopyBoxFrom(*this);
    pClone->m_blModalDialog = m_blModalDialog;
    pClone->m_blEnableAddCorner = m_blEnableAddCorner;
    pClone->m_nAddCornerDX = m_nAddCornerDX;
    pClone->m_nAddCornerDY = m_nAddCornerDY;
    pClone->CopyFrom(this);
    pClone->m_nTileSize = m_nTileSize;
    pClone->m_nAppendixType = m_nAppendixType;
    pClone->m_fAppendixPos = m_fAppendixPos;
    pClone->m_strTexName.Assign(m_strTexName.GetText());
    pClone->m_fTexWidth = m_fTexWidth;
    pClone->m_fTexHeight = m_fTexHeight;
    pClone->m_strOnCloseVarName.Assign(m_strOnCloseVarName.GetText());
    pClone->m_blGenerateVar = m_blGenerateVar;
    pClone->m_blEnableTopCenter = m_blEnableTopCenter;
    pClone->m_blEnableBtmCenter = m_blEnableBtmCenter;
    pClone->m_nCenterDX = m_nCenterDX;
    pClone->m_nCenterDY = m_nCenterDY;
    pClone->m_blModalDialogPosByTemplate = m_blModalDialogPosByTemplate;
    // Renderer and atlas are shared by reference, so the clone draws without reloading. Its closed
    // and click-taken states start false.
    GERef_Set(pClone->m_pRenderer, m_pRenderer);
    GERef_Set(pClone->m_pTexture, m_pTexture);
    return pClone;
}

} // namespace GE20
