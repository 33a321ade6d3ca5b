// CGTextBoxLevelObject: the layout, the icon as the only child, the completion countdown, the text from
// the frame, and the record part, properties and copy that the text boxes share.

#include "objects/TextBoxLevelObject.h"

#include "core/EditParamSetters.h"
#include "core/EditParamValue.h"
#include "core/GColor.h"
#include "core/GFile.h"
#include "core/GRecordStream.h"
#include "core/RefCounter.h"
#include "level/CmdStringEvent.h"
#include "level/LevelFrame.h"
#include "level/LevelObjectFactory.h"
#include "objects/ObjectMatrix.h"
#include "objects/OwnedChild.h"
#include "objects/TextParamFlags.h"
#include "render/GERenderer.h"
#include "render/ImgFontR.h"

namespace GE20
{

namespace
{

// Each value is the entry's place in s_Entries, with the group opener at 0.
enum EParam
{
    EParam_Pos = 1,
    EParam_Alpha,
    EParam_DelayComplete,
    EParam_FontName,
    EParam_LocID,
    EParam_TextWidth,
    EParam_FontColor,
    EParam_FontTextParams,
    EParam_BackColor,
    EParam_BorderColor,
    EParam_BorderMarginH,
    EParam_BorderMarginV,
    EParam_IconMargin,
    EParam_FullScreenRect,
};

// The group stays open: each class adds its own entries and closes it.
const SEditParamEntry s_Entries[] = {
    {u"TxtMsg Level Object", EGParamType_GroupBegin, nullptr},
    {u"m_vPos", EGParamType_Vector3, u"Position"},
    {u"m_fAlpha", EGParamType_Float, u"Alpha"},
    {u"m_fDelayComplete", EGParamType_Float, u"Delay Complete"},
    {u"m_strFontName", EGParamType_String, u"Font name"},
    {u"m_strLocID", EGParamType_String, u"Loc string"},
    {u"m_fTextWidth", EGParamType_Float, u"Text width"},
    {u"m_dwFontColor", EGParamType_Color, u"Font color"},
    {u"m_dwFontTextParams", EGParamType_Flags, u"Text anchors"},
    {u"m_dwBackColor", EGParamType_Color, u"Back color"},
    {u"m_dwBorderColor", EGParamType_Color, u"Border color"},
    {u"m_fBorderMarginH", EGParamType_Float, u"Horisontal margin"},
    {u"m_fBorderMarginV", EGParamType_Float, u"Verical margin"},
    {u"m_fIconMargin", EGParamType_Float, u"Icon margin"},
    {u"m_blFullScreenRect", EGParamType_Bool, u"Fullscreen rect"},
};
const CEditParamTable s_Table(s_Entries);

} // namespace

GE_PARAM_LIST_IMPL(CGTextBoxLevelObject, CGLevelObject, s_Table);

// The default name becomes the object ID and the default position the starting position.
CGTextBoxLevelObject::CGTextBoxLevelObject(LPCWSTR pszDefaultName, const CGVector3& vDefaultPos)
    : m_nOBJID(pszDefaultName), m_vPos(vDefaultPos)
{
}

CGTextBoxLevelObject::~CGTextBoxLevelObject()
{
    // Releases the icon through the owned-child path before dropping the font reference.
    SetIcon(nullptr);
    GERef_Reset(m_pFont);
}

// ---- Layout -----------------------------------------------------------------------------------------

bool CGTextBoxLevelObject::LayoutText(const WCHAR* pszText)
{
    // Old lines are cleared first, because AppendText alone would add to them.
    m_TextBlock.ClearLines();
    return BuildLayout(pszText);
}

// The frame's width is the text width plus both side margins and the icon width, plus the icon
// margin when there is an icon. Its height is the taller of icon and text plus both vertical
// margins, centred on 0. With icon 20x20, margins H 4 and V 2, icon margin 6, width 100 and text
// height 30: hw = (100 + 14 + 20) / 2 = 67 and hh = (30 + 4) / 2 = 17. That gives frame (-67, -17,
// 67, 17) and text rect (-37, -17, 63, 17), so the text keeps exactly 100.
bool CGTextBoxLevelObject::BuildLayout(const WCHAR* pszText)
{
    CGRect rcIcon;
    if (m_pIcon)
        m_pIcon->GetRect(&rcIcon, false);
    const float fIconW = rcIcon.GetWidth();
    const float fIconH = rcIcon.GetHeight();
    float fExtraW = 2.0f * m_fBorderMarginH;
    float fGap = 0.0f;
    if (fIconW > 0.0f)
    {
        fGap = m_fIconMargin;
        fExtraW += fGap;
    }

    // A narrower width is raised to MIN_TEXT_WIDTH and kept, so the property reads back the raised
    // value.
    if (m_fTextWidth < MIN_TEXT_WIDTH)
        m_fTextWidth = MIN_TEXT_WIDTH;
    m_TextBlock.SetWrapWidth(m_fTextWidth);
    m_TextBlock.AppendText(m_pFont, pszText);

    const float fTextH = static_cast<float>(m_TextBlock.GetHeight(m_pFont));
    const float fContentH = fIconH < fTextH ? fTextH : fIconH;
    const float hw = (m_fTextWidth + fExtraW + fIconW) * 0.5f;
    const float hh = (fContentH + 2.0f * m_fBorderMarginV) * 0.5f;
    m_rcFrame.Set(-hw, -hh, hw, hh, 0.0f);
    m_rcText.Set(-hw + m_fBorderMarginH + fIconW + fGap, -hh, hw - m_fBorderMarginH, hh, 0.0f);

    if (m_pIcon)
    {
        // The icon's bounds need not be centred on its origin: measure them there, then move them.
        m_pIcon->SetRawPos(0.0f, 0.0f, 0.0f);
        CGRect rcAtOrigin;
        m_pIcon->GetRect(&rcAtOrigin, false);
        const float cx = (rcAtOrigin.left + rcAtOrigin.right) * 0.5f;
        const float cy = (rcAtOrigin.top + rcAtOrigin.bottom) * 0.5f;
        // Puts the icon's centre at the middle of its slot, x = -hw + margin + half its width, and
        // at y 0; in the example above, x is -53.
        m_pIcon->SetRawPos(-hw + m_fBorderMarginH + fIconW * 0.5f - cx, -cy, 0.0f);
    }
    return true;
}

// Without a frame nothing changes, not even the layout. The font and string are looked up by the
// stored names each time, so every property change that calls this rebuilds from the frame's
// current data.
void CGTextBoxLevelObject::RefreshText()
{
    CGLevelFrame* pFrame = GELevel_AsLevelFrame(m_pFrame);
    if (!pFrame)
        return;
    // The frame answers with a reference of its own.
    CGImgFontR* pFont = pFrame->GetFont(m_strFontName.GetText());
    SetFont(pFont);
    // SetFont took its own reference, so the frame's reference is dropped here.
    GERef_Reset(pFont);
    LayoutText(pFrame->GetLocString(m_strLocID.GetText()));
}

// A command-string event replaces the loc ID with its command ID, is marked processed and re-lays
// out the box. A null event and other kinds go to the base.
bool CGTextBoxLevelObject::OnEvent(CGEvent* pEvent)
{
    if (!pEvent || pEvent->GetEventID() != EGEventID_CmdString)
        return CGLevelObject::OnEvent(pEvent);
    m_strLocID.Assign(static_cast<CGCmdStringEvent*>(pEvent)->m_strCmdID.GetText());
    pEvent->SetProcessed(true);
    RefreshText();
    return true;
}

// ---- Font and icon ----------------------------------------------------------------------------------

void CGTextBoxLevelObject::SetFont(CGImgFontR* pFont)
{
    GERef_Set(m_pFont, pFont);
}

void CGTextBoxLevelObject::SetIcon(CGLevelObject* pIcon)
{
    GELevel_SetOwnedChild(*this, m_pIcon, pIcon);
}

CGLevelObject* CGTextBoxLevelObject::GetObject(int nIndex)
{
    return nIndex == 0 ? GERef_Get(m_pIcon) : nullptr;
}

// Any current icon is dropped first, so a null object leaves the box without an icon and returns
// false.
bool CGTextBoxLevelObject::AddObject(CGLevelObject* pObject)
{
    RemoveObjectAt(0);
    if (!pObject)
        return false;
    SetIcon(pObject);
    RefreshText();
    return true;
}

bool CGTextBoxLevelObject::RemoveObjectAt(int nIndex)
{
    if (nIndex != 0 || !m_pIcon)
        return false;
    SetIcon(nullptr);
    RefreshText();
    return true;
}

// Only the current icon can be removed. When there is no icon, a null pointer matches, the box is
// re-laid out and the call succeeds.
bool CGTextBoxLevelObject::RemoveObject(CGLevelObject* pObject)
{
    if (pObject != m_pIcon)
        return false;
    if (m_pIcon)
        return RemoveObjectAt(0);
    RefreshText();
    return true;
}

int CGTextBoxLevelObject::IndexOfObject(CGLevelObject* pObject)
{
    return pObject && pObject == m_pIcon ? 0 : -1;
}

// The icon gets the same frame; the result is the base's alone.
bool CGTextBoxLevelObject::SetFrame(IGLVCAPI* pFrame)
{
    const bool blSet = CGLevelObject::SetFrame(pFrame);
    if (m_pIcon)
        m_pIcon->SetFrame(pFrame);
    return blSet;
}

void CGTextBoxLevelObject::Clear()
{
    GELevel_ClearOwnedChild(m_pIcon);
    GERef_Reset(m_pFont);
    m_fDelayComplete = 0.0f;
    // -1 marks that no countdown is running.
    m_fCountdown = -1.0f;
    m_vPos.Set(0.0f, 0.0f, 0.0f);
    m_fAlpha = 1.0f;
    m_fBorderMarginH = 0.0f;
    m_nOBJID.Clear();
    m_strLocID.Clear();
    m_TextBlock.Reset();
    CGLevelObject::Clear();
}

// ---- Place ------------------------------------------------------------------------------------------

void CGTextBoxLevelObject::GetWorldPos(CGVector3& vOut)
{
    CGLevelObject::GetWorldPos(vOut);
    vOut += m_vPos;
}

// Returns the frame rect moved by the position, or by the world position when asked. Frame (-67,
// -17, 67, 17) at (100, 50) gives (33, 33, 167, 67).
bool CGTextBoxLevelObject::GetRect(CGRect* pRect, bool blWorld)
{
    if (!pRect)
        return false;
    CGVector3 vOffset = m_vPos;
    if (blWorld)
        GetWorldPos(vOffset);
    pRect->Set(m_rcFrame.left + vOffset.x, m_rcFrame.top + vOffset.y, m_rcFrame.right + vOffset.x,
               m_rcFrame.bottom + vOffset.y, m_rcFrame.z + vOffset.z);
    return true;
}

// ---- Completion countdown and resources --------------------------------------------------------------

void CGTextBoxLevelObject::OnFlagsChanged(DWORD dwSet, DWORD dwCleared)
{
    // Becoming visible restarts the countdown from the delay; a negative delay starts none. While
    // a countdown runs, the completion flags are taken off after the base has handled the change,
    // so the box cannot count as complete before its delay ends.
    if (dwSet & EGLevObjFlag_Visible)
        m_fCountdown = m_fDelayComplete;
    if (m_pIcon)
        m_pIcon->ChangeFlags(dwSet, dwCleared);
    CGLevelObject::OnFlagsChanged(dwSet, dwCleared);
    if (m_fCountdown >= 0.0f)
        m_nFlags &= ~COMPLETE_FLAGS;
}

// A non-zero base result is returned at once, and neither the icon nor the countdown advances.
int CGTextBoxLevelObject::OnTimeUpdate(int nStamp, float fDt)
{
    const int nSeen = CGLevelObject::OnTimeUpdate(nStamp, fDt);
    if (nSeen)
        return nSeen;
    // Held for its tick: a handler the icon runs may clear this text box.
    const TGCallHold<CGLevelObject> icon(m_pIcon);
    // The icon ticks only when it has one of the update flags or is vibrating.
    if (icon.Get() && ((icon->m_nFlags & GELEVOBJ_UPDATE_FLAGS) != 0 || icon->m_fVibroTime > 0.0f))
        icon->OnTimeUpdate(nStamp, fDt);
    // With delay 1.5 and steps of 0.5 the countdown goes 1.0, 0.5, then 0.0, which ends it on the
    // third tick; a delay of 0 ends it on the first.
    if (m_fCountdown >= 0.0f)
    {
        m_fCountdown -= fDt;
        if (m_fCountdown <= 0.0f)
        {
            // The countdown is ended before the flags are set, so the clearing in OnFlagsChanged,
            // which needs a running countdown, cannot undo them if the change passes through it.
            // CompletesByItself decides whether completion is set at all.
            m_fCountdown = -1.0f;
            if (CompletesByItself())
                ChangeFlags(COMPLETE_FLAGS, 0);
        }
    }
    return 0;
}

// Forwards to the font and the icon, the resources this box holds.
void CGTextBoxLevelObject::OnRecreateResources(CGERenderer* pRenderer, int nKind)
{
    if (m_pFont)
        m_pFont->OnCreateResources(pRenderer, nKind);
    if (m_pIcon)
        m_pIcon->OnRecreateResources(pRenderer, nKind);
}

void CGTextBoxLevelObject::OnFreeResources(CGERenderer* pRenderer, int nKind)
{
    if (m_pFont)
        m_pFont->OnReleaseResources(nKind);
    if (m_pIcon)
        m_pIcon->OnFreeResources(pRenderer, nKind);
}

// ---- Drawing ----------------------------------------------------------------------------------------

void CGTextBoxLevelObject::PushBoxMatrix(CGERenderer* pRenderer) const
{
    // Pushes a world matrix for position and pulse; the caller must pop it after drawing.
    CGMatrix4 mtxLocal;
    GEMath_BuildPulseMatrix(m_vPos, m_fCurScale, mtxLocal);
    pRenderer->PushWorldMatrix();
    pRenderer->MultiplyWorldMatrix(mtxLocal);
}

void CGTextBoxLevelObject::DrawIconAndText(CGERenderer* pRenderer, float fAlpha)
{
    // The hold keeps the icon for the whole call, and the icon is drawn first, before the text.
    const TGCallHold<CGLevelObject> icon(m_pIcon);
    if (icon.Get() && icon->IsShownOrFading())
        icon->Render(pRenderer);
    constexpr DWORD BLOCK_CENTRED = 3;
    // The font colour's alpha is scaled by fAlpha before drawing.
    m_TextBlock.Draw(pRenderer, m_rcText, m_dwFontTextParams, GEMath_ScaleAlphaARGB(m_dwFontColor, fAlpha),
                     0xFF000000, BLOCK_CENTRED, m_pFont);
}

// ---- Record and copy --------------------------------------------------------------------------------

bool CGTextBoxLevelObject::SaveBoxRecord(CGFile& file, CGRecordWriter& out)
{
    // Field order must match LoadBoxRecord exactly. No version is written here.
    out.String(m_nOBJID).Vector3(m_vPos).Float(m_fAlpha).String(m_strFontName).String(m_strLocID);
    out.Float(m_fTextWidth).Dword(m_dwFontColor).Dword(m_dwFontTextParams).Dword(m_dwBackColor);
    out.Dword(m_dwBorderColor).Float(m_fBorderMarginH).Float(m_fBorderMarginV).Float(m_fIconMargin);
    // The icon's own record follows the presence word, and its save result joins the writer's.
    out.Byte(m_blFullScreenRect).Int(m_pIcon ? 1 : 0);
    if (m_pIcon)
        out.Also(m_pIcon->SaveBinary(file));
    return out.Ok();
}

// Reads the same fields as SaveBoxRecord. A failed read returns false before the icon is touched.
// Otherwise the old icon is always cleared, and an absent icon returns true.
bool CGTextBoxLevelObject::LoadBoxRecord(CGFile& file, CGRecordReader& in, CGERenderer* pRenderer,
                                         CGSndManager* pSndManager)
{
    in.String(m_nOBJID).Vector3(m_vPos).Float(m_fAlpha).String(m_strFontName).String(m_strLocID);
    in.Float(m_fTextWidth).Dword(m_dwFontColor).Dword(m_dwFontTextParams).Dword(m_dwBackColor);
    in.Dword(m_dwBorderColor).Float(m_fBorderMarginH).Float(m_fBorderMarginV).Float(m_fIconMargin);
    std::int32_t nIconPresent = 0;
    in.Byte(m_blFullScreenRect).Int(nIconPresent);
    if (!in.Ok())
        return false;
    GELevel_ClearOwnedChild(m_pIcon);
    if (nIconPresent == 0)
        return true;
    bool blLoaded = false;
    // SetIcon keeps its own reference, so the loader's is released. The result is the icon read's,
    // so a failed icon record fails the whole load.
    CGLevelObject* pIcon = GELevel_ReadLevelObject(file, pRenderer, pSndManager, &blLoaded);
    SetIcon(pIcon);
    if (pIcon)
        pIcon->Release();
    return blLoaded;
}

// Copies the layout as it stands instead of rebuilding it and shares the font by reference; the
// countdown is not copied. When the source has no icon, this box's icon is left as it was.
void CGTextBoxLevelObject::CopyBoxFrom(const CGTextBoxLevelObject& source)
{
    m_nOBJID.Assign(source.m_nOBJID.GetText());
    m_nOBJID.Append(u"_clone");
    m_vPos = source.m_vPos;
    m_fAlpha = source.m_fAlpha;
    m_fDelayComplete = source.m_fDelayComplete;
    m_strFontName.Assign(source.m_strFontName.GetText());
    m_strLocID.Assign(source.m_strLocID.GetText());
    SetFont(source.m_pFont);
    m_TextBlock.Assign(source.m_TextBlock);
    m_fTextWidth = source.m_fTextWidth;
    m_rcFrame = source.m_rcFrame;
    m_rcText = source.m_rcText;
    m_dwFontColor = source.m_dwFontColor;
    m_dwFontTextParams = source.m_dwFontTextParams;
    m_dwBackColor = source.m_dwBackColor;
    m_dwBorderColor = source.m_dwBorderColor;
    m_fBorderMarginH = source.m_fBorderMarginH;
    m_fBorderMarginV = source.m_fBorderMarginV;
    m_fIconMargin = source.m_fIconMargin;
    m_blFullScreenRect = source.m_blFullScreenRect;
    if (source.m_pIcon)
    {
        // The clone's own creation reference is released once SetIcon holds one.
        if (CGLevelObject* pIconClone = source.m_pIcon->Clone())
        {
            SetIcon(pIconClone);
            pIconClone->Release();
        }
    }
}

// ---- Property interface -----------------------------------------------------------------------------

SEditParamField CGTextBoxLevelObject::FindField(LPCWSTR pszName)
{
    // Colours are not fields here: SetParam and GetParam handle them as ARGB before reaching the
    // base.
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_Pos:
        return SEditParamField::Vector3(m_vPos);
    case EParam_Alpha:
        return SEditParamField::Float(m_fAlpha);
    case EParam_DelayComplete:
        return SEditParamField::Float(m_fDelayComplete);
    case EParam_FontName:
        return SEditParamField::String(m_strFontName);
    case EParam_LocID:
        return SEditParamField::String(m_strLocID);
    case EParam_TextWidth:
        return SEditParamField::Float(m_fTextWidth);
    case EParam_FontTextParams:
        return SEditParamField::Flags(m_dwFontTextParams, GELevel_TextParamFlags());
    case EParam_BorderMarginH:
        return SEditParamField::Float(m_fBorderMarginH);
    case EParam_BorderMarginV:
        return SEditParamField::Float(m_fBorderMarginV);
    case EParam_IconMargin:
        return SEditParamField::Float(m_fIconMargin);
    case EParam_FullScreenRect:
        return SEditParamField::Bool(m_blFullScreenRect);
    default:
        return CGLevelObject::FindField(pszName);
    }
}

