#pragma once
// CGEditStringLevelObject (class 38): a code-entry line. One line of image-font text, centred on its
// position, that grows by the command strings sent to it (the keys of a keypad) and is compared after
// every change with the expected code of the level data: while the text equals the code, "AutoLogic",
// "UILogicClick" and "UILogicDrag" are raised as far as they are available; any other text lowers them.
// The command string "cmd_clean" empties the line. The object takes no mouse or key input of its own.
//
// Record block after the base record: int32 version (2), position, float alpha, font name, name, typed
// text, expected code, uint32 font colour, uint32 text parameters; v >= 2 int32 longest text (older
// records keep no limit). The text is laid out again by RefreshText.

#include "core/GString.h"
#include "objects/PlacedTextLevelObject.h"

namespace GE20
{

class CGEditStringLevelObject : public CGPlacedTextLevelObject
{
public:
    static constexpr int CLSID = 0x44C;
    static constexpr int VERSION = 2;
    // What a matching text raises: "AutoLogic", "UILogicClick" and "UILogicDrag".
    static constexpr DWORD MATCH_FLAGS =
        EGLevObjFlag_AutoLogic | EGLevObjFlag_UILogicClick | EGLevObjFlag_UILogicDrag;
    // The command string that empties the line.
    static constexpr LPCWSTR CMD_CLEAN = u"cmd_clean";

    // Centred text ("<hcenter>", "<vcenter>").
    CGEditStringLevelObject();
    ~CGEditStringLevelObject() override;

    // ---- Property interface ----
    int GetCLSID() override { return CLSID; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;

    // ---- Level object ----
    LPCWSTR GetName() override { return m_strID.GetText(); }
    void SetName(LPCWSTR pszName) override { m_strID.Assign(pszName); }
    // A command string is typed: "cmd_clean" empties the line, any other is appended whole.
    bool OnEvent(CGEvent* pEvent) override;
    // The font released, the default colour and text parameters; then the base's Clear.
    void Clear() override;
    CGLevelObject* Clone() override;
    void OnLoaded() override { RefreshText(); }
    // False without a renderer or a font.
    bool Render(CGERenderer* pRenderer) override;
    float GetDepth() override { return m_vPos.z; }
    bool SaveBinary(CGFile& file) override;
    bool LoadBinary(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager) override;

    // In a frame: the font looked up again by name; then the current text measured and compared again.
    virtual void RefreshText();
    // Appends the text, then limits, measures and compares.
    void AppendText(const WCHAR* pszText);
    // Replaces the text, then limits, measures and compares.
    void SetText(const WCHAR* pszText);
    // Whether the typed text, not empty, is the expected code by the string compare: a code that was
    // never given any text has no storage and so accepts every text typed.
    bool IsMatch() const;

    CGString m_strID{u"edit_string_"};
    CGString m_strValue;
    CGString m_strTrueValue;
    // The longest text kept, in UTF-16 units; 0 or less keeps any length.
    int m_nMaxStrLen = -1;

protected:
    SEditParamField FindField(LPCWSTR pszName) override;

private:
    // Cuts the text to the longest kept, measures it with the font and compares it with the code.
    void OnTextChanged();
};

} // namespace GE20
