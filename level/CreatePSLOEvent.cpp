/*
 * Implements the particle-system creation event. Six fields are bound to the editor: the emitter
 * name as a file name with a .psf2 filter, the position source as an enumeration from
 * GELevel_GetPosSrcEnum, and the rest directly. They are written after the common event block in a
 * fixed order and read back in the same order. Records of version 1 end before
 * m_blSortFrameObjByZ.
 */
#include "level/CreatePSLOEvent.h"

#include "core/GRecord.h"
#include "core/GRecordStream.h"
#include "level/LevelRecord.h"

namespace GE20
{

namespace
{

const SEditParamEntry s_Entries[] = {
    {u"CreatePSLO properties", EGParamType_GroupBegin, nullptr},
    {u"m_strCreatedLOID", EGParamType_String, u"Created Object ID"},
    {u"m_strEmitterFilename", EGParamType_FileName, u"Emitter filename"},
    {u"m_nPosSrc", EGParamType_Enum, u"Position source"},
    {u"m_vPos", EGParamType_Vector3, u"Position"},
    {u"m_blPaused", EGParamType_Bool, u"Paused"},
    {u"m_blSortFrameObjByZ", EGParamType_Bool, u"Resort Frame Objects By Z"},
    {u"__CreatePSLO properties", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

// This holds label and pattern pairs separated by NULs. The literal's own terminator supplies the
// second NUL that ends the list, and FileName records its size in bytes with that terminator
// included.
const WCHAR s_szEmitterFilter[] = u"PS Emitter *.psf2\0*.psf2\0All files *.*\0*.*\0";

} // namespace

CGCreatePSLOEvent::CGCreatePSLOEvent()
    : CGEvent(EGEventID_CreatePSLO, u"create_ps_event_", EGEventFrameAddr_ToCurrent, EGEventHandler_ToSystem),
      m_strCreatedLOID(u"new PS")
{
}

GE_PARAM_LIST_IMPL(CGCreatePSLOEvent, CGEvent, s_Table);

SEditParamField CGCreatePSLOEvent::FindField(LPCWSTR pszName)
{
    if (GEParams_NameEquals(pszName, u"m_strCreatedLOID"))
        return SEditParamField::String(m_strCreatedLOID);
    if (GEParams_NameEquals(pszName, u"m_strEmitterFilename"))
        return SEditParamField::FileName(m_strEmitterFilename, s_szEmitterFilter);
    if (GEParams_NameEquals(pszName, u"m_nPosSrc"))
        return SEditParamField::Enum(m_nPosSrc, GELevel_GetPosSrcEnum());
    if (GEParams_NameEquals(pszName, u"m_vPos"))
        return SEditParamField::Vector3(m_vPos);
    if (GEParams_NameEquals(pszName, u"m_blPaused"))
        return SEditParamField::Bool(m_blPaused);
    if (GEParams_NameEquals(pszName, u"m_blSortFrameObjByZ"))
        return SEditParamField::Bool(m_blSortFrameObjByZ);
    return CGEvent::FindField(pszName);
}

// No field is tagged, so the order here must match LoadBinary exactly; the bools are written as
// int32 words.
bool CGCreatePSLOEvent::SaveBinary(CGFile& file)
{
    if (!CGEvent::SaveBinary(file))
        return false;
    CGRecordWriter out(file);
    out.Int(KIND_VERSION);
    out.String(m_strCreatedLOID);
    out.String(m_strEmitterFilename);
    out.Int(m_nPosSrc);
    out.Vector3(m_vPos);
    out.IntBool(m_blPaused);
    out.IntBool(m_blSortFrameObjByZ);
    return out.Ok();
}

bool CGCreatePSLOEvent::LoadBinary(CGFile& file)
{
    if (!CGEvent::LoadBinary(file))
        return false;
    const int nVersion = ReadKindVersion(file);
    m_strCreatedLOID.Read(file);
    m_strEmitterFilename.Read(file);
    GERecord_ReadInt(file, m_nPosSrc);
    GELevelRecord_ReadVector3(file, m_vPos);
    GELevelRecord_ReadWideBool(file, m_blPaused);
    // For a version-1 record, the flag keeps its prior value, which is false on a freshly
    // constructed event.
    if (nVersion >= 2)
        GELevelRecord_ReadWideBool(file, m_blSortFrameObjByZ);
    return true;
}

// The common fields are copied from any event; the emitter fields only from another CreatePSLO
// event.
void CGCreatePSLOEvent::CopyFrom(CGEvent* pSource)
{
    CGEvent::CopyFrom(pSource);
    if (!IsKind(pSource, EGEventID_CreatePSLO))
        return;
    const auto* pCreate = static_cast<const CGCreatePSLOEvent*>(pSource);
    m_strCreatedLOID.Assign(pCreate->m_strCreatedLOID);
    m_strEmitterFilename.Assign(pCreate->m_strEmitterFilename);
    m_nPosSrc = pCreate->m_nPosSrc;
    m_vPos = pCreate->m_vPos;
    m_blPaused = pCreate->m_blPaused;
    m_blSortFrameObjByZ = pCreate->m_blSortFrameObjByZ;
}

} // namespace GE20