// Colours and anchors are taken here; everything else goes to the base first. Only on success do
// the side effects follow: a new delay restarts the countdown, and the font, text and layout
// properties re-lay out the box. Position and alpha change with no side effect.
bool CGTextBoxLevelObject::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    const int nParam = s_Table.IndexOf(pszName);
    switch (nParam)
    {
    case EParam_FontColor:
        return GEParam_SetColor(value, m_dwFontColor);
    case EParam_BackColor:
        return GEParam_SetColor(value, m_dwBackColor);
    case EParam_BorderColor:
        return GEParam_SetColor(value, m_dwBorderColor);
    case EParam_FontTextParams:
        if (!GEParam_SetFlagWord(value, m_dwFontTextParams))
            return false;
        RefreshText();
        return true;
    default:
        break;
    }
    if (!CGLevelObject::SetParam(pszName, value))
        return false;
    switch (nParam)
    {
    case EParam_DelayComplete:
        m_fCountdown = m_fDelayComplete;
        break;
    case EParam_FontName:
    case EParam_LocID:
    case EParam_TextWidth:
    case EParam_BorderMarginH:
    case EParam_BorderMarginV:
    case EParam_IconMargin:
    case EParam_FullScreenRect:
        RefreshText();
        break;
    default:
        break;
    }
    return true;
}

bool CGTextBoxLevelObject::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_FontColor:
        value.SetColorARGB(m_dwFontColor);
        return true;
    case EParam_BackColor:
        value.SetColorARGB(m_dwBackColor);
        return true;
    case EParam_BorderColor:
        value.SetColorARGB(m_dwBorderColor);
        return true;
    default:
        return CGLevelObject::GetParam(pszName, value);
    }
}

CEditParams* CGTextBoxLevelObject::QueryInterface(int nInterfaceID)
{
    return GEParams_QueryInterface(this, nInterfaceID, EGInterfaceID_Controlable);
}

// Only position and alpha are driven by controllers; for the position the pointer is to its x.
float* CGTextBoxLevelObject::GetParamPtr(LPCWSTR pszName)
{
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
