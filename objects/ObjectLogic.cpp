/*
 * Helpers that reach the logic VM and logic variables of an object's frame. Each look-up returns a
 * reference, which is released after use, so a call leaves reference counts as it found them.
 */
#include "objects/ObjectLogic.h"

#include "level/EventListSend.h"
#include "level/LevelFrame.h"
#include "level/LevelObject.h"
#include "level/LogicVM.h"
#include "level/LogicVariable.h"

namespace GE20
{

bool GEObj_HasLogicVM(CGLevelObject& object)
{
    CGLogicVM* pVM = object.GetLogicVM();
    if (!pVM)
        return false;
    // The VM is asked for only to test that it exists, so its reference is released at once.
    pVM->Release();
    return true;
}

bool GEObj_SendEvent(CGLevelObject& object, CGEvent* pEvent, IGLVCAPI* pSenderFrame)
{
    if (!pEvent)
        return false;
    CGLogicVM* pVM = object.GetLogicVM();
    if (!pVM)
        return false;
    // A sender frame that is not a level frame is passed on as whatever GELevel_AsLevelFrame
    // returns for it.
    pVM->SendEvent(pEvent, GELevel_AsLevelFrame(pSenderFrame));
    pVM->Release();
    return true;
}

bool GEObj_SendEventList(CGLevelObject& object, const CGEventList& list)
{
    CGLogicVM* pVM = object.GetLogicVM();
    if (!pVM)
        return false;
    // The events may take the object out of its frame and free it with the list.
    GELevel_SendEventList(pVM, list, SGEventListSend(GELevel_AsLevelFrame(object.GetFrame())));
    // The local reference keeps the VM alive while the events run, even if they free the object.
    pVM->Release();
    return true;
}

void GEObj_SetFrameVariable(CGLevelObject& object, const CGString& strName)
{
    CGLevelFrame* pFrame = GELevel_AsLevelFrame(object.GetFrame());
    if (!pFrame)
        return;
    if (CGBasicLogicVariable* pVariable = pFrame->FindLogicVariable(strName.GetText()))
    {
        pVariable->SetValue(true);
        pVariable->Release();
    }
}

CGString GEObj_MakeVariableName(CGLevelObject& object, LPCWSTR pszSuffix)
{
    // The object "door" and the suffix "open" give "door.open".
    CGString strName(object.GetName());
    strName.AppendChar(u'.');
    strName.Append(pszSuffix);
    return strName;
}

} // namespace GE20
