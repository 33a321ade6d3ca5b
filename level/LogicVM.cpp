// The logic VM's set-up and reset, the change of the active frame, the per-tick update, its system
// handlers, advanced mode, the inventory refresh, channel data from the GUI and the log.

#include "level/LogicVM.h"

#include <cstdarg>

#include "core/GLog.h"
#include "core/WorkBudget.h"
#include "level/CmdListener.h"
#include "level/EventArray.h"
#include "level/EventListSend.h"
#include "level/LVMEventChanelData.h"
#include "level/Level.h"
#include "level/LevelFrame.h"
#include "level/LogicVariable.h"
#include "level/SysHandler.h"

namespace GE20
{

const WCHAR* GELevel_GetLogicVMLogName()
{
    return u"LogicVM.log";
}

CGLogicVM::~CGLogicVM()
{
    CleanUp();
}

// ---- Set-up ----

void CGLogicVM::DropFrameTree(CGLevelFrame*& pFrame)
{
    if (pFrame)
        pFrame->SetLogicVM(nullptr);
    GERef_Reset(pFrame);
}

bool CGLogicVM::SetFrames(CGLevelFrame* pTemplates, CGLevelFrame* pRoot)
{
    GELog_Reset(GELevel_GetLogicVMLogName(), false);
    DropFrameTree(m_pRootFrame);
    DropFrameTree(m_pTemplatesFrame);
    GERef_Set(m_pTemplatesFrame, pTemplates);
    GERef_Set(m_pRootFrame, pRoot);
    if (pTemplates)
        pTemplates->SetLogicVM(this);
    if (pRoot)
        pRoot->SetLogicVM(this);
    m_blClickLogicOn = true;
    return pTemplates && pRoot;
}

void CGLogicVM::CleanUp()
{
    GERef_Reset(m_pHoverObject);
    GERef_Reset(m_pCursorObject);
    GERef_Reset(m_pActiveFrame);
    DropFrameTree(m_pRootFrame);
    DropFrameTree(m_pTemplatesFrame);
    m_pUserHandler = nullptr;
    m_nSceneInputCounter = 0;
    m_nHoverStamp = 0;
    m_arrSysHandlers.DeleteAndFree();
}

CGLevelFrame* CGLogicVM::GetActiveFrame()
{
    return GERef_Get(m_pActiveFrame);
}

CGLevelFrame* CGLogicVM::GetRootFrame()
{
    return GERef_Get(m_pRootFrame);
}

CGLevelFrame* CGLogicVM::GetTemplatesFrame()
{
    return GERef_Get(m_pTemplatesFrame);
}

CGLevel* CGLogicVM::GetLevel()
{
    return m_pRootFrame ? m_pRootFrame->GetLevel() : nullptr;
}

// ---- The active frame ----

void CGLogicVM::SetActiveFrame(CGLevelFrame* pFrame)
{
    // Both held across the activation: the events sent from them may change the active frame again or
    // let go of either frame.
    CGLevelFrame* pOld = GERef_Get(m_pActiveFrame);
    CGLevelFrame* pNew = GERef_Get(pFrame);
    ActivateFrame(pOld, pNew);
    GERef_Set(m_pActiveFrame, pNew);
    for (CGLevelFrame* pHeld : {pOld, pNew})
        if (pHeld)
            pHeld->Release();
    if (pFrame)
        UpdateInventory();
}

void CGLogicVM::ActivateFrame(CGLevelFrame* pOld, CGLevelFrame* pNew)
{
    if (!pOld || !pNew)
        return;
    if (pOld->m_pOnCloseEvents)
        pOld->m_pOnCloseEvents->SendAll(this, pOld);
    if (pNew->m_pOnAciveEvents)
        pNew->m_pOnAciveEvents->SendAll(this, pNew);
    if (pOld->m_blDrawWithParent && (pOld->m_nFlags & EGLevFrameFlag_AlphaFadeOut))
    {
        if (CGLevel* pLevel = GetLevel())
        {
            pLevel->AddFadingFrame(pOld);
            pLevel->Release();
        }
        pOld->StartFadeOut(pOld->m_fFadeOutAlphaSpeed);
    }
    if (pNew->m_nFlags & EGLevFrameFlag_AlphaFadeIn)
        pNew->StartFadeIn(pNew->m_fFadeInAlphaSpeed);
}

// ---- Per tick ----

bool CGLogicVM::OnTimeUpdate(int nStamp, float fDt)
{
    // Held for its tick: a handler it runs may let go of the object on the cursor.
    if (m_pCursorObject)
        TGCallHold<CGLevelObject>(m_pCursorObject)->OnTimeUpdate(nStamp, fDt);

    bool blRan = false;
    CGLevelFrame* pFrame = nullptr;
    if (CGPredicate* pPredicate = FindAutoPredicate(&pFrame))
    {
        ExecAutoPredicate(pFrame, pPredicate);
        pFrame->Release();
        blRan = true;
    }

    if (!m_blAdvancedMode)
    {
        m_fAutoHintTimer += fDt;
        if (m_fAutoHintTimer >= m_fAutoHintInterval)
        {
            m_fAutoHintTimer = 0.0f;
            OnAutoHintTimer();
        }
    }

    CGWorkMeter::Count(m_arrSysHandlers.GetCount());
    for (int i = m_arrSysHandlers.GetCount() - 1; i >= 0; --i)
    {
        if (i >= m_arrSysHandlers.GetCount())
            continue;
        CGSysHandler* pHandler = m_arrSysHandlers.GetAt(i);
        pHandler->Update(nStamp, i, fDt);
        if (pHandler->IsFinished())
            m_arrSysHandlers.DeleteAt(i);
    }
    return blRan;
}

void CGLogicVM::ExecAutoPredicate(CGLevelFrame* pFrame, CGPredicate* pPredicate)
{
    LogVerbose(u"OnTimeUpdate(): preparing for execute predicate <%s>...", pPredicate->m_strName.GetText());
    // The object on the cursor waits in the inventory while the predicate runs, unheard by the
    // inventory's listeners; held for the run only, as the predicate may let go of it.
    const TGCallHold<CGLevelObject> parked(m_pCursorObject);
    CGLevelObject* pParked = parked.Get();
    if (pParked && m_pRootFrame)
    {
        m_pRootFrame->SetNotify(false);
        LetGoOfCursorObject();
        m_blParked = true;
        m_pRootFrame->SetNotify(true);
    }
    ExecPredicate(pFrame, pPredicate);
    if (pParked && m_pRootFrame && (pParked->m_nFlags & EGLevObjFlag_Visible) && !m_pCursorObject &&
        m_blParked)
    {
        m_pRootFrame->SetNotify(false);
        AttachCursorObject(pParked, m_pRootFrame);
        m_pRootFrame->SetNotify(true);
    }
    if (pParked && !m_pCursorObject)
        RefreshCursor();
    m_blParked = false;
}

bool CGLogicVM::RenderTopLayer(CGERenderer* pRenderer)
{
    for (CGSysHandler* pHandler : m_arrSysHandlers)
        pHandler->Render(pRenderer);
    return m_pCursorObject && TGCallHold<CGLevelObject>(m_pCursorObject)->Render(pRenderer);
}

// ---- System handlers ----

int CGLogicVM::AddSysHandler(CGSysHandler* pHandler)
{
    return m_arrSysHandlers.Append(pHandler) ? m_arrSysHandlers.GetCount() - 1 : -1;
}

void CGLogicVM::SkipSysHandlers()
{
    for (int i = 0; i < m_arrSysHandlers.GetCount(); ++i)
        m_arrSysHandlers.GetAt(i)->Skip(i);
}

// ---- Advanced mode ----

void CGLogicVM::SetAdvancedMode(bool blAdvanced)
{
    m_blAdvancedMode = blAdvanced;
    if (!m_pRootFrame)
        return;
    CGBasicLogicVariable* pVariable = m_pRootFrame->FindLogicVariable(ADVANCED_MODE_VARIABLE);
    if (!pVariable)
    {
        pVariable = new CGLogicVariable();
        pVariable->m_strName.Assign(ADVANCED_MODE_VARIABLE);
        m_pRootFrame->AddVariable(pVariable);
    }
    pVariable->m_nFlags &= ~EGLogicVarFlag_Constant;
    pVariable->SetValue(blAdvanced);
    pVariable->m_nFlags |= EGLogicVarFlag_Constant;
    pVariable->Release();
}

// ---- Channel data ----

bool CGLogicVM::OnChanelData(const WCHAR* pszChanelID, CGChanelData* pData)
{
    if ((pszChanelID && *pszChanelID) || !pData)
        return false;
    if (pData->GetKind() != EGChanelKind_LVMEvents || pData->m_nMethod != EGChanelMethod_Send ||
        pData->m_nHdl != EGChanelHdl_ToSystem)
        return true;
    // Each from the active frame of its moment; the events may drop the data's last other holder.
    SGEventListSend how(nullptr);
    how.blFromActiveFrame = true;
    GELevel_SendEventList(this, static_cast<CGLVMEventChanelData*>(pData)->m_arrEvents, how);
    return true;
}

// ---- Log ----

void CGLogicVM::Log(const WCHAR* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    GELog_PrintV(GELevel_GetLogicVMLogName(), pszFormat, args);
    va_end(args);
}

void CGLogicVM::LogVerbose(const WCHAR* pszFormat, ...)
{
    if (!m_blVerboseLog)
        return;
    va_list args;
    va_start(args, pszFormat);
    GELog_PrintV(GELevel_GetLogicVMLogName(), pszFormat, args);
    va_end(args);
}

} // namespace GE20
