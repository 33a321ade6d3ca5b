#include "client/GUIWndGameBorder.h"

#include "client/MainLogic.h"
#include "client/UserProfile.h"
#include "gui/GUIAnim3.h"
#include "gui/GUIControlDataBlock.h"
#include "gui/GUIFillButton3.h"
#include "gui/GUIManager3.h"
#include "gui/GUIWnd3.h"
#include "level/Level.h"

using namespace GE20;

namespace
{
constexpr const WCHAR* ANIM_IDS[CGUIWndGameBorder::ANIM_COUNT] = {
    u"anim_idol", u"anim_target", u"anim_hint", u"anim_say", u"anim_sleep", u"anim_anticlick"};
} // namespace

void CGUIWndGameBorder::Show(CGLevelFrame* pRootFrame, CGUIManager3* pManager, const WCHAR* pszLocationKey)
{
    if (!pRootFrame || !pManager)
        return;
    m_blPaused = false;
    m_nTargetsSeen = 0;
    SetCharacterAnim(ANIM_IDOL);
}

void CGUIWndGameBorder::SetCharacterAnim(int nIndex)
{
    m_nCharacterAnim = nIndex;
    m_fAnimTimer = (nIndex == ANIM_HINT || nIndex == ANIM_SAY) ? TIMED_ANIM_SECONDS : -1.0f;
    m_fIdleTimer = 0.0f;
}

void CGUIWndGameBorder::ResetIdle()
{
    m_fIdleTimer = 0.0f;
    if (m_nCharacterAnim == ANIM_SLEEP)
        SetCharacterAnim(ANIM_IDOL);
}

CGUIControlDataBlock* CGUIWndGameBorder::CreateDataBlock()
{
    return m_pCtrl ? m_pCtrl->CreateDataBlock() : nullptr;
}

bool CGUIWndGameBorder::LoadDataBlock(CGUIControlDataBlock* pBlock)
{
    return m_pCtrl && pBlock && m_pCtrl->LoadDataBlock(pBlock);
}

int CGUIWndGameBorder::OnGUIMessage(const CGUIMessage3* pMsg)
{
    return 0;
}

int CGUIWndGameBorder::OnUpdate(float fDt)
{
    return 0;
}
