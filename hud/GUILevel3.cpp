/*
 * Implements the control that loads and shows a level of its own: the property table and the
 * record carry its settings, and LoadLevel builds the level from m_strFileName, runs it ahead by
 * the forced time and shows it in m_level. Load and the reload button both end in LoadLevel, while
 * changing only the file name or the forced time does not. Once shown, the level is ticked by
 * Update before the common update, drawn by Render in the control's local space and given mouse
 * events through PassToLevel; Clear and the destructor let go of it.
 */
#include "hud/GUILevel3.h"

#include "core/GFile.h"
#include "core/GLog.h"
#include "core/GRecord.h"
#include "core/GRecordStream.h"
#include "core/WorkBudget.h"
#include "gui/GUIManager3.h"
#include "hud/HUDControlArea.h"
#include "level/Level.h"
#include "render/GERenderer.h"
#include "sound/GSndManager.h"

namespace GE20
{

namespace
{

const SEditParamEntry s_Entries[] = {
    {u"Level properties", EGParamType_GroupBegin, nullptr},
    {u"m_blNeedMouseInput", EGParamType_Bool, u"Need mouse input"},
    {u"m_strFileName", EGParamType_FileName, u"Level file"},
    {u"m_rcArea", EGParamType_Rect, u"Level rect"},
    {u"m_fForcedTime", EGParamType_Float, u"Forced time"},
    {u"m_btnReloadLevel", EGParamType_Button, u"Reload Level"},
    {u"__Level properties", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

// Positions in s_Entries after the group's begin at 0; they must follow the table's order.
enum EParam
{
    EParam_NeedMouseInput = 1,
    EParam_FileName,
    EParam_Area,
    EParam_ForcedTime,
    EParam_ReloadLevel,
};

} // namespace

CGUILevel3::CGUILevel3()
{
    // The WantTU flag is OR'd in, so flags already set stay.
    m_nCLSID = EGUIClassID_Level;
    m_strID.Assign(u"level_");
    m_nGUICtrlFlags |= EGUICtrlFlags_WantTU;
}

CGUILevel3::~CGUILevel3()
{
    // The qualified call runs this class's Clear, which lets go of the level before the common
    // part is cleared.
    CGUILevel3::Clear();
}

// ---- Property interface ----

GE_PARAM_LIST_IMPL(CGUILevel3, CGUIControl3, s_Table);

bool CGUILevel3::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    const SEditParamEntry* pEntry = s_Table.Find(pszName);
    if (!pEntry)
        return CGUIControl3::SetParam(pszName, value);
    const int nParam = s_Table.IndexOf(pszName);
    // The button is handled before the type check, so a value of any type reloads the level; false
    // means no value was stored.
    if (nParam == EParam_ReloadLevel)
    {
        LoadLevel();
        return false;
    }
    // The types must match exactly, a stricter test than the inventory's.
    if (value.m_nType != pEntry->nType)
        return false;
    switch (nParam)
    {
    case EParam_NeedMouseInput:
        m_blNeedMouseInput = value.m_blValue;
        return true;
    case EParam_FileName:
        m_strFileName.Assign(value.GetString());
        return true;
    case EParam_Area:
        m_rcArea = value.GetRect();
        return true;
    case EParam_ForcedTime:
        m_fForcedTime = value.m_fValue;
        return true;
    default:
        return false; // the group entries have no value
    }
}

bool CGUILevel3::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_NeedMouseInput:
        value.SetBool(m_blNeedMouseInput);
        return true;
    case EParam_FileName:
        value.SetFileName(m_strFileName.GetText(), nullptr, 0);
        return true;
    case EParam_Area:
        value.SetRect(m_rcArea);
        return true;
    case EParam_ForcedTime:
        value.SetFloat(m_fForcedTime);
        return true;
    case EParam_ReloadLevel:
        // The button has no state and always reads true.
        value.SetBool(true);
        return true;
    default:
        return CGUIControl3::GetParam(pszName, value);
    }
}

// ---- Record ----

