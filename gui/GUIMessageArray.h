#pragma once
// CGUIMessageArray: an ordered list of messages that buttons, HUD controls, level objects, events and
// channel data keep and send as a whole.
//
// Record: int32 version (1), int32 count, then count message records.

#include "core/EditParams.h"
#include "core/GArray.h"
#include "gui/GUIMessage.h"

namespace GE20
{

class CGFile;
class CGUIControl3;

class CGUIMessageArray : public CEditParams
{
public:
    static constexpr int GROW_BY = 8;

    CGUIMessageArray();
    CGUIMessageArray(const CGUIMessageArray&) = delete;
    CGUIMessageArray& operator=(const CGUIMessageArray&) = delete;

    // False for a closed file.
    bool Save(CGFile& file);
    // Appends the record's messages to those already here. False for a closed file, and (with a log
    // line, nothing appended) for a count that the rest of the file cannot hold.
    bool Load(CGFile& file);
    // Releases every message, then appends a clone of each of the other's messages in order; from
    // itself the array stays as it is. False for a null other (the array is then empty).
    bool CopyFrom(const CGUIMessageArray* pOther);

    // PostMessage on the control for each message in order; the OR of the answers, 0 for a null
    // control or an empty array.
    int PostAll(CGUIControl3* pControl) const;

    // Appends a new message object holding a copy of the record; false when memory runs out.
    bool AppendMessage(const CGUIMessage3& msg);
    // Releases every message.
    void Clear() { m_arrMessages.ReleaseAll(); }
    int GetCount() const { return m_arrMessages.GetCount(); }
    // The record of message i (no reference added), or null out of range.
    CGUIMessage3* GetMessage(int nIndex) const;

    // ---- Property interface: the array "m_arrMessages" of message objects ----
    int GetCLSID() override { return GEGUI_MESSAGEARRAY_CLSID; }
    void* GetObjectPtr() override { return this; }
    // A new array holding clones of every message.
    CEditParams* Clone() override;
    CEditParams* QueryInterface(int nInterfaceID) override;
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    EGParamType GetArrayElementType(LPCWSTR pszName) override;
    // The number of messages; -1 for another name.
    int GetArraySize(LPCWSTR pszName) override;
    // The message object i; an index out of range leaves the value alone and still answers true.
    bool GetArrayElement(LPCWSTR pszName, int nIndex, CEditParamValue& value) override;
    // Appends a new empty message; answers 1.
    int AddArrayElement(LPCWSTR pszName) override;
    bool RemoveArrayElement(LPCWSTR pszName, int nIndex) override;
    bool ClearArray(LPCWSTR pszName) override;
    bool SwapArrayElements(LPCWSTR pszName, int nIndex1, int nIndex2) override;

    TGRefArray<CGUIMessage3CPI> m_arrMessages;
};

// A message list that a control owns in a field and that its Clear releases (the field is null
// afterwards): the operations below keep working on such a field.

// Creates the list in the field when there is none; answers it (null when memory runs out).
CGUIMessageArray* GEGUI_EnsureMessageArray(CGUIMessageArray*& pArray);
// Empties the list and releases it; the field becomes null.
void GEGUI_ReleaseMessageArray(CGUIMessageArray*& pArray);
// Posts every message of the list through the control; 0 without a list. The list is held for the
// call: a handler may clear the control, which releases it.
int GEGUI_PostMessageArray(CGUIMessageArray* pArray, CGUIControl3* pControl);
// The field becomes a copy of the other's list (created when missing; emptied for no other).
void GEGUI_CopyMessageArray(CGUIMessageArray*& pArray, const CGUIMessageArray* pOther);
// The record's presence word (1 when the list exists, else 0), then the list's record.
bool GEGUI_SaveMessageArrayField(CGFile& file, CGUIMessageArray* pArray);
// Reads the presence word; when it is not 0 the list is created when missing and the record's
// messages are appended. False when the list's record cannot be read.
bool GEGUI_LoadMessageArrayField(CGFile& file, CGUIMessageArray*& pArray);

} // namespace GE20
