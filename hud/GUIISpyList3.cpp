/*
 * Lays out, draws and reports the frame's findable items. Update first runs RecalcLayout, which
 * walks the bound frame and goes down into item containers. It places each item on a column grid
 * inside m_rcArea and sums the name checksums of items not fading out into a hash. The base class
 * compares that hash with the last pass to fire OnChange and OnEmpty. Render draws the objects of
 * the same kinds whose bottom lies inside the area.
 */
#include "hud/GUIISpyList3.h"

#include <climits>
#include <cmath>

#include "core/GFile.h"
#include "core/GRecordStream.h"
#include "gui/GUIButtonParts.h"
#include "gui/GUIMessageArray.h"
#include "hud/HUDControlArea.h"
#include "hud/HUDDataBlocks.h"
#include "level/LevelFrame.h"
#include "level/LevelObjectFactory.h"
#include "objects/TextStringLevelObject.h"

namespace GE20
{

namespace
{

const SEditParamEntry s_Entries[] = {
    {u"ISpyList properties", EGParamType_GroupBegin, nullptr},
    {u"m_rcArea", EGParamType_Rect, u"List Rect"},
    {u"m_fTextWidth", EGParamType_Float, u"Text Width"},
    {u"m_fTextMarginW", EGParamType_Float, u"Margin"},
    {u"m_pOnChangeCmdMsgArray", EGParamType_Object, u"OnChange Command GUIMsg Array"},
    {u"__ISpyList properties", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

// These are indices into s_Table: 0 is the group start, and the group end follows EParam_OnChange.
enum EParam
{
    EParam_Area = 1,
    EParam_TextWidth,
    EParam_TextMargin,
    EParam_OnChange,
};

enum class EKind
{
    Skip,
    Item,
    Container,
};

// Visibility is checked first, so the children of a hidden container are never visited.
EKind KindOf(CGLevelObject* pObject)
{
    if (!pObject->IsShownOrFading())
        return EKind::Skip;
    const int nClass = pObject->GetObjectClass();
    switch (pObject->m_nInventoryCategory)
    {
    case EGLevObjInventoryCategory_TextItems:
        return nClass == EGLevObjClass_Container ? EKind::Container : EKind::Item;
    case EGLevObjInventoryCategory_Default:
        return nClass == EGLevObjClass_TextString ? EKind::Item : EKind::Skip;
    default:
        return EKind::Skip;
    }
}

bool IsFadingOut(const CGLevelObject* pObject)
{
    return (pObject->m_nFlags & (EGLevObjFlag_ScaleFadeOut | EGLevObjFlag_AlphaFadeOut)) != 0;
}

} // namespace

CGUIISpyList3::CGUIISpyList3()
{
    m_nCLSID = EGUIClassID_ISpyList;
    m_strID.Assign(u"ispylist_");
    m_nGUICtrlFlags |= EGUICtrlFlags_WantTU | EGUICtrlFlags_WantUI;
    m_nCtrlStateFlags |= EGUICtrlStateFlags_Normal;
    GEGUI_EnsureMessageArray(m_pOnChangeCmdMsgArray);
}

CGUIISpyList3::~CGUIISpyList3()
{
    CGUIISpyList3::Clear();
}

// ---- Property interface ----

GE_PARAM_LIST_IMPL(CGUIISpyList3, CGUIBaseInventory3, s_Table);

bool CGUIISpyList3::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    const SEditParamEntry* pEntry = s_Table.Find(pszName);
    // Names outside this table go to the base. The OnChange entry goes there too, so this control
    // keeps its own array object.
    if (!pEntry || s_Table.IndexOf(pszName) == EParam_OnChange)
        return CGUIBaseInventory3::SetParam(pszName, value);
    // The type is checked first; for example, a float value given for m_rcArea returns false and
    // leaves the rect unchanged.
    if (value.m_nType != pEntry->nType)
        return false;
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_Area:
        m_rcArea = value.GetRect();
        return true;
    case EParam_TextWidth:
        m_fTextWidth = value.m_fValue;
        return true;
    case EParam_TextMargin:
        m_fTextMarginW = value.m_fValue;
        return true;
    default:
        return false; // the group entries have no value
    }
}

bool CGUIISpyList3::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_Area:
        value.SetRect(m_rcArea);
        return true;
    case EParam_TextWidth:
        value.SetFloat(m_fTextWidth);
        return true;
    case EParam_TextMargin:
        value.SetFloat(m_fTextMarginW);
        return true;
    case EParam_OnChange:
        value.SetObject(m_pOnChangeCmdMsgArray);
        return true;
    default:
        return CGUIBaseInventory3::GetParam(pszName, value);
    }
}

// ---- Control slots ----

void CGUIISpyList3::Clear()
{
    CGUIBaseInventory3::Clear();
    // The base part has already released the OnEmpty array and the frame; only the OnChange array
    // is left to reset.
    GERef_Reset(m_pOnChangeCmdMsgArray);
}

