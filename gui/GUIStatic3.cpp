/*
 * Implements CGUIStatic3, a control that shows one reference-counted render geometry and has a
 * single property entry for it. SetParam, SetGeometry and CopyFrom all store the geometry through
 * GERef_Set, so copies share one geometry. Save writes a version and the geometry record. Load
 * reads the version, a presence word and an exported geometry, then builds the render geometry and
 * swaps it in. Render, HitTest and GetBounds act only while a geometry is held, applying the world
 * alpha or the local matrix to it.
 */
#include "gui/GUIStatic3.h"

#include "core/GFile.h"
#include "core/GLog.h"
#include "core/GRecord.h"
#include "core/GRecordStream.h"
#include "render/ExpGeometry.h"
#include "render/ExpGeometryR.h"
#include "render/ExpGeometryRecord.h"
#include "render/GERenderer.h"

namespace GE20
{

namespace
{

const SEditParamEntry s_Entries[] = {
    {u"Static Control", EGParamType_GroupBegin, nullptr},
    {u"m_pGeometry", EGParamType_Object, u"Geometry"},
    {u"__Static Control", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

bool IsGeometry(LPCWSTR pszName)
{
    return GEParams_NameEquals(pszName, u"m_pGeometry");
}

} // namespace

CGUIStatic3::CGUIStatic3()
{
    m_nCLSID = EGUIClassID_Static;
    m_strID.Assign(u"static_");
}

CGUIStatic3::~CGUIStatic3()
{
    CGUIStatic3::Clear();
}

// ---- Property interface ----

GE_PARAM_LIST_IMPL(CGUIStatic3, CGUIControl3, s_Table);

int CGUIStatic3::GetParamClassID(LPCWSTR pszName)
{
    return IsGeometry(pszName) ? EGClassFamily_Geometry : CGUIControl3::GetParamClassID(pszName);
}

bool CGUIStatic3::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    // The group entries of this table answer false; names the table lacks go to the base.
    if (!IsGeometry(pszName))
        return s_Table.Find(pszName) ? false : CGUIControl3::SetParam(pszName, value);
    // A value that is not an object is accepted with true and changes nothing.
    if (value.m_nType != EGParamType_Object)
        return true;
    CEditParams* pObject = value.m_pObject;
    // A null object clears the geometry; an object of any other class is refused.
    if (pObject && pObject->GetCLSID() != CGExpSimpleGeometryR::CLSID)
        return false;
    SetGeometry(pObject ? static_cast<CGExpSimpleGeometryR*>(pObject->GetObjectPtr()) : nullptr);
    return true;
}

bool CGUIStatic3::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    if (!IsGeometry(pszName))
        return CGUIControl3::GetParam(pszName, value);
    value.SetObject(m_pGeometry);
    return true;
}

// ---- Control slots ----

void CGUIStatic3::SetGeometry(CGExpSimpleGeometryR* pGeometry)
{
    // Takes a reference to the new geometry and releases the old one; a null argument empties the
    // field.
    GERef_Set(m_pGeometry, pGeometry);
}

void CGUIStatic3::Clear()
{
    GERef_Reset(m_pGeometry);
    CGUIControl3::Clear();
}

bool CGUIStatic3::Save(CGFile& file)
{
    if (!CGUIControl3::Save(file))
        return false;
    // The answer says whether the whole static part was written.
    CGRecordWriter out(file);
    // GEExp_WriteRenderGeometry writes the presence word that Load reads before the geometry.
    out.Int(STATIC_RECORD_VERSION);
    GEExp_WriteRenderGeometry(out, m_pGeometry);
    return out.Ok();
}

bool CGUIStatic3::Load(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager)
{
    if (!CGUIControl3::Load(file, pRenderer, pSndManager))
        return false;
    std::int32_t nVersion = STATIC_RECORD_VERSION;
    // The version is read only to move past it; it is not acted on.
    GERecord_ReadInt(file, nVersion);
    std::int32_t nPresent = 0;
    GERecord_ReadInt(file, nPresent);
    // A zero presence word ends the read and keeps the geometry already held.
    if (nPresent == 0)
        return true;
    CGExpGeometry* pExported = GEExp_ReadGeometry(file);
    // A geometry record that the file ends in gives no geometry; one refused with bytes left after it
    // (a class that is not read, a count beyond the file) leaves those bytes out of step.
    if (!pExported && file.GetRemaining() > 0)
    {
        GELog_Print(nullptr, u"CGUIStatic3::Load() error: \"%s\" holds no geometry record it can read",
                    GetID());
        // The load fails, and the geometry already held is kept.
        return false;
    }
    CGExpSimpleGeometryR* pGeometry =
        pExported ? GEExp_CreateRenderGeometry(pExported, pRenderer, true) : nullptr;
    // The exported record is released once the render geometry has been made from it.
    if (pExported)
        pExported->Release();
    // When the file ended inside the record, the old geometry is still released, the field is left
    // null and the load succeeds.
    GERef_Reset(m_pGeometry);
    m_pGeometry = pGeometry; // the reference of creation
    return true;
}

CGUIControl3* CGUIStatic3::Clone()
{
    return GEGUI_CloneAs<CGUIStatic3>(this);
}

void CGUIStatic3::CopyFrom(CGUIControl3* pOther)
{
    if (!pOther)
        return;
    CGUIControl3::CopyFrom(pOther);
    // From a static control the geometry is shared through another reference; from any other
    // control only the base part is copied.
    if (pOther->m_nCLSID == EGUIClassID_Static)
        SetGeometry(static_cast<CGUIStatic3*>(pOther)->m_pGeometry);
}

bool CGUIStatic3::OnRecreateResources(CGERenderer* pRenderer, int nKind)
{
    // The geometry is recreated before the base, and in OnFreeResources it is freed after the
    // base.
    if (m_pGeometry)
        m_pGeometry->OnCreateResources(pRenderer, nKind);
    return CGUIControl3::OnRecreateResources(pRenderer, nKind);
}

bool CGUIStatic3::OnFreeResources(CGERenderer* pRenderer, int nKind)
{
    const bool blHandled = CGUIControl3::OnFreeResources(pRenderer, nKind);
    if (m_pGeometry)
        m_pGeometry->OnReleaseResources(pRenderer, nKind);
    return blHandled;
}

bool CGUIStatic3::Render(CGERenderer* pRenderer)
{
    if (!pRenderer || !m_pGeometry)
        return false;
    const CGUILocalSpace localSpace(*this, pRenderer);
    // GetWorldAlpha brings in the parents' alpha as well as the control's own.
    m_pGeometry->SetAlpha(GetWorldAlpha());
    m_pGeometry->Draw(pRenderer);
    return true;
}

bool CGUIStatic3::HitTest(float x, float y, float* pDepth)
{
    if (!m_pGeometry)
        return false;
    CGMatrix4 mtxLocal;
    BuildLocalMatrix(mtxLocal);
    // The local depth gives the geometry test somewhere to write even when pDepth is null.
    float fDepth = 0.0f;
    if (!m_pGeometry->HitTestZ(x, y, &fDepth, mtxLocal))
        return false;
    if (pDepth)
        *pDepth = fDepth;
    return true;
}

bool CGUIStatic3::GetBounds(CGRect* pRect)
{
    // Without a geometry the answer is false and the rectangle is left as it was.
    if (!pRect || !m_pGeometry)
        return false;
    CGMatrix4 mtxLocal;
    BuildLocalMatrix(mtxLocal);
    return m_pGeometry->GetBounds(pRect, mtxLocal);
}

} // namespace GE20
