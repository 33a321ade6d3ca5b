#pragma once
// CGUIISpyList3 (class id 20): the HUD list of the things the player still has to find: the text
// strings of the bound frame (in the game the level's root frame), which the level and its I-spy events
// put there; the control does not own them. Every update it lays the items out in columns inside its
// area by moving the objects and making each re-wrap its text to the column width, draws the items that
// fit, and reports changes through OnChange and, when the list has become empty, OnEmpty.
//
// Items: shown objects of category 1 and shown text strings (object class 8) of category 0; shown
// containers (class 5) of category 1 are opened instead and their children take places in the same
// layout. Other objects are skipped. A category-1 item that is no text string takes its place and
// counts like any item; only the text width and the text, which it does not have, are left alone.
//
// Record (after the base-inventory part): int32 version (2); m_rcArea; float m_fTextWidth,
// m_fTextMarginW; from 2 the OnChange messages (int32 presence word, then the message-array record),
// appended to the control's own; a record without them leaves that list.

#include "hud/GUIBaseInventory3.h"

namespace GE20
{

class CGLevelObject;
class IGLVCAPI;

class CGUIISpyList3 : public CGUIBaseInventory3
{
public:
    static constexpr std::int32_t ISPY_RECORD_VERSION = 2;
    static constexpr int CLSID = 0x713;

    CGUIISpyList3();
    ~CGUIISpyList3() override;

    // ---- Property interface: the base-inventory entries, then the area, text width, margin and
    // OnChange messages ----
    int GetCLSID() override { return CLSID; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    // False for a value of the wrong type; the messages are edited in place.
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;

    // ---- Control slots ----
    void Clear() override;
    bool Save(CGFile& file) override;
    bool Load(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager) override;
    CGUIControl3* Clone() override;
    // The layout pass; nothing without a frame.
    void RecalcLayout() override;
    CGUIControlDataBlock* CreateDataBlock() override;
    bool SaveDataBlock(CGUIControlDataBlock* pBlock) override;
    bool LoadDataBlock(CGUIControlDataBlock* pBlock) override;
    // The frame's shown text strings and category-1 objects whose bottom is not below the area's.
    bool Render(CGERenderer* pRenderer) override;
    void Update(float fDt) override;
    // A press on the list is consumed and goes no further.
    int OnLButtonDown(float x, float y, DWORD dwKeys) override;
    // Passed to the frame, hit or not.
    int OnLButtonUp(float x, float y, DWORD dwKeys) override;
    int OnRButtonDown(float x, float y, DWORD dwKeys) override;
    int OnRButtonUp(float x, float y, DWORD dwKeys) override;
    // Passed to the frame on a hit.
    int OnMouseMove(float x, float y, DWORD dwKeys) override;
    bool HitTest(float x, float y, float* pDepth) override;
    bool GetBounds(CGRect* pRect) override;
    // The base inventory's copy; from an I-spy list also its area, text width and margin and copies of
    // its OnChange messages (a copy from itself keeps its own).
    void CopyFrom(CGUIControl3* pOther) override;

    // The number of columns for the area, text width and margin; 0 when the quotient is not a finite
    // number of at least 1 (every item then has a row of its own).
    int GetColumnCount() const;
    CGUIMessageArray* GetOnChangeMsgArray() const { return m_pOnChangeCmdMsgArray; }

    CGRect m_rcArea;
    float m_fTextWidth = 0.0f;
    float m_fTextMarginW = 0.0f;

private:
    // The running state of a layout pass.
    struct SLayout
    {
        int nColumns;
        float x, y;
        int nColumn;
        float fRowHeight;
        DWORD dwHash;
        int nShown;
    };
    // Lays out the items among the holder's objects, opening item containers (as deep as the level
    // nests them: its reader bounds the nesting).
    void LayoutObjects(IGLVCAPI* pHolder, SLayout& layout);
    void PlaceItem(CGLevelObject* pItem, SLayout& layout);

    CGUIMessageArray* m_pOnChangeCmdMsgArray = nullptr;
};

} // namespace GE20
