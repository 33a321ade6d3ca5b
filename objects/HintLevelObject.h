#pragma once
// CGHintLevelObject: the template of the marker that a hint puts on each object it points at. It is a
// container whose children make the visible effect (sparkles, a pulsing ring), with the range of
// hinted-object counts it serves, whether it serves automatic hints or those the player asks for, and
// two event lists: the common events, sent once per hint, and the per-object events, sent for each
// clone placed on a hinted object. In a per-object event, the object variable "var_hint_obj" stands
// for the hinted object. A clone is alive while one of its children is.
//
// Record block after the container's whole record: int32 version (3), int32 minimum and maximum
// count, one byte automatic (v >= 3), the per-object events and the common events (v >= 2), each an
// int32 count and per event a presence word and the event record.

#include "level/EventListParams.h"
#include "objects/ContainerLevelObject.h"

namespace GE20
{

class CGHintLevelObject : public TGEventListParams<CGContainerLevelObject>
{
public:
    static constexpr int CLSID = 0x448;
    static constexpr int VERSION = 3;
    // The object variable of per-object events that names the hinted object.
    static constexpr LPCWSTR HINTED_OBJECT_VARIABLE = u"var_hint_obj";

    CGHintLevelObject();
    ~CGHintLevelObject() override;

    // ---- Property interface ----
    int GetCLSID() override { return CLSID; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;

    // ---- Level object ----
    // False without children.
    bool IsAlive() override;
    CGLevelObject* Clone() override;
    // The container's Clear, then both event lists released.
    void Clear() override;
    bool SaveBinary(CGFile& file) override;
    bool LoadBinary(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager) override;

    // ---- What the logic VM asks of a template or a clone ----
    // Sends the common events in order through the logic VM, with the hint's frame as sender. False
    // without a hint, a frame or a VM.
    static bool SendActivateEventsCommon(CGHintLevelObject* pHint);
    // Sends the per-object events in order: one aimed at the hinted-object variable goes straight to
    // the hinted object when one is given, every other one through the logic VM with the hint's frame
    // as sender. False without a hint, a frame or a VM.
    static bool SendActivateEvents(CGHintLevelObject* pHint, CGLevelObject* pHintedObject);
    // Whether the event is aimed at the hinted object: its object ID is a variable, "var_hint_obj".
    static bool IsAimedAtHintedObject(const CGEvent* pEvent);

    // Whether the template serves a hint on that many objects of that kind.
    bool Serves(int nLetters, bool blAutoHint) const;

    bool m_blAutoHintObject = false;
    int m_nMinLettersCount = 0;
    int m_nMaxLettersCount = 10000;
    CGEventList m_arrOnActivateEvents;
    CGEventList m_arrOnActivateEventsCommon;

protected:
    SEditParamField FindField(LPCWSTR pszName) override;
    CGEventList* FindEventList(LPCWSTR pszName) override;
};

} // namespace GE20
