#pragma once
// CGTextStringLevelObject (class 8): one localised text, wrapped at a fixed width and centred on its
// position, optionally followed by a count (" 3"). Its name is its string id. As the template
// "str_ispy_default" it is the model of the I-spy list's items: the logic VM clones it per item and
// gives it the item's count; counter events lower the count, an item whose count reaches 0 fades out,
// and an item marked found (bit FOUND_MARK of m_nUserExecFlags) is drawn in m_dwGreyFontColor.
//
// Record block after the base record: int32 version (4), position, float alpha, font name, string id,
// float text width, uint32 font colour, uint32 text parameters; v >= 2 int32 counter; v >= 3 one byte
// force-show number; v >= 4 uint32 grey colour. The text is laid out by OnLoaded.

#include "core/GString.h"
#include "objects/PlacedTextLevelObject.h"
#include "render/TextBlock.h"

namespace GE20
{

class CGTextStringLevelObject : public CGPlacedTextLevelObject
{
public:
    static constexpr int CLSID = 0x416;
    static constexpr int VERSION = 4;
    // The narrowest text; a narrower m_fTextWidth becomes this at layout.
    static constexpr float MIN_TEXT_WIDTH = 100.0f;
    // The bit of m_nUserExecFlags that marks a collected I-spy item.
    static constexpr int FOUND_MARK = 0x2;
    // What a count of 0 or less switches off: "Visible", "AutoLogic", "UILogicClick", "UILogicDrag".
    static constexpr DWORD HIDDEN_AT_ZERO_FLAGS = 0xC3;

    CGTextStringLevelObject();
    ~CGTextStringLevelObject() override;

    // ---- Property interface ----
    int GetCLSID() override { return CLSID; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;

    // ---- Level object ----
    // The string id.
    LPCWSTR GetName() override { return m_strLocID.GetText(); }
    // The string id becomes the name; the text is not laid out again.
    void SetName(LPCWSTR pszName) override { m_strLocID.Assign(pszName); }
    // A string command replaces the string id; a counter event adds to the count and, at 0 or less,
    // fades the text out.
    bool OnEvent(CGEvent* pEvent) override;
    void Clear() override;
    CGLevelObject* Clone() override;
    void OnLoaded() override { RefreshText(); }
    bool Render(CGERenderer* pRenderer) override;
    float GetDepth() override { return m_vPos.z + m_rcText.z; }
    bool SaveBinary(CGFile& file) override;
    bool LoadBinary(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager) override;

    // In a frame: the font and the localised text (with the count when shown) laid out again.
    virtual void RefreshText();
    // Lays the line out: the old lines dropped, wrapped at m_fTextWidth (at least MIN_TEXT_WIDTH), the
    // text rectangle as wide as that and as high as the lines, centred on the origin.
    void LayoutLine(const WCHAR* pszLine);
    // The localised text followed, when the count is above 1 or always shown, by a space and the count.
    CGString ComposeLine(const WCHAR* pszText) const;
    // The colour the text is drawn in before alpha: grey when found.
    DWORD GetDrawColor() const;

    const CGTextBlock& GetTextBlock() const { return m_TextBlock; }

    CGString m_strLocID{u"txtstr_"};
    float m_fTextWidth = MIN_TEXT_WIDTH;
    DWORD m_dwGreyFontColor = 0xFFFFFFFF;
    int m_nCounter = 1;
    bool m_blForceShowNumber = false;

protected:
    SEditParamField FindField(LPCWSTR pszName) override;

private:
    CGTextBlock m_TextBlock;
};

} // namespace GE20
