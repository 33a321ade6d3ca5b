#pragma once
// CGEvent: the base of the twenty-two event kinds through which a level's logic asks for anything
// beyond switching flags and variables. An event names where it goes (a frame address and a handler
// kind, a frame path, an object ID or a list of them) and carries what its kind asks for. Predicates,
// objects, frames and channel data hold events in lists and send them through the logic VM, which
// routes them; the receiver that acts on an event marks it processed.
//
// The kinds (EGEventID) are created by the factory of EventFactory.h. Every kind keeps the base fields
// below, lists its own properties after the base's eleven and writes its own record block after the
// base block:
//
//   int32 event id; int32 version (3); int32 m_blLOIDVariable; int32 m_nFrameAddr;
//   int32 m_nEventHandler; m_strFrameID, m_strLOID, m_strEventName (strings);
//   from version 2: int32 m_blAvailableForDisabledLO;
//   from version 3: int32 count of m_arrStrLOIDS, then per entry an int32 presence word and, when it
//   is non-zero, the string;
//   then the kind's block: int32 kind version and the kind's fields.
//
// Records carry no length: a reader that cannot make sense of a record cannot find the next one.

#include "core/GFile.h"
#include "core/GString.h"
#include "level/EditParamFields.h"

namespace GE20
{

// Event ids, the factory's keys and the first word of every event record.
enum EGEventID : int
{
    EGEventID_Cmd = 0,
    EGEventID_Logic = 1,
    EGEventID_Sound = 2,
    EGEventID_Animation = 3,
    EGEventID_CmdString = 4,
    EGEventID_CreatePSLO = 5,
    EGEventID_Counter = 6,
    EGEventID_LogicVar = 7,
    EGEventID_Move = 8,
    EGEventID_CloneTemplateLO = 9,
    EGEventID_ReplaceLO = 10,
    EGEventID_AddToInventory = 11,
    EGEventID_AppearLO = 12,
    EGEventID_ChangeProperty = 13,
    EGEventID_ShowDialog = 14,
    EGEventID_SetHintRule = 15,
    EGEventID_AutoReplaceLO = 16,
    EGEventID_AutoAddToInventory = 17,
    EGEventID_RuleParams = 18,
    EGEventID_ChanelData = 19,
    EGEventID_TargetList = 20,
    EGEventID_ISpy = 21,
    EGEventID_Count = 22
};

// Which frame or service an event goes to (m_nFrameAddr).
enum EGEventFrameAddr : int
{
    EGEventFrameAddr_ToAllTree = 0,
    EGEventFrameAddr_ToCurrent = 1,
    EGEventFrameAddr_ToParent = 2,
    EGEventFrameAddr_ToFramePath = 3,
    EGEventFrameAddr_ToUserHandler = 4,
    EGEventFrameAddr_ToSystem = 5,
    EGEventFrameAddr_ToInventory = 6,
    EGEventFrameAddr_ToLVMHandler = 7
};

// Which receivers inside that frame get it (m_nEventHandler).
enum EGEventHandler : int
{
    EGEventHandler_ToAll = 0,
    EGEventHandler_ToLOID = 1,
    EGEventHandler_ToFirstHandler = 2,
    EGEventHandler_ToSystem = 3,
    EGEventHandler_ToFrame = 4,
    EGEventHandler_ToCurrentObject = 5
};

// Where an event goes, as CGEvent::GetRouting gives it to the logic VM and to senders.
struct SEventRouting
{
    int m_nFrameAddr = EGEventFrameAddr_ToCurrent;
    int m_nEventHandler = EGEventHandler_ToLOID;
    bool m_blLOIDVariable = false;
    CGString m_strFrameID;
    CGString m_strLOID;
};

class CGEvent : public TGEditParamFields<CEditParams>
{
public:
    // The version of the base block written.
    static constexpr int BASE_VERSION = 3;
    // The fewest bytes an event record can take: the event id, a version-1 base block with three empty
    // strings, and the kind's version word. Readers bound their counts of event records by it.
    static constexpr int MIN_RECORD_BYTES = 4 * 5 + 4 * 3 + 4;

    ~CGEvent() override = default;
    CGEvent(const CGEvent&) = delete;
    CGEvent& operator=(const CGEvent&) = delete;

