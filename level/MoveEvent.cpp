/*
 * Gives the move event an editable operation, field mask, position, scale, angle, shake time and
 * sort flag, and writes, reads and copies them after the base event's data. FindField maps each
 * listed name to its member: the operation through a name-to-value enum, the mask through a flag
 * table and the angle through an angle field. Any other name goes to CGEvent. Saving always writes
 * the current layout, while loading reads the version and takes later fields only from records
 * that carry them.
 */
#include "level/MoveEvent.h"

#include "core/GRecord.h"
#include "core/GRecordStream.h"
#include "level/LevelRecord.h"

namespace GE20
{

namespace
{

const SEditParamEntry s_Entries[] = {
    {u"LogicVar properties", EGParamType_GroupBegin, nullptr},
    {u"m_nCmdID", EGParamType_Enum, u"Operation"},
    {u"m_nFieldMask", EGParamType_Flags, u"Field Mask"},
    {u"m_vPos", EGParamType_Vector3, u"Position"},
    {u"m_vScale", EGParamType_Vector3, u"Scale"},
    {u"m_fAngleZ", EGParamType_Float, u"AngleZ"},
    {u"m_fVibroTime", EGParamType_Float, u"Vibro Time"},
    {u"m_blSortByZ", EGParamType_Bool, u"Sort By Z"},
    {u"__LogicVar properties", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

const LPCWSTR s_OpNames[] = {u"Set", u"Add"};
const int s_OpValues[] = {EGMoveEventOp_Set, EGMoveEventOp_Add};
const SEditParamEnum s_OpEnum = GEParams_MakeEnum(s_OpNames, s_OpValues);

// The names and the bit values pair by position, so the mask is edited as four checkboxes with
// values 1, 2, 4 and 8.
const LPCWSTR s_FieldNames[] = {u"Pos", u"Scale", u"AngleZ", u"Vibro Time"};
const DWORD s_FieldValues[] = {EGMoveEventField_Pos, EGMoveEventField_Scale, EGMoveEventField_AngleZ,
                               EGMoveEventField_VibroTime};
const SEditParamFlags s_FieldFlags = GEParams_MakeFlags(s_FieldNames, s_FieldValues);

} // namespace

CGMoveEvent::CGMoveEvent() : CGEvent(EGEventID_Move, u"move_event_") {}

GE_PARAM_LIST_IMPL(CGMoveEvent, CGEvent, s_Table);

SEditParamField CGMoveEvent::FindField(LPCWSTR pszName)
{
    if (GEParams_NameEquals(pszName, u"m_nCmdID"))
        return SEditParamField::Enum(m_nCmdID, s_OpEnum);
    if (GEParams_NameEquals(pszName, u"m_nFieldMask"))
        return SEditParamField::Flags(m_nFieldMask, s_FieldFlags);
    if (GEParams_NameEquals(pszName, u"m_vPos"))
        return SEditParamField::Vector3(m_vPos);
    if (GEParams_NameEquals(pszName, u"m_vScale"))
        return SEditParamField::Vector3(m_vScale);
    // The member holds radians, and the angle field is what the editor lists it through, in
    // degrees according to the header.
    if (GEParams_NameEquals(pszName, u"m_fAngleZ"))
        return SEditParamField::Angle(m_fAngleZ);
    if (GEParams_NameEquals(pszName, u"m_fVibroTime"))
        return SEditParamField::Float(m_fVibroTime);
    if (GEParams_NameEquals(pszName, u"m_blSortByZ"))
        return SEditParamField::Bool(m_blSortByZ);
    return CGEvent::FindField(pszName);
}

bool CGMoveEvent::SaveBinary(CGFile& file)
{
    if (!CGEvent::SaveBinary(file))
        return false;
    CGRecordWriter out(file);
    // Saving always writes KIND_VERSION, so a loaded older record is written back in the version-3
    // layout with its default fields filled in.
    out.Int(KIND_VERSION);
    out.Int(m_nCmdID);
    out.Int(m_nFieldMask);
    out.Vector3(m_vPos);
    out.Vector3(m_vScale);
    out.Float(m_fAngleZ);
    out.Float(m_fVibroTime);
    // A single byte, matched by GERecord_ReadBool when the record is read.
    out.Byte(m_blSortByZ);
    return out.Ok();
}

bool CGMoveEvent::LoadBinary(CGFile& file)
{
    if (!CGEvent::LoadBinary(file))
        return false;
    // The version decides which trailing fields exist. A version-1 record ends after the angle; a
    // version-2 record adds the shake time.
    const int nVersion = ReadKindVersion(file);
    GERecord_ReadInt(file, m_nCmdID);
    GERecord_ReadInt(file, m_nFieldMask);
    GELevelRecord_ReadVector3(file, m_vPos);
    GELevelRecord_ReadVector3(file, m_vScale);
    GERecord_ReadFloat(file, m_fAngleZ);
    // Fields missing from older records keep their current values; on a fresh event these are 0
    // seconds and false.
    if (nVersion >= 2)
        GERecord_ReadFloat(file, m_fVibroTime);
    if (nVersion >= 3)
        GERecord_ReadBool(file, m_blSortByZ);
    return true;
}

void CGMoveEvent::CopyFrom(CGEvent* pSource)
{
    CGEvent::CopyFrom(pSource);
    // A source of another kind gives only the base fields; the static_cast below relies on this
    // check.
    if (!IsKind(pSource, EGEventID_Move))
        return;
    const auto* pMove = static_cast<const CGMoveEvent*>(pSource);
    m_nCmdID = pMove->m_nCmdID;
    m_nFieldMask = pMove->m_nFieldMask;
    m_vPos = pMove->m_vPos;
    m_vScale = pMove->m_vScale;
    m_fAngleZ = pMove->m_fAngleZ;
    m_fVibroTime = pMove->m_fVibroTime;
    m_blSortByZ = pMove->m_blSortByZ;
}

} // namespace GE20
