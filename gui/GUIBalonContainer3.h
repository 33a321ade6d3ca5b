#pragma once
// CGUIBalonContainer3 (class id 23): a container drawn as a speech balloon. Its children sit inside a
// frame built from the tiles of one texture exactly as the balloon's (CGUIBalonMsg3), laid around the
// union of the children's bounds, kept at least as large as a minimum size and grown by two margins.
// A press and a release of the left button over it each post a Command message naming it and then
// every message of its own list. With m_blFullScreenRect it catches clicks anywhere; the system
// commands "Set FullScreenRect" and "Set NormalRect" switch that at run time.
//
// Record (after the container's): int32 version (5); float32 alpha; uint32 back colour, border colour;
// float32 margin H, margin V; uint8 full-screen rect; float32 delay; int32 tile size; string texture
// name; int32 add corners; int32 add-corner DX, DY; from version 2 int32 appendix type, float32
// appendix position; from version 3 uint8 top centre, bottom centre, int32 centre DX, DY; from version 4
// int32 message list present and the list's record; from version 5 float32 minimum width, height.

#include "gui/GUIBalonMsg3.h"
#include "gui/GUIContainer3.h"

namespace GE20
{

class CGERTexture;
class CGUIMessageArray;

class CGUIBalonContainer3 : public CGUIContainer3
{
public:
    static constexpr std::int32_t BALON_CONTAINER_RECORD_VERSION = 5;

    CGUIBalonContainer3();
    ~CGUIBalonContainer3() override;

    // ---- Property interface: the container's entries, then 22 of the balloon container ----
    int GetCLSID() override { return 0x716; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    // False, nothing changed, for a value of the wrong type; the message list is not replaced.
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;
    // The balloon's enumerations of "m_nTileSize" and "m_nAppendixType".
    int GetEnumCount(LPCWSTR pszName) override;
    int GetEnumValueType(LPCWSTR pszName) override;
    const LPCWSTR* GetEnumNames(LPCWSTR pszName) override;
    const int* GetEnumValues(LPCWSTR pszName) override;

    // ---- Control slots ----
    // Releases the texture, puts the frame members back to their construction values, empties the id,
    // releases the message list (none afterwards); then the container's Clear.
    void Clear() override;
    // The container's record and the balloon part; false when any of it could not be written.
    bool Save(CGFile& file) override;
    // The container's record and the balloon part, then LoadResources. False when the container's
    // part or the message list cannot be read.
    bool Load(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager) override;
    CGUIControl3* Clone() override;
    bool SetText(const WCHAR*) override { return false; }
    const WCHAR* GetText() override { return nullptr; }
    // "Set FullScreenRect" and "Set NormalRect" in a Command for this control (or for none).
    bool HandleSysCommand(const WCHAR* pszCtrlID, int nMsgID, int nSysCmdID, const WCHAR* pszUserCmdID,
                          int nFlags) override;
    bool OnRecreateResources(CGERenderer* pRenderer, int nKind) override;
    bool OnFreeResources(CGERenderer* pRenderer, int nKind) override;
    // The frame, then the children; false only without a renderer.
    bool Render(CGERenderer* pRenderer) override;
    // Routed to the children as a release is; on a hit the click fires and the answer is Consumed.
    int OnLButtonDown(float x, float y, DWORD dwKeys) override;
    // The container's release; on a hit the click fires again.
    int OnLButtonUp(float x, float y, DWORD dwKeys) override;
    bool OnChanelCmd(CGChanelData*) override { return false; }
    // With m_blFullScreenRect every point at the control's z; otherwise where a child is hit.
    bool HitTest(float x, float y, float* pDepth) override;
    // The container rectangle grown by the margins, under the local matrix.
    bool GetBounds(CGRect* pRect) override;
    // The container's copy (the children are not copied); from a balloon container also its look, its
    // shared texture, a copy of its message list and its minimum size. A copy from itself keeps its
    // message list.
    void CopyFrom(CGUIControl3* pOther) override;
    // The union of the children's bounds, at least the minimum size, about the union's centre.
    void RecalcContainerRect() override;

    // ---- Balloon container operations ----

    void ReleaseTexture();
    // Through the manager's renderer: the tiles texture of m_strTexName and its size. Then, in every
    // case, RecalcLayout.
    void LoadResources();
    // Posts a Command message naming this container, then every message of its list.
    void FireClick();
    // The rectangle the frame's fill covers: the container rectangle grown by the margins.
    CGRect GetFillRect() const;
    // What the frame is drawn from.
    SGUIBalonFrame GetFrame() const;

    CGERTexture* GetTexture() const { return m_pTexture; }
    // The message list (no reference added), or null after Clear.
    CGUIMessageArray* GetOnCmdMsgArray() const { return m_pOnCmdMsgArray; }

    float m_fDelayComplete = 0.0f;
    int m_nTileSize = 32;
    CGString m_strTexName;
    float m_fTexWidth = 1.0f;
    float m_fTexHeight = 1.0f;
    float m_fMinWidth = 0.0f;
    float m_fMinHeight = 0.0f;
    DWORD m_dwBackColor = 0xFFFFFFFF;
    DWORD m_dwBorderColor = 0xFFFFFFFF;
    float m_fBorderMarginH = 0.0f;
    float m_fBorderMarginV = 0.0f;
    bool m_blEnableAddCorner = false;
    int m_nAddCornerDX = 0;
    int m_nAddCornerDY = 0;
    int m_nAppendixType = EGBalonAppendixType_None;
    float m_fAppendixPos = 0.5f;
    bool m_blFullScreenRect = true;
    bool m_blEnableTopCenter = false;
    bool m_blEnableBtmCenter = false;
    int m_nCenterDX = 0;
    int m_nCenterDY = 0;

private:
    // The message list, created when there is none; null when memory runs out.
    CGUIMessageArray* EnsureOnCmdMsgArray();
    void ReleaseOnCmdMsgArray();

    CGERTexture* m_pTexture = nullptr;
    CGUIMessageArray* m_pOnCmdMsgArray = nullptr;
};

} // namespace GE20
