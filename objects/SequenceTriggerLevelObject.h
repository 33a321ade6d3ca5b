#pragma once
// CGSequenceTriggerLevelObject (class 51): an invisible logic object that checks an ordered sequence
// of numbered inputs, each arriving as a command string (typically from the buttons of a scene). A
// number that matches the next expected entry advances the sequence and sends the "correct" events;
// any other positive number sends the "incorrect" events and starts the sequence over. The whole
// sequence entered raises "AutoLogic", "UILogicClick" and "UILogicDrag" as far as they are available
// and sends the "complete" events; the "Skip" command completes it at once. Reset lowers the bits and
// starts over.
//
// Record block after the base record: int32 version (1), name, int32 matched count, int32 entry count
// and the entries (int32 each), then the correct, incorrect and complete event arrays, each an int32
// presence word and, when present, the event-array record. A matched count outside the sequence is
// brought into 0..length.

#include "core/GArray.h"
#include "core/GString.h"
#include "level/LevelObject.h"

namespace GE20
{

class CGEventArray;

class CGSequenceTriggerLevelObject : public CGLevelObject
{
public:
    static constexpr int CLSID = 0x457;
    static constexpr int VERSION = 1;
    // What a complete sequence raises: "AutoLogic", "UILogicClick" and "UILogicDrag".
    static constexpr DWORD COMPLETE_FLAGS =
        EGLevObjFlag_AutoLogic | EGLevObjFlag_UILogicClick | EGLevObjFlag_UILogicDrag;

    // Three empty event arrays; neither visible nor enabled.
    CGSequenceTriggerLevelObject();
    ~CGSequenceTriggerLevelObject() override;

    // ---- Property interface ----
    int GetCLSID() override { return CLSID; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    // The sequence takes its text ("1-2-3"); the buttons "Init" and "Skip" run Reset and Skip. The
    // event arrays are edited in place through GetParam.
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;

    // ---- Level object ----
    LPCWSTR GetName() override { return m_strID.GetText(); }
    void SetName(LPCWSTR pszName) override { m_strID.Assign(pszName); }
    // The command "Skip" runs Skip; a command string is an input read as a number. Both kinds are
    // marked processed, matching or not.
    bool OnEvent(CGEvent* pEvent) override;
    // The sequence emptied and the event arrays released, each emptied of its events first (a holder
    // of one finds it empty); the logic state stays, the links go.
    void Clear() override;
    // Lowers the completion bits and starts over.
    void Reset() override;
    bool SaveBinary(CGFile& file) override;
    bool LoadBinary(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager) override;

    // One input: nothing for a number of 0 or less or once complete; the next entry advances (and may
    // complete), any other number starts over. The wrong number is not tried as a new first entry.
    void Input(int nNumber);
    // Completes the sequence at once.
    void Skip();

    // Empties the sequence, then appends every "-"-separated piece that reads as a number.
    void SetSequenceText(const WCHAR* pszText);
    // The entries in decimal joined by "-"; empty for an empty sequence.
    CGString GetSequenceText() const;
    int GetCurIndex() const { return m_nCurIndex; }
    const TGArray<int>& GetSequence() const { return m_arrSequence; }

    CGString m_strID{u"sequence_trigger_"};
    // One reference each; null after Clear.
    CGEventArray* m_pOnCorrectEvents = nullptr;
    CGEventArray* m_pOnIncorrectEvents = nullptr;
    CGEventArray* m_pOnCompleteEvents = nullptr;

private:
    // With the sequence entered whole: the completion bits raised, the complete events sent.
    void CheckComplete();
    // Sends the array through the logic VM of the object's frame; nothing without array, frame or VM.
    void Send(CGEventArray* pEvents);

    TGArray<int> m_arrSequence;
    // How many entries have been matched; the sequence's length when complete.
    int m_nCurIndex = 0;
};

} // namespace GE20
