#pragma once
// CGTextBoxLevelObject: what the balloon message and the text message objects share, a word-wrapped,
// localised text in a box with inner margins and an optional icon object to the left of the text.
//
// Layout: the text takes exactly m_fTextWidth across (never less than MIN_TEXT_WIDTH), the content is
// as high as the higher of text and icon, and the margins go round both. The frame and text rectangles
// are centred on the object's origin; the text spans the frame's full height and is centred in it when
// drawn. The icon's bounds are centred vertically on the origin, their left edge one horizontal margin
// inside the frame.
//
// Completion: when the box becomes visible a countdown of m_fDelayComplete seconds starts, during
// which "AutoLogic", "UILogicClick" and "UILogicDrag" are kept off and clicks are consumed; then they
// are switched on (unless CompletesByItself says no). A negative delay never starts it.
//
// The icon is a level object of any class, the box's only child, owned with one reference, bound to the
// box's frame and with the box as its parent, so its position is relative to the box's centre. The icon
// holds a reference back, so an owner calls Clear before dropping its last reference.
//
// The shared record part, after the class's int32 version: name, position, float alpha, font name,
// string id, float text width, uint32 font colour, text parameters, back and border colour, float
// margins H and V and icon margin, one byte full-screen rect, int32 icon presence and the icon's whole
// record. The shared property entries open the group "TxtMsg Level Object"; each class closes it.

#include "core/GRect.h"
#include "core/GString.h"
#include "core/GVector.h"
#include "level/LevelObject.h"
#include "render/TextBlock.h"

namespace GE20
{

class CGImgFontR;
class CGRecordReader;
class CGRecordWriter;

class CGTextBoxLevelObject : public CGLevelObject
{
public:
    // The narrowest text; a narrower m_fTextWidth becomes this at layout.
    static constexpr float MIN_TEXT_WIDTH = 100.0f;
    // "AutoLogic", "UILogicClick" and "UILogicDrag": the box has been read.
    static constexpr DWORD COMPLETE_FLAGS = 0xC1;

    // Releases the font and the icon.
    ~CGTextBoxLevelObject() override;

    // ---- Property interface: the shared entries ----
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;
    CEditParams* QueryInterface(int nInterfaceID) override;
    // Position and alpha are driven by controllers.
    float* GetParamPtr(LPCWSTR pszName) override;

    // ---- Level object ----
    LPCWSTR GetName() override { return m_nOBJID.GetText(); }
    void SetName(LPCWSTR pszName) override { m_nOBJID.Assign(pszName); }
    // A string command replaces the string id and lays the text out again.
    bool OnEvent(CGEvent* pEvent) override;
    bool IsContainer() override { return true; }
    int GetObjectCount() override { return m_pIcon ? 1 : 0; }
    // The icon with a reference; null for another index.
    CGLevelObject* GetObject(int nIndex) override;
    // The object becomes the icon in place of the old one; false for null.
    bool AddObject(CGLevelObject* pObject) override;
    bool SetObject(int, CGLevelObject*) override { return false; }
    bool RemoveObjectAt(int nIndex) override;
    // False when the object is not the icon.
    bool RemoveObject(CGLevelObject* pObject) override;
    bool SwapObjects(int, int) override { return false; }
    int IndexOfObject(CGLevelObject* pObject) override;
    void GetWorldPos(CGVector3& vOut) override;
    void SetPos(float x, float y, float z) override { m_vPos.Set(x, y, z); }
    void GetPos(CGVector3& vOut) override { vOut = m_vPos; }
    // Drops the icon (breaking its link back to this object) and the font, puts the shared settings
    // back and resets the lines; then the base's Clear.
    void Clear() override;
    // Binds the icon to the frame as well.
    bool SetFrame(IGLVCAPI* pFrame) override;
    // True while the countdown runs.
    bool IsClickConsumed() override { return m_fCountdown >= 0.0f; }
    int OnDropObject(CGLevelObject*, float, float, DWORD) override { return 1; }
    void OnLoaded() override { RefreshText(); }
    int OnTimeUpdate(int nStamp, float fDt) override;
    void OnRecreateResources(CGERenderer* pRenderer, int nKind) override;
    void OnFreeResources(CGERenderer* pRenderer, int nKind) override;
    // The frame rectangle moved to the box's world position (blWorld) or to m_vPos.
    bool GetRect(CGRect* pRect, bool blWorld) override;
    // Restarts the countdown when shown and passes the change on to the icon.
    void OnFlagsChanged(DWORD dwSet, DWORD dwCleared) override;