bool CGUILevel3::Save(CGFile& file)
{
    if (!CGUIControl3::Save(file))
        return false;
    CGRecordWriter out(file);
    // The order must match Load: version, forced time, the flag as one byte, the area, then the
    // name. Ok reports the writer's state after the last write.
    out.Int(LEVEL_RECORD_VERSION).Float(m_fForcedTime).Byte(m_blNeedMouseInput).Rect(m_rcArea);
    return out.String(m_strFileName).Ok();
}

bool CGUILevel3::Load(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager)
{
    if (!CGUIControl3::Load(file, pRenderer, pSndManager))
        return false;
    std::int32_t nVersion = LEVEL_RECORD_VERSION;
    // Fields are read in the order Save writes them, then the level is built from the file name
    // just read.
    GERecord_ReadInt(file, nVersion);
    GERecord_ReadFloat(file, m_fForcedTime);
    GERecord_ReadBool(file, m_blNeedMouseInput);
    GERecord_ReadValue(file, m_rcArea);
    m_strFileName.Read(file);
    LoadLevel();
    return true;
}

// ---- The level ----

CGLevel* CGUILevel3::GetLevel()
{
    return GERef_Get(m_level.Get());
}

void CGUILevel3::LoadLevel()
{
    CGUIManager3* pManager = GetManager();
    // Without a manager both are null and the level loads with neither.
    CGERenderer* pRenderer = pManager ? pManager->GetRenderer() : nullptr;
    CGSndManager* pSndManager = pManager ? pManager->GetSndManager() : nullptr;
    CGLevel* pLevel = CGLevel::LoadFromFile(m_strFileName.GetText(), pRenderer, pManager, pSndManager);
    // When the load fails, the level shown before stays.
    if (pLevel)
    {
        pLevel->SetLevelName(m_strFileName.GetText());
        RunForced(pLevel);
        m_level.Show(pLevel);
    }
    // Each of the three pointers is passed to GERef_Reset, whether or not the load succeeded.
    GERef_Reset(pSndManager);
    GERef_Reset(pRenderer);
    GERef_Reset(pManager);
}

void CGUILevel3::RunForced(CGLevel* pLevel) const
{
    // Zero, negative and NaN times all skip the run; written as a negation, the test lets NaN fail
    // too.
    if (!(m_fForcedTime > 0.0f))
        return;
    // The sum is a float, rounded at every step as the count of steps depends on it. Each step's work
    // is what the step itself counted (CGWorkMeter: its frames, the objects its walks pass and tick
    // however deeply they nest, their particle records and sprite frames, the predicates it tries); a
    // forced time whose steps reach the work a run may do is cut there, with a log line.
    CGWorkBudget budget;
    float t = 0.0f;
    int nSteps = 0;
    // As a do-while, any positive time runs at least one step. E.g. 0.1 s gives t = 0.04, 0.08,
    // 0.12, so three steps; 0.08 s gives two, since 0.04f doubled is exactly 0.08f.
    do
    {
        const std::int64_t nBefore = CGWorkMeter::Read();
        pLevel->Update(FORCED_STEP);
        ++nSteps;
        t += FORCED_STEP;
        // An exhausted budget cuts the run only while forced time remains; on the last step the
        // loop just ends, with no log line.
        if (!budget.Spend(CGWorkMeter::Read() - nBefore) && t < m_fForcedTime)
        {
            GELog_Print(nullptr, u"CGUILevel3::LoadLevel() forced time %f of \"%s\" cut after %d steps",
                        static_cast<double>(m_fForcedTime), m_strFileName.GetText(), nSteps);
            return;
        }
    } while (t < m_fForcedTime);
}

void CGUILevel3::Clear()
{
    m_level.LetGo();
    CGUIControl3::Clear();
}

CGUIControl3* CGUILevel3::Clone()
{
    return GEGUI_CloneAs<CGUILevel3>(this);
}

