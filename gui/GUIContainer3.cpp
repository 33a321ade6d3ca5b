/*
 * Implements the container control apart from its input handling: the child list, the read-only
 * container rectangle in the property table, hit tests and bounds, records, clones, data blocks,
 * resources, drawing and updates. The list holds one reference per child. Each change to it goes
 * through LinkChild or RemoveChildAt, which set the child's parent, call OnChildrenChanged while
 * m_blChildrenNotify is set, and recompute m_rcContainerRect as the union of the children's
 * bounds. Drawing and updating walk the list by index, keeping each child alive. The resource,
 * level-frame and sort passes reach into every child. Load reads its children through the class
 * factory and computes the rectangle once, after the last child.
 */
#include "gui/GUIContainer3.h"

#include <algorithm>

#include "core/GFile.h"
#include "core/GLog.h"
#include "core/GRecord.h"
#include "gui/GUIClassFactory.h"
#include "gui/GUIContainerDataBlock.h"
#include "render/GERenderer.h"

namespace GE20
{

namespace
{

// One group holding the single container property; the group begin and end entries carry no
// display name.
const SEditParamEntry s_Entries[] = {
    {u"Container properties", EGParamType_GroupBegin, nullptr},
    {u"m_rcContainerRect", EGParamType_Rect, u"Container Rect (read only)"},
    {u"__Container properties", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

// Container and tab-control blocks both carry the child-block array, which is why the static_cast
// in SaveDataBlock and LoadDataBlock is made only after this check passes.
bool IsContainerBlock(const CGUIControlDataBlock* pBlock)
{
    return pBlock->m_nBlockType == EGUIDataBlock_Container ||
           pBlock->m_nBlockType == EGUIDataBlock_TabControl;
}

} // namespace

// Children grow GROW_BY (8) slots at a time; a new container starts visible, wanting time updates
// and input, with the id "container_".
CGUIContainer3::CGUIContainer3() : m_arrChildren(GROW_BY)
{
    m_nCLSID = EGUIClassID_Container;
    m_strID.Assign(u"container_");
    m_nGUICtrlFlags = EGUICtrlFlags_Visible | EGUICtrlFlags_WantTU | EGUICtrlFlags_WantUI;
}

// The qualified call runs this class's Clear, releasing the mouse child, the focus child and every
// child reference before the base parts go.
CGUIContainer3::~CGUIContainer3()
{
    CGUIContainer3::Clear();
}

// ---- Property interface ----

GE_PARAM_LIST_IMPL(CGUIContainer3, CGUIControl3, s_Table);

bool CGUIContainer3::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    // Any name in this table is refused here, the group markers included; every other name goes on
    // to the base.
    if (s_Table.Find(pszName))
        return false; // the container rectangle is computed, not set
    return CGUIControl3::SetParam(pszName, value);
}

bool CGUIContainer3::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    // Only the container rectangle is answered here, as last computed by RecalcContainerRect;
    // every other name goes to the base.
    if (!GEParams_NameEquals(pszName, u"m_rcContainerRect"))
        return CGUIControl3::GetParam(pszName, value);
    value.SetRect(m_rcContainerRect);
    return true;
}

// ---- Children ----

void CGUIContainer3::Clear()
{
    // The mouse and focus fields each hold a reference to a child, so they are dropped before the
    // list releases its own references; each child then clears its own content.
    GERef_Reset(m_pMouseChild);
    GERef_Reset(m_pFocusChild);
    for (CGUIControl3* pChild : m_arrChildren)
        pChild->Clear();
    m_arrChildren.ReleaseAll();
    CGUIControl3::Clear();
}

bool CGUIContainer3::LinkChild(int nIndex, CGUIControl3* pControl, bool blRecalc)
{
    // The list takes its own reference; a failed insert leaves the parent unset and nothing
    // notified. Load passes blRecalc false so that n children cost one recalculation instead of n.
    if (!m_arrChildren.InsertAtRef(nIndex, pControl))
        return false;
    SetParent(pControl, this);
    if (m_blChildrenNotify)
        OnChildrenChanged();
    if (blRecalc)
        RecalcContainerRect();
    return true;
}

bool CGUIContainer3::AddChild(CGUIControl3* pControl)
{
    // A null control is refused before LinkChild. The new child goes last, so it draws last and is
    // the first one HitChildren meets.
    return pControl && LinkChild(m_arrChildren.GetCount(), pControl, true);
}

bool CGUIContainer3::InsertChild(int nIndex, CGUIControl3* pControl)
{
    // An index equal to the count appends: with 3 children, 0 to 3 are accepted and 4 is refused.
    if (!pControl || nIndex < 0 || nIndex > m_arrChildren.GetCount())
        return false;
    return LinkChild(nIndex, pControl, true);
}

bool CGUIContainer3::RemoveChildAt(int nIndex)
{
    // A null from GetAt returns false with nothing changed. The parent is cleared while the list
    // still holds its reference, so the child is alive for SetParent.
    CGUIControl3* pChild = m_arrChildren.GetAt(nIndex);
    if (!pChild)
        return false;
    SetParent(pChild, nullptr);
    m_arrChildren.ReleaseAt(nIndex);
    if (m_blChildrenNotify)
        OnChildrenChanged();
    RecalcContainerRect();
    return true;
}

bool CGUIContainer3::RemoveChild(CGUIControl3* pControl)
{
    const int nIndex = IndexOfChild(pControl);
    return nIndex >= 0 && RemoveChildAt(nIndex);
}

bool CGUIContainer3::SwapChildren(int nIndex1, int nIndex2)
{
    // The rectangle is not recomputed, because swapping changes only the order and the union does
    // not depend on it.
    if (!m_arrChildren.Swap(nIndex1, nIndex2))
        return false;
    if (m_blChildrenNotify)
        OnChildrenChanged();
    return true;
}

int CGUIContainer3::IndexOfChild(CGUIControl3* pControl)
{
    // Compares pointers only and adds no reference; -1 when the control is not a direct child.
    for (int i = 0; i < m_arrChildren.GetCount(); ++i)
        if (m_arrChildren.GetAt(i) == pControl)
            return i;
    return -1;
}

CGUIControl3* CGUIContainer3::FindChild(const WCHAR* pszID)
{
    if (!pszID)
        return nullptr;
    // Only direct children are searched; the first one whose id matches is returned with a
    // reference added for the caller.
    for (CGUIControl3* pChild : m_arrChildren)
        if (GEParams_NameEquals(pChild->GetID(), pszID))
            return GERef_Get(pChild);
    return nullptr;
}

void CGUIContainer3::OnChildrenChanged() {}

void CGUIContainer3::SortByZ(bool blAscending)
{
    // stable_sort keeps the list order of children that compare equal. For example, z values 2, 1,
    // 2 sorted ascending become 1, 2, 2, with the two 2s in their former order.
    std::stable_sort(m_arrChildren.begin(), m_arrChildren.end(),
                     [blAscending](CGUIControl3* a, CGUIControl3* b)
                     {
                         const int nOrder = GEGUI_CompareZ(a->GetZ(), b->GetZ());
                         return blAscending ? nOrder < 0 : nOrder > 0;
                     });
    for (CGUIControl3* pChild : m_arrChildren)
        pChild->SortByZ(blAscending);
}

// ---- Geometry ----

CGUIControl3* CGUIContainer3::HitChildren(float x, float y, bool blNeedWantUI, bool blNeedVisible)
{
    CGUIControl3* pHit = nullptr;
    // With the strict comparison, a tie keeps the child met first. The walk runs from the last
    // index down, so among equal depths the higher index wins; for children 0 and 2 both at depth
    // 5, child 2 is returned.
    float fBest = 1e38f;
    for (int i = m_arrChildren.GetCount() - 1; i >= 0; --i)
    {
        CGUIControl3* pChild = m_arrChildren.GetAt(i);
        const DWORD dwFlags = pChild->GetGUICtrlFlags();
        if ((blNeedWantUI && !(dwFlags & EGUICtrlFlags_WantUI)) ||
            (blNeedVisible && !(dwFlags & EGUICtrlFlags_Visible)))
            continue;
        float fDepth = 0.0f;
        if (pChild->HitTest(x, y, &fDepth) && fDepth < fBest)
        {
            fBest = fDepth;
            pHit = pChild;
        }
    }
    // Adds a reference for the caller to release; null when nothing qualifies.
    return GERef_Get(pHit);
}

CGUIControl3* CGUIContainer3::ChildAtPoint(float x, float y)
{
    // The point arrives in the parent's space and is mapped into this container's local space,
    // where the children's HitTest works.
    const CGVector2 local = ParentToLocal(x, y);
    return HitChildren(local.x, local.y, false, false);
}

bool CGUIContainer3::HitTest(float x, float y, float* pDepth)
{
    const CGVector2 local = ParentToLocal(x, y);
    // Children are tried in list order and the first hit ends the search; the depth reported is
    // the container's z, whatever the child reported.
    for (CGUIControl3* pChild : m_arrChildren)
    {
        float fDepth = 0.0f;
        if (pChild->HitTest(local.x, local.y, &fDepth))
        {
            if (pDepth)
                *pDepth = GetZ();
            return true;
        }
    }
    return false;
}

bool CGUIContainer3::GetBounds(CGRect* pRect)
{
    // The result is only as current as the last RecalcContainerRect. With no child bounds, it is a
    // default-constructed CGRect mapped to the parent.
    if (!pRect)
        return false;
    *pRect = m_rcContainerRect;
    LocalToParentBounds(m_rcContainerRect, *pRect);
    return true;
}

bool CGUIContainer3::GetChildBounds(const WCHAR* pszID, CGRect* pRect)
{
    if (!pszID || !pRect)
        return false;
    // The child's GetBounds answers in its parent's space, which is this container's local space.
    return WithChild(pszID, false, [pRect](CGUIControl3* pChild) { return pChild->GetBounds(pRect); });
}

void CGUIContainer3::RecalcContainerRect()
{
    // Children whose GetBounds fails are skipped. For example, bounds (0,0,10,10) and (5,-2,20,8)
    // give (0,-2,20,10); with none, the default CGRect is stored.
    CGRect rcUnion;
    bool blAny = false;
    for (CGUIControl3* pChild : m_arrChildren)
    {
        CGRect rc;
        if (!pChild->GetBounds(&rc))
            continue;
        if (!blAny)
        {
            rcUnion = rc;
            blAny = true;
            continue;
        }
        rcUnion.left = std::min(rcUnion.left, rc.left);
        rcUnion.top = std::min(rcUnion.top, rc.top);
        rcUnion.right = std::max(rcUnion.right, rc.right);
        rcUnion.bottom = std::max(rcUnion.bottom, rc.bottom);
    }
    m_rcContainerRect = rcUnion;
}

void CGUIContainer3::RecalcLayout()
{
    RecalcContainerRect();
    CGUIControl3::RecalcLayout();
}

// ---- Records, copies, data blocks ----

bool CGUIContainer3::Save(CGFile& file)
{
    if (!CGUIControl3::Save(file))
        return false;
    // Every part is written even after a failure; the answer says whether all of them were.
    bool ok = GERecord_WriteInt(file, CONTAINER_RECORD_VERSION);
    // The count written is the list size at save time, and each child's Save writes its whole
    // record, class id first, for GEGUI_LoadChildControl to read back.
    ok = GERecord_WriteInt(file, m_arrChildren.GetCount()) && ok;
    for (CGUIControl3* pChild : m_arrChildren)
        ok = pChild->Save(file) && ok;
    return ok;
}

bool CGUIContainer3::Load(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager)
{
    if (!CGUIControl3::Load(file, pRenderer, pSndManager))
        return false;
    // When the file ends before these fields, they keep these initial values, so a short file
    // reads as a container with no children.
    std::int32_t nVersion = CONTAINER_RECORD_VERSION;
    std::int32_t nCount = 0;
    GERecord_ReadInt(file, nVersion);
    GERecord_ReadInt(file, nCount);
    // The container rectangle is computed once, after the last child: a file of many children reads in
    // linear time. A file that ends before the count does holds no more children; a child that cannot
    // be read whole (a class that is not made here, a record refused part of the way) leaves the rest
    // out of step, and the container's own read fails there.
    bool blLoaded = true;
    // The loop also stops when fewer than four bytes remain, too few for a class id. A count of 10
    // with only 3 records present reads 3 children and returns true.
    for (std::int32_t i = 0; i < nCount && file.GetRemaining() >= GEGUI_CLASS_ID_BYTES; ++i)
    {
        CGUIControl3* pChild = GEGUI_LoadChildControl(file, this, pRenderer, pSndManager);
        if (!pChild)
        {
            GELog_Print(nullptr, u"CGUIContainer3::Load() error: \"%s\" stops at child %d of %d", GetID(), i,
                        nCount);
            blLoaded = false;
            break;
        }
        // The list now holds its own reference, so the one from the factory is dropped.
        LinkChild(m_arrChildren.GetCount(), pChild, false);
        pChild->Release();
    }
    // This also runs after a failed child, so the rectangle covers the children that were kept.
    RecalcContainerRect();
    return blLoaded;
}

CGUIControl3* CGUIContainer3::Clone()
{
    return GEGUI_CloneAs<CGUIContainer3>(this);
}

void CGUIContainer3::CopyFrom(CGUIControl3* pOther)
{
    if (!pOther)
        return;
    CGUIControl3::CopyFrom(pOther);
    // Children are cloned only from a container, hide panel or tab control; any other source gives
    // the base copy alone.
    const int nCLSID = pOther->m_nCLSID;
    if (nCLSID != EGUIClassID_Container && nCLSID != EGUIClassID_HidePanel &&
        nCLSID != EGUIClassID_TabControl)
        return;
    const int nCount = pOther->GetChildCount();
    for (int i = 0; i < nCount; ++i)
    {
        // GetChild adds a reference, which is released after cloning. AddChild takes its own
        // reference to the clone, so the clone's creation reference is released too.
        CGUIControl3* pChild = pOther->GetChild(i);
        CGUIControl3* pClone = pChild ? pChild->Clone() : nullptr;
        if (pClone)
        {
            AddChild(pClone);
            pClone->Release();
        }
        if (pChild)
            pChild->Release();
    }
    RecalcContainerRect();
}

CGUIControlDataBlock* CGUIContainer3::CreateDataBlock()
{
    // The new block is filled from this container at once; a null from the factory is passed back
    // unchanged.
    CGUIControlDataBlock* pBlock = GEGUI_CreateDataBlock(EGUIDataBlock_Container);
    if (pBlock)
        SaveDataBlock(pBlock);
    return pBlock;
}

bool CGUIContainer3::SaveDataBlock(CGUIControlDataBlock* pBlock)
{
    if (!CGUIControl3::SaveDataBlock(pBlock))
        return false;
    // Any other block type gets only the base part and still counts as saved.
    if (!IsContainerBlock(pBlock))
        return true;
    auto* pContainerBlock = static_cast<CGUIContainerDataBlock*>(pBlock);
    for (CGUIControl3* pChild : m_arrChildren)
    {
        // Only children flagged SaveDataBlock contribute. A child block that the array refuses is
        // deleted here, since nothing else would own it.
        if (!(pChild->GetGUICtrlFlags() & EGUICtrlFlags_SaveDataBlock))
            continue;
        CGUIControlDataBlock* pChildBlock = pChild->CreateDataBlock();
        if (pChildBlock && !pContainerBlock->m_arrChildren.Append(pChildBlock))
            delete pChildBlock;
    }
    return true;
}

bool CGUIContainer3::LoadDataBlock(CGUIControlDataBlock* pBlock)
{
    if (!CGUIControl3::LoadDataBlock(pBlock))
        return false;
    if (!IsContainerBlock(pBlock))
        return true;
    // Each child block goes to the direct child whose id equals the block's control id. The
    // children's answers do not change this result.
    for (CGUIControlDataBlock* pChildBlock : static_cast<CGUIContainerDataBlock*>(pBlock)->m_arrChildren)
        WithChild(pChildBlock->m_strCtrlID.GetText(), false,
                  [pChildBlock](CGUIControl3* pChild) { return pChild->LoadDataBlock(pChildBlock); });
    return true;
}

// ---- Resources, drawing, time ----

void CGUIContainer3::SetLevelFrame(CGLevelFrame* pFrame)
{
    // Only the children receive the frame; the base slot is not called.
    for (CGUIControl3* pChild : m_arrChildren)
        pChild->SetLevelFrame(pFrame);
}

bool CGUIContainer3::OnRecreateResources(CGERenderer* pRenderer, int nKind)
{
    // Children recreate their resources before the container's own; freeing runs the other way
    // round, the container first.
    for (CGUIControl3* pChild : m_arrChildren)
        pChild->OnRecreateResources(pRenderer, nKind);
    return CGUIControl3::OnRecreateResources(pRenderer, nKind);
}

bool CGUIContainer3::OnFreeResources(CGERenderer* pRenderer, int nKind)
{
    // The answer is the base's alone; the children's answers are ignored.
    const bool blHandled = CGUIControl3::OnFreeResources(pRenderer, nKind);
    for (CGUIControl3* pChild : m_arrChildren)
        pChild->OnFreeResources(pRenderer, nKind);
    return blHandled;
}

bool CGUIContainer3::DrawChildren(CGERenderer* pRenderer, bool (CGUIControl3::*pfnDraw)(CGERenderer*))
{
    if (!pRenderer)
        return false;
    // keepAlive holds the container for the whole pass, and localSpace keeps its local matrix
    // applied to the renderer until the loop ends.
    const CGUIKeepAlive keepAlive(this);
    const CGUILocalSpace localSpace(*this, pRenderer);
    // By index, each child held for its drawing: a handler may change the list meanwhile.
    for (int i = 0; i < m_arrChildren.GetCount(); ++i)
    {
        const CGUIKeepAlive child(m_arrChildren.GetAt(i));
        // A pointer to a virtual member still calls the child's override, so a nested container
        // recurses through its own DrawChildren.
        if (child->IsVisible())
            (child.Get()->*pfnDraw)(pRenderer);
    }
    return true;
}

bool CGUIContainer3::Render(CGERenderer* pRenderer)
{
    return DrawChildren(pRenderer, &CGUIControl3::Render);
}

bool CGUIContainer3::RenderTooltip(CGERenderer* pRenderer)
{
    return DrawChildren(pRenderer, &CGUIControl3::RenderTooltip);
}

void CGUIContainer3::Update(float fDt)
{
    // The container stays alive through its base update and every child update, even if a handler
    // releases it.
    const CGUIKeepAlive keepAlive(this);
    CGUIControl3::Update(fDt);
    // By index, each child held for its update: a handler may change the list meanwhile.
    for (int i = 0; i < m_arrChildren.GetCount(); ++i)
    {
        const CGUIKeepAlive child(m_arrChildren.GetAt(i));
        if (child->GetGUICtrlFlags() & EGUICtrlFlags_WantTU)
            child->Update(fDt);
    }
}

} // namespace GE20
