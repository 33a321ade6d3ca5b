#pragma once
// CGAppearEffectLevelObject: a template of events that accompany an object appearing or disappearing
// (an appear event, handled by the level-object base, looks the template "appear_default" up in the
// level's templates frame). In those events the object variable "var_appear_obj" stands for the object
// that appears or disappears: each event aimed at it is sent as a copy addressed to that object by
// name, so that the template keeps the variable for the next time. It draws nothing and takes no
// input.
//
// Record block after the base record: int32 version (1), the name, the appear events and the
// disappear events, each an int32 count and per event a presence word and the event record.

#include "level/EventListParams.h"
#include "level/LevelObject.h"

namespace GE20
{

class CGAppearEffectLevelObject : public TGEventListParams<CGLevelObject>
{
public:
    static constexpr int CLSID = 0x44E;
    static constexpr int VERSION = 1;
    // The name under which the logic looks the template up in the templates frame.
    static constexpr LPCWSTR DEFAULT_TEMPLATE_NAME = u"appear_default";
    // The object variable of the events that names the object appearing or disappearing.
    static constexpr LPCWSTR OBJECT_VARIABLE = u"var_appear_obj";

    CGAppearEffectLevelObject();
    ~CGAppearEffectLevelObject() override;

    // ---- Property interface: the two event lists and a help text ----
    int GetCLSID() override { return CLSID; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;

    // ---- Level object ----
    LPCWSTR GetName() override { return m_strID.GetText(); }
    void SetName(LPCWSTR pszName) override { m_strID.Assign(pszName); }
    CGLevelObject* Clone() override;
    // The base's Clear, then both event lists released.
    void Clear() override;
    bool SaveBinary(CGFile& file) override;
    bool LoadBinary(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager) override;

    // Sends the appear (or disappear) events of the template in order through the logic VM of the
    // template's frame, for the object (may be null): the sender is the object's frame, none without
    // an object. False without a template, its frame or a VM.
    static bool SendAppearEvents(CGAppearEffectLevelObject* pTemplate, CGLevelObject* pObject, bool blAppear);
    // The event to send for the object, with one reference for the caller: with an object, an event
    // aimed at the object variable becomes a copy addressed to the object's name; otherwise the event
    // itself.
    static CGEvent* EventForObject(CGEvent* pEvent, CGLevelObject* pObject);

    CGString m_strID{u"appear_"};
    CGEventList m_arrOnAppearEvents;
    CGEventList m_arrOnDisappearEvents;

protected:
    CGEventList* FindEventList(LPCWSTR pszName) override;
};

} // namespace GE20
