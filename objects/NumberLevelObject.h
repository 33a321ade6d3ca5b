#pragma once
// CGNumberLevelObject (class 13): an integer kept between a minimum and a maximum, shown as decimal
// text centred on its position, that tells the logic whether it equals a target: after loading and
// after every counter event it compares once, setting "AutoLogic", "UILogicClick" and "UILogicDrag"
// when the value is the target and clearing them otherwise. A digit of a code lock, or the I-spy
// list's total, whose target the logic VM sets to the number of items.
//
// Record block after the base record: int32 version (2), position, float alpha, font name, name,
// uint32 font colour, uint32 text parameters, int32 minimum, maximum, value, target; v >= 2 one byte
// compared.

#include "core/GString.h"
#include "objects/PlacedTextLevelObject.h"

namespace GE20
{

class CGNumberLevelObject : public CGPlacedTextLevelObject
{
public:
    static constexpr int CLSID = 0x44D;
    static constexpr int VERSION = 2;
    // What the comparison switches: "AutoLogic", "UILogicClick" and "UILogicDrag".
    static constexpr DWORD MATCH_FLAGS = 0xC1;

    // Centred text ("<hcenter>", "<vcenter>").
    CGNumberLevelObject();
    ~CGNumberLevelObject() override;

    // ---- Property interface ----
    int GetCLSID() override { return CLSID; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;

    // ---- Level object ----
    LPCWSTR GetName() override { return m_nOBJID.GetText(); }
    void SetName(LPCWSTR pszName) override { m_nOBJID.Assign(pszName); }
    // A counter event adds to the value and compares again.
    bool OnEvent(CGEvent* pEvent) override;
    void Clear() override;
    CGLevelObject* Clone() override;
    void OnLoaded() override { RefreshValue(); }
    // False without a renderer or a font.
    bool Render(CGERenderer* pRenderer) override;
    float GetDepth() override { return m_vPos.z; }
    bool SaveBinary(CGFile& file) override;
    bool LoadBinary(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager) override;

    // In a frame: the font from the frame, then SetValue(m_nValue).
    virtual void RefreshValue();
    // Keeps the value within the bounds (the maximum wins over a higher minimum), shows it, sizes the
    // text rectangle with the font, and compares with the target unless compared already.
    void SetValue(int nValue);

    const CGString& GetShownText() const { return m_strText; }
    bool IsCompared() const { return m_blCompared; }

    CGString m_nOBJID{u"number_"};
    int m_nValue = 0;
    int m_nTrueValue = -1;
    int m_nMinValue = 0;
    int m_nMaxValue = 9;

protected:
    SEditParamField FindField(LPCWSTR pszName) override;

private:
    bool m_blCompared = false;
    CGString m_strText;
};

} // namespace GE20
