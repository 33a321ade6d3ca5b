#pragma once
// CGBalonMsgLevelObject (class 29): the speech balloon of the scenes, a word-wrapped localised text in
// a frame tiled from a 4 x 4 atlas (the frame of the GUI balloon), with an optional tail, centre
// decorations, extra corners and an icon object left of the text. Placed in a scene it is shown, stays
// incomplete for m_fDelayComplete seconds and then sets "AutoLogic", "UILogicClick" and "UILogicDrag".
// Held as a template, the logic VM clones it into a modal dialog: hit everywhere in front of the scene,
// closed by the first click after its countdown, setting m_strOnCloseVarName in the first frame up the
// chain that holds it, and dropped by its frame once it has faded out.
//
// Record block after the base record: int32 version (8), name, position, float alpha, font name, string
// id, float text width, uint32 font colour, text parameters, back and border colour, float margins H
// and V and icon margin, one byte full-screen rect, int32 icon presence and the icon's whole record,
// float delay, int32 tile size, int32 appendix type, float appendix position, texture name; v >= 2
// int32 add corners, DX, DY; v >= 4 one byte modal; v >= 5 on-close variable; v >= 6 one byte
// generate-variable; v >= 7 one byte each top and bottom centre, int32 centre DX, DY; v >= 8 one byte
// position by template. Versions 1 and 2 gain "WantDropObjects".

#include "core/GString.h"
#include "core/GVector.h"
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
    // "AutoLogic", "UILogicClick" and "UILogicDrag": the balloon has been read.
    static constexpr DWORD COMPLETE_FLAGS = 0xC1;
    // PlaceNear moves the balloon this many half-sizes away from the point.
    static constexpr float PLACE_NEAR_SPREAD = 1.4f;

    CGBalonMsgLevelObject();
    ~CGBalonMsgLevelObject() override;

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
    LPCWSTR GetName() override { return m_nOBJID.GetText(); }
    void SetName(LPCWSTR pszName) override { m_nOBJID.Assign(pszName); }
    // A string command replaces the string id and lays the text out again.
    bool OnEvent(CGEvent* pEvent) override;
    // The icon is the only child.
    bool IsContainer() override { return true; }
    int GetObjectCount() override { return m_pIcon ? 1 : 0; }
    CGLevelObject* GetObject(int nIndex) override;
    bool AddObject(CGLevelObject* pObject) override;
    bool SetObject(int, CGLevelObject*) override { return false; }
    bool RemoveObjectAt(int nIndex) override;
    bool RemoveObject(CGLevelObject* pObject) override;
    bool SwapObjects(int, int) override { return false; }
    int IndexOfObject(CGLevelObject* pObject) override;
    void GetWorldPos(CGVector3& vOut) override;
    void SetPos(float x, float y, float z) override { m_vPos.Set(x, y, z); }
    void GetPos(CGVector3& vOut) override { vOut = m_vPos; }
    // Releases the atlas, the font, the icon and the renderer and puts the frame settings back.
    void Clear() override;
    bool OnMouseLBtnDown(float x, float y, DWORD dwKeys) override;
    bool IsClickConsumed() override;
    int OnDropObject(CGLevelObject*, float, float, DWORD) override { return 1; }
    CGLevelObject* Clone() override;
    void AttachResources(CGERenderer* pRenderer, CGSndManager* pSndManager) override;
    void OnLoaded() override { RefreshText(); }
    bool Render(CGERenderer* pRenderer) override;
    int OnTimeUpdate(int nStamp, float fDt) override;
    // False once a modal balloon is closed and has faded out.
    bool IsAlive() override;
    void OnRecreateResources(CGERenderer* pRenderer, int nKind) override;
    void OnFreeResources(CGERenderer* pRenderer, int nKind) override;
    float GetDepth() override;
    bool HitTest(float x, float y, float* pDepth) override;
    // The frame rectangle moved to the balloon's world position (blWorld) or to m_vPos.
    bool GetRect(CGRect* pRect, bool blWorld) override;
    bool SaveBinary(CGFile& file) override;
    bool LoadBinary(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager) override;
    // Restarts the countdown when shown and passes the change on to the icon.
    void OnFlagsChanged(DWORD dwSet, DWORD dwCleared) override;

    // ---- Balloon operations ----
    // A modal, visible balloon hides and sets its on-close variable to true; false otherwise.
    virtual bool Close();
    // In a frame: the font and the localised text of m_strLocID from the frame, laid out.
    virtual void RefreshText();
    // Puts the balloon towards the screen centre from the point, its tail facing the point.
    virtual void PlaceNear(float x, float y);
    // Makes the balloon a modal dialog: "WantUI" and "WantTU" available and set.
    void SetModalDialog();
    // Releases the held atlas and loads m_strTexName through the renderer; false without a renderer
    // or when the load fails.
    bool LoadTileTexture();
    // What the frame is drawn from, colours at full alpha.
    SGUIBalonFrame GetBalonFrame() const;

    float GetCountdown() const { return m_fCountdown; }
    bool IsClosed() const { return m_blClosed; }
    CGERTexture* GetTileTexture() const { return m_pTexture; }

    CGString m_nOBJID{u"blmsg_"};
    CGVector3 m_vPos{150.0f, 150.0f, 150.0f};
    float m_fAlpha = 1.0f;
    float m_fDelayComplete = 0.0f;
    CGString m_strFontName;
    CGString m_strLocID;
    int m_nTileSize = 32;
    int m_nAppendixType = EGBalonAppendixType_None;
    float m_fAppendixPos = 0.5f;
    CGString m_strTexName;
    float m_fTexWidth = 1.0f;
    float m_fTexHeight = 1.0f;
    DWORD m_dwFontColor = 0xFFFFFFFF;
    DWORD m_dwFontTextParams = 0;
    DWORD m_dwBackColor = 0xFFFFFFFF;
    DWORD m_dwBorderColor = 0xFFFFFFFF;
    bool m_blEnableAddCorner = false;
    int m_nAddCornerDX = 0;
    int m_nAddCornerDY = 0;
    bool m_blFullScreenRect = true;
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

private:
    // The countdown runs from m_fDelayComplete to 0; negative while idle.
    float m_fCountdown = -1.0f;
    bool m_blClosed = false;
    bool m_blClickTaken = false;
    CGERenderer* m_pRenderer = nullptr;
    CGERTexture* m_pTexture = nullptr;
};

} // namespace GE20