    // ---- Property interface ----
    // The kind's class id (level family); kinds 18 and 21 share 0x42B.
    int GetCLSID() override;
    void* GetObjectPtr() override { return this; }
    CEditParams* QueryInterface(int nInterfaceID) override;
    // The eleven base entries: "Common properties", m_nEventID (read only, reads the kind name),
    // m_strEventName, m_nFrameAddr, m_nEventHandler, m_strFrameID, m_strLOID, m_arrStrLOIDS,
    // m_blLOIDVariable, m_blAvailableForDisabledLO, "__Common properties". Each kind lists its own
    // group after them.
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;
    LPCWSTR GetParamTypeName(LPCWSTR pszName) override;
    // String lists (m_arrStrLOIDS, and the target names of the target-list kind): element type
    // String, size, get, set (where the list allows it), add (an empty string; its index), remove,
    // clear and swap. Insert and find keep the defaults.
    EGParamType GetArrayElementType(LPCWSTR pszName) override;
    int GetArraySize(LPCWSTR pszName) override;
    bool SetArrayElement(LPCWSTR pszName, int nIndex, const CEditParamValue& value) override;
    bool GetArrayElement(LPCWSTR pszName, int nIndex, CEditParamValue& value) override;
    int AddArrayElement(LPCWSTR pszName) override;
    bool RemoveArrayElement(LPCWSTR pszName, int nIndex) override;
    bool ClearArray(LPCWSTR pszName) override;
    bool SwapArrayElements(LPCWSTR pszName, int nIndex1, int nIndex2) override;

    // ---- Event operations ----
    // A new event of the same kind that has copied this one (CopyFrom), with one reference for the
    // caller; its record is byte for byte this event's record.
    CGEvent* Clone() override;
    virtual int GetEventID() { return m_nEventID; }
    // Writes the event id and the base block (a kind then writes its own block); false for a closed
    // file.
    virtual bool SaveBinary(CGFile& file);
    // Reads the base block, the event id excluded (GELevel_ReadEvent read it). False for a closed file
    // and for a corrupt record: a count of object IDs beyond what remains of the file (logged).
    virtual bool LoadBinary(CGFile& file);
    virtual bool SetProcessed(bool blProcessed);
    virtual bool IsProcessed() { return m_blProcessed; }
    virtual bool ResetProcessed();
    // Copies the routing and base fields of the source (its object IDs appended to this event's) and,
    // in each kind, the kind's own fields when the source is of the same kind. The event id and the
    // processed flag stay. Nothing for a null source.
    virtual void CopyFrom(CGEvent* pSource);

    void GetRouting(SEventRouting& routing) const;
    // Addresses the event to one object of the inventory frame: "To Inventory", "To LOID", no frame
    // path, the object ID, not a variable.
    void AddressToInventoryObject(LPCWSTR pszObjectID);

    int m_nEventID;
    bool m_blProcessed = false;
    int m_nFrameAddr = EGEventFrameAddr_ToCurrent;
    int m_nEventHandler = EGEventHandler_ToLOID;
    CGString m_strEventName;
    // "Is AddressObjectID variable": m_strLOID names a letter variable rather than an object.
    bool m_blLOIDVariable = false;
    CGString m_strFrameID;
    CGString m_strLOID;
    CGStringArray m_arrStrLOIDS;
    bool m_blAvailableForDisabledLO = false;
    // The logic VM's system handler that a "To LVM Handler" event goes to; set at run time, not saved.
    int m_nHandlerIndex = -1;

protected:
    // A kind's constructor: its event id, default event name and default routing.
    CGEvent(int nEventID, LPCWSTR pszDefaultName, int nFrameAddr = EGEventFrameAddr_ToCurrent,
            int nEventHandler = EGEventHandler_ToLOID);

    SEditParamField FindField(LPCWSTR pszName) override;
    // The string list behind a string-array property, or null for another name; *pblSettable tells
    // whether its elements may be set through the property interface.
    virtual CGStringArray* FindStringList(LPCWSTR pszName, bool* pblSettable);
    // The label of m_strFrameID ("Frame Path"; the sound kind calls it "Frame ID").
    virtual LPCWSTR GetFrameIDLabel();
    // Reads the int32 version that starts a kind's block (1 when it cannot be read).
    static int ReadKindVersion(CGFile& file);
    // Whether the source is an event of the given kind (a kind copies its own fields only then).
    static bool IsKind(CGEvent* pSource, int nEventID)
    {
        return pSource && pSource->GetEventID() == nEventID;
    }
};

// Appends a copy of every string of the source list to the destination list; a list appended to
// itself ends with a copy of each string it held before.
void GELevel_AppendStrings(CGStringArray& dst, const CGStringArray& src);

} // namespace GE20
