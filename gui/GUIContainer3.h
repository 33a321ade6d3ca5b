#pragma once
// CGUIContainer3 (class id 1): the control that holds other controls. It owns an ordered list of
// children (index 0 drawn first), draws and updates them, hit-tests them from the nearest down,
// tracks the child the mouse is over and the child with the keyboard focus, turns clicks on children
// into messages, and collects and applies its children's data blocks.
//
// Record: the common record, then int32 version (1), int32 child count and each child's whole record
// (class id first).

#include "core/GArray.h"
#include "gui/GUIControl3.h"

namespace GE20
{

class CGUIContainer3 : public CGUIControl3
{
public:
    static constexpr int GROW_BY = 8;
    static constexpr std::int32_t CONTAINER_RECORD_VERSION = 1;

    CGUIContainer3();
    ~CGUIContainer3() override;

    // ---- Property interface: the common entries, then the container rectangle (read only) ----
    int GetCLSID() override { return 0x700; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;

    // ---- Control slots ----
    // Drops the mouse and focus children, clears every child and empties the list, then the base.
    void Clear() override;
    bool Save(CGFile& file) override;
    // The base record and the children; a file that ends early holds no more of them. False (with a
    // log line) when a child record cannot be read whole: the children read before it stay, and
    // nothing after it is read.
    bool Load(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager) override;
    CGUIControl3* Clone() override;
    void RecalcLayout() override;
    CGUIControlDataBlock* CreateDataBlock() override;
    // The base part, then a block of every direct child with "Save Data Block" (block types 3 and 7).
    bool SaveDataBlock(CGUIControlDataBlock* pBlock) override;
    // The base part, then each child block to the direct child of its id.
    bool LoadDataBlock(CGUIControlDataBlock* pBlock) override;
    void SetLevelFrame(CGLevelFrame* pFrame) override;
    bool OnRecreateResources(CGERenderer* pRenderer, int nKind) override;
    bool OnFreeResources(CGERenderer* pRenderer, int nKind) override;
    // The Visible children in index order, inside the container's local matrix.
    bool Render(CGERenderer* pRenderer) override;
    bool RenderTooltip(CGERenderer* pRenderer) override;
    // The base update, then every child with WantTU in index order.
    void Update(float fDt) override;
    int OnChar(UINT nCode, UINT nFlags) override;
    // Escape posts KeyEsc; then the focus child's answer.
    int OnKeyDown(UINT nKey, UINT nFlags) override;
    int OnLButtonDown(float x, float y, DWORD dwKeys) override;
    int OnLButtonUp(float x, float y, DWORD dwKeys) override;
    int OnRButtonDown(float x, float y, DWORD dwKeys) override;
    int OnRButtonUp(float x, float y, DWORD dwKeys) override;
    int OnMouseMove(float x, float y, DWORD dwKeys) override;
    void OnMouseLeave(DWORD dwKeys) override;
    int OnSetCursor(float x, float y, DWORD dwKeys) override;
    void OnActivate() override;
    void OnDeactivate() override;
    bool CanFocus() override;
    void OnSetFocus() override;
    void OnKillFocus() override;
    bool IsContainer() override { return true; }
    int GetChildCount() override { return m_arrChildren.GetCount(); }
    CGUIControl3* GetChild(int nIndex) override { return m_arrChildren.GetItemAddRef(nIndex); }
    bool AddChild(CGUIControl3* pControl) override;
    // As AddChild at an index from 0 to the child count; false for an index beyond the count.
    bool InsertChild(int nIndex, CGUIControl3* pControl) override;
    bool RemoveChildAt(int nIndex) override;
    bool RemoveChild(CGUIControl3* pControl) override;
    bool SwapChildren(int nIndex1, int nIndex2) override;
    int IndexOfChild(CGUIControl3* pControl) override;
    CGUIControl3* FindChild(const WCHAR* pszID) override;
    CGUIControl3* ChildAtPoint(float x, float y) override;
    // By z: ascending puts the smallest z first; then every child's own children.
    void SortByZ(bool blAscending) override;
    // Any child hit (in local space; no Visible or WantUI filter); the depth is the container's z.
    bool HitTest(float x, float y, float* pDepth) override;
    // The container rectangle transformed by the local matrix.
    bool GetBounds(CGRect* pRect) override;
    // The base copy; for a container, hide panel or tab control also clones of its children.
    void CopyFrom(CGUIControl3* pOther) override;

    // ---- Container slots ----
    virtual bool GetChildBounds(const WCHAR* pszID, CGRect* pRect);
    // The union of the children's bounds, into m_rcContainerRect.
    virtual void RecalcContainerRect();
    // Called after the child list changed while m_blChildrenNotify is set.
    virtual void OnChildrenChanged();

    // Gives the focus to a child that can take it; false for null or a child that cannot.
    bool FocusChild(CGUIControl3* pChild);
    // Takes the focus from the focus child.
    void KillChildFocus();
    // The child at a local point with the smallest depth (add-ref'd), walked from the last child to
    // the first, optionally only children with WantUI and Visible.
    CGUIControl3* HitChildren(float x, float y, bool blNeedWantUI, bool blNeedVisible);

    CGUIControl3* GetMouseChild() const { return m_pMouseChild; }
    CGUIControl3* GetFocusChild() const { return m_pFocusChild; }

    CGRect m_rcContainerRect;
    bool m_blChildrenNotify = true;

protected:
    TGRefArray<CGUIControl3> m_arrChildren;
    CGUIControl3* m_pMouseChild = nullptr;
    CGUIControl3* m_pFocusChild = nullptr;

private:
    // Draws every Visible child with the slot (Render or RenderTooltip) inside the local matrix.
    bool DrawChildren(CGERenderer* pRenderer, bool (CGUIControl3::*pfnDraw)(CGERenderer*));
    // Links a new child at the index: reference, parent, notification and, with blRecalc, the
    // container rectangle.
    bool LinkChild(int nIndex, CGUIControl3* pControl, bool blRecalc);
    // The base check, then the child under the point (the new mouse child). The child (add-ref'd) or
    // null, and the base answer in nBase; with no child the mouse child has been told it was left.
    CGUIControl3* DispatchMouse(float x, float y, DWORD dwKeys, int nBase, float& lx, float& ly);
    void LeaveMouseChild(DWORD dwKeys);
    // A button release or right press: the child under the point gets the slot at the local point,
    // after the click message (a message id other than None) when NeedMouseClick is set.
    int DispatchButton(float x, float y, DWORD dwKeys, int (CGUIControl3::*pfnSlot)(float, float, DWORD),
                       int nClickMsgID);
    // Posts MouseClicked or MouseRClicked naming the child (or none) when NeedMouseClick is set.
    void PostClick(int nMsgID, CGUIControl3* pChild);
};

} // namespace GE20