void CGUILevel3::CopyFrom(CGUIControl3* pOther)
{
    if (!pOther)
        return;
    CGUIControl3::CopyFrom(pOther);
    // The class id is checked before the cast, so from another kind of control only the common
    // part is copied.
    if (pOther->m_nCLSID != EGUIClassID_Level)
        return;
    auto* pSource = static_cast<CGUILevel3*>(pOther);
    m_blNeedMouseInput = pSource->m_blNeedMouseInput;
    m_rcArea = pSource->m_rcArea;
    m_strFileName.Assign(pSource->m_strFileName.GetText());
    m_fForcedTime = pSource->m_fForcedTime;
    m_level.ShareWith(pSource->m_level);
}

// ---- Resources, time, drawing ----

bool CGUILevel3::OnRecreateResources(CGERenderer* pRenderer, int nKind)
{
    if (Level())
        Level()->OnRecreateResources(pRenderer, nKind);
    return CGUIControl3::OnRecreateResources(pRenderer, nKind);
}

bool CGUILevel3::OnFreeResources(CGERenderer* pRenderer, int nKind)
{
    // Freeing runs in the reverse order of recreating: the common part first, then the level.
    const bool blResult = CGUIControl3::OnFreeResources(pRenderer, nKind);
    if (!Level())
        return blResult;
    Level()->OnFreeResources(pRenderer, nKind);
    return false;
}

void CGUILevel3::Update(float fDt)
{
    if (Level())
    {
        CGLevel* pLevel = GetLevel(); // held: the level's rules may drop the control's reference
        pLevel->Update(fDt);
        pLevel->Release();
    }
    CGUIControl3::Update(fDt);
}

bool CGUILevel3::Render(CGERenderer* pRenderer)
{
    if (!pRenderer || !Level())
        return false;
    // Scoped, so the local space stays in effect while the level draws.
    const CGUILocalSpace localSpace(*this, pRenderer);
    // The level is wrapped in TGCallHold for this call, as Update holds it around its tick.
    TGCallHold<CGLevel>(Level())->Render(pRenderer);
    return true;
}

// ---- Input ----

int CGUILevel3::PassToLevel(float x, float y, DWORD dwKeys, bool (CGLevel::*pfnHandler)(float, float, DWORD))
{
    // Keeps this control alive while the level's handler runs.
    const CGUIKeepAlive keepAlive(this);
    // Every event uses the base's left-button-down test, not the base handler for its own kind.
    const int nResult = CGUIControl3::OnLButtonDown(x, y, dwKeys);
    if (!(nResult & EGUIInputResult_Hit) || !m_blNeedMouseInput)
        return nResult;
    if (CGLevel* pLevel = GetLevel())
    {
        (pLevel->*pfnHandler)(x, y, dwKeys);
        pLevel->Release();
    }
    // Consumed is added on any hit with mouse input wanted, even when no level is held; the
    // handler's bool answer plays no part.
    return nResult | EGUIInputResult_Consumed;
}

int CGUILevel3::OnLButtonDown(float x, float y, DWORD dwKeys)
{
    return PassToLevel(x, y, dwKeys, &CGLevel::OnMouseLBtnDown);
}

int CGUILevel3::OnLButtonUp(float x, float y, DWORD dwKeys)
{
    return PassToLevel(x, y, dwKeys, &CGLevel::OnMouseLBtnUp);
}

int CGUILevel3::OnRButtonDown(float x, float y, DWORD dwKeys)
{
    return PassToLevel(x, y, dwKeys, &CGLevel::OnMouseRBtnDown);
}

int CGUILevel3::OnRButtonUp(float x, float y, DWORD dwKeys)
{
    return PassToLevel(x, y, dwKeys, &CGLevel::OnMouseRBtnUp);
}

int CGUILevel3::OnMouseMove(float x, float y, DWORD dwKeys)
{
    return PassToLevel(x, y, dwKeys, &CGLevel::OnMouseMove);
}

// ---- Geometry ----

bool CGUILevel3::HitTest(float x, float y, float* pDepth)
{
    // Without a level there is no hit, and the area is not tested.
    return Level() && GEGUI_HitArea(*this, m_rcArea, x, y, pDepth);
}

bool CGUILevel3::GetBounds(CGRect* pRect)
{
    // Answers even when no level is held.
    return GEGUI_GetAreaBounds(*this, m_rcArea, pRect);
}

} // namespace GE20
