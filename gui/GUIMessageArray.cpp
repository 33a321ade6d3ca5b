/*
 * Keeps a reference-counted list of message objects. It can write and read them as a versioned
 * record, post all of them to a control, and show them to the editor as one array property. The
 * free helpers manage an optional array held in another object's field: Ensure creates it on first
 * need, Release empties and drops it, Post holds it while posting, and the field save/load writes
 * a presence flag before the record. Each list entry carries one reference that the list owns.
 */
#include "gui/GUIMessageArray.h"

#include <new>

#include "core/GFile.h"
#include "core/GLog.h"
#include "core/GRecord.h"
#include "core/GRecordStream.h"
#include "gui/GUIControl3.h"

namespace GE20
{

namespace
{

constexpr std::int32_t RECORD_VERSION = 1;

const SEditParamEntry s_Entries[] = {
    {u"m_arrMessages", EGParamType_Array, u"Messages"},
};
const CEditParamTable s_Table(s_Entries);

bool IsMessages(LPCWSTR pszName)
{
    return GEParams_NameEquals(pszName, u"m_arrMessages");
}

} // namespace

CGUIMessageArray::CGUIMessageArray() : m_arrMessages(GROW_BY) {}

bool CGUIMessageArray::Save(CGFile& file)
{
    if (!file.IsOpen())
        return false;
    CGRecordWriter out(file);
    // Record order: version, message count, then each message's record.
    out.Int(RECORD_VERSION).Int(m_arrMessages.GetCount());
    for (CGUIMessage3CPI* pMsg : m_arrMessages)
        out.Also(pMsg->Save(file));
    return out.Ok();
}

bool CGUIMessageArray::Load(CGFile& file)
{
    if (!file.IsOpen())
        return false;
    std::int32_t nVersion = RECORD_VERSION;
    std::int32_t nCount = 0;
    GERecord_ReadInt(file, nVersion);
    GERecord_ReadInt(file, nCount);
    // The count is checked against the file using the smallest message record of 20 bytes, before
    // any object is created.
    if (!GERecord_CountFits(file, nCount, CGUIMessage3::MIN_RECORD_BYTES))
    {
        GELog_Print(nullptr, u"CGUIMessageArray::Load() error: %d messages do not fit in the file", nCount);
        return false;
    }
    for (std::int32_t i = 0; i < nCount; ++i)
    {
        auto* pMsg = new (std::nothrow) CGUIMessage3CPI;
        if (!pMsg)
            continue;
        pMsg->Load(file);
        // On success the list keeps the reference from new. On failure it is released here.
        if (!m_arrMessages.Append(pMsg)) // the list takes the creator's reference
            pMsg->Release();
    }
    return true;
}

bool CGUIMessageArray::CopyFrom(const CGUIMessageArray* pOther)
{
    // Emptied first, an array copied from itself would lose every message: it stays as it is.
    if (pOther == this)
        return true;
    // The array is emptied before the null check, so a null source leaves it empty and returns
    // false.
    Clear();
    if (!pOther)
        return false;
    // Each message is copied into a new object, so the two arrays share none.
    for (CGUIMessage3CPI* pMsg : pOther->m_arrMessages)
        AppendMessage(pMsg->m_Msg);
    return true;
}

int CGUIMessageArray::PostAll(CGUIControl3* pControl) const
{
    if (!pControl)
        return 0;
    int nResult = 0;
    // The count is read again on each pass because a handler may shrink the array.
    for (int i = 0; i < m_arrMessages.GetCount(); ++i)
    {
        // Held for the call: a message may make a handler change this array.
        CGUIMessage3CPI* pMsg = m_arrMessages.GetItemAddRef(i);
        if (!pMsg)
            break;
        const CGUIMessage3& msg = pMsg->m_Msg;
        // Empty texts are passed as null, and the result bits of every message are OR'ed together.
        nResult |= pControl->PostMessage(GEGUI_TextOrNull(msg.m_strCtrlID), msg.m_nMsgID, msg.m_nSysCmdID,
                                         GEGUI_TextOrNull(msg.m_strUserCmdID), msg.m_nFlags);
        pMsg->Release();
    }
    return nResult;
}

bool CGUIMessageArray::AppendMessage(const CGUIMessage3& msg)
{
    auto* pMsg = new (std::nothrow) CGUIMessage3CPI(msg);
    if (!pMsg)
        return false;
    if (m_arrMessages.Append(pMsg))
        return true;
    // A message the list would not take is freed here, and false is returned.
    pMsg->Release();
    return false;
}

CGUIMessage3* CGUIMessageArray::GetMessage(int nIndex) const
{
    // Points into an object the list holds. No reference is added, so the pointer is only good
    // while the entry stays in the list.
    CGUIMessage3CPI* pMsg = m_arrMessages.GetAt(nIndex);
    return pMsg ? &pMsg->m_Msg : nullptr;
}

CEditParams* CGUIMessageArray::Clone()
{
    auto* pCopy = new CGUIMessageArray;
    pCopy->CopyFrom(this);
    return pCopy;
}

CEditParams* CGUIMessageArray::QueryInterface(int nInterfaceID)
{
    return GEParams_QueryInterface(this, nInterfaceID);
}

GE_PARAM_LIST_IMPL(CGUIMessageArray, CEditParams, s_Table);

EGParamType CGUIMessageArray::GetArrayElementType(LPCWSTR pszName)
{
    return IsMessages(pszName) ? EGParamType_Object : CEditParams::GetArrayElementType(pszName);
}

int CGUIMessageArray::GetArraySize(LPCWSTR pszName)
{
    return IsMessages(pszName) ? m_arrMessages.GetCount() : -1;
}

bool CGUIMessageArray::GetArrayElement(LPCWSTR pszName, int nIndex, CEditParamValue& value)
{
    if (!IsMessages(pszName))
        return CEditParams::GetArrayElement(pszName, nIndex, value);
    if (CGUIMessage3CPI* pMsg = m_arrMessages.GetAt(nIndex))
        value.SetObject(pMsg);
    return true;
}

int CGUIMessageArray::AddArrayElement(LPCWSTR pszName)
{
    if (!IsMessages(pszName))
        return CEditParams::AddArrayElement(pszName);
    // Appends a default message: the None id and command, no flags and empty texts.
    AppendMessage(CGUIMessage3());
    return 1;
}

bool CGUIMessageArray::RemoveArrayElement(LPCWSTR pszName, int nIndex)
{
    if (!IsMessages(pszName))
        return CEditParams::RemoveArrayElement(pszName, nIndex);
    return m_arrMessages.ReleaseAt(nIndex);
}

bool CGUIMessageArray::ClearArray(LPCWSTR pszName)
{
    if (!IsMessages(pszName))
        return CEditParams::ClearArray(pszName);
    Clear();
    return true;
}

bool CGUIMessageArray::SwapArrayElements(LPCWSTR pszName, int nIndex1, int nIndex2)
{
    if (!IsMessages(pszName))
        return CEditParams::SwapArrayElements(pszName, nIndex1, nIndex2);
    return m_arrMessages.Swap(nIndex1, nIndex2);
}

// ---- A list owned in a field ----

CGUIMessageArray* GEGUI_EnsureMessageArray(CGUIMessageArray*& pArray)
{
    // Creates the array only when the field is null. It stays null if allocation fails.
    if (!pArray)
        pArray = new (std::nothrow) CGUIMessageArray;
    return pArray;
}

void GEGUI_ReleaseMessageArray(CGUIMessageArray*& pArray)
{
    if (!pArray)
        return;
    // The messages are released before the array's own reference, and the field ends up null.
    pArray->Clear();
    GERef_Reset(pArray);
}

int GEGUI_PostMessageArray(CGUIMessageArray* pArray, CGUIControl3* pControl)
{
    if (!pArray)
        return 0;
    // Held while posting, since a handler may release the field that owns this array.
    pArray->AddRef();
    const int nResult = pArray->PostAll(pControl);
    pArray->Release();
    return nResult;
}

void GEGUI_CopyMessageArray(CGUIMessageArray*& pArray, const CGUIMessageArray* pOther)
{
    if (CGUIMessageArray* pOwn = GEGUI_EnsureMessageArray(pArray))
        pOwn->CopyFrom(pOther);
}

bool GEGUI_SaveMessageArrayField(CGFile& file, CGUIMessageArray* pArray)
{
    // Writes 1 followed by the array's record, or 0 alone when there is no array.
    if (!GERecord_WriteInt(file, pArray ? 1 : 0))
        return false;
    return !pArray || pArray->Save(file);
}

bool GEGUI_LoadMessageArrayField(CGFile& file, CGUIMessageArray*& pArray)
{
    std::int32_t nPresent = 0;
    GERecord_ReadInt(file, nPresent);
    // A zero flag leaves the field as it is.
    if (nPresent == 0)
        return true;
    CGUIMessageArray* pOwn = GEGUI_EnsureMessageArray(pArray);
    // Loading into an existing array appends the loaded messages after those it already holds.
    return pOwn && pOwn->Load(file);
}

} // namespace GE20
