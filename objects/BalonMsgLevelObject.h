#pragma once
// CGBalonMsgLevelObject (class 29): the speech balloon of the scenes, a text box (CGTextBoxLevelObject)
// drawn in a frame tiled from a 4 x 4 atlas (the frame of the GUI balloon), with an optional tail,
// centre decorations and extra corners. Placed in a scene it is shown, stays incomplete for
// m_fDelayComplete seconds and then completes. Held as a template, the logic VM clones it into a modal
// dialog: hit everywhere in front of the scene, closed by the first click after its countdown, setting
// m_strOnCloseVarName in the first frame up the chain that holds it, and dropped by its frame once it
// has faded out.
//
// Record block after the base record: int32 version (8), the text box part, float delay, int32 tile
// size, int32 appendix type, float appendix position, texture name; v >= 2 int32 add corners, DX, DY;
// v >= 4 one byte modal; v >= 5 on-close variable; v >= 6 one byte generate-variable; v >= 7 one byte
// each top and bottom centre, int32 centre DX, DY; v >= 8 one byte position by template. Versions 1
// and 2 gain "WantDropObjects".

#include "gui/GUIBalonMsg3.h"
#include "objects/TextBoxLevelObject.h"

namespace GE20
{

class CGERTexture;

class CGBalonMsgLevelObject : public CGTextBoxLevelObject
{
public:
    static constexpr int CLSID = 0x445;
    static constexpr int VERSION = 8;
    // Hit depth of a full-screen or modal balloon: in front of every scene object.
    static constexpr float FRONT_DEPTH = -10000.0f;
    // PlaceNear moves the balloon this many half-sizes away from the point.
    static constexpr float PLACE_NEAR_SPREAD = 1.4f;

    CGBalonMsgLevelObject();
    ~CGBalonMsgLevelObject() override;

    // ---- Property interface: the text box's entries, then the frame's ----
    int GetCLSID() override { return CLSID; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;

    // ---- Level object ----
    // Releases the atlas and the renderer and puts the frame settings back; then the text box's Clear.
    void Clear() override;
    // A modal balloon closes on a click after its countdown; every click is consumed.
    bool OnMouseLBtnDown(float x, float y, DWORD dwKeys) override;
    // While counting; then once for a modal balloon (the closing click).
    bool IsClickConsumed() override;
    CGLevelObject* Clone() override;
    void AttachResources(CGERenderer* pRenderer, CGSndManager* pSndManager) override;
    bool Render(CGERenderer* pRenderer) override;
    // False once a modal balloon is closed and has faded out.
    bool IsAlive() override;
    void OnRecreateResources(CGERenderer* pRenderer, int nKind) override;
    void OnFreeResources(CGERenderer* pRenderer, int nKind) override;
    float GetDepth() override;
    bool HitTest(float x, float y, float* pDepth) override;
    bool SaveBinary(CGFile& file) override;
    bool LoadBinary(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager) override;

    // ---- Balloon operations ----
    // A modal, visible balloon hides and sets its on-close variable to true; false otherwise.
    virtual bool Close();
    // Puts the balloon towards the screen centre from the point, its tail facing the point.
    virtual void PlaceNear(float x, float y);
    // Makes the balloon a modal dialog: "WantUI" and "WantTU" available and set.
    void SetModalDialog();
    // Releases the held atlas and loads m_strTexName through the renderer; false without a renderer
    // or when the load fails.
    bool LoadTileTexture();
    // What the frame is drawn from, colours at full alpha.
    SGUIBalonFrame GetBalonFrame() const;

    bool IsClosed() const { return m_blClosed; }
    CGERTexture* GetTileTexture() const { return m_pTexture; }

    int m_nTileSize = 32;
    int m_nAppendixType = EGBalonAppendixType_None;
    float m_fAppendixPos = 0.5f;
    CGString m_strTexName;
    float m_fTexWidth = 1.0f;
    float m_fTexHeight = 1.0f;
    bool m_blEnableAddCorner = false;
    int m_nAddCornerDX = 0;
    int m_nAddCornerDY = 0;
    bool m_blModalDialog = false;
    CGString m_strOnCloseVarName;
    // Kept, copied and saved; the game does not read it.
    bool m_blGenerateVar = false;
    bool m_blEnableTopCenter = false;
    bool m_blEnableBtmCenter = false;
    int m_nCenterDX = 0;
    int m_nCenterDY = 0;
    bool m_blModalDialogPosByTemplate = false;

protected:
    SEditParamField FindField(LPCWSTR pszName) override;
    bool CompletesByItself() override { return !m_blModalDialog; }

private:
    bool m_blClosed = false;
    bool m_blClickTaken = false;
    CGERenderer* m_pRenderer = nullptr;
    CGERTexture* m_pTexture = nullptr;
};

} // namespace GE20