    // ---- Text box operations ----
    // In a frame: the font named m_strFontName and the localised text of m_strLocID from the frame,
    // laid out. Nothing outside a frame.
    virtual void RefreshText();
    // Appends the text to the text block (wrapped at m_fTextWidth, nothing without a font or a text)
    // and sizes the frame and text rectangles; places the icon. Always true.
    bool BuildLayout(const WCHAR* pszText);
    // Drops the old lines, then BuildLayout.
    bool LayoutText(const WCHAR* pszText);
    // Holds the font (null allowed) in place of the old one.
    void SetFont(CGImgFontR* pFont);
    // Holds the icon (null allowed) in place of the old one, which is unlinked; the new one is bound
    // to this object's frame and has this object as parent. The layout is not rebuilt.
    void SetIcon(CGLevelObject* pIcon);

    CGImgFontR* GetFont() const { return m_pFont; }
    CGLevelObject* GetIcon() const { return m_pIcon; }
    const CGTextBlock& GetTextBlock() const { return m_TextBlock; }
    const CGRect& GetFrameRect() const { return m_rcFrame; }
    const CGRect& GetTextRect() const { return m_rcText; }
    float GetCountdown() const { return m_fCountdown; }

    CGString m_nOBJID;
    CGVector3 m_vPos;
    float m_fAlpha = 1.0f;
    float m_fDelayComplete = 0.0f;
    CGString m_strFontName;
    CGString m_strLocID;
    float m_fTextWidth = MIN_TEXT_WIDTH;
    DWORD m_dwFontColor = 0xFFFFFFFF;
    DWORD m_dwFontTextParams = 0;
    DWORD m_dwBackColor = 0xFFFFFFFF;
    DWORD m_dwBorderColor = 0xFFFFFFFF;
    float m_fBorderMarginH = 0.0f;
    float m_fBorderMarginV = 0.0f;
    float m_fIconMargin = 0.0f;
    bool m_blFullScreenRect = true;

protected:
    CGTextBoxLevelObject(LPCWSTR pszDefaultName, const CGVector3& vDefaultPos);

    SEditParamField FindField(LPCWSTR pszName) override;
    // Whether the end of the countdown switches the completion bits on.
    virtual bool CompletesByItself() { return true; }
    // The alpha the box is drawn with.
    float GetDrawAlpha() { return GetAlpha() * m_fAlpha; }
    // Pushes the box's matrix (pulse scale, then m_vPos) in front of the world matrix.
    void PushBoxMatrix(CGERenderer* pRenderer) const;
    // The icon when shown or fading, then the text, centred in the text rectangle.
    void DrawIconAndText(CGERenderer* pRenderer, float fAlpha);
    // The shared record part (see above).
    bool SaveBoxRecord(CGFile& file, CGRecordWriter& out);
    bool LoadBoxRecord(CGFile& file, CGRecordReader& in, CGERenderer* pRenderer, CGSndManager* pSndManager);
    // The shared fields, the laid-out lines and rectangles, the font (shared) and a clone of the icon.
    void CopyBoxFrom(const CGTextBoxLevelObject& source);

    CGImgFontR* m_pFont = nullptr;
    CGTextBlock m_TextBlock;
    CGLevelObject* m_pIcon = nullptr;
    CGRect m_rcFrame;
    CGRect m_rcText;
    // Runs from m_fDelayComplete down to 0; negative while idle.
    float m_fCountdown = -1.0f;
};

} // namespace GE20
