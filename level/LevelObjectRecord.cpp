// The base record of every level object.

#include "core/GFile.h"
#include "core/GRecordStream.h"
#include "level/LevelObject.h"
#include "level/LogicFlags.h"

namespace GE20
{

// The class id goes ahead of the version, and LoadBinary starts reading at the version; the other
// fields follow in the order of the newest load, so a new field goes at the end here and behind a
// new version test there.
bool CGLevelObject::SaveBinary(CGFile& file)
{
    CGRecordWriter out(file);
    out.Int(m_nCLSID).Int(RECORD_VERSION).Dword(m_nFlags).Dword(m_nAvailableFlags).String(m_strMouseCur);
    out.Float(m_fFadeAlphaSpeedIn).Float(m_fFadeScaleSpeedIn).Int(m_nViewMode).Float(m_fVibroTime);
    out.Float(m_fMinAlphaValue).Float(m_fMaxAlphaValue).Int(m_nInventoryCategory);
    out.Vector3(m_vHintPos).IntBool(m_blHintPosEnable);
    out.Float(m_fFadeAlphaSpeedOut).Float(m_fFadeScaleSpeedOut);
    out.String(m_strDisableModalDialog).String(m_strMouseCurDisable).String(m_strEnableModalDialog);
    out.String(m_strEnableModalDlgOnCloseVarName).String(m_strDisableModalDlgOnCloseVarName);
    out.String(m_strEnableSound).String(m_strDisableSound);
    out.Int(m_nUserExecFlags).Vector3(m_vInitialPos);
    return out.Ok();
}

bool CGLevelObject::LoadBinary(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager)
{
    // A closed file fails before any resource is attached or any field changes.
    if (!file.IsOpen())
        return false;
    AttachResources(pRenderer, pSndManager);

    CGRecordReader in(file);
    // Stays 1 when the version word cannot be read, so only m_nFlags is then attempted.
    std::int32_t nVersion = 1;
    in.Int(nVersion);
    in.Dword(m_nFlags);
    if (nVersion >= 2)
        in.Dword(m_nAvailableFlags);
    if (nVersion >= 3)
        in.String(m_strMouseCur);
    if (nVersion >= 4)
    {
        in.Float(m_fFadeAlphaSpeedIn).Float(m_fFadeScaleSpeedIn);
        // Before version 16 one speed served both directions.
        if (nVersion < 16 && in.Ok())
        {
            // For version 16 and later these copies are replaced by the stored out speeds read
            // further down.
            m_fFadeAlphaSpeedOut = m_fFadeAlphaSpeedIn;
            m_fFadeScaleSpeedOut = m_fFadeScaleSpeedIn;
        }
    }
    if (nVersion >= 5)
        in.Int(m_nViewMode);
    if (nVersion >= 6)
        in.Float(m_fVibroTime);
    if (nVersion >= 7)
    {
        in.Float(m_fMinAlphaValue).Float(m_fMaxAlphaValue);
        // The current alpha starts at the maximum just read; a record older than version 7 leaves
        // m_fCurAlpha as it was.
        if (in.Ok())
            m_fCurAlpha = m_fMaxAlphaValue;
    }
    if (nVersion >= 8)
        in.Int(m_nInventoryCategory);
    if (nVersion >= 9)
        in.Vector3(m_vHintPos).IntBool(m_blHintPosEnable);
    // Versions 10 to 15 add no field to this record, so none is read for them.
    if (nVersion >= 16)
        in.Float(m_fFadeAlphaSpeedOut).Float(m_fFadeScaleSpeedOut);
    if (nVersion >= 17)
        in.String(m_strDisableModalDialog);
    if (nVersion >= 18)
        in.String(m_strMouseCurDisable);
    if (nVersion >= 19)
        in.String(m_strEnableModalDialog);
    if (nVersion >= 20)
        in.String(m_strEnableModalDlgOnCloseVarName).String(m_strDisableModalDlgOnCloseVarName);
    if (nVersion >= 21)
        in.String(m_strEnableSound).String(m_strDisableSound);
    if (nVersion >= 22)
        in.Int(m_nUserExecFlags);
    if (nVersion >= 23)
        in.Vector3(m_vInitialPos);

    // Runs on flags read now or kept from before, and runs even when a read failed; e.g. an old
    // word 0x80000004 becomes 0xC4.
    m_nAvailableFlags = GELevel_ConvertOldLogicFlags(m_nAvailableFlags);
    m_nFlags = GELevel_ConvertOldLogicFlags(m_nFlags);
    return in.Ok();
}

} // namespace GE20
