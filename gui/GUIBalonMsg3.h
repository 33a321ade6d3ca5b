#pragma once
// CGUIBalonMsg3 (class id 16): the speech balloon. A text, optionally with an icon control at its
// left, inside a frame built from the square tiles of one texture (fill, edges, corners, a tail out of
// one side, optional centre pieces and extra corners). The balloon sizes itself from its text, centred
// on its position; the frame's border lies outside m_rcBalon, one tile thick. It is also every
// control's system tooltip.
//
// The tiles texture is a grid of 4 x 4 tiles of side t (m_nTileSize), tile (column, row):
//   row 0: top-left corner, top edge, top-right corner, side tail
//   row 1: left edge, fill, right edge, top/bottom tail
//   row 2: bottom-left corner, bottom edge, bottom-right corner, centre piece
//   row 3: extra top-left, extra top-right, extra bottom-right, extra bottom-left corner
//
// Record (after the common record): int32 version (3), float alpha, string font name, string text
// key, float text width, uint32 font colour, uint32 text parameters, uint32 back colour, uint32
// border colour, float margin H, float margin V, float icon margin, uint8 full-screen rect, int32 icon
// present and the icon's whole record, float delay, int32 tile size, string texture name, int32 add
// corners, int32 add-corner DX, DY; from version 2 int32 appendix type, float appendix position,
// uint8 top centre, uint8 bottom centre, int32 centre DX, DY; from version 3 uint8 fixed width.

#include "core/GString.h"
#include "gui/GUIControl3.h"
#include "render/TextBlock.h"

namespace GE20
{

class CGERTexture;
class CGUIQuadBatch;
class CGWorkBudget;

// Side and direction of the tail (m_nAppendixType).
enum EGBalonAppendixType : int
{
    EGBalonAppendixType_None = 0,
    EGBalonAppendixType_LeftTop = 1,
    EGBalonAppendixType_LeftBottom = 2,
    EGBalonAppendixType_RightTop = 3,
    EGBalonAppendixType_RightBottom = 4,
    EGBalonAppendixType_TopLeft = 5,
    EGBalonAppendixType_TopRight = 6,
    EGBalonAppendixType_BottomLeft = 7,
    EGBalonAppendixType_BottomRight = 8,
};

// Everything a balloon frame is drawn from: the inner rectangle R (the fill; the border lies outside
// it), the tile grid and the pieces.
struct SGUIBalonFrame
{
    CGRect rcInner;
    int nTileSize = 32;
    float fTexWidth = 1.0f;
    float fTexHeight = 1.0f;
    D3DCOLOR dwFillColor = 0xFFFFFFFF;
    D3DCOLOR dwBorderColor = 0xFFFFFFFF;
    int nAppendixType = EGBalonAppendixType_None;
    float fAppendixPos = 0.5f; // clamped to 0..1 when drawn
    bool blTopCenter = false;
    bool blBottomCenter = false;
    int nCenterDX = 0;
    int nCenterDY = 0;
    bool blAddCorners = false;
    int nAddCornerDX = 0;
    int nAddCornerDY = 0;
};

// The enumerations of the frame properties "m_nTileSize" (16, 32, 64, 128) and "m_nAppendixType"
// (EGBalonAppendixType) that balloons and balloon containers list: the count (0 for another name), the
// display names and the values.
int GEGUI_GetBalonEnumCount(LPCWSTR pszName);
const LPCWSTR* GEGUI_GetBalonEnumNames(LPCWSTR pszName);
const int* GEGUI_GetBalonEnumValues(LPCWSTR pszName);

class CGUIBalonMsg3 : public CGUIControl3
{
public:
    // The file-dialog filter of the tiles texture property: pairs of description and pattern, each
    // followed by a zero unit, then one more zero unit.
    static constexpr WCHAR TEXTURE_FILTER[] =
        u"Image file *.jpg,*.bmp,*.png,*.tga\0*.jpg;*.bmp;*.png;*.tga\0All files *.*\0*.*\0";
    static constexpr int TEXTURE_FILTER_BYTES = static_cast<int>(sizeof(TEXTURE_FILTER));

