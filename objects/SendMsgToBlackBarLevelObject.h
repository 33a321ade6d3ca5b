#pragma once
// CGSendMsgToBlackBarLevelObject (class 50): an invisible template, kept in a level's templates frame,
// that routes dialog texts to the GUI's black bar when the level has no balloon template. It holds one
// channel-data event whose payload is a command string: the logic VM writes the text into the payload
// and sends the event, which the level passes to the GUI. It draws nothing, is never hit and cannot be
// cloned.
//
// Record block after the base record: int32 version (1), name, int32 event presence and, when present,
// the event's record (its type id, which is read and not used, then its blocks and payload).

#include "core/GString.h"
#include "level/LevelObject.h"

namespace GE20
{

class CGChanelDataEvent;

class CGSendMsgToBlackBarLevelObject : public CGLevelObject
{
public:
    static constexpr int CLSID = 0x418;
    static constexpr int VERSION = 1;
    // The name under which the logic VM looks the template up.
    static constexpr LPCWSTR DEFAULT_NAME = u"SendToBlackBar_default";

    // Holds a new event with an empty command-string payload.
    CGSendMsgToBlackBarLevelObject();
    ~CGSendMsgToBlackBarLevelObject() override;

    // ---- Property interface: the event, read only ----
    int GetCLSID() override { return CLSID; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;

    // ---- Level object ----
    LPCWSTR GetName() override { return m_nOBJID.GetText(); }
    void SetName(LPCWSTR pszName) override { m_nOBJID.Assign(pszName); }
    bool SaveBinary(CGFile& file) override;
    bool LoadBinary(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager) override;

    // The held event with a reference; null when none is held.
    CGChanelDataEvent* GetChanelData();

    CGString m_nOBJID{DEFAULT_NAME};

private:
    CGChanelDataEvent* m_pChanelData = nullptr;
};

} // namespace GE20
