#pragma once
// CGUIInventory3 (class id 18): the HUD control that shows the items the player carries. The items are
// level objects of the bound frame (in the game the level's root frame), which the control does not
// own: every update it arranges the qualifying ones into a grid of cells inside its area by moving the
// objects themselves, draws cell backgrounds, the items and lock marks, shows a tool tip with the
// localised name of the item under the mouse, scrolls by whole columns (system commands "Scroll Left"
// and "Scroll Right"), feeds mouse input to the frame's drag and drop, answers where an item flying in
// will land, runs per-item particle effects, and reports changes through OnChange and OnEmpty.
//
// While bound, the level neither draws its root frame nor routes mouse input to it: the inventory does
// both for the objects it shows.
//
// Record (after the base-inventory part): int32 version (7); m_rcArea; int32 category, margins H and W,
// item W and H, item margin; uint32 back colour; int32 m_blDrawInvBack; uint32 tool-tip font colour;
// int32 reserved; tool-tip font name; uint32 border and pane colours; float delay; uint8 draw pane;
// int32 tool-tip margins W and H, placement; from 2 uint8 m_blShowSilToolTip and the three silhouette
// colours; from 3 the item-back and lock geometries; from 4 uint8 m_blUseLock; from 5 the particle rect
// (presence word, class id 8, its record); from 6 the OnChange messages; from 7 the cell-back geometry.
// Optional parts are preceded by an int32 presence word. The OnChange messages of a record are appended
// to the control's own; a record without them leaves that list.

#include "core/GVector.h"
#include "hud/GUIBaseInventory3.h"

namespace GE20
{

class CGExpSimpleGeometryR;
class CGImgFontR;
class CGLevelObject;
class CGUIPSRect3;
struct SGItemLanding;

// Where the tool tip stands from the mouse (m_nToolTipPlacement).
enum EGUIToolTipPlacement : int
{
    EGUIToolTipPlacement_Top = 1,
    EGUIToolTipPlacement_Bottom = 2,
};

class CGUIInventory3 : public CGUIBaseInventory3
{
public:
    static constexpr std::int32_t INVENTORY_RECORD_VERSION = 7;
    static constexpr int CLSID = 0x711;
    // Where an item that has no cell is parked.
    static constexpr float PARKED = -10000.0f;
    // How far the tool tip stands above or below the mouse.
    static constexpr float TOOLTIP_OFFSET = 32.0f;

    CGUIInventory3();
    ~CGUIInventory3() override;

