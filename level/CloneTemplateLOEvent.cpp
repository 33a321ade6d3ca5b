/*
 * Gives the clone-template event its editor properties, its binary block and its copy. FindField
 * ties the template id to a template-name hint and the position source to the shared
 * GELevel_GetPosSrcEnum list. The block follows CGEvent's part. A version 1 block lacks the sort
 * byte, so LoadBinary keeps m_blSortFrameObjByZ as it was for such a block. CopyFrom copies the
 * five fields only between clone-template events.
 */
#include "level/CloneTemplateLOEvent.h"

#include "core/GRecord.h"
#include "core/GRecordStream.h"
#include "level/LevelRecord.h"

namespace GE20
{

namespace
{
const SEditParamEntry s_Entries[] = {
    {u"CloneTemplateObj properties", EGParamType_GroupBegin, nullptr},
    {u"m_strCreatedLOID", EGParamType_String, u"Created Object ID"},
    {u"m_strTemplateID", EGParamType_String, u"Template Object ID"},
    {u"m_nPosSrc", EGParamType_Enum, u"Position source"},
    {u"m_vPos", EGParamType_Vector3, u"Position"},
    {u"m_blSortFrameObjByZ", EGParamType_Bool, u"Resort Frame Objects By Z"},
    {u"__CloneTemplateObj properties", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);
} // namespace

// Routed To Current frame and To System handler; the created object's id starts as "Cloned
// Object".
CGCloneTemplateLOEvent::CGCloneTemplateLOEvent()
    : CGEvent(EGEventID_CloneTemplateLO, u"clone_obj_event_", EGEventFrameAddr_ToCurrent,
              EGEventHandler_ToSystem),
      m_strCreatedLOID(u"Cloned Object")
{
}

GE_PARAM_LIST_IMPL(CGCloneTemplateLOEvent, CGEvent, s_Table);

SEditParamField CGCloneTemplateLOEvent::FindField(LPCWSTR pszName)
{
    if (GEParams_NameEquals(pszName, u"m_strCreatedLOID"))
        return SEditParamField::String(m_strCreatedLOID);
    if (GEParams_NameEquals(pszName, u"m_strTemplateID"))
        return SEditParamField::String(m_strTemplateID, u"CGString_TemplateObjectName");
    if (GEParams_NameEquals(pszName, u"m_nPosSrc"))
        return SEditParamField::Enum(m_nPosSrc, GELevel_GetPosSrcEnum());
    if (GEParams_NameEquals(pszName, u"m_vPos"))
        return SEditParamField::Vector3(m_vPos);
    if (GEParams_NameEquals(pszName, u"m_blSortFrameObjByZ"))
        return SEditParamField::Bool(m_blSortFrameObjByZ);
    return CGEvent::FindField(pszName);
}

bool CGCloneTemplateLOEvent::SaveBinary(CGFile& file)
{
    if (!CGEvent::SaveBinary(file))
        return false;
    CGRecordWriter out(file);
    out.Int(KIND_VERSION);
    out.String(m_strCreatedLOID);
    out.String(m_strTemplateID);
    out.Int(m_nPosSrc);
    out.Vector3(m_vPos);
    // The bool goes out as one byte, which LoadBinary reads back with GERecord_ReadBool from
    // version 2 on.
    out.Byte(m_blSortFrameObjByZ);
    return out.Ok();
}

bool CGCloneTemplateLOEvent::LoadBinary(CGFile& file)
{
    if (!CGEvent::LoadBinary(file))
        return false;
    const int nVersion = ReadKindVersion(file);
    m_strCreatedLOID.Read(file);
    m_strTemplateID.Read(file);
    GERecord_ReadInt(file, m_nPosSrc);
    // Read through the level-record helper as three floats, matching out.Vector3 in SaveBinary.
    GELevelRecord_ReadVector3(file, m_vPos);
    if (nVersion >= 2)
        GERecord_ReadBool(file, m_blSortFrameObjByZ);
    // Answers true once CGEvent's part loaded; the kind reads are not checked.
    return true;
}

void CGCloneTemplateLOEvent::CopyFrom(CGEvent* pSource)
{
    CGEvent::CopyFrom(pSource);
    // Kind fields are copied only from another clone-template event, whose matching id makes the
    // static_cast valid.
    if (!IsKind(pSource, EGEventID_CloneTemplateLO))
        return;
    const auto* pClone = static_cast<const CGCloneTemplateLOEvent*>(pSource);
    m_strCreatedLOID.Assign(pClone->m_strCreatedLOID);
    m_strTemplateID.Assign(pClone->m_strTemplateID);
    m_nPosSrc = pClone->m_nPosSrc;
    m_vPos = pClone->m_vPos;
    m_blSortFrameObjByZ = pClone->m_blSortFrameObjByZ;
}

} // namespace GE20
