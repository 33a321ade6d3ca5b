/*
 * Shows an integer as a line of text (prefix, the value or a value and a total, then the suffix)
 * in a font from the level frame, and can have one owned anchor object that is drawn under the
 * text. SetValue rebuilds the string, picks the text offset from the position type and measures
 * the text. RefreshText first reloads the font from the frame and is run after loading, after an
 * anchor change and after a font-name edit. Counter events add to the value. The anchor is child
 * 0: it follows the counter's frame, resource calls, records and clones, and its position is added
 * to the counter's.
 */
#include "objects/CounterLevelObject.h"

#include <cstdint>

#include "core/EditParamSetters.h"
#include "core/EditParamValue.h"
#include "core/GColor.h"
#include "core/GFile.h"
#include "core/GMath.h"
#include "core/GRecord.h"
#include "core/GRecordStream.h"
#include "core/RefCounter.h"
#include "level/CounterEvent.h"
#include "level/LevelFrame.h"
#include "level/LevelObjectFactory.h"
#include "objects/ObjectMatrix.h"
#include "objects/OwnedChild.h"
#include "objects/TextLine.h"
#include "objects/TextParamFlags.h"
#include "render/GERenderer.h"
#include "render/ImgFontR.h"

namespace GE20
{

namespace
{

// Each value matches its entry's position in s_Entries, with the group-begin entry at 0.
enum EParam
{
    EParam_Pos = 1,
    EParam_CounterPosType,
    EParam_CounterPos,
    EParam_Alpha,
    EParam_FontName,
    EParam_FontColor,
    EParam_FontTextParams,
    EParam_Prefix,
    EParam_Separator,
    EParam_Suffix,
    EParam_Value,
    EParam_Total,
    EParam_ShowTotal,
    EParam_TotalForwardCounter,
    EParam_InvisibleWhenZero,
};

const SEditParamEntry s_Entries[] = {
    {u"Counter Level Object", EGParamType_GroupBegin, nullptr},
    {u"m_vPos", EGParamType_Vector3, u"Position"},
    {u"m_nCounterPosType", EGParamType_Enum, u"Counter Pos Type"},
    {u"m_vCounterPos", EGParamType_Vector3, u"Counter Pos"},
    {u"m_fAlpha", EGParamType_Float, u"Alpha"},
    {u"m_strFontName", EGParamType_String, u"Font name"},
    {u"m_dwFontColor", EGParamType_Color, u"Font color"},
    {u"m_dwFontTextParams", EGParamType_Flags, u"Text anchors"},
    {u"m_strPrefix", EGParamType_String, u"Prefix"},
    {u"m_strSeparator", EGParamType_String, u"Separator"},
    {u"m_strSuffix", EGParamType_String, u"Suffix"},
    {u"m_nValue", EGParamType_Int, u"Value"},
    {u"m_nTotal", EGParamType_Int, u"Total"},
    {u"m_blShowTotal", EGParamType_Bool, u"Show Total"},
    {u"m_blTotalForwardCounter", EGParamType_Bool, u"Is Total Forward Counter"},
    {u"m_blInvisibleWhenZero", EGParamType_Bool, u"Invisible if (value <= 0)"},
    {u"__Counter Level Object", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

// Kept in step with s_PosTypeValues, entry for entry: the enum property shows these names for
// those values.
const LPCWSTR s_PosTypeNames[] = {u"None",          u"Left-Top",    u"Center-Top",   u"Right-Top",
                                  u"Left-Center",   u"Center",      u"Right-Center", u"Left-Bottom",
                                  u"Center-Bottom", u"Right-Bottom"};
const int s_PosTypeValues[] = {EGCounterPosType_None,         EGCounterPosType_LeftTop,
                               EGCounterPosType_CenterTop,    EGCounterPosType_RightTop,
                               EGCounterPosType_LeftCenter,   EGCounterPosType_Center,
                               EGCounterPosType_RightCenter,  EGCounterPosType_LeftBottom,
                               EGCounterPosType_CenterBottom, EGCounterPosType_RightBottom};
const SEditParamEnum s_PosTypes = GEParams_MakeEnum(s_PosTypeNames, s_PosTypeValues);

constexpr DWORD COUNTER_FLAGS = EGLevObjFlag_Enable | EGLevObjFlag_Visible;
// Enabled and visible by default; auto logic, UI click and UI drag can be switched on as well.
constexpr DWORD COUNTER_AVAILABLE =
    COUNTER_FLAGS | EGLevObjFlag_AutoLogic | EGLevObjFlag_UILogicClick | EGLevObjFlag_UILogicDrag;

CGVector3 CentreOf(const CGRect& rc)
{
    // The midpoint of the rect with z set to 0: (0,0,40,20) gives (20,10,0).
    return CGVector3((rc.left + rc.right) * 0.5f, (rc.top + rc.bottom) * 0.5f, 0.0f);
}

} // namespace

GE_PARAM_LIST_IMPL(CGCounterLevelObject, CGLevelObject, s_Table);

CGCounterLevelObject::CGCounterLevelObject()
{
    m_nCLSID = EGLevObjClass_Counter;
    m_nFlags |= COUNTER_FLAGS;
    m_nAvailableFlags |= COUNTER_AVAILABLE;
}

CGCounterLevelObject::~CGCounterLevelObject()
{
    CGCounterLevelObject::Clear();
}

void CGCounterLevelObject::SetFont(CGImgFontR* pFont)
{
    GERef_Set(m_pFont, pFont);
}

void CGCounterLevelObject::Clear()
{
    // Lets go of the font and the anchor before the base part.
    GERef_Reset(m_pFont);
    GELevel_ClearOwnedChild(m_pAnchor);
    CGLevelObject::Clear();
}

// ---- The anchor -------------------------------------------------------------------------------------

void CGCounterLevelObject::SetAnchor(CGLevelObject* pAnchor)
{
    GELevel_SetOwnedChild(*this, m_pAnchor, pAnchor);
}

CGVector3 CGCounterLevelObject::AnchorCentre()
{
    CGRect rc;
    // Without an anchor, this is the centre of a rect as it is built by default.
    if (m_pAnchor)
        m_pAnchor->GetRect(&rc, false);
    return CentreOf(rc);
}

CGLevelObject* CGCounterLevelObject::GetObject(int nIndex)
{
    // Only index 0 exists, and only while an anchor is held.
    return nIndex == 0 ? GERef_Get(m_pAnchor) : nullptr;
}

bool CGCounterLevelObject::AddObject(CGLevelObject* pObject)
{
    // The anchor is replaced, not added to: any old one is removed first, and a null object leaves
    // none and returns false.
    RemoveObjectAt(0);
    if (!pObject)
        return false;
    SetAnchor(pObject);
    RefreshText();
    return true;
}

bool CGCounterLevelObject::RemoveObjectAt(int nIndex)
{
    if (nIndex != 0 || !m_pAnchor)
        return false;
    SetAnchor(nullptr);
    RefreshText();
    return true;
}

bool CGCounterLevelObject::RemoveObject(CGLevelObject* pObject)
{
    // With no anchor, a null pointer equals m_pAnchor, so RemoveObject(nullptr) still refreshes
    // the text and returns true.
    if (pObject != m_pAnchor)
        return false;
    SetAnchor(nullptr);
    RefreshText();
    return true;
}

int CGCounterLevelObject::IndexOfObject(CGLevelObject* pObject)
{
    // Null never matches, even when no anchor is held.
    return pObject && pObject == m_pAnchor ? 0 : -1;
}

bool CGCounterLevelObject::SetFrame(IGLVCAPI* pFrame)
{
    const bool blSet = CGLevelObject::SetFrame(pFrame);
    if (m_pAnchor)
        m_pAnchor->SetFrame(pFrame);
    return blSet;
}

// ---- Place ------------------------------------------------------------------------------------------

bool CGCounterLevelObject::GetWorldMatrix(CGMatrix4& mtxOut)
{
    CGMatrix4 mtxOwn;
    // The counter's own matrix uses the position at scale 1, without the current scale that Render
    // applies.
    GEMath_BuildPulseMatrix(m_vPos, 1.0f, mtxOwn);
    GEMath_AppendHolderMatrix(*this, mtxOwn, mtxOut);
    return true;
}

void CGCounterLevelObject::SetPos(float x, float y, float z)
{
    CGVector3 vAnchor;
    if (m_pAnchor)
        m_pAnchor->GetPos(vAnchor);
    // m_vPos is kept relative to the anchor's position: an anchor at (10,0,0) and SetPos(15,5,0)
    // store (5,5,0), and GetPos gives (15,5,0) back.
    m_vPos.Set(x - vAnchor.x, y - vAnchor.y, z - vAnchor.z);
}

void CGCounterLevelObject::GetPos(CGVector3& vOut)
{
    CGVector3 vAnchor;
    if (m_pAnchor)
        m_pAnchor->GetPos(vAnchor);
    vOut = m_vPos;
    vOut += vAnchor;
}

bool CGCounterLevelObject::GetRect(CGRect* pRect, bool blWorld)
{
    if (!pRect)
        return false;
    if (!m_pAnchor)
    {
        // Without an anchor, the box is the measured text moved by the text offset; m_vPos is not
        // added, even for the world.
        pRect->Set(m_rcText.left + m_vTextPos.x, m_rcText.top + m_vTextPos.y, m_rcText.right + m_vTextPos.x,
                   m_rcText.bottom + m_vTextPos.y, m_rcText.z);
        return true;
    }
    CGRect rcAnchor;
    m_pAnchor->GetRect(&rcAnchor, blWorld);
    const CGVector3 vCentre = CentreOf(rcAnchor);
    const float dx = vCentre.x + m_vTextPos.x;
    const float dy = vCentre.y + m_vTextPos.y;
    const CGRect rcText(m_rcText.left + dx, m_rcText.top + dy, m_rcText.right + dx, m_rcText.bottom + dy);
    // For example, an anchor rect (0,0,40,20) has its centre at (20,10). With a text offset (-5,0)
    // and text (0,0,30,10), the text sits at (15,10,45,20), and the union is (0,0,45,20) at the
    // anchor's z.
    pRect->Set(rcAnchor.left < rcText.left ? rcAnchor.left : rcText.left,
               rcAnchor.top < rcText.top ? rcAnchor.top : rcText.top,
               rcAnchor.right > rcText.right ? rcAnchor.right : rcText.right,
               rcAnchor.bottom > rcText.bottom ? rcAnchor.bottom : rcText.bottom, rcAnchor.z);
    return true;
}

bool CGCounterLevelObject::HitTest(float x, float y, float* pDepth)
{
    // Moves the point into the counter's space before testing the anchor or the text box.
    const float lx = x - m_vPos.x;
    const float ly = y - m_vPos.y;
    bool blHit = false;
    if (m_pAnchor)
    {
        float fAnchorDepth = 0.0f;
        // The anchor's own depth is discarded: a hit always reports the counter's z.
        blHit = m_pAnchor->HitTest(lx, ly, &fAnchorDepth);
    }
    else
    {
        CGRect rc;
        GetRect(&rc, false);
        blHit = rc.ContainsPoint(lx, ly);
    }
    if (blHit && pDepth)
        *pDepth = m_vPos.z;
    return blHit;
}

// ---- Value and text ---------------------------------------------------------------------------------

void CGCounterLevelObject::SetValue(int nValue)
{
    m_nValue = nValue;
    // For example, with prefix "x", separator "/", total 10 and value 3, a counting-down counter
    // gives "x7/10" and a forward counter gives "x3/10", then the suffix.
    m_strText = m_strPrefix;
    if (m_blShowTotal)
    {
        // The value and the total come from records: what is left is held within the int range.
        m_strText.AppendInt(
            m_blTotalForwardCounter ? nValue : GEMath_TruncToInt(static_cast<double>(m_nTotal) - nValue));
        m_strText.Append(m_strSeparator.GetText());
        m_strText.AppendInt(m_nTotal);
    }
    else
    {
        m_strText.AppendInt(nValue);
    }
    m_strText.Append(m_strSuffix.GetText());

    // The offset and the measured rect change only while a font is held; without one they keep
    // their old values.
    if (m_pFont)
    {
        CGVector3 vA;
        if (m_pAnchor)
        {
            CGVector3 vAnchorPos;
            m_pAnchor->GetPos(vAnchorPos);
            // vA is the anchor's centre relative to the anchor's own position, so the centred
            // types place the text on the anchor's middle.
            vA = AnchorCentre();
            vA.x -= vAnchorPos.x;
            vA.y -= vAnchorPos.y;
        }
        const CGVector3& cp = m_vCounterPos;
        const float xs[] = {0.0f, -cp.x, vA.x, cp.x, -cp.x, vA.x, cp.x, -cp.x, vA.x, cp.x};
        const float ys[] = {0.0f, -cp.y, -cp.y, -cp.y, vA.y, vA.y, vA.y, cp.y, cp.y, cp.y};
        // The position type indexes xs and ys directly; a type outside None..RightBottom keeps the
        // previous offset. Type 1 with m_vCounterPos (30,20,0) gives (-30,-20).
        if (m_nCounterPosType >= EGCounterPosType_None && m_nCounterPosType <= EGCounterPosType_RightBottom)
            m_vTextPos.Set(xs[m_nCounterPosType], ys[m_nCounterPosType], 0.0f);
        m_rcText = GELevel_MeasureTextLine(*m_pFont, m_strText.GetText());
    }

    if (m_blInvisibleWhenZero && nValue <= 0)
    {
        // Only the visible bit is cleared, and only if it is set and available. OnFlagsChanged is
        // called only when the bit actually changed, and nothing here sets it again when the value
        // rises above 0.
        const DWORD dwCleared = m_nFlags & m_nAvailableFlags & EGLevObjFlag_Visible;
        m_nFlags &= ~dwCleared;
        if (dwCleared)
            OnFlagsChanged(0, dwCleared);
    }
}

void CGCounterLevelObject::ReloadFont()
{
    CGLevelFrame* pFrame = GELevel_AsLevelFrame(m_pFrame);
    // Without a level frame, the font held so far stays.
    if (!pFrame)
        return;
    // The frame answers with a reference of its own.
    CGImgFontR* pFont = pFrame->GetFont(m_strFontName.GetText());
    SetFont(pFont);
    // SetFont took a reference of its own, so the frame's reference is dropped here.
    GERef_Reset(pFont);
}

void CGCounterLevelObject::RefreshText()
{
    // Without a level frame, neither the font nor the text is rebuilt.
    if (!GELevel_AsLevelFrame(m_pFrame))
        return;
    ReloadFont();
    SetValue(m_nValue);
}

bool CGCounterLevelObject::OnEvent(CGEvent* pEvent)
{
    if (!pEvent || pEvent->GetEventID() != EGEventID_Counter)
        return CGLevelObject::OnEvent(pEvent);
    pEvent->SetProcessed(true);
    // The new value is whatever the event's AddTo makes of the current one; SetValue then rebuilds
    // the text and may hide the counter.
    SetValue(static_cast<CGCounterEvent*>(pEvent)->AddTo(m_nValue));
    return true;
}

// ---- Drawing and resources --------------------------------------------------------------------------

bool CGCounterLevelObject::Render(CGERenderer* pRenderer)
{
    if (!pRenderer)
        return false;
    CGMatrix4 mtxLocal;
    // Unlike GetWorldMatrix, the drawing uses the current scale.
    GEMath_BuildPulseMatrix(m_vPos, m_fCurScale, mtxLocal);
    if (m_fVibroTime > 0.0f)
    {
        mtxLocal.m[3][0] += RandomShake();
        mtxLocal.m[3][1] += RandomShake();
    }
    pRenderer->PushWorldMatrix();
    pRenderer->MultiplyWorldMatrix(mtxLocal);
    // Held for the drawing: a handler the anchor runs may clear this counter.
    const TGCallHold<CGLevelObject> anchor(m_pAnchor);
    if (anchor.Get())
    {
        // The anchor draws in the counter's space. A second matrix then moves the text to the
        // anchor's centre, to match what SetValue and GetRect assume.
        anchor->Render(pRenderer);
        CGMatrix4 mtxCentre;
        GEMath_BuildPulseMatrix(AnchorCentre(), 1.0f, mtxCentre);
        pRenderer->PushWorldMatrix();
        pRenderer->MultiplyWorldMatrix(mtxCentre);
    }
    if (m_pFont)
    {
        // Transforms are applied before the device is used directly, and the depth test is turned
        // off so the anchor does not hide the text.
        pRenderer->ApplyTransforms();
        if (IDirect3DDevice9* pDevice = pRenderer->GetDevice())
            pDevice->SetRenderState(D3DRS_ZENABLE, FALSE);
        // Text is drawn only for a value above 1 or when the total is shown, and never with the
        // None type: a value of 1 alone shows only the anchor.
        if ((m_nValue > 1 || m_blShowTotal) && m_nCounterPosType != EGCounterPosType_None)
            m_pFont->DrawText(pRenderer, m_strText.GetText(), 0, m_vTextPos.x, m_vTextPos.y, m_vTextPos.z,
                              GEMath_ScaleAlphaARGB(m_dwFontColor, GetAlpha() * m_fAlpha),
                              m_dwFontTextParams);
    }
    // Pops the anchor-centre matrix only if it was pushed, keeping the push and pop counts equal.
    if (anchor.Get())
        pRenderer->PopWorldMatrix();
    pRenderer->PopWorldMatrix();
    return true;
}

void CGCounterLevelObject::OnRecreateResources(CGERenderer* pRenderer, int nKind)
{
    if (m_pAnchor)
        m_pAnchor->OnRecreateResources(pRenderer, nKind);
    if (m_pFont)
        m_pFont->OnCreateResources(pRenderer, nKind);
}

void CGCounterLevelObject::OnFreeResources(CGERenderer* pRenderer, int nKind)
{
    if (m_pAnchor)
        m_pAnchor->OnFreeResources(pRenderer, nKind);
    if (m_pFont)
        m_pFont->OnReleaseResources(nKind);
}

// ---- Record and copy --------------------------------------------------------------------------------

bool CGCounterLevelObject::SaveBinary(CGFile& file)
{
    if (!CGLevelObject::SaveBinary(file))
        return false;
    CGRecordWriter out(file);
    // A presence word, then the anchor's whole record; the loader reads the anchor at the same
    // point.
    out.Int(VERSION).String(m_strID).Vector3(m_vPos).Int(m_pAnchor ? 1 : 0);
    if (m_pAnchor)
        out.Also(m_pAnchor->SaveBinary(file));
    out.String(m_strFontName).String(m_strPrefix).String(m_strSuffix).Vector3(m_vCounterPos);
    out.Int(m_nCounterPosType).Dword(m_dwFontColor).Dword(m_dwFontTextParams).Int(m_nValue);
    out.Byte(m_blInvisibleWhenZero);
    // Writes the total's low byte and then the full total later, so a reader that stops at version
    // 3 or 4 still finds its byte.
    out.Also(GERecord_WriteValue(file, static_cast<std::uint8_t>(m_nTotal & 0xFF)));
    out.String(m_strSeparator).Byte(m_blShowTotal).Byte(m_blTotalForwardCounter).Int(m_nTotal);
    return out.Ok();
}

bool CGCounterLevelObject::LoadBinary(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager)
{
    if (!CGLevelObject::LoadBinary(file, pRenderer, pSndManager))
        return false;
    CGRecordReader in(file);
    // Starts at 1, so if the read fails no later fields are chosen by version.
    std::int32_t nVersion = 1;
    std::int32_t nAnchorPresent = 0;
    if (!in.Int(nVersion).String(m_strID).Vector3(m_vPos).Int(nAnchorPresent).Ok())
        return false;
    // The old anchor is dropped before reading, so a record without one leaves none.
    GELevel_ClearOwnedChild(m_pAnchor);
    if (nAnchorPresent != 0)
    {
        bool blLoaded = false;
        CGLevelObject* pAnchor = GELevel_ReadLevelObject(file, pRenderer, pSndManager, &blLoaded);
        // A partly read anchor is kept before the read fails, and Clear releases it later.
        SetAnchor(pAnchor);
        if (pAnchor)
            pAnchor->Release();
        if (!blLoaded)
            return false;
    }
    in.String(m_strFontName).String(m_strPrefix).String(m_strSuffix).Vector3(m_vCounterPos);
    in.Int(m_nCounterPosType).Dword(m_dwFontColor).Dword(m_dwFontTextParams).Int(m_nValue);
    if (nVersion >= 2)
        in.Byte(m_blInvisibleWhenZero);
    if (nVersion >= 3)
    {
        // Older records keep only the total's low byte, read as an unsigned byte.
        std::uint8_t nTotalLow = static_cast<std::uint8_t>(m_nTotal & 0xFF);
        // Read only while the stream is still good; on a failed read the stream is marked failed.
        if (in.Ok() && !GERecord_ReadValue(file, nTotalLow))
            in.Fail();
        m_nTotal = (m_nTotal & ~0xFF) | nTotalLow;
        in.String(m_strSeparator).Byte(m_blShowTotal);
    }
    if (nVersion >= 4)
        in.Byte(m_blTotalForwardCounter);
    if (nVersion >= 5)
        in.Int(m_nTotal);
    // Runs even when a read failed, so the text shows whatever fields were set.
    RefreshText();
    return in.Ok();
}

CGLevelObject* CGCounterLevelObject::Clone()
{
    auto* pClone = new CGCounterLevelObject;
    pClone->m_strID.Assign(m_strID.GetText());
    pClone->m_strID.Append(u"_clone");
    if (m_pAnchor)
    {
        // The clone is stored directly, not through SetAnchor.
        if (CGLevelObject* pAnchorClone = m_pAnchor->Clone())
        {
            // The copy keeps no frame or parent link of its own.
            pClone->m_pAnchor = pAnchorClone;
        }
    }
    // The font is shared with a reference added, not reloaded.
    pClone->SetFont(m_pFont);
    pClone->m_strFontName.Assign(m_strFontName.GetText());
    pClone->m_strText = m_strText;
    pClone->m_strPrefix.Assign(m_strPrefix.GetText());
    pClone->m_strSeparator.Assign(m_strSeparator.GetText());
    pClone->m_strSuffix.Assign(m_strSuffix.GetText());
    pClone->m_vCounterPos = m_vCounterPos;
    pClone->m_nCounterPosType = m_nCounterPosType;
    pClone->m_dwFontColor = m_dwFontColor;
    pClone->m_dwFontTextParams = m_dwFontTextParams;
    pClone->m_nValue = m_nValue;
    pClone->m_nTotal = m_nTotal;
    pClone->m_blShowTotal = m_blShowTotal;
    pClone->m_blTotalForwardCounter = m_blTotalForwardCounter;
    pClone->m_blInvisibleWhenZero = m_blInvisibleWhenZero;
    // The base fields are copied last.
    pClone->CopyFrom(this);
    return pClone;
}

// ---- Property interface -----------------------------------------------------------------------------

SEditParamField CGCounterLevelObject::FindField(LPCWSTR pszName)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_Pos:
        return SEditParamField::Vector3(m_vPos);
    case EParam_CounterPosType:
        return SEditParamField::Enum(m_nCounterPosType, s_PosTypes);
    case EParam_CounterPos:
        return SEditParamField::Vector3(m_vCounterPos);
    case EParam_Alpha:
        return SEditParamField::Float(m_fAlpha);
    case EParam_FontName:
        return SEditParamField::String(m_strFontName);
    case EParam_FontTextParams:
        return SEditParamField::Flags(m_dwFontTextParams, GELevel_TextParamFlags());
    case EParam_Prefix:
        return SEditParamField::String(m_strPrefix);
    case EParam_Separator:
        return SEditParamField::String(m_strSeparator);
    case EParam_Suffix:
        return SEditParamField::String(m_strSuffix);
    case EParam_Value:
        return SEditParamField::Int(m_nValue);
    case EParam_Total:
        return SEditParamField::Int(m_nTotal);
    case EParam_ShowTotal:
        return SEditParamField::Bool(m_blShowTotal);
    case EParam_TotalForwardCounter:
        return SEditParamField::Bool(m_blTotalForwardCounter);
    case EParam_InvisibleWhenZero:
        return SEditParamField::Bool(m_blInvisibleWhenZero);
    default:
        return CGLevelObject::FindField(pszName);
    }
}

bool CGCounterLevelObject::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    const int nParam = s_Table.IndexOf(pszName);
    switch (nParam)
    {
    // The font colour has no field in FindField, so it is set here as an ARGB colour; a
    // text-anchor change then lays the text out again.
    case EParam_FontColor:
        return GEParam_SetColor(value, m_dwFontColor);
    case EParam_FontTextParams:
        if (!GEParam_SetFlagWord(value, m_dwFontTextParams))
            return false;
        SetValue(m_nValue);
        return true;
    default:
        break;
    }
    // Other properties go through the base first; only a successful set leads to the follow-up
    // below.
    if (!CGLevelObject::SetParam(pszName, value))
        return false;
    switch (nParam)
    {
    case EParam_FontName:
        // A font name reloads the font before the text is rebuilt; text-shape properties rebuild
        // the text with the font already held.
        RefreshText();
        break;
    case EParam_CounterPosType:
    case EParam_CounterPos:
    case EParam_Prefix:
    case EParam_Separator:
    case EParam_Suffix:
    case EParam_Value:
    case EParam_Total:
    case EParam_ShowTotal:
    case EParam_TotalForwardCounter:
        SetValue(m_nValue);
        break;
    default:
        break;
    }
    return true;
}

bool CGCounterLevelObject::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    // Only the font colour is read here; every other property goes through the base's field
    // lookup.
    if (s_Table.IndexOf(pszName) != EParam_FontColor)
        return CGLevelObject::GetParam(pszName, value);
    value.SetColorARGB(m_dwFontColor);
    return true;
}

CEditParams* CGCounterLevelObject::QueryInterface(int nInterfaceID)
{
    return GEParams_QueryInterface(this, nInterfaceID, EGInterfaceID_Controlable);
}

float* CGCounterLevelObject::GetParamPtr(LPCWSTR pszName)
{
    // Controllers can drive the position and the alpha; every other name gives null.
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_Pos:
        return &m_vPos.x;
    case EParam_Alpha:
        return &m_fAlpha;
    default:
        return nullptr;
    }
}

} // namespace GE20
