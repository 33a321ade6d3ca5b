/*
 * Base behaviour for second-set games driven by their table row: the constructor feeds the row's
 * class id, default name and flag words to the mini-game base and keeps the row. The depth,
 * hit-depth and world-position answers then read the row's switches, and parameter names that name
 * a button are routed to Init or Skip.
 */
#include "minigames/SecondSetGame.h"

#include "core/EditParamValue.h"

namespace GE20
{

// Only the row's address is kept, so the row must outlive the object; every later read of class
// data goes through m_pClass.
CGSecondSetGameLevelObject::CGSecondSetGameLevelObject(const SGSecondSetClass& row, LPCWSTR pszClassName,
                                                       const CGVector3& vPos)
    : CGMiniGameLevelObject(row.nClassID, pszClassName, row.pszDefaultName, vPos, row.dwFlags,
                            row.dwAvailableFlags),
      m_pClass(&row)
{
}

CEditParams* CGSecondSetGameLevelObject::QueryInterface(int nInterfaceID)
{
    return GEParams_QueryInterface(this, nInterfaceID, EGInterfaceID_Controlable);
}

// A button name presses the button and answers true whatever the value holds; every other name
// goes to the base.
bool CGSecondSetGameLevelObject::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    const int nButton = FindButton(pszName);
    if (nButton == EGGameButton_None)
        return CGMiniGameLevelObject::SetParam(pszName, value);
    PressButton(nButton);
    return true;
}

void CGSecondSetGameLevelObject::PressButton(int nButton)
{
    if (nButton == EGGameButton_Init)
        Init();
    else if (nButton == EGGameButton_Skip)
        Skip();
}

// The help row exists only for games whose GetHelpText answers non-null; otherwise the name falls
// through to the base.
SEditParamField CGSecondSetGameLevelObject::FindField(LPCWSTR pszName)
{
    const LPCWSTR pszHelp = GetHelpText();
    if (pszHelp && GEParams_NameEquals(pszName, GEMINIGAME_HELP_PARAM))
        return SEditParamField::HelpText(pszHelp);
    return CGMiniGameLevelObject::FindField(pszName);
}

void CGSecondSetGameLevelObject::GetWorldPos(CGVector3& vOut)
{
    if (m_pClass->blOwnWorldPos)
        vOut = m_vPos;
    else
        CGMiniGameLevelObject::GetWorldPos(vOut);
}

float CGSecondSetGameLevelObject::GetDepth()
{
    return m_pClass->nDepth == EGGameDepth::PosPlusRect ? m_vPos.z + m_rcGame.z : m_vPos.z;
}

bool CGSecondSetGameLevelObject::HitTest(float x, float y, float* pDepth)
{
    return HitTestOwnRect(x, y, pDepth, false);
}

// A failed GetRect or a point outside the rectangle answers false and leaves *pDepth untouched.
// With m_vPos.z 1 and m_rcGame.z 0.5, a RECT row reports 1.5 and a POS row 1.
bool CGSecondSetGameLevelObject::HitTestOwnRect(float x, float y, float* pDepth, bool blWorld)
{
    CGRect rc;
    if (!GetRect(&rc, blWorld) || !rc.ContainsPoint(x, y))
        return false;
    if (pDepth)
        *pDepth = m_pClass->nHitDepth == EGGameDepth::PosPlusRect ? m_vPos.z + m_rcGame.z : m_vPos.z;
    return true;
}

bool CGSecondSetGameLevelObject::GetRect(CGRect* pRect, bool blWorld)
{
    return GetRectAt(m_rcGame, pRect, blWorld);
}

} // namespace GE20