bool CGUIISpyList3::Save(CGFile& file)
{
    if (!CGUIBaseInventory3::Save(file))
        return false;
    CGRecordWriter out(file);
    out.Int(ISPY_RECORD_VERSION).Rect(m_rcArea).Float(m_fTextWidth).Float(m_fTextMarginW);
    GEGUI_WriteMessageArray(out, m_pOnChangeCmdMsgArray);
    return out.Ok();
}

bool CGUIISpyList3::Load(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager)
{
    if (!CGUIBaseInventory3::Load(file, pRenderer, pSndManager))
        return false;
    CGRecordReader in(file);
    std::int32_t nVersion = ISPY_RECORD_VERSION;
    in.Int(nVersion).Rect(m_rcArea).Float(m_fTextWidth).Float(m_fTextMarginW);
    if (nVersion >= 2)
        GEGUI_AppendMessageArray(in, m_pOnChangeCmdMsgArray);
    return in.Ok();
}

CGUIControl3* CGUIISpyList3::Clone()
{
    return GEGUI_CloneAs<CGUIISpyList3>(this);
}

void CGUIISpyList3::CopyFrom(CGUIControl3* pOther)
{
    if (!pOther)
        return;
    CGUIBaseInventory3::CopyFrom(pOther);
    if (pOther->m_nCLSID != EGUIClassID_ISpyList)
        return;
    auto* pList = static_cast<CGUIISpyList3*>(pOther);
    m_rcArea = pList->m_rcArea;
    m_fTextWidth = pList->m_fTextWidth;
    m_fTextMarginW = pList->m_fTextMarginW;
    GEGUI_CopyMessageArray(m_pOnChangeCmdMsgArray, pList->m_pOnChangeCmdMsgArray);
}

CGUIControlDataBlock* CGUIISpyList3::CreateDataBlock()
{
    return GEGUI_CreateFilledDataBlock(this, EGUIDataBlock_ISpyList);
}

bool CGUIISpyList3::SaveDataBlock(CGUIControlDataBlock* pBlock)
{
    // Only the item checksum is saved. After LoadDataBlock, the next pass compares against the
    // restored hash and posts no OnChange while the same items are present.
    return GEGUI_SaveHUDValueBlock(this, pBlock, EGUIDataBlock_ISpyList, m_dwItemHash);
}

bool CGUIISpyList3::LoadDataBlock(CGUIControlDataBlock* pBlock)
{
    return GEGUI_LoadHUDValueBlock(this, pBlock, EGUIDataBlock_ISpyList, m_dwItemHash);
}

void CGUIISpyList3::Update(float fDt)
{
    // Layout runs before the base update, so the checksum and the messages follow the objects'
    // current state.
    RecalcLayout();
    CGUIBaseInventory3::Update(fDt);
}

bool CGUIISpyList3::HitTest(float x, float y, float* pDepth)
{
    return GEGUI_HitArea(*this, m_rcArea, x, y, pDepth);
}

bool CGUIISpyList3::GetBounds(CGRect* pRect)
{
    return GEGUI_GetAreaBounds(*this, m_rcArea, pRect);
}

// ---- Layout ----

int CGUIISpyList3::GetColumnCount() const
{
    // The grid holds one more margin than gaps, so the margin is added to the area width. Example:
    // an area 300 wide with text 90 and margin 15 gives (300+15)/(15+90) = 3 columns.
    const float fColumns = (m_rcArea.GetWidth() + m_fTextMarginW) / (m_fTextMarginW + m_fTextWidth);
    // The negated comparison also catches NaN, and isfinite catches infinity, so a zero divisor
    // gives 0 columns.
    if (!std::isfinite(fColumns) || !(fColumns >= 1.0f))
        return 0;
    // The value is clamped because converting a float at or above INT_MAX to int is undefined.
    return fColumns >= static_cast<float>(INT_MAX) ? INT_MAX : static_cast<int>(fColumns);
}

void CGUIISpyList3::RecalcLayout()
{
    CGLevelFrame* pFrame = PeekLevelFrame();
    if (!pFrame)
        return;
    // Placement starts at the area's top-left corner with column 0, row height 0, hash 0 and no
    // items counted.
    SLayout layout{GetColumnCount(), m_rcArea.left, m_rcArea.top, 0, 0.0f, 0, 0};
    LayoutObjects(pFrame, layout);
    ApplyItemHash(layout.dwHash, layout.nShown, m_pOnChangeCmdMsgArray);
}

void CGUIISpyList3::LayoutObjects(IGLVCAPI* pHolder, SLayout& layout)
{
    // The count is read again on each iteration, and every object taken from GetObject is
    // released, placed or not.
    for (int i = 0; i < pHolder->GetObjectCount(); ++i)
    {
        CGLevelObject* pObject = pHolder->GetObject(i);
        if (!pObject)
            continue;
        switch (KindOf(pObject))
        {
        case EKind::Item:
            PlaceItem(pObject, layout);
            break;
        case EKind::Container:
            // A container is itself an object holder, so its children carry on the same column and
            // row state.
            LayoutObjects(pObject, layout);
            break;
        case EKind::Skip:
            break;
        }
        pObject->Release();
    }
}

