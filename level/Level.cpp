// The level's links and state, its look-ups, its tick and drawing, the mouse and channel-data entries
// and the target list.

#include "level/Level.h"

#include "core/StrLocTable.h"
#include "core/WorkBudget.h"
#include "gui/GUIManager3.h"
#include "level/LevelFrame.h"
#include "level/LogicVM.h"
#include "level/LogicVariable.h"
#include "render/GERenderer.h"
#include "sound/GSndManager.h"

namespace GE20
{

CGLevel::~CGLevel()
{
    // ReleaseAndFree drops the reference each array holds on its items.
    CleanUp();
    m_arrTargets.ReleaseAndFree();
    m_arrFadingFrames.ReleaseAndFree();
}

// ---- Links and state ----

void CGLevel::SetGUIManager(CGUIManager3* pManager)
{
    // The VM is told whether a GUI manager is present; passing null tells it there is none.
    GERef_Set(m_pGUIManager, pManager);
    if (m_pVM)
        m_pVM->SetGUIPresent(pManager != nullptr);
}

void CGLevel::SetRenderer(CGERenderer* pRenderer)
{
    GERef_Set(m_pRenderer, pRenderer);
}

CGERenderer* CGLevel::GetRenderer()
{
    return GERef_Get(m_pRenderer);
}

void CGLevel::SetSoundManager(CGSndManager* pSndManager)
{
    GERef_Set(m_pSndManager, pSndManager);
}

bool CGLevel::BindLogicVM()
{
    if (!m_pRootFrame)
        return false;
    // An existing VM is cleaned up and reused, so the same object keeps serving; a new one is made
    // only the first time.
    if (m_pVM)
        m_pVM->CleanUp();
    else
        m_pVM = new CGLogicVM();
    // Fails without a root frame; the templates frame is passed as it stands.
    return m_pVM->SetFrames(m_pTemplatesFrame, m_pRootFrame);
}

CGLogicVM* CGLevel::GetLogicVM()
{
    // The answer carries an added reference that the caller releases, as Update does after using
    // the VM.
    return GERef_Get(m_pVM);
}

CGLevelFrame* CGLevel::GetRootFrame()
{
    return GERef_Get(m_pRootFrame);
}

CGLevelFrame* CGLevel::GetActiveFrame()
{
    return GERef_Get(m_pActiveFrame);
}

CGLevelFrame* CGLevel::GetTemplatesFrame()
{
    return GERef_Get(m_pTemplatesFrame);
}

void CGLevel::SetRootFrame(CGLevelFrame* pFrame)
{
    GERef_Set(m_pRootFrame, pFrame);
    // Each non-null frame set here is told its level.
    if (pFrame)
        pFrame->SetLevel(this);
}

void CGLevel::SetTemplatesFrame(CGLevelFrame* pFrame)
{
    GERef_Set(m_pTemplatesFrame, pFrame);
    if (pFrame)
        pFrame->SetLevel(this);
}

void CGLevel::SetActiveFrame(CGLevelFrame* pFrame)
{
    GERef_Set(m_pActiveFrame, pFrame);
    // The VM is kept in step with the active frame, including when it is cleared to null.
    if (m_pVM)
        m_pVM->SetActiveFrame(pFrame);
}

bool CGLevel::SetActiveFrameByPath(const WCHAR* pszPath)
{
    // The path is resolved from the root frame. The found frame comes with a reference, which is
    // released after SetActiveFrame has taken its own.
    CGLevelFrame* pFrame = m_pRootFrame ? m_pRootFrame->FindFrameByPath(pszPath) : nullptr;
    if (!pFrame)
        return false;
    SetActiveFrame(pFrame);
    pFrame->Release();
    return true;
}

bool CGLevel::SetUserHandler(IUserHandler* pHandler)
{
    if (!m_pVM)
        return false;
    m_pVM->SetUserHandler(pHandler);
    return true;
}

void CGLevel::SetAdvancedMode(bool blAdvanced)
{
    if (m_pVM)
        m_pVM->SetAdvancedMode(blAdvanced);
}

void CGLevel::SetAutoHintInterval(float fSeconds)
{
    if (m_pVM)
        m_pVM->SetAutoHintInterval(fSeconds);
}

bool CGLevel::DoHint()
{
    // A hint needs both a VM and UI logic switched on; after that, the VM's answer decides.
    return m_pVM && m_blUILogic && m_pVM->DoHint();
}

void CGLevel::SetRootFrameInputOff(bool blOff)
{
    if (m_pVM)
        m_pVM->SetRootFrameInputOff(blOff);
}

bool CGLevel::SetLogicVariable(const WCHAR* pszName, bool blValue)
{
    // Only the root frame is searched. The variable comes with a reference, which is released once
    // the value is set.
    CGBasicLogicVariable* pVariable = m_pRootFrame ? m_pRootFrame->FindLogicVariable(pszName) : nullptr;
    if (!pVariable)
        return false;
    pVariable->SetValue(blValue);
    pVariable->Release();
    return true;
}

void CGLevel::ResetObjects()
{
    if (m_pRootFrame)
        m_pRootFrame->ResetObjects();
}

void CGLevel::OnRecreateResources(CGERenderer* pRenderer, int nKind)
{
    if (m_pRootFrame)
        m_pRootFrame->OnRecreateResources(pRenderer, nKind);
    if (m_pTemplatesFrame)
        m_pTemplatesFrame->OnRecreateResources(pRenderer, nKind);
}

void CGLevel::OnFreeResources(CGERenderer* pRenderer, int nKind)
{
    if (m_pRootFrame)
        m_pRootFrame->OnFreeResources(pRenderer, nKind);
    if (m_pTemplatesFrame)
        m_pTemplatesFrame->OnFreeResources(pRenderer, nKind);
}

void CGLevel::AddFadingFrame(CGLevelFrame* pFrame)
{
    // The list takes its own reference; Update releases it once the frame's fade state is none.
    m_arrFadingFrames.AppendRef(pFrame);
}

// ---- Look-ups ----

const WCHAR* CGLevel::TranslateString(const WCHAR* pszID)
{
    // The lookup order is the level's string table, then the GUI manager. With no table entry and
    // no manager, the ID itself is returned.
    if (const WCHAR* pszValue = m_pStrTable ? m_pStrTable->GetString(pszID) : nullptr)
        return pszValue;
    if (m_pGUIManager)
        return m_pGUIManager->GetLocString(pszID);
    return pszID;
}

const WCHAR* CGLevel::GetString(const WCHAR* pszID)
{
    if (const WCHAR* pszValue = m_pStrTable ? m_pStrTable->GetString(pszID) : nullptr)
        return pszValue;
    // Unlike TranslateString, a missing string returns null instead of the ID.
    return m_pGUIManager ? m_pGUIManager->FindLocString(pszID) : nullptr;
}

int CGLevel::GetInt(const WCHAR* pszKey)
{
    int nValue = 0;
    // Returns 0 when the table has no entry and there is no GUI manager.
    if (m_pStrTable && m_pStrTable->TryGetInt(pszKey, &nValue))
        return nValue;
    return m_pGUIManager ? m_pGUIManager->GetLocInt(pszKey) : 0;
}

CGImgFontR* CGLevel::GetFont(const WCHAR* pszName)
{
    return m_pGUIManager ? m_pGUIManager->GetFont(pszName) : nullptr;
}

void CGLevel::SetTextHint(const WCHAR* pszID)
{
    m_strTextHint.Assign(TranslateString(pszID));
}

void CGLevel::SelectMouseCursor(const WCHAR* pszName)
{
    if (m_pRenderer)
        m_pRenderer->SelectCursor(pszName);
}

void CGLevel::SelectMouseCursorStr(const CGString& strName)
{
    if (m_pRenderer)
        m_pRenderer->SelectCursorStr(strName);
}

// ---- Per frame ----

int CGLevel::Update(float fDt)
{
    // The counter is raised before any frame ticks, so every OnTimeUpdate in one tick sees the
    // same number.
    ++m_nTickCounter;
    CGWorkMeter::Count(1);
    // A frame is ticked once per tick, also when it is active, the active frame's parent and the
    // root frame at once.
    CGLevelFrame* arrTicked[3] = {};
    int nTicked = 0;
    // For example, when the active frame is also the root, the first call records it in arrTicked
    // and the third call returns at once. With three candidates, the array never overflows.
    const auto tick = [&](CGLevelFrame* pFrame)
    {
        for (int i = 0; i < nTicked; ++i)
            if (arrTicked[i] == pFrame)
                return;
        arrTicked[nTicked++] = pFrame;
        pFrame->OnTimeUpdate(m_nTickCounter, fDt, false);
    };
    // Held: a tick may change the active frame or drop a frame.
    CGLevelFrame* pActive = GetActiveFrame();
    CGLevelFrame* pRoot = GetRootFrame();
    // The parent is ticked only for an active frame that is drawn with its parent. GERef_Get gives
    // it a reference so it can be released together with the other two.
    CGLevelFrame* pParent =
        pActive && pActive->m_blDrawWithParent ? GERef_Get(pActive->GetParentFrame()) : nullptr;
    for (CGLevelFrame* pFrame : {pActive, pParent, pRoot})
        if (pFrame)
            tick(pFrame);
    if (m_blUILogic && m_pVM)
    {
        CGLogicVM* pVM = GetLogicVM();
        pVM->OnTimeUpdate(m_nTickCounter, fDt);
        pVM->Release();
    }
    // The loop runs from the back so that ReleaseAt(i) does not shift frames still to be visited.
    // The bound check covers a tick that shortened the list.
    for (int i = m_arrFadingFrames.GetCount() - 1; i >= 0; --i)
    {
        if (i >= m_arrFadingFrames.GetCount())
            continue;
        // Held for its tick, which may change the list.
        const TGCallHold<CGLevelFrame> frame(m_arrFadingFrames.GetAt(i));
        // Frames already ticked in this update are not ticked a second time.
        if (frame.Get() != pActive && frame.Get() != pParent && frame.Get() != pRoot)
            frame->OnTimeUpdate(m_nTickCounter, fDt, false);
        // A frame leaves the list once its fade has ended, but only if slot i still holds that
        // frame after its tick.
        if (frame->GetFadeState() == EGLevFrameFade_None && m_arrFadingFrames.GetAt(i) == frame.Get())
            m_arrFadingFrames.ReleaseAt(i);
    }
    // These references are returned only after the fading loop, so the identity checks there
    // compare against frames that are still held.
    for (CGLevelFrame* pFrame : {pActive, pParent, pRoot})
        if (pFrame)
            pFrame->Release();
    return 0;
}

void CGLevel::Render(CGERenderer* pRenderer)
{
    // Each frame is held for its drawing.
    if (m_pActiveFrame)
        TGCallHold<CGLevelFrame>(m_pActiveFrame)->Render(pRenderer);
    for (int i = 0; i < m_arrFadingFrames.GetCount(); ++i)
        TGCallHold<CGLevelFrame>(m_arrFadingFrames.GetAt(i))->Render(pRenderer);
}

void CGLevel::RenderTopLayer(CGERenderer* pRenderer)
{
    // The root frame is drawn in the top layer unless m_blRootRenderOff is set; the VM's top layer
    // is drawn after it.
    if (m_pRootFrame && !m_blRootRenderOff)
        TGCallHold<CGLevelFrame>(m_pRootFrame)->Render(pRenderer);
    if (m_pVM)
        TGCallHold<CGLogicVM>(m_pVM)->RenderTopLayer(pRenderer);
}

// ---- Mouse ----

bool CGLevel::OnSetCursor(float x, float y, DWORD dwKeys)
{
    // Each mouse entry returns false without a VM or with UI logic off, so input reaches the VM
    // only while UI logic is on.
    return m_pVM && m_blUILogic && m_pVM->OnSetCursor(x, y, dwKeys);
}

bool CGLevel::OnMouseMove(float x, float y, DWORD dwKeys)
{
    return m_pVM && m_blUILogic && m_pVM->OnMouseMove(x, y, dwKeys);
}

bool CGLevel::OnMouseLBtnDown(float x, float y, DWORD dwKeys)
{
    return m_pVM && m_blUILogic && m_pVM->OnMouseLBtnDown(x, y, dwKeys);
}

bool CGLevel::OnMouseLBtnUp(float x, float y, DWORD dwKeys)
{
    return m_pVM && m_blUILogic && m_pVM->OnMouseLBtnUp(x, y, dwKeys);
}

bool CGLevel::OnMouseRBtnDown(float x, float y, DWORD dwKeys)
{
    return m_pVM && m_blUILogic && m_pVM->OnMouseRBtnDown(x, y, dwKeys);
}

bool CGLevel::OnMouseRBtnUp(float x, float y, DWORD dwKeys)
{
    return m_pVM && m_blUILogic && m_pVM->OnMouseRBtnUp(x, y, dwKeys);
}

// ---- Channel data ----

bool CGLevel::OnChanelData(const WCHAR* pszChanelID, CGChanelData* pData)
{
    // Channel data reaches the VM whether UI logic is on or not.
    return m_pVM && m_pVM->OnChanelData(pszChanelID, pData);
}

bool CGLevel::SendChanelDataToGUI(CGChanelData* pData, const WCHAR* pszChanelID)
{
    if (!m_pGUIManager)
        return false;
    // The GUI manager receives 1 for a non-empty channel ID and 0 for a null or empty one, not the
    // ID itself.
    return m_pGUIManager->HandleChanelData(pData, pszChanelID && *pszChanelID ? 1 : 0);
}

// ---- Target strings ----

int CGLevel::GetTargetCount()
{
    return m_arrTargets.GetCount();
}

CGTargetString* CGLevel::GetTarget(int nIndex)
{
    return m_arrTargets.GetItemAddRef(nIndex);
}

bool CGLevel::AddTarget(CGTargetString* pTarget, bool blAge)
{
    if (!pTarget)
        return false;
    // The new target starts at age 0 at the front. With blAge, every listed target ages by one
    // first; for example, ages 0 and 1 become 1 and 2 behind the new 0.
    pTarget->SetState(EGTargetState_Added);
    pTarget->m_nAge = 0;
    if (blAge)
        for (CGTargetString* pOther : m_arrTargets)
            ++pOther->m_nAge;
    return m_arrTargets.InsertAtRef(0, pTarget);
}

bool CGLevel::RemoveTargetAt(int nIndex)
{
    if (nIndex < 0 || nIndex >= m_arrTargets.GetCount())
        return false;
    // The range check guarantees slot 0 exists. When the front target's age is positive, every
    // target ages by one before the removal; for example, ages 1 and 2 become 2 and 3, and then
    // one is dropped.
    if (m_arrTargets.GetAt(0)->m_nAge > 0)
        for (CGTargetString* pTarget : m_arrTargets)
            ++pTarget->m_nAge;
    return m_arrTargets.ReleaseAt(nIndex);
}

bool CGLevel::RemoveTarget(CGTargetString* pTarget)
{
    const int nIndex = IndexOfTarget(pTarget);
    return nIndex >= 0 && RemoveTargetAt(nIndex);
}

int CGLevel::IndexOfTarget(CGTargetString* pTarget)
{
    for (int i = 0; i < m_arrTargets.GetCount(); ++i)
        if (pTarget && m_arrTargets.GetAt(i) == pTarget)
            return i;
    return -1;
}

CGTargetString* CGLevel::FindTargetByID(const WCHAR* pszID)
{
    for (CGTargetString* pTarget : m_arrTargets)
        if (pTarget->m_strID.Equals(pszID))
            return GERef_Get(pTarget);
    return nullptr;
}

} // namespace GE20
