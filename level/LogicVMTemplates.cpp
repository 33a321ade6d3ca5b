// The logic VM's templates and what it makes from them: dialog balloons (or the black bar), particle
// effects and clones of template objects, each placed by the creating event's position source.

#include "anim/ParticleFactory.h"
#include "core/EditParams.h"
#include "level/ChanelDataEvent.h"
#include "level/CloneTemplateLOEvent.h"
#include "level/CmdStringChanelData.h"
#include "level/CreatePSLOEvent.h"
#include "level/Level.h"
#include "level/LevelFrame.h"
#include "level/LevelObjectFactory.h"
#include "level/LogicVM.h"
#include "level/ReplaceHandler.h"
#include "level/ShowDialogEvent.h"
#include "objects/ActiveRectLevelObject.h"
#include "objects/BalonMsgLevelObject.h"
#include "objects/PSLevelObject.h"
#include "objects/SendMsgToBlackBarLevelObject.h"
#include "platform/WinText.h"
#include "render/GERenderer.h"

namespace GE20
{

namespace
{

// The name a template of the class goes by when none is asked for; null for classes without one.
const WCHAR* DefaultTemplateName(int nClassID)
{
    // Only these five classes have a fallback name. For any other class a missing name finds no
    // template.
    switch (nClassID)
    {
    case EGLevObjClass_TextString:
        return u"str_ispy_default";
    case EGLevObjClass_BalonMsg:
        return u"blmsg_default";
    case EGLevObjClass_Replace:
        return u"replace_default";
    case EGLevObjClass_AppearEffect:
        return u"appear_default";
    case EGLevObjClass_SendMsgToBlackBar:
        return u"SendToBlackBar_default";
    default:
        return nullptr;
    }
}

// One of the level's default dialog texts "<prefix><n>" for n drawn below "<prefix>count"; null when
// the level has none.
const WCHAR* DefaultDialogText(CGLevel* pLevel, const WCHAR* pszCountKey, const WCHAR* pszPrefix)
{
    // A missing or zero count gives no text, which also keeps the modulo below from dividing by
    // zero.
    const int nCount = pLevel->GetInt(pszCountKey);
    if (nCount < 1)
        return nullptr;
    CGString strKey(pszPrefix);
    // The key is the prefix followed by the draw modulo the count. For example, a count of 3 and a
    // draw of 7 give 7 % 3 = 1, so the key "def_dlg_click_1".
    strKey.AppendInt(WinRand() % nCount);
    return pLevel->TranslateString(strKey.GetText());
}

} // namespace

// Used on each new balloon, particle object and clone once it has been placed, through two
// ChangeFlags calls on the Visible flag.
void CGLogicVM::RestartShow(CGLevelObject* pObject)
{
    pObject->ChangeFlags(0, EGLevObjFlag_Visible);
    pObject->ChangeFlags(EGLevObjFlag_Visible, 0);
}

// Scans the templates frame in order and returns the first object whose class matches and whose
// name matches through GEParams_NameEquals. The returned reference is held for the caller to
// release; objects that do not match are released in the loop. With blStrict set, an empty name
// finds nothing rather than the class default.
CGLevelObject* CGLogicVM::FindTemplate(const WCHAR* pszName, int nClassID, bool blStrict)
{
    if (!m_pTemplatesFrame)
        return nullptr;
    // A name read empty from a file counts as none.
    if (!blStrict && (!pszName || !*pszName))
        pszName = DefaultTemplateName(nClassID);
    if (!pszName || !*pszName)
        return nullptr;
    for (int i = 0; i < m_pTemplatesFrame->GetObjectCount(); ++i)
    {
        CGLevelObject* pObject = m_pTemplatesFrame->GetObject(i);
        if (pObject->GetObjectClass() == nClassID && GEParams_NameEquals(pObject->GetName(), pszName))
            return pObject;
        pObject->Release();
    }
    return nullptr;
}

// ---- Dialogs ----

bool CGLogicVM::ShowDialog(const WCHAR* pszTextKey, const WCHAR* pszTemplate, float x, float y,
                           const WCHAR* pszOnCloseVar, bool blDrag, bool blPointAt, const WCHAR* pszCloneName)
{
    // A drag dialog always uses a random drag text and ignores the key. Any other dialog uses the
    // key's string and falls back to a random click text.
    CGLevel* pLevel = GetLevel();
    if (!pLevel)
        return false;
    const WCHAR* pszText = nullptr;
    if (blDrag)
        pszText = DefaultDialogText(pLevel, u"def_dlg_drag_count", u"def_dlg_drag_");
    else
    {
        pszText = pszTextKey ? pLevel->GetString(pszTextKey) : nullptr;
        if (!pszText)
            pszText = DefaultDialogText(pLevel, u"def_dlg_click_count", u"def_dlg_click_");
    }
    // The text is the level's: a copy outlives any change of its tables.
    const CGString strText(pszText);
    pLevel->Release();
    // The level is released before this check, so an early return leaves no reference behind.
    // Without text, templates or an active frame, nothing is shown.
    if (!pszText || !m_pTemplatesFrame || !m_pActiveFrame)
        return false;

    // A balloon template is preferred over the black bar. Both paths answer false, even after
    // showing something.
    if (CGLevelObject* pTemplate = FindTemplate(pszTemplate, EGLevObjClass_BalonMsg, false))
    {
        ShowModalBalloon(pTemplate, strText.GetText(), x, y, blPointAt, pszOnCloseVar, pszCloneName);
        pTemplate->Release();
        return false;
    }

    // Without a balloon the text goes to the GUI's black bar.
    CGLevelObject* pTemplate = FindTemplate(pszTemplate, EGLevObjClass_SendMsgToBlackBar, false);
    if (!pTemplate)
        return false;
    if (CGChanelDataEvent* pEvent = static_cast<CGSendMsgToBlackBarLevelObject*>(pTemplate)->GetChanelData())
    {
        // The stored channel event is marked unprocessed again so it can be sent once more.
        pEvent->SetProcessed(false);
        // The text is written into the command string only when the channel data is of the
        // CmdString kind; otherwise the event is sent unchanged.
        if (pEvent->m_pChanelData && pEvent->m_pChanelData->GetKind() == EGChanelKind_CmdString)
            static_cast<CGCmdStringChanelData*>(pEvent->m_pChanelData)->m_strCmd = strText;
        SendChanelDataEvent(pEvent);
        pEvent->Release();
    }
    pTemplate->Release();
    return false;
}

bool CGLogicVM::ShowModalBalloon(CGLevelObject* pTemplate, const WCHAR* pszText, float x, float y,
                                 bool blPointAt, const WCHAR* pszOnCloseVar, const WCHAR* pszCloneName)
{
    // The balloon is a clone, so the template itself stays untouched in the templates frame.
    auto* pBalloon = static_cast<CGBalonMsgLevelObject*>(pTemplate->Clone());
    if (!pBalloon || !m_pActiveFrame)
    {
        if (pBalloon)
            pBalloon->Release();
        return false;
    }
    if (pszCloneName)
        pBalloon->SetName(pszCloneName);
    pBalloon->LayoutText(pszText);
    // When the template sets m_blModalDialogPosByTemplate, the clone keeps the template's position
    // and x and y are ignored.
    if (!static_cast<CGBalonMsgLevelObject*>(pTemplate)->m_blModalDialogPosByTemplate)
    {
        // With blPointAt set, PlaceNear is given the point; otherwise the balloon's position
        // becomes exactly (x, y) with z 0.
        if (blPointAt)
            pBalloon->PlaceNear(x, y);
        else
            pBalloon->SetPos(x, y, 0.0f);
    }
    // A null variable name is stored as an empty string.
    pBalloon->m_strOnCloseVarName.Assign(pszOnCloseVar ? pszOnCloseVar : u"");
    pBalloon->SetModalDialog();
    RestartShow(pBalloon);
    // The active frame is held while its other modal balloons are closed, so the new balloon is
    // the one left in it.
    CGLevelFrame* pActive = GERef_Get(m_pActiveFrame);
    pActive->CloseAllModalBalloons();
    pActive->AddObject(pBalloon);
    pActive->Release();
    pBalloon->Release();
    return true;
}

bool CGLogicVM::ExecShowDialogEvent(CGLevelFrame* pFrame, CGEvent* pEvent)
{
    auto* pDialog = static_cast<CGShowDialogEvent*>(pEvent);
    // A stand-in object gives the position the source names.
    auto* pPlace = new CGActiveRectLevelObject();
    // The source fills in the temporary object's position. With the Default source it keeps the
    // position a new CGActiveRectLevelObject starts with.
    ExecSysEventSetObjectPos(pDialog->m_nPosSrc, pFrame, pPlace, pDialog->m_vPos,
                             pDialog->m_strLOID.GetText());
    CGVector3 vPos;
    pPlace->GetPos(vPos);
    pPlace->Release();
    // Only x and y are passed on; the z of the position is dropped. The dialog is never a drag
    // dialog and gets no clone name.
    const bool blAnswer =
        ShowDialog(pDialog->m_strLocID.GetText(), pDialog->m_strTemplateDlgName.GetText(), vPos.x, vPos.y,
                   pDialog->m_strOnCloseVarName.GetText(), false, pDialog->m_blPosByAppendix, nullptr);
    pEvent->SetProcessed(true);
    return blAnswer;
}

// ---- Positions ----

bool CGLogicVM::ExecSysEventSetObjectPos(int nSource, CGLevelFrame* pFrame, CGLevelObject* pObject,
                                         const CGVector3& vPos, const WCHAR* pszObjectID)
{
    if (!pObject || !pFrame)
        return false;
    switch (nSource)
    {
    case EGEventPosSrc_Coords:
        pObject->SetPos(vPos.x, vPos.y, vPos.z);
        return true;
    case EGEventPosSrc_LastMousePos:
        // Both mouse sources take x and y from the VM's last recorded pointer or click and keep z
        // from vPos.
        pObject->SetPos(m_fLastPointerX, m_fLastPointerY, vPos.z);
        return true;
    case EGEventPosSrc_LastMouseClick:
        pObject->SetPos(m_fLastClickX, m_fLastClickY, vPos.z);
        return true;
    case EGEventPosSrc_ObjectCenter:
    {
        // The lookup in the frame uses the ID through FindObjectByMask with 0 as its second
        // argument.
        CGLevelObject* pCentre = pFrame->FindObjectByMask(pszObjectID, 0);
        if (!pCentre)
        {
            // A missing centre object still leaves the object at vPos. The answer is true when
            // verbose logging is off and false after the log line when it is on.
            pObject->SetPos(vPos.x, vPos.y, vPos.z);
            if (!m_blVerboseLog)
                return true;
            if (pszObjectID)
                LogVerbose(u"\t\tExecSysEventSetObjectPos( vPos_ObjectCenter ) FAILED: Object <%s> not found "
                           u"in frame <%s>...",
                           pszObjectID, PathOf(pFrame).GetText());
            else
                LogVerbose(u"\t\tExecSysEventSetObjectPos( vPos_ObjectCenter ) FAILED: Object <NULL> not "
                           u"found in frame <%s>...",
                           PathOf(pFrame).GetText());
            return false;
        }
        CGRect rc;
        pCentre->GetRect(&rc, true);
        pCentre->Release();
        // The object's centre becomes the middle of the other object's rectangle. For example,
        // left 10, right 30, top 0 and bottom 40 give (20, 20), with z taken from vPos.
        pObject->SetPos((rc.left + rc.right) / 2.0f, (rc.top + rc.bottom) / 2.0f, vPos.z);
        return true;
    }
    // The Default source leaves the position untouched and still counts as success.
    case EGEventPosSrc_Default:
        return true;
    default:
        return false;
    }
}

// ---- Particle effects and clones ----

bool CGLogicVM::ExecCreatePSLOEvent(CGLevelFrame* pFrame, CGEvent* pEvent, CGERenderer* pRenderer)
{
    // A null renderer answers false and leaves the event unprocessed. After that the event is
    // processed and the answer is true, even when loading fails.
    if (!pRenderer)
        return false;
    auto* pCreate = static_cast<CGCreatePSLOEvent*>(pEvent);
    pEvent->SetProcessed(true);
    // The renderer's graphics folder is set before the emitter file is loaded through it.
    pRenderer->SetGfxFolder();
    CParticleSystem* pSystem = GEParticle_LoadFromFile(pCreate->m_strEmitterFilename.GetText(), pRenderer);
    if (!pSystem)
    {
        LogVerbose(u"\t\tExecSystemEvent( <%s>, CreatePSLOEvent ) FAILED: Can't find emitter file <%s>...",
                   pEvent->m_strEventName.GetText(), pCreate->m_strEmitterFilename.GetText());
        return true;
    }
    CGPSLevelObject* pObject = CGPSLevelObject::CreateForParticleSystem(pSystem);
    // The particle object is built from the system first, then this method's reference to the
    // system is released.
    pSystem->Release();
    // A failed position is only logged; the object is still named and placed.
    if (!ExecSysEventSetObjectPos(pCreate->m_nPosSrc, pFrame, pObject, pCreate->m_vPos,
                                  pEvent->m_strLOID.GetText()))
        LogVerbose(u"\t\tExecSystemEvent( <%s>, CreatePSLOEvent ) FAILED: in frame <%s>...",
                   pEvent->m_strEventName.GetText(), PathOf(pFrame).GetText());
    pObject->m_blPaused = pCreate->m_blPaused;
    pObject->SetName(pCreate->m_strCreatedLOID.GetText());
    PlaceCreatedObject(pFrame, pEvent, pObject, pCreate->m_blSortFrameObjByZ);
    pObject->Release();
    return true;
}

bool CGLogicVM::ExecCloneTemplateLOEvent(CGLevelFrame* pFrame, CGEvent* pEvent, CGERenderer* pRenderer)
{
    if (!pRenderer)
        return false;
    auto* pCloneEvent = static_cast<CGCloneTemplateLOEvent*>(pEvent);
    pEvent->SetProcessed(true);
    pRenderer->SetGfxFolder();
    // The template is looked up by exact ID through FindObject, without FindTemplate's class check
    // or default names.
    CGLevelObject* pTemplate =
        m_pTemplatesFrame ? m_pTemplatesFrame->FindObject(pCloneEvent->m_strTemplateID.GetText()) : nullptr;
    CGLevelObject* pClone = pTemplate ? pTemplate->Clone() : nullptr;
    if (pTemplate)
        pTemplate->Release();
    if (!pClone)
    {
        LogVerbose(u"\t\tExecSystemEvent( <%s>, EGLEID_CloneTemplateLOEvent ) FAILED: Can't clone template "
                   u"object <%s>...",
                   pEvent->m_strEventName.GetText(), pCloneEvent->m_strTemplateID.GetText());
        return true;
    }
    pClone->SetName(pCloneEvent->m_strCreatedLOID.GetText());
    // For a handler address the event's position source is not used at all.
    if (pEvent->m_nFrameAddr == EGEventFrameAddr_ToLVMHandler)
    {
        // A clone that follows a flight starts where the flying object is.
        CGSysHandler* pHandler = m_arrSysHandlers.GetAt(pEvent->m_nHandlerIndex);
        if (CGLevelObject* pFlying = pHandler ? pHandler->GetFlyingObject() : nullptr)
        {
            CGVector3 vPos;
            pFlying->GetPos(vPos);
            pClone->SetPos(vPos.x, vPos.y, vPos.z);
        }
    }
    else if (!ExecSysEventSetObjectPos(pCloneEvent->m_nPosSrc, pFrame, pClone, pCloneEvent->m_vPos,
                                       pEvent->m_strLOID.GetText()))
        LogVerbose(u"\t\tExecSystemEvent( <%s>, CloneTemplateLOEvent ) FAILED: in frame <%s>...",
                   pEvent->m_strEventName.GetText(), PathOf(pFrame).GetText());
    PlaceCreatedObject(pFrame, pEvent, pClone, pCloneEvent->m_blSortFrameObjByZ);
    pClone->Release();
    return true;
}

void CGLogicVM::PlaceCreatedObject(CGLevelFrame* pFrame, CGEvent* pEvent, CGLevelObject* pObject, bool blSort)
{
    // This must match the address used for positioning in ExecCloneTemplateLOEvent, so a clone
    // that follows a flight is both positioned and owned by the same handler.
    if (pEvent->m_nFrameAddr == EGEventFrameAddr_ToLVMHandler)
    {
        // It follows the flight of the handler the event names; without one it goes nowhere.
        if (CGSysHandler* pHandler = m_arrSysHandlers.GetAt(pEvent->m_nHandlerIndex))
            pHandler->AddObject(pObject);
    }
    else
    {
        pFrame->AddObject(pObject);
        // The frame is sorted after the object is added, so the new object takes its place among
        // the rest.
        if (blSort)
            pFrame->SortObjects(false);
    }
    RestartShow(pObject);
}

} // namespace GE20
