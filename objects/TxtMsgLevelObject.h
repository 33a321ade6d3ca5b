#pragma once
// CGTxtMsgLevelObject (class 7): the plain message box of the scenes, a text box (CGTextBoxLevelObject)
// drawn as a filled rectangle with a one-line outline. It completes like the balloon but has no tile
// frame, no tail and no modal mode, and takes no mouse clicks itself.
//
// Record block after the base record: int32 version (3), the text box part, v >= 2 float delay.
// Versions 1 and 2 gain "WantDropObjects".

#include "objects/TextBoxLevelObject.h"

namespace GE20
{

class CGTxtMsgLevelObject : public CGTextBoxLevelObject
{
public:
    static constexpr int CLSID = 0x417;
    static constexpr int VERSION = 3;
    // Hit depth of a full-screen box: nearer than everything.
    static constexpr float FRONT_DEPTH = -1e38f;

    CGTxtMsgLevelObject();
    ~CGTxtMsgLevelObject() override;

    // ---- Property interface: the text box's entries ----
    int GetCLSID() override { return CLSID; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;

    // ---- Level object ----
    CGLevelObject* Clone() override;
    bool Render(CGERenderer* pRenderer) override;
    float GetDepth() override { return m_vPos.z + m_rcFrame.z; }
    bool HitTest(float x, float y, float* pDepth) override;
    bool SaveBinary(CGFile& file) override;
    bool LoadBinary(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager) override;
};

} // namespace GE20