    // ---- Property interface: the base-inventory entries, then 31 of the inventory ----
    int GetCLSID() override { return CLSID; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    int GetParamClassID(LPCWSTR pszName) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    // False, nothing changed, for a value of the wrong type.
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;
    // "m_nInventoryCategory" and "m_nToolTipPlacement"; other names as the base.
    int GetEnumCount(LPCWSTR pszName) override;
    int GetEnumValueType(LPCWSTR pszName) override;
    const LPCWSTR* GetEnumNames(LPCWSTR pszName) override;
    const int* GetEnumValues(LPCWSTR pszName) override;

    // ---- Control slots ----
    // Releases the OnChange messages, the font and the geometries, lets go of the particle rect (cleared
    // only when no one else holds it), switches the level's root-frame drawing and input back on, then
    // the base Clear.
    void Clear() override;
    bool Save(CGFile& file) override;
    // The record, then the tool-tip font by name and a layout pass. False when a part cannot be read.
    bool Load(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager) override;
    CGUIControl3* Clone() override;
    // The layout pass: grid size, then (with a frame) every item moved to its cell or parked, its
    // particle effects following it, and the change rule on the checksum of the items' names.
    void RecalcLayout() override;
    CGUIControlDataBlock* CreateDataBlock() override;
    bool SaveDataBlock(CGUIControlDataBlock* pBlock) override;
    bool LoadDataBlock(CGUIControlDataBlock* pBlock) override;
    // The base binding; then the level stops drawing its root frame and routing input to it.
    void SetLevelFrame(CGLevelFrame* pFrame) override;
    // "Scroll Left" and "Scroll Right" in a Command message scroll, whatever control it names.
    bool HandleSysCommand(const WCHAR* pszCtrlID, int nMsgID, int nSysCmdID, const WCHAR* pszUserCmdID,
                          int nFlags) override;
    bool OnRecreateResources(CGERenderer* pRenderer, int nKind) override;
    bool OnFreeResources(CGERenderer* pRenderer, int nKind) override;
    bool Render(CGERenderer* pRenderer) override;
    void Update(float fDt) override;
    int OnLButtonDown(float x, float y, DWORD dwKeys) override;
    int OnLButtonUp(float x, float y, DWORD dwKeys) override;
    int OnRButtonDown(float x, float y, DWORD dwKeys) override;
    int OnRButtonUp(float x, float y, DWORD dwKeys) override;
    int OnMouseMove(float x, float y, DWORD dwKeys) override;
    void OnMouseLeave(DWORD dwKeys) override;
    int OnSetCursor(float x, float y, DWORD dwKeys) override;
    void OnDeactivate() override;
    // Inside m_rcArea under the local matrix, edges included.
    bool HitTest(float x, float y, float* pDepth) override;
    bool GetBounds(CGRect* pRect) override;
    // The base inventory's copy; from an inventory also its look and layout, its font and geometries
    // shared, a clone of its particle rect in place of the one held (none given, the one held stays)
    // and copies of its OnChange messages (a copy from itself keeps its own).
    void CopyFrom(CGUIControl3* pOther) override;

    // 0 lays out, 1 answers a landing record, 3 starts an item's particle effects, 4 posts OnChange.
    void OnCmd(int nCode, void* pData) override;

    // ---- Inventory operations ----
    void ScrollBack();
    void ScrollForward();
    // Fills the record of a flying item (kind 2 only).
    void AnswerLanding(SGItemLanding& record);
    // The particle rect's templates started at the item, named after it; nothing for a locked item.
    void SpawnItemEffects(CGLevelObject* pItem);
    // Whether the object takes part in the grid: shown, and of the control's category (or, for a
    // "Default" inventory, of category 2 or 3).
    bool Qualifies(CGLevelObject* pObject) const;

    CGExpSimpleGeometryR* GetItemBackGeometry() const { return m_pItemBackGeometry; }
    CGExpSimpleGeometryR* GetCellBackGeometry() const { return m_pItemSilBackGeometry; }
    CGExpSimpleGeometryR* GetLockGeometry() const { return m_pItemLockGeometry; }
    CGUIPSRect3* GetPSRect() const { return m_pPSRect; }
    CGUIMessageArray* GetOnChangeMsgArray() const { return m_pOnChangeCmdMsgArray; }
    CGImgFontR* GetToolTipFont() const { return m_pToolTipFont; }
    // Creates the particle rect (parented to this control) when there is none, or lets go of it: a rect
    // shared through "m_pPSRect" keeps its effects for whoever else holds it, one nobody else holds is
    // cleared as it goes (GEGUI_LetGoOfControl).
    void EnablePSRect(bool blEnable);

    int m_nInventoryCategory = 0;
    CGRect m_rcArea;
    int m_nMarginH = 0;
    int m_nMarginW = 0;
    int m_nItemW = 32;
    int m_nItemH = 32;
    int m_nItemMargin = 1;
    bool m_blDrawInvBack = false;
    DWORD m_dwInvBackColor = 0xA0000000;
    CGString m_strToolTipFontName;
    DWORD m_dwToolTipFontColor = 0xFFFFFFFF;
    DWORD m_dwToolTipBorderColor = 0xFF5B4129;
    DWORD m_dwToolTipPaneColor = 0xA0000000;
    bool m_blShowSilToolTip = false;
    DWORD m_dwSilToolTipFontColor = 0xFFFFFFFF;
    DWORD m_dwSilToolTipBorderColor = 0xFF5B4129;
    DWORD m_dwSilToolTipPaneColor = 0xA0000000;
    int m_nToolTipMarginW = 10;
    int m_nToolTipMarginH = 2;
    bool m_blToolTipDrawPane = true;
    float m_fToolTipDelay = 1.0f;
    int m_nToolTipPlacement = EGUIToolTipPlacement_Top;
    bool m_blUseLock = true;
    // Kept in the record and copied; the control does not use it.
    int m_nReserved = 0;

    // ---- Run-time state ----
    CGString m_strToolTipText;
    float m_fToolTipTimer = 0.0f;
    CGVector2 m_vToolTipPos;
    int m_nToolTipCategory = 0;
    // Identity of the hovered object; never dereferenced.
    const void* m_pToolTipObject = nullptr;
    int m_nGridRows = 0;
    int m_nGridCols = 0;
    int m_nFirstVisible = 0;

private:
    // The distance from one cell to the next: the item's width or height plus the gap, computed wide
    // since both come from the record.
    double Pitch(int nItemSize) const { return static_cast<double>(nItemSize) + m_nItemMargin; }
    // The centring offsets of the grid in the area; raised to 0 when asked.
    CGVector2 GridOffset(bool blRaiseToZero) const;
    // The centre of cell (column, row) in the control's local space.
    CGVector2 CellCentre(const CGVector2& vOffset, int nCol, int nRow) const;
    // Rows x columns, computed wide; a grid of more cells than an int holds has that many.
    int CellCount() const;
    void RenderCellBacks(CGERenderer* pRenderer);
    void RenderItems(CGERenderer* pRenderer);
    void RenderToolTip(CGERenderer* pRenderer);
    // Tool-tip tracking at the point.
    void TrackToolTip(float x, float y);
    void ForgetToolTip();
    // Moves the running effects named after the item to where the item stands.
    void MoveItemEffects(CGLevelObject* pItem);
    // The frame's matching mouse entry on a hit with a frame bound; with a frame the result has "consumed"
    // added.
    template <class F> int ForwardToFrame(float x, float y, F entry);
    // The level of the bound frame gets its root-frame drawing and input switched off (or on).
    void SetRootFrameOff(bool blOff);

    CGImgFontR* m_pToolTipFont = nullptr;
    CGExpSimpleGeometryR* m_pItemBackGeometry = nullptr;
    CGExpSimpleGeometryR* m_pItemSilBackGeometry = nullptr;
    CGExpSimpleGeometryR* m_pItemLockGeometry = nullptr;
    CGUIPSRect3* m_pPSRect = nullptr;
    CGUIMessageArray* m_pOnChangeCmdMsgArray = nullptr;
};

} // namespace GE20