void CGUIISpyList3::PlaceItem(CGLevelObject* pItem, SLayout& layout)
{
    // Only a text string has a text width and a text to rebuild; any other item is placed as it is.
    auto* pText = pItem->GetObjectClass() == EGLevObjClass_TextString
                      ? static_cast<CGTextStringLevelObject*>(pItem)
                      : nullptr;
    if (pText)
    {
        pText->m_fTextWidth = m_fTextWidth;
        pText->RefreshText();
    }
    CGRect rcItem;
    pItem->GetRect(&rcItem, true);
    const float h = rcItem.GetHeight();
    // The position is the item's centre: the column start plus half the text width, and the row
    // top plus half the item height, each truncated toward zero.
    pItem->SetPos(std::trunc(layout.x + m_fTextWidth * 0.5f), std::trunc(layout.y + h * 0.5f), 0.0f);
    // A row is as tall as its tallest item so far, and that height moves y down when the row
    // closes.
    layout.fRowHeight = std::fmax(layout.fRowHeight, h);
    // With 3 columns, the first two items step x by width plus margin and the third wraps to the
    // left edge. With 0 columns, ++nColumn < 0 never holds, so every item starts a new row.
    if (++layout.nColumn < layout.nColumns)
        layout.x += m_fTextWidth + m_fTextMarginW;
    else
    {
        layout.nColumn = 0;
        layout.x = m_rcArea.left;
        layout.y += layout.fRowHeight;
    }
    // An item that is fading out keeps its slot but is left out of the hash and the count, so the
    // list changes when the fade starts.
    if (!IsFadingOut(pItem))
    {
        // A text string counts with its counter, so that a changed count is a change of the list.
        CGString strKey(pItem->GetName());
        if (pText)
            strKey.AppendInt(pText->m_nCounter);
        // The hash is a sum, so the order of items does not matter. A counter going from 2 to 1
        // changes that item's key and so changes the sum.
        layout.dwHash += GEGUI_NameChecksum(strKey.GetText());
        ++layout.nShown;
    }
}

// ---- Drawing and input ----

bool CGUIISpyList3::Render(CGERenderer* pRenderer)
{
    if (!pRenderer)
        return false;
    // The frame is held for the walk: an object drawn may make a handler clear this list.
    const TGCallHold<CGLevelFrame> frame(PeekLevelFrame());
    CGLevelFrame* pFrame = frame.Get();
    if (!pFrame)
        return true;
    // Only the frame's direct objects are visited here; a category-1 container is drawn as one
    // object and not walked.
    for (int i = 0; i < pFrame->GetObjectCount(); ++i)
    {
        // Held for its drawing only: a handler it runs may let go of it.
        const auto object = TGCallHold<CGLevelObject>::Adopt(pFrame->GetObject(i));
        CGLevelObject* pObject = object.Get();
        if (pObject->IsShownOrFading() &&
            (pObject->GetObjectClass() == EGLevObjClass_TextString ||
             pObject->m_nInventoryCategory == EGLevObjInventoryCategory_TextItems))
        {
            CGRect rcObject;
            pObject->GetRect(&rcObject, true);
            // An object is drawn only if its bottom edge is at or above the area's bottom, so
            // items on a row that overflows the area are not drawn.
            if (rcObject.bottom <= m_rcArea.bottom)
                pObject->Render(pRenderer);
        }
    }
    return true;
}

int CGUIISpyList3::OnMouseMove(float x, float y, DWORD dwKeys)
{
    const int nResult = CGUIBaseInventory3::OnMouseMove(x, y, dwKeys);
    if ((nResult & EGUIInputResult_Hit) != 0 && PeekLevelFrame())
        PeekLevelFrame()->OnMouseMove(x, y, dwKeys);
    return nResult;
}

int CGUIISpyList3::OnLButtonDown(float x, float y, DWORD dwKeys)
{
    const int nResult = CGUIBaseInventory3::OnMouseMove(x, y, dwKeys);
    return (nResult & EGUIInputResult_Hit) != 0 ? nResult | EGUIInputResult_Consumed : nResult;
}

int CGUIISpyList3::OnLButtonUp(float x, float y, DWORD dwKeys)
{
    const int nResult = CGUIBaseInventory3::OnMouseMove(x, y, dwKeys);
    if (CGLevelFrame* pFrame = PeekLevelFrame())
        pFrame->OnMouseLBtnUp(x, y, dwKeys);
    return nResult;
}

int CGUIISpyList3::OnRButtonDown(float x, float y, DWORD dwKeys)
{
    const int nResult = CGUIBaseInventory3::OnMouseMove(x, y, dwKeys);
    if (CGLevelFrame* pFrame = PeekLevelFrame())
        pFrame->OnMouseRBtnDown(x, y, dwKeys);
    return nResult;
}

int CGUIISpyList3::OnRButtonUp(float x, float y, DWORD dwKeys)
{
    const int nResult = CGUIBaseInventory3::OnMouseMove(x, y, dwKeys);
    if (CGLevelFrame* pFrame = PeekLevelFrame())
        pFrame->OnMouseRBtnUp(x, y, dwKeys);
    return nResult;
}

} // namespace GE20
