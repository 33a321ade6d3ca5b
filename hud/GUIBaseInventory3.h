#pragma once
// CGUIBaseInventory3: the base of the HUD controls that show the objects of one level frame (the
// inventory and the I-spy list). It binds the control to the frame, registers it with the frame as a
// command listener, and owns the "OnEmpty" messages with the pending flag that the subclasses arm when
// their content changes and fire when it becomes empty.
//
// The frame holds its listeners as plain pointers: the control unregisters whenever its binding ends
// (a new frame, Clear, destruction), so a frame never tells a control that has gone.
//
// Record (after the common record): int32 version (3); from version 3 uint8 m_blOnEmptyPending and the
// OnEmpty messages (int32 presence word, then the message-array record). Versions 1 and 2 hold nothing
// more and keep the constructed values. The messages of a list in a record are appended to the
// control's own; a record without the list leaves the control's list as it is.

#include "gui/GUIControl3.h"
#include "level/CmdListener.h"

namespace GE20
{

class CGUIMessageArray;

class CGUIBaseInventory3 : public CGUIControl3, public IGCmdListener
{
public:
    static constexpr std::int32_t BASE_INVENTORY_RECORD_VERSION = 3;

    ~CGUIBaseInventory3() override;

    // ---- Property interface: the common entries, then "m_pOnEmptyMsgArray" ----
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    // The array's own class id for "m_pOnEmptyMsgArray" (0 without an array).
    int GetParamClassID(LPCWSTR pszName) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    // False for a null name; every other name goes to the common entries (the array is edited in
    // place, never replaced).
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;

    // ---- Control slots ----
    // Releases the OnEmpty messages and the bound frame (unregistering from it) and lets go of the
    // tool-tip balloon; the rest of the common part stays.
    void Clear() override;
    bool Save(CGFile& file) override;
    bool Load(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager) override;
    // Leaves the frame bound so far (unregistering from it); a frame given is held and registered with
    // once, also the frame already held. Null leaves the control unbound.
    void SetLevelFrame(CGLevelFrame* pFrame) override;
    // The common part; from an inventory (class 18) also its frame and copies of its OnEmpty messages
    // (a copy from itself keeps its own).
    void CopyFrom(CGUIControl3* pOther) override;

    // The bound frame with a reference added, or null.
    virtual CGLevelFrame* GetLevelFrame();

    // The base hears nothing.
    void OnCmd(int, void*) override {}

    // Posts the OnEmpty messages when they are pending and disarms them.
    void SendOnEmpty();

    CGUIMessageArray* GetOnEmptyMsgArray() const { return m_pOnEmptyMsgArray; }

    bool m_blOnEmptyPending = false;
    // The checksum of the items at the last layout pass.
    DWORD m_dwItemHash = 0;
    // The number of items the last layout pass showed (those fading out not counted).
    int GetShownItemCount() const { return m_nShownItems; }

protected:
    CGUIBaseInventory3();

    // The change rule of a layout pass that showed nItems items with the checksum dwHash: when the
    // checksum differs from the last, a non-zero one arms OnEmpty and zero sends it; then the change
    // messages are posted and the checksum kept.
    void ApplyItemHash(DWORD dwHash, int nItems, CGUIMessageArray* pOnChange);
    // The frame bound now, without a reference added.
    CGLevelFrame* PeekLevelFrame() const { return m_pLevelFrame; }

private:
    void ReleaseLevelFrame();

    CGLevelFrame* m_pLevelFrame = nullptr;
    int m_nShownItems = 0;
    CGUIMessageArray* m_pOnEmptyMsgArray = nullptr;
};

// The checksum of a name: CRC-32 of its UTF-16LE units, 0 for a null name.
DWORD GEGUI_NameChecksum(const WCHAR* pszName);

} // namespace GE20
