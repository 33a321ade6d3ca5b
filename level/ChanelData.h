#pragma once
// CGChanelData: the payload that the GUI and the scene logic pass to each other. A GUI button carries
// channel data and hands it to the level when pressed; a channel-data event carries it from the scene
// logic to the GUI manager. Four kinds derive from it: LVM Events (events for the logic VM), GUI
// Button (a command for a GUI control), Command String (two command texts) and GUI Message (a list of
// GUI messages). All share an address part: how the data is delivered, who handles it and which
// control receives it.
//
// Record: int32 kind; int32 version (1, not tested); int32 m_nMethod; int32 m_nHdl; m_strAddrPath;
// m_strAddrObj; then the kind's block, which starts with its own int32 version (1, not tested).
//
// GEChanel_ReadChanelData reads a record, GEChanel_CreateChanelData makes a kind; GEChanel_GetKindByIndex
// and GEChanel_GetKindName serve the holders' object properties (ChanelDataParams.h).

#include "core/GFile.h"
#include "core/GString.h"
#include "level/EditParamFields.h"

namespace GE20
{

enum EGChanelKind : int
{
    EGChanelKind_LVMEvents = 1,
    EGChanelKind_GUIButton = 2,
    EGChanelKind_CmdString = 3,
    EGChanelKind_GUIMessage = 4
};

// How the data is delivered (m_nMethod).
enum EGChanelMethod : int
{
    EGChanelMethod_DoNothing = 0,
    EGChanelMethod_Send = 1,
    EGChanelMethod_Post = 2
};

// Who handles it (m_nHdl).
enum EGChanelHdl : int
{
    EGChanelHdl_ToSystem = 0,
    // The control at m_strAddrPath / m_strAddrObj.
    EGChanelHdl_ToObject = 1
};

class CGChanelData : public TGEditParamFields<CEditParams>
{
public:
    static constexpr int VERSION = 1;
    // The fewest bytes of a record: kind, version, method, handler, two empty strings, block version.
    static constexpr int MIN_RECORD_BYTES = 4 * 4 + 4 * 2 + 4;

    ~CGChanelData() override = default;
    CGChanelData(const CGChanelData&) = delete;
    CGChanelData& operator=(const CGChanelData&) = delete;

    int GetKind() const { return m_nKind; }

    // ---- Property interface ----
    // 0x800 + the kind (0x801 to 0x804).
    int GetCLSID() override { return EGClassFamily_ChanelData + m_nKind; }
    void* GetObjectPtr() override { return this; }
    CEditParams* QueryInterface(int nInterfaceID) override;
    // "Chanel Data": m_nMethod, m_nHdl, m_strAddrPath, m_strAddrObj; each kind lists its own group
    // after it.
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    // Answers true for every name; a name of no property leaves the value untouched.
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;

    // ---- Channel-data operations ----
    // A new datum of the same kind with the same contents, one reference for the caller.
    CGChanelData* Clone() override;
    // Copies the address part; false for a null source. Each kind then copies its own fields from a
    // source of the same kind and answers false for another kind (the address part copied all the
    // same).
    virtual bool CopyFrom(CGChanelData* pSource);
    // Empties the address strings; each kind also drops what it holds.
    virtual void Clear();
    // The whole record, kind first; false for a closed file.
    virtual bool SaveBinary(CGFile& file);
    // The record after the kind word. False for a closed file, and for a block that does not load
    // whole (a nested record that fails).
    virtual bool LoadBinary(CGFile& file);

    int m_nMethod = EGChanelMethod_Send;
    int m_nHdl = EGChanelHdl_ToSystem;
    CGString m_strAddrPath;
    CGString m_strAddrObj;

protected:
    explicit CGChanelData(int nKind) : m_nKind(nKind) {}

    SEditParamField FindField(LPCWSTR pszName) override;
    // Writes (answering whether it went out) and reads the version word that starts a kind's block.
    static bool WriteBlockVersion(CGFile& file);
    static void ReadBlockVersion(CGFile& file);
    bool IsKind(CGChanelData* pSource) const { return pSource && pSource->GetKind() == m_nKind; }

private:
    int m_nKind;
};

// A new datum of kind 1 to 4 with one reference for the caller; null for any other kind.
CGChanelData* GEChanel_CreateChanelData(int nKind);
// Reads a record: the int32 kind, then the new datum reads the rest (LoadBinary) and is answered
// whatever that answers. Null for a closed file or a kind outside 1..4 (only the kind word read).
CGChanelData* GEChanel_ReadChanelData(CGFile& file);
// Reads a record that lies inside another record (an event, a GUI Button datum). Records carry no
// length, so a record that does not load whole (an unknown kind, a nested record that fails, nesting
// deeper than CGLevelRecordNesting allows) gives null with a log line, and the enclosing reader fails.
CGChanelData* GEChanel_ReadNestedChanelData(CGFile& file);
// A datum that may be absent inside another record: an int32 presence word (1 when a datum follows, 0
// when none; any non-zero word reads as present), then the datum's whole record. The reader replaces
// the held datum by the one read (a word of 0, or none left to read, empties the field); false, the
// field as it was, when a present datum does not load whole (GEChanel_ReadNestedChanelData).
bool GEChanel_WriteOptional(CGFile& file, CGChanelData* pData);
bool GEChanel_ReadOptional(CGFile& file, CGChanelData*& pField);
// The field holds a clone of the source (none for a null source) in place of the datum held before.
void GEChanel_AssignClone(CGChanelData*& pField, CGChanelData* pSource);
// The kind at an index: 0..3 give 1..4; any other index -1.
int GEChanel_GetKindByIndex(int nIndex);
// "LVM Events", "GUI Button", "Command String", "GUI Message"; null for any other kind.
LPCWSTR GEChanel_GetKindName(int nKind);

// The channel datum behind a property-interface object, or null when the object is none or not of the
// channel-data family.
CGChanelData* GEChanel_FromObject(CEditParams* pObject);

} // namespace GE20
