#pragma once
// CGCounterLevelObject (class 32): a number shown as a line of image-font text (prefix, value, suffix;
// or prefix, value, separator, total, suffix) at one of nine anchor positions around an optional anchor
// object, its only child (the picture of the item it counts, for instance). Counter events add to the
// value; the inventory's replace handler reads and sets it. A value of 0 or less can hide the object
// for good. A value of 0 or 1 shows no number unless the total is shown.
//
// Record block after the base record: int32 version (5), name, position, int32 anchor presence and the
// anchor's whole record, font name, prefix, suffix, counter offset, int32 position type, uint32 font
// colour, uint32 text parameters, int32 value; v >= 2 one byte invisible-when-zero; v >= 3 one byte
// (the total's low byte), separator, one byte show-total; v >= 4 one byte forward counter; v >= 5
// int32 total. The alpha is not saved.

#include "core/GRect.h"
#include "core/GString.h"
#include "core/GVector.h"
#include "level/LevelObject.h"

namespace GE20
{

class CGImgFontR;

// Where the text sits around the anchor (m_nCounterPosType).
enum EGCounterPosType : int
{
    EGCounterPosType_None = 0,
    EGCounterPosType_LeftTop = 1,
    EGCounterPosType_CenterTop = 2,
    EGCounterPosType_RightTop = 3,
    EGCounterPosType_LeftCenter = 4,
    EGCounterPosType_Center = 5,
    EGCounterPosType_RightCenter = 6,
    EGCounterPosType_LeftBottom = 7,
    EGCounterPosType_CenterBottom = 8,
    EGCounterPosType_RightBottom = 9,
};

class CGCounterLevelObject : public CGLevelObject
{
public:
    static constexpr int CLSID = 0x449;
    static constexpr int VERSION = 5;

    CGCounterLevelObject();
    ~CGCounterLevelObject() override;

    // ---- Property interface ----
    int GetCLSID() override { return CLSID; }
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
    LPCWSTR GetName() override { return m_strID.GetText(); }
    void SetName(LPCWSTR pszName) override { m_strID.Assign(pszName); }
    // A counter event adds to the value.
    bool OnEvent(CGEvent* pEvent) override;
    bool IsContainer() override { return true; }
    int GetObjectCount() override { return m_pAnchor ? 1 : 0; }
    CGLevelObject* GetObject(int nIndex) override;
    // The object becomes the anchor in place of the old one; false for null.
    bool AddObject(CGLevelObject* pObject) override;
    bool RemoveObjectAt(int nIndex) override;
    bool RemoveObject(CGLevelObject* pObject) override;
    int IndexOfObject(CGLevelObject* pObject) override;
    bool GetWorldMatrix(CGMatrix4& mtxOut) override;
    bool SetFrame(IGLVCAPI* pFrame) override;
    // Releases the font and the anchor (breaking its link back to the counter).
    void Clear() override;
    // GetPos answers the point afterwards: the anchor's own position is taken into account.
    void SetPos(float x, float y, float z) override;
    void GetPos(CGVector3& vOut) override;
    CGLevelObject* Clone() override;
    void OnLoaded() override { RefreshText(); }
    bool Render(CGERenderer* pRenderer) override;
    void OnRecreateResources(CGERenderer* pRenderer, int nKind) override;
    void OnFreeResources(CGERenderer* pRenderer, int nKind) override;
    float GetDepth() override { return m_vPos.z; }
    bool HitTest(float x, float y, float* pDepth) override;
    // In the counter's own space: the text's rectangle, joined with the anchor's when there is one.
    bool GetRect(CGRect* pRect, bool blWorld) override;
    bool SaveBinary(CGFile& file) override;
    bool LoadBinary(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager) override;

    // In a frame: the font again, then SetValue(m_nValue).
    virtual void RefreshText();
    // In a frame: the font named m_strFontName from the frame.
    void ReloadFont();
    // Builds the text, places it with the font, and hides the counter at 0 or less when asked to.
    void SetValue(int nValue);
    int GetValue() const { return m_nValue; }
    // Holds the font (null allowed) in place of the old one.
    void SetFont(CGImgFontR* pFont);

    CGLevelObject* GetAnchor() const { return m_pAnchor; }
    CGImgFontR* GetFont() const { return m_pFont; }
    const CGString& GetText() const { return m_strText; }
    const CGRect& GetTextRect() const { return m_rcText; }
    const CGVector3& GetTextPos() const { return m_vTextPos; }

    CGString m_strID{u"counter_"};
    CGVector3 m_vPos;
    CGString m_strFontName;
    CGString m_strPrefix;
    CGString m_strSuffix;
    CGString m_strSeparator{u"/"};
    CGVector3 m_vCounterPos;
    float m_fAlpha = 1.0f;
    int m_nCounterPosType = EGCounterPosType_RightBottom;
    DWORD m_dwFontColor = 0xFFFFFFFF;
    // "<hcenter>" and "<vcenter>": the text centred on its point.
    DWORD m_dwFontTextParams = 3;
    int m_nValue = 0;
    int m_nTotal = 0;
    bool m_blShowTotal = false;
    bool m_blTotalForwardCounter = false;
    bool m_blInvisibleWhenZero = true;

protected:
    SEditParamField FindField(LPCWSTR pszName) override;

private:
    // The anchor held (one reference), bound to the frame, with the counter as parent; the old one
    // unlinked.
    void SetAnchor(CGLevelObject* pAnchor);
    // The centre of the anchor's own rectangle; zero without an anchor.
    CGVector3 AnchorCentre();

    CGLevelObject* m_pAnchor = nullptr;
    CGString m_strText;
    CGImgFontR* m_pFont = nullptr;
    CGRect m_rcText;
    CGVector3 m_vTextPos;
};

} // namespace GE20
