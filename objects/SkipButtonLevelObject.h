#pragma once
// CGSkipButtonLevelObject: the skip button beside a mini-game. It starts charging: it refuses the mouse
// while a progress fill grows over its face for a set time; once charged it is a push button that sends
// its events through the logic VM when pressed. The command string "skip_btn", with which mini-games
// solve themselves, zeroes its charge. Its four faces are the quarters of one texture (normal, over,
// pressed, charging), drawn in the space of the renderer's view whatever its holder.
//
// Record block after the base record: int32 version (5), the name, position, button rectangle (five
// floats), texture file name, float delay time, the events (int32 count, per event a presence word and
// the event record), int32 fill mode (v >= 2), uint32 fill colour (v >= 3, replaced by the default
// below version 5), float minimum and maximum fill fractions (v >= 4). State and charge are not saved.

#include "core/GRect.h"
#include "core/GVector.h"
#include "level/EventListParams.h"
#include "level/LevelObject.h"
#include "objects/ButtonLevelObject.h"

namespace GE20
{

class CGERTexture;

// While charging, the button's state is the disabled one: it shows the fourth face.
constexpr int EGSkipButtonState_Charging = EGButtonState_Disabled;

// The direction in which the progress fill grows (m_nFillMode).
enum EGSkipFillMode : int
{
    EGSkipFillMode_LeftToRight = 0,
    EGSkipFillMode_RightToLeft = 1,
    EGSkipFillMode_TopToBottom = 2,
    EGSkipFillMode_BottomToTop = 3,
};

// The progress fill: the part of the button covered, and the matching part of the normal face.
struct SGSkipButtonFill
{
    CGRect rect;
    float uLeft = 0.0f, vTop = 0.0f, uRight = 0.0f, vBottom = 0.0f;
};

class CGSkipButtonLevelObject : public TGEventListParams<CGLevelObject>
{
public:
    static constexpr int CLSID = 0x406;
    static constexpr int VERSION = 5;
    static constexpr DWORD DEFAULT_FILL_COLOR = 0xC8DDDDDDu;

    CGSkipButtonLevelObject();
    ~CGSkipButtonLevelObject() override;

    // ---- Property interface ----
    int GetCLSID() override { return CLSID; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    // The texture takes a FileName value (and reloads), the rectangle a Rect, the fill colour a Color.
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;

    // ---- Level object ----
    LPCWSTR GetName() override { return m_strID.GetText(); }
    void SetName(LPCWSTR pszName) override { m_strID.Assign(pszName); }
    // "skip_btn" zeroes the charge; every command string is marked processed. Other kinds to the base.
    bool OnEvent(CGEvent* pEvent) override;
    // While charging every mouse call answers false and changes nothing.
    bool OnMouseMove(float x, float y, DWORD dwKeys) override;
    bool OnMouseLBtnDown(float x, float y, DWORD dwKeys) override;
    bool OnMouseLBtnUp(float x, float y, DWORD dwKeys) override;
    // Also refused while the charge is below the delay (after "skip_btn" the face stays).
    bool OnMouseLeave(float x, float y, DWORD dwKeys) override;
    void GetWorldPos(CGVector3& vOut) override;
    void SetPos(float x, float y, float z) override { m_vPos.Set(x, y, z); }
    void GetPos(CGVector3& vOut) override { vOut = m_vPos; }
    // Holds the renderer with which the atlas loads.
    void AttachResources(CGERenderer* pRenderer, CGSndManager* pSndManager) override;
    // Atlas, renderer and events released, position 0, charging again, the links dropped; the rest of
    // the base part stays.
    void Clear() override;
    // A copy that shares the atlas and starts charging with nothing charged.
    CGLevelObject* Clone() override;
    // The face of the state and, while charging, the progress fill; always true.
    bool Render(CGERenderer* pRenderer) override;
    // Charges; the button is ready once the charge reaches the maximum fill fraction.
    int OnTimeUpdate(int nStamp, float fDt) override;
    // The atlas (a managed texture) is reloaded or released with the managed resources.
    void OnRecreateResources(CGERenderer* pRenderer, int nKind) override;
    void OnFreeResources(CGERenderer* pRenderer, int nKind) override;
    float GetDepth() override { return m_rcButtonRect.z + m_vPos.z; }
    // Within the rectangle moved by the position, edges included.
    bool HitTest(float x, float y, float* pDepth) override;
    // The rectangle moved by the world position or by the position; false only without an output.
    bool GetRect(CGRect* pRect, bool blWorld) override;
    bool SaveBinary(CGFile& file) override;
    bool LoadBinary(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager) override;

    // Loads the texture of m_strTexFilename with the held renderer into the atlas (shared through the
    // texture cache) and takes its uv extent; true when an atlas is held.
    bool LoadAtlas();
    // The progress fill of the current charge; false when none is drawn (not charging, charged, or a
    // fill mode outside the four).
    bool GetProgressFill(SGSkipButtonFill& fill) const;

    int GetState() const { return m_nState; }
    float GetChargeTime() const { return m_fChargeTime; }
    CGERTexture* GetAtlas() const { return m_pAtlas; }
    const CGVector2& GetUVExtent() const { return m_vUVExtent; }

    CGString m_strID{u"skipbtn_"};
    CGString m_strTexFilename;
    // Added to the button rectangle.
    CGVector3 m_vPos{100.0f, 100.0f, 100.0f};
    CGRect m_rcButtonRect;
    // Seconds of charging.
    float m_fDelayTime = 0.0f;
    int m_nFillMode = EGSkipFillMode_LeftToRight;
    // Fractions of the delay: the fill never shows less than the minimum; the charge ends at the
    // maximum.
    float m_fMinFillPercent = 0.0f;
    float m_fMaxFillPercent = 0.75f;
    DWORD m_dwFillColor = DEFAULT_FILL_COLOR;
    CGEventList m_arrEvents;

protected:
    SEditParamField FindField(LPCWSTR pszName) override;
    CGEventList* FindEventList(LPCWSTR pszName) override;

private:
    bool IsCharging() const { return m_nState == EGSkipButtonState_Charging; }
    // The button rectangle moved by the point.
    CGRect RectAt(const CGVector3& vAt) const;
    // Draws the fill, the face and its uv in the view's space.
    void DrawFaces(CGERenderer* pRenderer);

    int m_nState = EGSkipButtonState_Charging;
    float m_fChargeTime = 0.0f;
    // Each holds one reference.
    CGERenderer* m_pRenderer = nullptr;
    CGERTexture* m_pAtlas = nullptr;
    // The part of the texture the image covers.
    CGVector2 m_vUVExtent{1.0f, 1.0f};
};

} // namespace GE20
