/*
 * A mini-game's skip button that first charges and then works as a push button. OnTimeUpdate grows
 * the charge from the delay and the fill fractions, and GetProgressFill turns the charge into a
 * partly covered rectangle that DrawFaces draws over the fourth face. While m_nState is the
 * charging state, every mouse handler refuses. After that the handlers move the button between
 * normal, over and pressed, and a press sends m_arrEvents. LoadAtlas needs the renderer that
 * AttachResources holds, so LoadBinary attaches resources before it reloads.
 */
#include "objects/SkipButtonLevelObject.h"

#include <cmath>
#include <cstdint>

#include "core/EditParamSetters.h"
#include "core/EditParamValue.h"
#include "core/GColor.h"
#include "core/GFile.h"
#include "core/GRecordStream.h"
#include "level/CmdStringEvent.h"
#include "level/LevelObjectFactory.h"
#include "objects/ObjectLogic.h"
#include "platform/D3DX9Tex.h"
#include "platform/WinMessages.h"
#include "render/GERResKind.h"
#include "render/GERTexture.h"
#include "render/GERenderer.h"

namespace GE20
{

namespace
{

// Each value is the position of its entry in s_Entries, where index 0 is the group opener, so this
// enum and the table must be reordered together.
enum EParam
{
    EParam_Pos = 1,
    EParam_TexFilename,
    EParam_ButtonRect,
    EParam_DelayTime,
    EParam_FillMode,
    EParam_FillColor,
    EParam_MinFill,
    EParam_MaxFill,
    EParam_Events,
};

const SEditParamEntry s_Entries[] = {
    {u"SkipButton Level Object", EGParamType_GroupBegin, nullptr},
    {u"m_vPos", EGParamType_Vector3, u"Position"},
    {u"m_strTexFilename", EGParamType_FileName, u"Texture Filename"},
    {u"m_rcButtonRect", EGParamType_Rect, u"Button Rect"},
    {u"m_fDelayTime", EGParamType_Float, u"Delay Time"},
    {u"m_nFillMode", EGParamType_Enum, u"Progress Fill Mode"},
    {u"m_dwFillColor", EGParamType_Color, u"Progress Fill Color"},
    {u"m_fMinFillPercent", EGParamType_Float, u"Min Fill %"},
    {u"m_fMaxFillPercent", EGParamType_Float, u"Max Fill %"},
    {u"m_arrEvents", EGParamType_Array, u"Events on click"},
    {u"__SkipButton Level Object", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

// Names and values pair up index by index.
const LPCWSTR s_FillModeNames[] = {u"LeftToRight", u"RightToLeft", u"TopToBottom", u"BottomToTop"};
const int s_FillModeValues[] = {EGSkipFillMode_LeftToRight, EGSkipFillMode_RightToLeft,
                                EGSkipFillMode_TopToBottom, EGSkipFillMode_BottomToTop};
const SEditParamEnum s_FillModes = GEParams_MakeEnum(s_FillModeNames, s_FillModeValues);

// A size that is zero to within 0.00001 counts as 1.
float NonZero(float fSize)
{
    // Keeps the divisions by width and height in GetProgressFill finite for a flat rectangle.
    return std::fabs(fSize) <= 0.00001f ? 1.0f : fSize;
}

} // namespace

GE_PARAM_LIST_IMPL(CGSkipButtonLevelObject, TGEventListParams<CGLevelObject>, s_Table);

CGSkipButtonLevelObject::CGSkipButtonLevelObject()
{
    m_nCLSID = EGLevObjClass_SkipButton;
    m_nFlags = GELEVOBJ_BUTTON_FLAGS;
    m_nAvailableFlags = GELEVOBJ_BUTTON_FLAGS;
}

CGSkipButtonLevelObject::~CGSkipButtonLevelObject()
{
    // Called with class qualification, so the destructor runs this class's Clear.
    CGSkipButtonLevelObject::Clear();
}

void CGSkipButtonLevelObject::Clear()
{
    GERef_Reset(m_pAtlas);
    GERef_Reset(m_pRenderer);
    m_arrEvents.ReleaseAll();
    m_vPos.Set(0.0f, 0.0f, 0.0f);
    // m_fChargeTime is not reset here.
    m_nState = EGSkipButtonState_Charging;
    // The base part, links included, keeps its values.
}

void CGSkipButtonLevelObject::AttachResources(CGERenderer* pRenderer, CGSndManager*)
{
    GERef_Set(m_pRenderer, pRenderer);
}

bool CGSkipButtonLevelObject::LoadAtlas()
{
    // The extent goes back to the full texture first, so a missing renderer or a failed load
    // leaves the uv at 1, 1.
    GERef_Reset(m_pAtlas);
    m_vUVExtent = CGVector2(1.0f, 1.0f);
    if (!m_pRenderer)
        return false;
    // Sets the graphics folder on the renderer before the load, so the file name is looked up
    // there.
    m_pRenderer->SetGfxFolder();
    m_pAtlas = m_pRenderer->LoadTexture(m_strTexFilename.GetText(), nullptr, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED,
                                        D3DX_FILTER_NONE, D3DX_FILTER_NONE, true);
    if (m_pAtlas)
        m_vUVExtent = m_pAtlas->GetUVScale();
    return m_pAtlas != nullptr;
}

// ---- Logic and mouse ----------------------------------------------------------------------------

bool CGSkipButtonLevelObject::OnEvent(CGEvent* pEvent)
{
    // A null event and every event kind other than a command string go to the base.
    if (!pEvent || pEvent->GetEventID() != EGEventID_CmdString)
        return CGLevelObject::OnEvent(pEvent);
    if (static_cast<CGCmdStringEvent*>(pEvent)->m_strCmdID.Equals(u"skip_btn"))
        m_fChargeTime = 0.0f;
    pEvent->SetProcessed(true);
    return true;
}

bool CGSkipButtonLevelObject::OnMouseMove(float x, float y, DWORD dwKeys)
{
    if (IsCharging())
        return false;
    if (m_nState == EGButtonState_Normal)
    {
        // Moving into a normal button with the left button held counts as a press, so the events
        // are sent then. Over and pressed states are left as they are.
        if (dwKeys & MK_LBUTTON)
            OnMouseLBtnDown(x, y, dwKeys);
        else
            m_nState = EGButtonState_Over;
    }
    return true;
}

bool CGSkipButtonLevelObject::OnMouseLBtnDown(float, float, DWORD)
{
    if (IsCharging())
        return false;
    m_nState = EGButtonState_Pressed;
    // The events are sent on every press, not on release.
    GEObj_SendEventList(*this, m_arrEvents);
    return true;
}

bool CGSkipButtonLevelObject::OnMouseLBtnUp(float, float, DWORD)
{
    if (IsCharging())
        return false;
    m_nState = EGButtonState_Over;
    return true;
}

bool CGSkipButtonLevelObject::OnMouseLeave(float, float, DWORD)
{
    // While the charge is below the delay, the button keeps its over or pressed face when the
    // mouse leaves.
    if (IsCharging() || m_fChargeTime < m_fDelayTime)
        return false;
    m_nState = EGButtonState_Normal;
    return true;
}

int CGSkipButtonLevelObject::OnTimeUpdate(int nStamp, float fDt)
{
    const int nDone = CGLevelObject::OnTimeUpdate(nStamp, fDt);
    // The charge stands still while the base reports a nonzero result.
    if (nDone || !IsCharging())
        return nDone;
    m_fChargeTime += fDt;
    // The fraction is taken before the minimum clamp, so a clamped tick does not also test the
    // maximum. Example: delay 4, minimum 0.25, tick 0.1 gives f 0.025, the charge jumps to 1.0,
    // and the next tick gives f 0.275.
    const float f = m_fChargeTime / m_fDelayTime;
    if (m_fMinFillPercent > f)
        m_fChargeTime = m_fMinFillPercent * m_fDelayTime;
    // Example: delay 4, maximum 0.75. The button becomes ready once the charge reaches 3 s, and
    // the charge is set to 4, which ends the fill.
    if (f >= m_fMaxFillPercent)
    {
        m_nState = EGButtonState_Normal;
        m_fChargeTime = m_fDelayTime;
    }
    return 0;
}

// ---- Placement and drawing ----------------------------------------------------------------------

void CGSkipButtonLevelObject::GetWorldPos(CGVector3& vOut)
{
    // The world position is the base's world position plus m_vPos.
    CGLevelObject::GetWorldPos(vOut);
    vOut += m_vPos;
}

CGRect CGSkipButtonLevelObject::RectAt(const CGVector3& vAt) const
{
    CGRect rc = m_rcButtonRect;
    rc.OffsetVec3(vAt);
    return rc;
}

bool CGSkipButtonLevelObject::HitTest(float x, float y, float* pDepth)
{
    // Tests against the rectangle moved by m_vPos alone, not by the world position.
    if (!RectAt(m_vPos).ContainsPoint(x, y))
        return false;
    if (pDepth)
        *pDepth = GetDepth();
    return true;
}

bool CGSkipButtonLevelObject::GetRect(CGRect* pRect, bool blWorld)
{
    if (!pRect)
        return false;
    CGVector3 vAt = m_vPos;
    // GetWorldPos already adds m_vPos, so the position is counted once either way.
    if (blWorld)
        GetWorldPos(vAt);
    *pRect = RectAt(vAt);
    return true;
}

bool CGSkipButtonLevelObject::GetProgressFill(SGSkipButtonFill& fill) const
{
    // No fill once the charge has reached the delay, which is also the case after OnTimeUpdate
    // ends the charge.
    if (!IsCharging() || !(m_fChargeTime < m_fDelayTime))
        return false;
    const CGRect r = RectAt(m_vPos);
    const float f = m_fChargeTime / m_fDelayTime;
    const float w = NonZero(r.right - r.left);
    const float h = NonZero(r.bottom - r.top);
    // The normal face is the top-left quarter of the texture, so the fill starts with that
    // quarter's whole uv range.
    const float u = m_vUVExtent.x / 2.0f;
    const float v = m_vUVExtent.y / 2.0f;
    fill.rect = r;
    fill.uLeft = 0.0f;
    fill.vTop = 0.0f;
    fill.uRight = u;
    fill.vBottom = v;
    switch (m_nFillMode)
    {
    case EGSkipFillMode_LeftToRight:
        // The covered edge is cut to a whole number, and the uv follows the width actually
        // covered. Example: left 10, width 100, f 0.375 gives right trunc(47.5) = 47 and uRight
        // 0.37 u.
        fill.rect.right = std::trunc(r.left + w * f);
        fill.uRight = (fill.rect.right - r.left) / w * u;
        return true;
    case EGSkipFillMode_RightToLeft:
        // Same example: left becomes trunc(72.5) = 72, and uLeft becomes (1 - 38 / 100) u = 0.62
        // u, so the right part of the face is shown.
        fill.rect.left = std::trunc(r.right - w * f);
        fill.uLeft = (1.0f - (r.right - fill.rect.left) / w) * u;
        return true;
    case EGSkipFillMode_TopToBottom:
        fill.rect.bottom = std::trunc(r.top + h * f);
        fill.vBottom = (fill.rect.bottom - r.top) / h * v;
        return true;
    case EGSkipFillMode_BottomToTop:
        fill.rect.top = std::trunc(r.bottom - h * f);
        fill.vTop = (1.0f - (r.bottom - fill.rect.top) / h) * v;
        return true;
    default:
        return false;
    }
}

void CGSkipButtonLevelObject::DrawFaces(CGERenderer* pRenderer)
{
    // The faces in the atlas by state: normal, over, pressed, charging.
    const float u = m_vUVExtent.x / 2.0f;
    const float v = m_vUVExtent.y / 2.0f;
    // The faces follow the quarters: normal (0, 0), over (u, 0), pressed (0, v), charging (u, v).
    const float fColumn = (m_nState == EGButtonState_Over || IsCharging()) ? u : 0.0f;
    const float fRow = (m_nState == EGButtonState_Pressed || IsCharging()) ? v : 0.0f;
    const float fAlpha = GetAlpha();
    pRenderer->DrawTexturedQuad(RectAt(m_vPos), m_pAtlas, GEMath_ScaleAlphaARGB(0xFFFFFFFFu, fAlpha), fColumn,
                                fRow, fColumn + u, fRow + v);
    SGSkipButtonFill fill;
    // The fill is drawn after the face and with the fill colour, both scaled by the object's
    // alpha.
    if (GetProgressFill(fill))
        pRenderer->DrawTexturedQuad(fill.rect, m_pAtlas, GEMath_ScaleAlphaARGB(m_dwFillColor, fAlpha),
                                    fill.uLeft, fill.vTop, fill.uRight, fill.vBottom);
}

// The button draws in the space of the view, whatever its holder: the world matrix is the identity
// while it draws, and the holder's is back afterwards for the objects drawn after it.
bool CGSkipButtonLevelObject::Render(CGERenderer* pRenderer)
{
    if (!pRenderer)
        return true;
    CGMatrix4 mtxView;
    mtxView.SetIdentity();
    // While m_fVibroTime is positive, the view translation is shifted by RandomShake in x and y.
    if (m_fVibroTime > 0.0f)
    {
        mtxView.m[3][0] += RandomShake();
        mtxView.m[3][1] += RandomShake();
    }
    pRenderer->PushWorldMatrix();
    pRenderer->SetWorldMatrix(mtxView);
    pRenderer->ApplyTransforms();
    if (m_pAtlas)
        DrawFaces(pRenderer);
    pRenderer->PopWorldMatrix();
    // Applied again after the pop so the restored matrix takes effect.
    pRenderer->ApplyTransforms();
    return true;
}

void CGSkipButtonLevelObject::OnRecreateResources(CGERenderer*, int nKind)
{
    // Only managed resources concern the atlas. Other kinds are ignored.
    if (nKind == EGERResKind_Managed)
        LoadAtlas();
}

void CGSkipButtonLevelObject::OnFreeResources(CGERenderer*, int nKind)
{
    if (nKind == EGERResKind_Managed)
        GERef_Reset(m_pAtlas);
}

CGLevelObject* CGSkipButtonLevelObject::Clone()
{
    auto* pClone = new CGSkipButtonLevelObject();
    pClone->m_strID = m_strID;
    pClone->m_strID.Append(u"_clone");
    pClone->m_strTexFilename = m_strTexFilename;
    pClone->m_vPos = m_vPos;
    pClone->m_rcButtonRect = m_rcButtonRect;
    pClone->m_fDelayTime = m_fDelayTime;
    pClone->m_nFillMode = m_nFillMode;
    pClone->m_dwFillColor = m_dwFillColor;
    pClone->m_fMinFillPercent = m_fMinFillPercent;
    pClone->m_fMaxFillPercent = m_fMaxFillPercent;
    pClone->m_vUVExtent = m_vUVExtent;
    GERef_Set(pClone->m_pRenderer, m_pRenderer);
    // The clone takes its own reference on the shared renderer and atlas, and its events are
    // cloned. State and charge keep the constructor's values.
    GERef_Set(pClone->m_pAtlas, m_pAtlas);
    GEEventList_AssignClones(pClone->m_arrEvents, m_arrEvents);
    pClone->CopyFrom(this);
    return pClone;
}

// ---- Record -------------------------------------------------------------------------------------

bool CGSkipButtonLevelObject::SaveBinary(CGFile& file)
{
    if (!CGLevelObject::SaveBinary(file))
        return false;
    CGRecordWriter out(file);
    // The event list goes straight into the file between the writer's fields, so this order must
    // match LoadBinary field for field.
    out.Int(VERSION).String(m_strID).Vector3(m_vPos).Rect(m_rcButtonRect).String(m_strTexFilename);
    out.Float(m_fDelayTime).Also(GEEventList_SaveWithPresence(file, m_arrEvents));
    out.Int(m_nFillMode).Dword(m_dwFillColor).Float(m_fMinFillPercent).Float(m_fMaxFillPercent);
    return out.Ok();
}

bool CGSkipButtonLevelObject::LoadBinary(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager)
{
    if (!CGLevelObject::LoadBinary(file, pRenderer, pSndManager))
        return false;
    // Holds the renderer before any field is read, because LoadAtlas at the end needs it.
    AttachResources(pRenderer, pSndManager);
    CGRecordReader in(file);
    std::int32_t nVersion = 1;
    in.Int(nVersion).String(m_strID).Vector3(m_vPos).Rect(m_rcButtonRect).String(m_strTexFilename);
    // Stops before the versioned fields when the delay or the events fail, since the events are
    // read from the file outside the reader.
    if (!in.Float(m_fDelayTime).Ok() || !GEEventList_LoadWithPresence(file, m_arrEvents))
        return false;
    // Fields missing from an older record keep their current values, which are the defaults for a
    // newly built object.
    if (nVersion >= 2)
        in.Int(m_nFillMode);
    if (nVersion >= 3)
        in.Dword(m_dwFillColor);
    if (nVersion >= 4)
        in.Float(m_fMinFillPercent).Float(m_fMaxFillPercent);
    // Older records stored a fill colour that is no longer used.
    if (nVersion < VERSION)
        m_dwFillColor = DEFAULT_FILL_COLOR;
    // A failed atlas load does not fail the load. The result is the reader's status.
    LoadAtlas();
    return in.Ok();
}

// ---- Property interface -------------------------------------------------------------------------

SEditParamField CGSkipButtonLevelObject::FindField(LPCWSTR pszName)
{
    // Texture, rectangle and fill colour are missing here because SetParam and GetParam handle
    // them.
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_Pos:
        return SEditParamField::Vector3(m_vPos);
    case EParam_DelayTime:
        return SEditParamField::Float(m_fDelayTime);
    case EParam_FillMode:
        return SEditParamField::Enum(m_nFillMode, s_FillModes);
    case EParam_MinFill:
        return SEditParamField::Float(m_fMinFillPercent);
    case EParam_MaxFill:
        return SEditParamField::Float(m_fMaxFillPercent);
    default:
        return CGLevelObject::FindField(pszName);
    }
}

CGEventList* CGSkipButtonLevelObject::FindEventList(LPCWSTR pszName)
{
    // Only "m_arrEvents" maps to this button's list. Other names go to the base.
    return s_Table.IndexOf(pszName) == EParam_Events ? &m_arrEvents
                                                     : TGEventListParams::FindEventList(pszName);
}

bool CGSkipButtonLevelObject::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_TexFilename:
        // A value of the wrong type falls through to the base instead of being rejected here.
        if (value.m_nType != EGParamType_FileName)
            break;
        m_strTexFilename.Assign(value.GetString());
        LoadAtlas();
        return true;
    case EParam_ButtonRect:
        if (value.m_nType != EGParamType_Rect)
            break;
        m_rcButtonRect = value.GetRect();
        return true;
    case EParam_FillColor:
        if (GEParam_SetColor(value, m_dwFillColor))
            return true;
        break;
    default:
        break;
    }
    return TGEventListParams::SetParam(pszName, value);
}

bool CGSkipButtonLevelObject::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_TexFilename:
        value.SetFileName(m_strTexFilename.GetText(), nullptr, 0);
        return true;
    case EParam_ButtonRect:
        value.SetRect(m_rcButtonRect);
        return true;
    case EParam_FillColor:
        value.SetColorARGB(m_dwFillColor);
        return true;
    default:
        return TGEventListParams::GetParam(pszName, value);
    }
}

} // namespace GE20
