/*
 * Implements a lights puzzle. Lamps (CGLightStateObject) each hold an on state, a true value and
 * ON/OFF event lists. Inputs (CGLeverInput) each hold the indices of the lamps they toggle. A
 * command string holding an input number flips every lamp of that input and sends each lamp's ON
 * or OFF events. Once AreAllRight finds every lamp right, the trigger raises
 * EGLevObjFlag_AutoLogic. Skip sets every lamp to its true value instead. The record holds the ID,
 * then the inputs and the lamps as element arrays, each element written by its own SaveBinary.
 */
#include "minigames/LightsTriggerLevelObject.h"

#include "core/EditParamValue.h"
#include "core/GRecordStream.h"
#include "core/IntListText.h"
#include "core/RefCounter.h"
#include "level/CmdStringEvent.h"
#include "level/LevelObjectFactory.h"
#include "minigames/MiniGameRecord.h"
#include "objects/ObjectLogic.h"
#include "platform/WinText.h"

namespace GE20
{

namespace
{

// Passed twice to the base constructor: the trigger wants UI and TU input and starts enabled and
// visible.
constexpr DWORD FLAGS =
    EGLevObjFlag_WantUI | EGLevObjFlag_WantTU | EGLevObjFlag_Enable | EGLevObjFlag_Visible;
constexpr LPCWSTR WHO = u"CGLightsTriggerLevelObject";
// Separates the lamp indices in an input's editable text form.
constexpr WCHAR INDEX_SEPARATOR = u',';
// An element entry takes its presence word at least; an index or a count four bytes.
constexpr int ENTRY_MIN_BYTES = 4;

const SEditParamEntry s_InputEntries[] = {
    {u"Lever Input Object", EGParamType_GroupBegin, nullptr},
    {u"m_strLightIndexes", EGParamType_String, u"Light Indexes"},
    {u"__Lever Input Object", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_InputTable(s_InputEntries);

enum ELampParam
{
    ELampParam_On = 1,
    ELampParam_TrueValue,
    ELampParam_ONEvents,
    ELampParam_OFFEvents,
};

const SEditParamEntry s_LampEntries[] = {
    {u"Light State Object", EGParamType_GroupBegin, nullptr},
    {u"m_blLightOn", EGParamType_Bool, u"Light ON"},
    {u"m_blTrueLightValue", EGParamType_Bool, u"True Light"},
    {u"m_arrONEvents", EGParamType_Array, u"ON Events"},
    {u"m_arrOFFEvents", EGParamType_Array, u"OFF Events"},
    {u"__Light State Object", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_LampTable(s_LampEntries);

enum EParam
{
    EParam_Inputs = 1,
    EParam_Lamps,
};

const SEditParamEntry s_Entries[] = {
    {u"LightsTrigger Level Object", EGParamType_GroupBegin, nullptr},
    {u"m_arrLeverInput", EGParamType_Array, u"Lever Input"},
    {u"m_arrLightStates", EGParamType_Array, u"Light States"},
    {u"__LightsTrigger Level Object", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

// Reads the entries of an element array: a new element loaded from each present entry and appended.
template <class TElement> bool ReadElementArray(CGRecordReader& in, TGElementArray<TElement>& arr)
{
    return GEMiniGame_ReadElements(in, ENTRY_MIN_BYTES, WHO,
                                   [&arr](CGRecordReader& inOne)
                                   {
                                       auto* pElement = new TElement();
                                       const bool blLoaded =
                                           pElement->LoadBinary(inOne.File()) && arr.AppendRef(pElement);
                                       pElement->Release();
                                       return blLoaded;
                                   });
}

} // namespace

// ---- CGLeverInput -------------------------------------------------------------------------------

GE_PARAM_LIST_IMPL(CGLeverInput, CEditParams, s_InputTable);

bool CGLeverInput::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    // Only the index list (table position 1) can be set, and only from a String value.
    // GEStr_ReadIntList parses that value into m_arrLightIndexes.
    if (s_InputTable.IndexOf(pszName) != 1 || value.m_nType != EGParamType_String)
        return false;
    GEStr_ReadIntList(value.GetString(), INDEX_SEPARATOR, m_arrLightIndexes);
    return true;
}

bool CGLeverInput::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    if (s_InputTable.IndexOf(pszName) != 1)
        return false;
    value.SetString(GEStr_WriteIntList(m_arrLightIndexes, INDEX_SEPARATOR).GetText());
    return true;
}

bool CGLeverInput::SaveBinary(CGFile& file)
{
    CGRecordWriter out(file);
    // Written as version, count, then one int32 per lamp index; LoadBinary reads the same order.
    out.Int(VERSION).Int(m_arrLightIndexes.GetCount());
    for (int nIndex : m_arrLightIndexes)
        out.Int(nIndex);
    return out.Ok();
}

bool CGLeverInput::LoadBinary(CGFile& file)
{
    CGRecordReader in(file);
    std::int32_t nVersion = 0;
    std::int32_t nCount = 0;
    if (!in.Int(nVersion).Int(nCount).Ok() || !GEMiniGame_CheckElementCount(in, nCount, 4, u"CGLeverInput"))
        return false;
    // Existing indices are dropped before reading.
    m_arrLightIndexes.Free();
    m_arrLightIndexes.Reserve(nCount);
    // Stops at the first failed read; in.Ok then reports the failure.
    for (std::int32_t i = 0; i < nCount && in.Ok(); ++i)
    {
        std::int32_t nIndex = 0;
        if (in.Int(nIndex).Ok())
            m_arrLightIndexes.Append(nIndex);
    }
    return in.Ok();
}

// ---- CGLightStateObject -------------------------------------------------------------------------

GE_PARAM_LIST_IMPL(CGLightStateObject, TGEventListParams<TGEditParamFields<CEditParams>>, s_LampTable);

void CGLightStateObject::Clear()
{
    // The true value is kept; only the on state and both event lists are reset.
    m_blLightOn = false;
    m_arrONEvents.ReleaseAll();
    m_arrOFFEvents.ReleaseAll();
}

SEditParamField CGLightStateObject::FindField(LPCWSTR pszName)
{
    switch (s_LampTable.IndexOf(pszName))
    {
    case ELampParam_On:
        return SEditParamField::Bool(m_blLightOn);
    case ELampParam_TrueValue:
        return SEditParamField::Bool(m_blTrueLightValue);
    default:
        return {};
    }
}

CGEventList* CGLightStateObject::FindEventList(LPCWSTR pszName)
{
    switch (s_LampTable.IndexOf(pszName))
    {
    case ELampParam_ONEvents:
        return &m_arrONEvents;
    case ELampParam_OFFEvents:
        return &m_arrOFFEvents;
    default:
        return nullptr;
    }
}

bool CGLightStateObject::SaveBinary(CGFile& file)
{
    CGRecordWriter out(file);
    // Both bools are written as single bytes after the version. The ON list and then the OFF list
    // follow, written to the file directly.
    out.Int(VERSION).Byte(m_blLightOn).Byte(m_blTrueLightValue);
    return out.Ok() && GEEventList_SaveWithPresence(file, m_arrONEvents) &&
           GEEventList_SaveWithPresence(file, m_arrOFFEvents);
}

bool CGLightStateObject::LoadBinary(CGFile& file)
{
    CGRecordReader in(file);
    std::int32_t nVersion = 0;
    in.Int(nVersion).Byte(m_blLightOn);
    // Version 1 records carry no true value, so the lamp keeps the one it held.
    if (nVersion >= 2)
        in.Byte(m_blTrueLightValue);
    return in.Ok() && GEEventList_LoadWithPresence(file, m_arrONEvents) &&
           GEEventList_LoadWithPresence(file, m_arrOFFEvents);
}

// ---- CGLightsTriggerLevelObject -----------------------------------------------------------------

GE_PARAM_LIST_IMPL(CGLightsTriggerLevelObject, CGLightsTriggerBase, s_Table);

CGLightsTriggerLevelObject::CGLightsTriggerLevelObject()
    : CGLightsTriggerBase(EGLevObjClass_LightsTrigger, WHO, u"lights_trigger_", CGVector3(0.0f, 0.0f, 0.0f),
                          FLAGS, FLAGS)
{
}

CGLightsTriggerLevelObject::~CGLightsTriggerLevelObject()
{
    CGLightsTriggerLevelObject::Clear();
}

void CGLightsTriggerLevelObject::Clear()
{
    // Clears the ID as well as both arrays.
    m_strID.Clear();
    m_arrLeverInput.ReleaseAll();
    m_arrLightStates.ReleaseAll();
    ReleaseResourceHolders();
}

TGElementArray<CGLeverInput>* CGLightsTriggerLevelObject::ElementClassArray(LPCWSTR pszName, CGLeverInput*)
{
    return s_Table.IndexOf(pszName) == EParam_Inputs ? &m_arrLeverInput : nullptr;
}

TGElementArray<CGLightStateObject>* CGLightsTriggerLevelObject::ElementClassArray(LPCWSTR pszName,
                                                                                  CGLightStateObject*)
{
    return s_Table.IndexOf(pszName) == EParam_Lamps ? &m_arrLightStates : nullptr;
}

CGLeverInput* CGLightsTriggerLevelObject::AddInput(std::initializer_list<int> lamps)
{
    auto* pInput = new CGLeverInput();
    // Indices are stored as given, without checking them against the lamp count.
    for (int nLamp : lamps)
        pInput->m_arrLightIndexes.Append(nLamp);
    const bool blAdded = m_arrLeverInput.AppendRef(pInput);
    pInput->Release();
    return blAdded ? pInput : nullptr;
}

CGLightStateObject* CGLightsTriggerLevelObject::AddLamp(bool blOn, bool blTrueValue)
{
    auto* pLamp = new CGLightStateObject();
    pLamp->m_blLightOn = blOn;
    pLamp->m_blTrueLightValue = blTrueValue;
    const bool blAdded = m_arrLightStates.AppendRef(pLamp);
    pLamp->Release();
    return blAdded ? pLamp : nullptr;
}

// ---- Play ---------------------------------------------------------------------------------------

void CGLightsTriggerLevelObject::SendLampEvents(CGLightStateObject& lamp)
{
    // Picks the list by the lamp's state after the change: a lamp now on sends its ON events.
    GEObj_SendEventList(*this, lamp.m_blLightOn ? lamp.m_arrONEvents : lamp.m_arrOFFEvents);
}

bool CGLightsTriggerLevelObject::AreAllRight() const
{
    for (const CGLightStateObject* pLamp : m_arrLightStates)
        if (pLamp && !pLamp->IsRight())
            return false;
    return true;
}

bool CGLightsTriggerLevelObject::ToggleInput(int nInput)
{
    // The trigger and the input are held while the lamps send: their events may clear the trigger.
    CGLeverInput* pInput = m_arrLeverInput.GetItemAddRef(nInput);
    if (!pInput)
        return false;
    AddRef();
    // For example, an input listing 0 and 2 over lamps off, on, off turns them to on, on, on,
    // sending ON events for lamps 0 and 2 and leaving lamp 1 alone.
    for (int nLamp : pInput->m_arrLightIndexes)
    {
        CGLightStateObject* pLamp = m_arrLightStates.GetItemAddRef(nLamp);
        // Indices with no lamp behind them are passed over.
        if (!pLamp)
            continue;
        pLamp->m_blLightOn = !pLamp->m_blLightOn;
        SendLampEvents(*pLamp);
        pLamp->Release();
    }
    pInput->Release();
    // The flag is raised here and never lowered, even when a later toggle undoes the solution.
    if (AreAllRight())
        ChangeFlags(EGLevObjFlag_AutoLogic, 0);
    Release();
    return true;
}

void CGLightsTriggerLevelObject::Skip()
{
    AddRef();
    for (int i = 0; i < m_arrLightStates.GetCount(); ++i)
    {
        CGLightStateObject* pLamp = m_arrLightStates.GetItemAddRef(i);
        if (!pLamp)
            continue;
        // Every lamp is set to its true value and sends the events for that value.
        pLamp->m_blLightOn = pLamp->m_blTrueLightValue;
        SendLampEvents(*pLamp);
        pLamp->Release();
    }
    // Raised without asking AreAllRight.
    ChangeFlags(EGLevObjFlag_AutoLogic, 0);
    Release();
}

bool CGLightsTriggerLevelObject::OnEvent(CGEvent* pEvent)
{
    // Skip events and all other events go to the base.
    if (pEvent && pEvent->GetEventID() == EGEventID_CmdString && !GEMiniGame_IsSkipEvent(pEvent))
    {
        pEvent->SetProcessed(true);
        int nInput = -1;
        // Text that does not start with a number becomes -1, which goes to ToggleInput like any
        // other index. For example, "1" toggles the lamps of input 1.
        if (swscanf(static_cast<CGCmdStringEvent*>(pEvent)->m_strCmdID.GetText(), u"%d", &nInput) != 1)
            nInput = -1;
        ToggleInput(nInput);
        // The event is marked processed and true is returned whether or not an input was found.
        return true;
    }
    return CGLightsTriggerBase::OnEvent(pEvent);
}

// ---- Record -------------------------------------------------------------------------------------

bool CGLightsTriggerLevelObject::SaveBinary(CGFile& file)
{
    // The base level-object record comes first, and the trigger's block follows in the same file.
    if (!CGLevelObject::SaveBinary(file))
        return false;
    CGRecordWriter out(file);
    out.Int(VERSION).String(m_strID);
    const auto WriteOne = [](CGRecordWriter& o, auto* pElement) { o.Also(pElement->SaveBinary(o.File())); };
    GEMiniGame_WriteElements(out, m_arrLeverInput, WriteOne);
    GEMiniGame_WriteElements(out, m_arrLightStates, WriteOne);
    return out.Ok();
}

bool CGLightsTriggerLevelObject::LoadBinary(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager)
{
    if (!CGLevelObject::LoadBinary(file, pRenderer, pSndManager))
        return false;
    CGRecordReader in(file);
    std::int32_t nVersion = 0;
    // The lamps are read only when the version, the ID and the inputs were read; the result comes
    // from GEMiniGame_EndRead on the reader.
    if (in.Int(nVersion).String(m_strID).Ok() && ReadElementArray(in, m_arrLeverInput))
        ReadElementArray(in, m_arrLightStates);
    return GEMiniGame_EndRead(in, WHO);
}

} // namespace GE20
