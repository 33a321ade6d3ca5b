#pragma once
// CGPlacedTextLevelObject: what the text string and the number share. Each shows image-font text
// about its own position m_vPos, which controllers drive together with the alpha m_fAlpha, in a font
// that the frame names; the text's rectangle m_rcText lies in the object's own space. The class lists
// no properties of its own: each kind lists these fields in its own table.

#include "core/GRect.h"
#include "core/GString.h"
#include "core/GVector.h"
#include "level/LevelObject.h"

namespace GE20
{

class CGImgFontR;

class CGPlacedTextLevelObject : public CGLevelObject
{
public:
    // Releases the font.
    ~CGPlacedTextLevelObject() override;

    // ---- Property interface ----
    CEditParams* QueryInterface(int nInterfaceID) override;
    // Position and alpha are driven by controllers.
    float* GetParamPtr(LPCWSTR pszName) override;

    // ---- Level object ----
    // The holder's world position moved by m_vPos.
    void GetWorldPos(CGVector3& vOut) override;
    void SetPos(float x, float y, float z) override { m_vPos.Set(x, y, z); }
    void GetPos(CGVector3& vOut) override { vOut = m_vPos; }
    // Inside the text rectangle placed at m_vPos; the depth is the rectangle's.
    bool HitTest(float x, float y, float* pDepth) override;
    // The text rectangle moved to the world position (blWorld) or to m_vPos.
    bool GetRect(CGRect* pRect, bool blWorld) override;
    void OnRecreateResources(CGERenderer* pRenderer, int nKind) override;
    void OnFreeResources(CGERenderer* pRenderer, int nKind) override;

    // Holds the font (null allowed) in place of the old one.
    void SetFont(CGImgFontR* pFont);
    CGImgFontR* GetFont() const { return m_pFont; }
    const CGRect& GetTextRect() const { return m_rcText; }

    CGVector3 m_vPos;
    float m_fAlpha = 1.0f;
    CGString m_strFontName;
    DWORD m_dwFontColor = 0xFFFFFFFF;
    DWORD m_dwFontTextParams;

protected:
    explicit CGPlacedTextLevelObject(DWORD dwFontTextParams) : m_dwFontTextParams(dwFontTextParams) {}

    // Pushes the object's matrix (the pulse scale, then m_vPos, shaken while it vibrates) in front of
    // the world matrix and applies it with depth testing off, ready for the text; the caller pops it.
    void PushTextMatrix(CGERenderer* pRenderer);
    // The colour with the object's alpha (its fade and m_fAlpha) applied.
    DWORD FadedColor(DWORD dwColor);

    CGImgFontR* m_pFont = nullptr;
    CGRect m_rcText;
};

} // namespace GE20
