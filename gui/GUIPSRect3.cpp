/*
 * Runs the particle-area control. The placements, whether loaded or added, hold template systems.
 * InitSystems clones each template into the positioned running list at its fraction of the area.
 * Update and Render drive that list, with the area's top-left corner as origin.
 * SpawnParticleSystem adds systems from files to the same list, Load rebuilds the list when
 * m_blNeedInit is set, and a Reset command rebuilds it too.
 */
#include "gui/GUIPSRect3.h"

#include <new>

#include "anim/ParticleFactory.h"
#include "core/GFile.h"
#include "core/GLog.h"
#include "core/GRecord.h"
#include "core/GRecordStream.h"
#include "gui/GUIManager3.h"
#include "gui/GUIMessage.h"
#include "render/GERenderer.h"

namespace GE20
{

CGUIPSRect3::CGUIPSRect3()
{
    m_nCLSID = EGUIClassID_PSRect;
    m_strID.Assign(u"psrect_");
    m_nGUICtrlFlags |= EGUICtrlFlags_WantTU;
}

CGUIPSRect3::~CGUIPSRect3()
{
    // The qualified name skips virtual dispatch; inside the destructor this class's Clear is what
    // runs either way.
    CGUIPSRect3::Clear();
}

void CGUIPSRect3::Clear()
{
    m_List.Clear();
    m_arrPS.ReleaseAll();
    CGUIControl3::Clear();
}

// ---- Placements and running systems ----

bool CGUIPSRect3::AddPlacement(CGUIPS3* pPlacement)
{
    return pPlacement && m_arrPS.AppendRef(pPlacement);
}

CGVector3 CGUIPSRect3::AreaPoint(float fx, float fy) const
{
    // Example: an area 200 wide and 100 high with fractions 0.5 and 0.25 gives (100, 25, 0). That
    // point is measured from the area's top-left corner, because Render translates there.
    return CGVector3(m_rcArea.GetWidth() * fx, m_rcArea.GetHeight() * fy, 0.0f);
}

void CGUIPSRect3::InitSystems()
{
    // Emptied first, so a rebuild drops the copies of earlier placements and any spawned systems
    // as well.
    m_List.Clear();
    for (CGUIPS3* pPlacement : m_arrPS)
    {
        CParticleSystem* pTemplate = pPlacement->GetPS();
        CParticleSystem* pCopy = pTemplate ? pTemplate->Clone() : nullptr;
        // A placement without a template, or whose clone fails, is skipped, so the list may hold
        // fewer systems than there are placements.
        if (!pCopy)
            continue;
        m_List.Add(AreaPoint(pPlacement->m_vPos.x, pPlacement->m_vPos.y), pCopy, nullptr,
                   pPlacement->m_blImmortal);
        // The clone's creation reference is dropped whether Add succeeded or not; the list keeps
        // the copy only through its own reference.
        pCopy->Release();
    }
    m_List.ResetAll();
}

bool CGUIPSRect3::SpawnParticleSystem(const WCHAR* pszFile, CGUIPSRect3* pControl, float fx, float fy)
{
    if (!pszFile || !pControl)
        return false;
    CGUIManager3* pManager = pControl->GetManager();
    if (!pManager)
        return false;
    CGERenderer* pRenderer = pManager->GetRenderer();
    // The manager is released once its renderer is taken. The renderer is released once the file
    // is read.
    pManager->Release();
    if (!pRenderer)
        return false;
    pRenderer->SetGfxFolder();
    CParticleSystem* pSystem = GEParticle_LoadFromFile(pszFile, pRenderer);
    pRenderer->Release();
    if (!pSystem)
        return false;
    // Spawned systems are added as not immortal, so UpdateAll drops each one when it dies. A
    // system the list refused is only released.
    const bool blAdded = pControl->m_List.Add(pControl->AreaPoint(fx, fy), pSystem, nullptr, false);
    if (blAdded)
        pSystem->Reset();
    pSystem->Release();
    return blAdded;
}

bool CGUIPSRect3::HandleSysCommand(const WCHAR* pszCtrlID, int nMsgID, int nSysCmdID,
                                   const WCHAR* pszUserCmdID, int nFlags)
{
    // Any other message, command or control ID goes to the base handler.
    if (nMsgID == c_nGUIMsg3_Command && nSysCmdID == EGUISysCmd3_Reset && CompareID(pszCtrlID) == 0)
    {
        InitSystems();
        return true;
    }
    return CGUIControl3::HandleSysCommand(pszCtrlID, nMsgID, nSysCmdID, pszUserCmdID, nFlags);
}

// ---- Resources, drawing, time ----

bool CGUIPSRect3::OnRecreateResources(CGERenderer* pRenderer, int nKind)
{
    for (CGUIPS3* pPlacement : m_arrPS)
        if (CParticleSystem* pTemplate = pPlacement->GetPS())
            pTemplate->CreateResources(nKind);
    m_List.CreateResources(pRenderer, nKind);
    return CGUIControl3::OnRecreateResources(pRenderer, nKind);
}

bool CGUIPSRect3::OnFreeResources(CGERenderer* pRenderer, int nKind)
{
    // The base's answer is kept and returned after the templates and running systems have freed
    // their resources.
    const bool blHandled = CGUIControl3::OnFreeResources(pRenderer, nKind);
    for (CGUIPS3* pPlacement : m_arrPS)
        if (CParticleSystem* pTemplate = pPlacement->GetPS())
            pTemplate->ReleaseResources(nKind);
    m_List.ReleaseResources(pRenderer, nKind);
    return blHandled;
}

bool CGUIPSRect3::Render(CGERenderer* pRenderer)
{
    if (!pRenderer)
        return false;
    const CGUILocalSpace localSpace(*this, pRenderer);
    pRenderer->PushWorldMatrix();
    CGMatrix4 mtxArea;
    // This moves the origin to the area's top-left corner at its z, where AreaPoint measures from.
    // The push and pop keep the translation from outlasting the call.
    mtxArea.SetTranslation(m_rcArea.left, m_rcArea.top, m_rcArea.z);
    pRenderer->MultiplyWorldMatrix(mtxArea);
    m_List.RenderAll(pRenderer);
    pRenderer->PopWorldMatrix();
    return true;
}

void CGUIPSRect3::Update(float fDt)
{
    // The control is held while the running systems and the base update run.
    const CGUIKeepAlive keepAlive(this);
    m_List.UpdateAll(fDt);
    CGUIControl3::Update(fDt);
}

// ---- Geometry ----

bool CGUIPSRect3::HitTest(float x, float y, float* pDepth)
{
    CGRect rcBounds;
    LocalToParentBounds(m_rcArea, rcBounds);
    if (!rcBounds.ContainsPoint(x, y))
        return false;
    if (pDepth)
        *pDepth = m_vPos.z;
    return true;
}

bool CGUIPSRect3::GetBounds(CGRect* pRect)
{
    if (!pRect)
        return false;
    *pRect = m_rcArea;
    LocalToParentBounds(m_rcArea, *pRect);
    return true;
}

// ---- Record and copies ----

bool CGUIPSRect3::Save(CGFile& file)
{
    if (!CGUIControl3::Save(file))
        return false;
    CGRecordWriter out(file);
    // Example: an area with three placements writes 2, the rectangle, 3, the three placement
    // records, then m_blNeedInit.
    out.Int(PS_RECT_RECORD_VERSION).Rect(m_rcArea).Dword(static_cast<DWORD>(m_arrPS.GetCount()));
    for (CGUIPS3* pPlacement : m_arrPS)
        out.Also(pPlacement->Save(file));
    out.Byte(m_blNeedInit);
    return out.Ok();
}

bool CGUIPSRect3::Load(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager)
{
    if (!CGUIControl3::Load(file, pRenderer, pSndManager))
        return false;
    std::int32_t nVersion = 1;
    DWORD dwCount = 0;
    GERecord_ReadInt(file, nVersion);
    GERecord_ReadValue(file, m_rcArea);
    GERecord_ReadDword(file, dwCount);
    // The count is checked against the bytes left, at MIN_RECORD_BYTES (20) per placement at
    // least. A huge count in a short file is thus refused before any placement is allocated.
    if (!GERecord_DwordCountFits(file, dwCount, CGUIPS3::MIN_RECORD_BYTES))
    {
        GELog_Print(nullptr, u"CGUIPSRect3::Load() error: %u placements of \"%s\" do not fit in the file",
                    dwCount, GetID());
        return false;
    }
    for (DWORD i = 0; i < dwCount; ++i)
    {
        auto* pPlacement = new (std::nothrow) CGUIPS3;
        const bool blRead = pPlacement && pPlacement->Load(file, pRenderer);
        if (blRead)
            AddPlacement(pPlacement);
        if (pPlacement)
            pPlacement->Release();
        if (!blRead)
        {
            // Placements read before the failing one stay in the array.
            GELog_Print(nullptr, u"CGUIPSRect3::Load() error: \"%s\" stops at placement %u of %u", GetID(), i,
                        dwCount);
            return false;
        }
    }
    if (nVersion >= 2)
        GERecord_ReadBool(file, m_blNeedInit);
    if (m_blNeedInit)
        InitSystems();
    return true;
}

CGUIControl3* CGUIPSRect3::Clone()
{
    return GEGUI_CloneAs<CGUIPSRect3>(this);
}

void CGUIPSRect3::CopyFrom(CGUIControl3* pOther)
{
    if (!pOther)
        return;
    CGUIControl3::CopyFrom(pOther);
    // For a control of another class the base copy still runs; only the area fields are skipped.
    if (pOther->m_nCLSID != EGUIClassID_PSRect)
        return;
    auto* pArea = static_cast<CGUIPSRect3*>(pOther);
    m_rcArea = pArea->m_rcArea;
    m_blNeedInit = pArea->m_blNeedInit;
    // The placement list copied from itself would be emptied first: from itself it stays as it is.
    if (pArea == this)
        return;
    // The other control's placement objects are shared, each with a reference added; their
    // templates are not cloned.
    m_arrPS.ReleaseAll();
    for (CGUIPS3* pPlacement : pArea->m_arrPS)
        AddPlacement(pPlacement);
}

} // namespace GE20
