// The logic VM's hints: markers on the objects of the predicate the player should solve next, asked for
// or given by the automatic timer, and the level's text hint when nothing can be marked.

#include "core/GRect.h"
#include "level/CmdListener.h"
#include "level/CmdStringEvent.h"
#include "level/Level.h"
#include "level/LevelFrame.h"
#include "level/LevelObjectFactory.h"
#include "level/LogicVM.h"
#include "level/UserHandler.h"
#include "objects/BalonMsgLevelObject.h"
#include "objects/HintLevelObject.h"

namespace GE20
{

namespace
{

// The object a left-hand letter points a marker at: the bound object of a hinted letter, else null.
CGLevelObject* HintedObject(const CGLetter& letter)
{
    return letter.m_blHint ? letter.GetBoundObject() : nullptr;
}

// Whether one of the hinted objects lies in the frame itself.
bool AnyHintedObjectIn(const CGPredicate& predicate, IGLVCAPI* pFrame)
{
    for (const CGLetter* pLetter : predicate.GetLeftLetters())
        if (CGLevelObject* pObject = HintedObject(*pLetter); pObject && pObject->GetFrame() == pFrame)
            return true;
    return false;
}

// The first hint template of the templates frame that serves that many objects and that kind of hint,
// with a reference.
CGHintLevelObject* FindHintTemplate(CGLevelFrame* pTemplates, int nObjects, bool blAutomatic)
{
    if (!pTemplates)
        return nullptr;
    for (int i = 0; i < pTemplates->GetObjectCount(); ++i)
    {
        CGLevelObject* pObject = pTemplates->GetObject(i);
        if (pObject->GetObjectClass() == EGLevObjClass_Hint &&
            static_cast<CGHintLevelObject*>(pObject)->Serves(nObjects, blAutomatic))
            return static_cast<CGHintLevelObject*>(pObject);
        pObject->Release();
    }
    return nullptr;
}

// Where a marker goes on the object: its hint position when it has one, else the centre of its world
// rectangle at depth 0.
CGVector3 MarkerPosition(CGLevelObject& object)
{
    if (object.m_blHintPosEnable)
    {
        CGVector3 vPos;
        object.GetWorldPos(vPos);
        return {vPos.x + object.m_vHintPos.x, vPos.y + object.m_vHintPos.y, vPos.z + object.m_vHintPos.z};
    }
    CGRect rect;
    object.GetRect(&rect, true);
    return {(rect.left + rect.right) / 2.0f, (rect.top + rect.bottom) / 2.0f, 0.0f};
}

} // namespace

int CGLogicVM::DoAutoHint(bool blAutomatic)
{
    CGLevelFrame* pPredicateFrame = nullptr;
    CGPredicate* pPredicate = FindHintPredicate(&pPredicateFrame);
    if (!pPredicate)
        return 0;
    // The predicate's frame is held while the markers' events run.
    const int nResult = MarkHintedObjects(*pPredicate, blAutomatic);
    pPredicate->UnbindAll();
    pPredicateFrame->Release();
    return nResult;
}

int CGLogicVM::MarkHintedObjects(CGPredicate& predicate, bool blAutomatic)
{
    const int nObjects = predicate.CountHintObjects();
    LogVerbose(blAutomatic ? u"DoAutoHint(): find predicate <%s>, HintObjectsCount = %d..."
                           : u"DoHint(): find predicate <%s>, HintObjectsCount = %d...",
               predicate.m_strName.GetText(), nObjects);
    if (!AnyHintedObjectIn(predicate, m_pActiveFrame))
        return 0;
    CGHintLevelObject* pTemplate = FindHintTemplate(m_pTemplatesFrame, nObjects, blAutomatic);
    if (!pTemplate)
    {
        LogVerbose(blAutomatic ? u"DoAutoHint(): cant find TemplateHintObject for HintObjectsCount = %d..."
                               : u"DoHint(): cant find TemplateHintObject for HintObjectsCount = %d...",
                   nObjects);
        return 0;
    }

    CGHintLevelObject::SendActivateEventsCommon(pTemplate);
    int nResult = 0;
    for (const CGLetter* pLetter : predicate.GetLeftLetters())
    {
        CGLevelObject* pObject = HintedObject(*pLetter);
        IGLVCAPI* pFrame = pObject ? pObject->GetFrame() : nullptr;
        if (!pFrame)
            continue;
        CGLevelObject* pMarker = pTemplate->Clone();
        if (!pMarker)
            continue;
        const CGVector3 vPos = MarkerPosition(*pObject);
        pMarker->SetPos(vPos.x, vPos.y, vPos.z);
        pFrame->AddObject(pMarker);
        RestartShow(pMarker);
        CGHintLevelObject::SendActivateEvents(static_cast<CGHintLevelObject*>(pMarker), pObject);
        pMarker->Release();
        nResult |= EGHintResult_Marked;
        if (IsRootFrame(GELevel_AsLevelFrame(pFrame)))
            nResult |= EGHintResult_InInventory;
    }
    pTemplate->Release();
    return nResult;
}

bool CGLogicVM::DoHint()
{
    if (const int nMarked = DoAutoHint(false))
    {
        if (nMarked & EGHintResult_InInventory)
            NotifyInventoryHint();
        return true;
    }

    const WCHAR* pszText = m_pRootFrame ? m_pRootFrame->GetTextHint() : nullptr;
    if (pszText && *pszText)
    {
        if (CGLevelObject* pBalon = FindTemplate(TEXT_HINT_TEMPLATE, EGLevObjClass_BalonMsg, true))
        {
            pBalon->Release();
            // The balloon is the hint given: the caller must not tell the player there is none.
            const bool blShown = ShowTextHint(pszText, TEXT_HINT_X, TEXT_HINT_Y);
            LogVerbose(u"\tDoHint() SHOW TEXT MODAL DIALOG <%s>...", pszText);
            return blShown;
        }
    }
    if (m_pUserHandler)
    {
        auto* pEvent = new CGCmdStringEvent();
        pEvent->m_strCmdID.Assign(SHOW_HINT_MSG);
        pEvent->m_strSecondCmdID.Assign(pszText);
        m_pUserHandler->OnLevelEvent(pEvent);
        pEvent->Release();
        LogVerbose(u"\tDoHint() CALL USER HANDLER WITH TEXT <%s>...", pszText ? pszText : u"");
    }
    return false;
}

bool CGLogicVM::ShowTextHint(const WCHAR* pszText, float x, float y)
{
    if (CGLevel* pLevel = GetLevel())
    {
        pszText = pLevel->TranslateString(pszText);
        pLevel->Release();
    }
    if (!pszText || !*pszText || !m_pTemplatesFrame || !m_pActiveFrame)
        return false;
    CGLevelObject* pTemplate = FindTemplate(TEXT_HINT_TEMPLATE, EGLevObjClass_BalonMsg, false);
    if (!pTemplate)
        return false;
    const bool blShown = ShowModalBalloon(pTemplate, pszText, x, y, false, nullptr, TEXT_HINT_DIALOG);
    pTemplate->Release();
    return blShown;
}

void CGLogicVM::NotifyInventoryHint()
{
    if (m_pRootFrame)
        m_pRootFrame->NotifyListeners(EGFrameCmd_HintInInventory, nullptr);
}

void CGLogicVM::HideHintMarkers(CGLevelFrame* pFrame)
{
    if (!pFrame)
        return;
    for (int i = 0; i < pFrame->GetObjectCount(); ++i)
    {
        CGLevelObject* pObject = pFrame->GetObject(i);
        if (!pObject)
            continue;
        if (pObject->GetObjectClass() == EGLevObjClass_Hint)
            pObject->ChangeFlags(0, EGLevObjFlag_Visible);
        pObject->Release();
    }
}

} // namespace GE20
