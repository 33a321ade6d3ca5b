#pragma once
// CGLightsTriggerLevelObject: the logic of a lights puzzle. A row of lamps, each lit or dark, and lever
// inputs, each listing lamps by their index. The level's buttons send the trigger the number of an
// input as a command string; the trigger flips each listed lamp in list order and sends the lamp's ON
// or OFF events, through which scene objects show it lit or dark. When every lamp shows its true value
// the trigger raises AutoLogic (never lowers it). The skip sets every lamp to its true value and sends
// every lamp's events. The trigger draws nothing, takes no mouse input and has no reset: the lamps
// start as the level stores them.
//
// Records after the base record: int32 version (1), name, the inputs (int32 count, per input a
// presence word and the input record: int32 version (1), int32 count, that many int32 lamp indexes)
// and the lamps (int32 count, per lamp a presence word and the lamp record: int32 version (2), byte lit,
// byte true value (v >= 2), the ON events and the OFF events, each an int32 count and per event a
// presence word and the event record). Counts must fit in the rest of the file; an event that cannot
// be read fails the read.

#include "core/GArray.h"
#include "core/GString.h"
#include "level/EditParamFields.h"
#include "level/EventListParams.h"
#include "minigames/ElementClassArrayParams.h"
#include "minigames/MiniGame.h"

namespace GE20
{

// A lever input: the lamps it flips, by index into the trigger's lamps, in flipping order. Edited as
// the text of the indexes joined by ",".
class CGLeverInput : public CEditParams
{
public:
    static constexpr int CLSID = 0x435;
    static constexpr int VERSION = 1;
    static constexpr LPCWSTR CLASS_NAME = u"Lever Input";

    int GetCLSID() override { return CLSID; }
    void* GetObjectPtr() override { return this; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;

    void Clear() { m_arrLightIndexes.Free(); }
    bool SaveBinary(CGFile& file);
    bool LoadBinary(CGFile& file);

    TGArray<int> m_arrLightIndexes;
};

// A lamp: lit or dark, the value it must show, and the events sent when it turns on and off.
class CGLightStateObject : public TGEventListParams<TGEditParamFields<CEditParams>>
{
public:
    static constexpr int CLSID = 0x436;
    static constexpr int VERSION = 2;
    static constexpr LPCWSTR CLASS_NAME = u"Light State";

    ~CGLightStateObject() override { Clear(); }
    int GetCLSID() override { return CLSID; }
    void* GetObjectPtr() override { return this; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;

    // Dark, both event lists released.
    void Clear();
    bool SaveBinary(CGFile& file);
    bool LoadBinary(CGFile& file);
    bool IsRight() const { return m_blLightOn == m_blTrueLightValue; }

    bool m_blLightOn = false;
    bool m_blTrueLightValue = true;
    CGEventList m_arrONEvents;
    CGEventList m_arrOFFEvents;

protected:
    SEditParamField FindField(LPCWSTR pszName) override;
    CGEventList* FindEventList(LPCWSTR pszName) override;
};

class CGLightsTriggerLevelObject;
using CGLightsTriggerBase = TGElementClassArrayParams<
    TGElementClassArrayParams<CGMiniGameLevelObject, CGLeverInput, CGLightsTriggerLevelObject>,
    CGLightStateObject, CGLightsTriggerLevelObject>;

class CGLightsTriggerLevelObject : public CGLightsTriggerBase
{
public:
    static constexpr int CLSID = 0x437;
    static constexpr int VERSION = 1;

    CGLightsTriggerLevelObject();
    ~CGLightsTriggerLevelObject() override;

    // ---- Property interface ----
    int GetCLSID() override { return CLSID; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    // The two arrays of the property interface.
    TGElementArray<CGLeverInput>* ElementClassArray(LPCWSTR pszName, CGLeverInput*);
    TGElementArray<CGLightStateObject>* ElementClassArray(LPCWSTR pszName, CGLightStateObject*);

    // ---- Level object ----
    // The skip (command 13, "skip_btn"); any other command string is read as "%d" (-1 when it does
    // not read) and toggles that input. Every command and command-string event is taken.
    bool OnEvent(CGEvent* pEvent) override;
    // Empties the name and releases every input and lamp.
    void Clear() override;
    // Keeps neither the renderer nor the sound manager.
    void AttachResources(CGERenderer*, CGSndManager*) override {}
    // Sends the events as they stand (SendEventsAsTheyStand).
    bool SendEvents(CGEventArray* pEvents) override { return SendEventsAsTheyStand(pEvents); }
    bool SaveBinary(CGFile& file) override;
    bool LoadBinary(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager) override;

    // Flips the lamps of input k (indexes off the lamps skipped), sending each lamp's ON or OFF events,
    // then raises AutoLogic when every lamp is right. False for an input that does not exist.
    bool ToggleInput(int nInput);
    // Every lamp set to its true value and its events sent, then AutoLogic raised.
    void Skip() override;
    // Whether every lamp shows its true value.
    bool AreAllRight() const;

    // Appends an input of those lamps, or a lamp; answers it (held by the array).
    CGLeverInput* AddInput(std::initializer_list<int> lamps);
    CGLightStateObject* AddLamp(bool blOn, bool blTrueValue);

    TGElementArray<CGLeverInput> m_arrLeverInput;
    TGElementArray<CGLightStateObject> m_arrLightStates;

protected:
    // The trigger has no position: the base's properties and placement only.
    bool HasPosition() const override { return false; }

private:
    // Sends the lamp's ON events when it is lit, else its OFF events.
    void SendLampEvents(CGLightStateObject& lamp);
};

} // namespace GE20