    static constexpr std::int32_t BALON_RECORD_VERSION = 3;
    // The narrowest wrap width.
    static constexpr float MIN_TEXT_WIDTH = 16.0f;

    CGUIBalonMsg3();
    ~CGUIBalonMsg3() override;

    // ---- Property interface: the common entries, then 27 of the balloon ----
    int GetCLSID() override { return 0x710; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;
    int GetEnumCount(LPCWSTR pszName) override;
    int GetEnumValueType(LPCWSTR pszName) override;
    const LPCWSTR* GetEnumNames(LPCWSTR pszName) override;
    const int* GetEnumValues(LPCWSTR pszName) override;
    int GetFlagCount(LPCWSTR pszName) override;
    const LPCWSTR* GetFlagNames(LPCWSTR pszName) override;
    const DWORD* GetFlagValues(LPCWSTR pszName) override;

    // ---- Control slots ----
    // Releases the texture, the font and the icon (cleared first), deletes the lines, puts the frame
    // members back to their construction values and empties the id; then the base Clear.
    void Clear() override;
    bool Save(CGFile& file) override;
    // The common record and the balloon part, then LoadResources. False when the base part or the
    // icon's record cannot be read whole (a file that ends before the icon gives none).
    bool Load(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager) override;
    CGUIControl3* Clone() override;
    // The text itself (no string-table lookup), laid out.
    bool SetText(const WCHAR* pszText) override;
    const WCHAR* GetText() override { return m_strText.GetText(); }
    bool OnRecreateResources(CGERenderer* pRenderer, int nKind) override;
    bool OnFreeResources(CGERenderer* pRenderer, int nKind) override;
    // The frame, the icon and the text; false only without a renderer.
    bool Render(CGERenderer* pRenderer) override;
    void Update(float fDt) override;
    // A release over the balloon posts a Command message naming it.
    int OnLButtonUp(float x, float y, DWORD dwKeys) override;
    bool OnChanelCmd(CGChanelData* pData) override;
    // The icon is the balloon's only child.
    bool IsContainer() override { return true; }
    int GetChildCount() override { return m_pIcon ? 1 : 0; }
    CGUIControl3* GetChild(int nIndex) override;
    // The control becomes the icon (the old one unlinked), and the text is laid out again.
    bool AddChild(CGUIControl3* pControl) override;
    bool InsertChild(int nIndex, CGUIControl3* pControl) override;
    bool RemoveChildAt(int nIndex) override;
    bool RemoveChild(CGUIControl3* pControl) override;
    bool SwapChildren(int nIndex1, int nIndex2) override;
    int IndexOfChild(CGUIControl3* pControl) override;
    CGUIControl3* FindChild(const WCHAR* pszID) override;
    CGUIControl3* ChildAtPoint(float x, float y) override;
    // With m_blFullScreenRect every point, at depth -10000; otherwise the bounds, edges included.
    bool HitTest(float x, float y, float* pDepth) override;
    // m_rcBalon transformed by the local matrix (the border and the tail lie outside).
    bool GetBounds(CGRect* pRect) override;
    void CopyFrom(CGUIControl3* pOther) override;

    // ---- Balloon operations ----

    // Releases the held font and holds the given one (null allowed).
    void SetFontRef(CGImgFontR* pFont);
    void ReleaseTexture();
    // Through the manager: the font, the text of the key and the tiles texture. Nothing without a
    // manager or its renderer.
    void LoadResources();
    // The text becomes the display text, the lines are deleted and the balloon is laid out again.
    void SetBalonText(const WCHAR* pszText);
    // SetBalonText with the GUI string of m_strLocID.
    void RefreshText();
    // Wraps the text and computes m_rcBalon, m_rcText and the icon's place; true.
    bool LayoutBalon(const WCHAR* pszText);
    // Moves the balloon (with its border) back inside the manager's screen rectangle.
    void KeepOnScreen();
    // What this balloon's frame is drawn from.
    SGUIBalonFrame GetFrame() const;

    // Covers the piece with copies of tile (column, row): rows from the top, quads from the left, each
    // at most t x t; a shorter last quad shows the whole tile squeezed. Mirroring swaps the tile's u
    // or v. The steps that count the piece's rows and columns and then its quads are taken from the
    // budget (a unit each); the piece is drawn whole when they are left. A piece of more than are left,
    // or with a side so long (or infinite) that taking a tile off it no longer moves it, is left out.
    // Nothing either for a piece without height or width or for a tile size below 1.
    static void EmitTiles(const SGUIBalonFrame& frame, const CGRect& rcPiece, int nColumn, int nRow,
                          D3DCOLOR dwColor, bool blMirrorU, bool blMirrorV, CGUIQuadBatch& batch,
                          CGWorkBudget& budget);
    // The sixteen pieces in drawing order: fill, edges, tail, centre pieces, corners each followed by
    // its extra corner. The frame's work is bounded by one work budget: every piece is drawn while
    // the frame's quads and the steps counting them fit it, and a piece past it is left out.
    static void EmitFrame(const SGUIBalonFrame& frame, CGUIQuadBatch& batch);
    // Draws the frame with the tiles texture (or untextured without one) under the renderer's world
    // matrix, depth testing off, through the shared vertex buffer (nothing when it cannot be locked).
    static void DrawFrame(CGERenderer* pRenderer, const SGUIBalonFrame& frame, CGERTexture* pTexture);
    // Makes the graphics folder current and loads the tiles texture of that name (shared, managed,
    // unfiltered) into the field, the one held before released; the size of its top level goes into
    // the two floats when it loads.
    static void LoadTilesTexture(CGERenderer* pRenderer, const CGString& strName, CGERTexture*& pTexture,
                                 float& fTexWidth, float& fTexHeight);

    CGImgFontR* GetFontRef() const { return m_pFont; }
    CGERTexture* GetTexture() const { return m_pTexture; }
    CGUIControl3* GetIcon() const { return m_pIcon; }
    const CGTextBlock& GetTextBlock() const { return m_TextBlock; }

    // The balloon's own alpha property (kept and saved; drawing uses the world alpha).
    float m_fBalonAlpha = 1.0f;
    float m_fDelayComplete = 0.0f;
    int m_nTileSize = 32;
    CGString m_strTexName;
    float m_fTexWidth = 1.0f;
    float m_fTexHeight = 1.0f;
    CGString m_strFontName;
    CGString m_strLocID;
    CGString m_strText;
    float m_fTextWidth = 100.0f;
    CGRect m_rcBalon;
    CGRect m_rcText;
    DWORD m_dwFontColor = 0xFFFFFFFF;
    DWORD m_dwFontTextParams = 0;
    DWORD m_dwBackColor = 0xFFFFFFFF;
    DWORD m_dwBorderColor = 0xFFFFFFFF;
    float m_fBorderMarginH = 0.0f;
    float m_fBorderMarginV = 0.0f;
    float m_fIconMargin = 0.0f;
    bool m_blEnableAddCorner = false;
    int m_nAddCornerDX = 0;
    int m_nAddCornerDY = 0;
    bool m_blFullScreenRect = true;
    int m_nAppendixType = EGBalonAppendixType_None;
    float m_fAppendixPos = 0.5f;
    bool m_blEnableTopCenter = false;
    bool m_blEnableBtmCenter = false;
    int m_nCenterDX = 0;
    int m_nCenterDY = 0;
    bool m_blFixedWidth = true;

private:
    // The icon unlinked and released.
    void DropIcon();

    CGImgFontR* m_pFont = nullptr;
    CGTextBlock m_TextBlock;
    CGUIControl3* m_pIcon = nullptr;
    CGERTexture* m_pTexture = nullptr;
};

} // namespace GE20
