#pragma once
// CGLevel: one loaded level: the tree of frames with its root frame (the inventory objects), its
// templates frame and its active frame; the logic VM that runs the level's rules; the level string
// table "levels"; the I-spy target strings; and the links to the renderer, the sound manager and the
// GUI manager. The client loads a level from a level file (or a level save, the same record) and
// attaches it to the GUI manager, which updates it, draws it in two layers around the windows and
// passes it the mouse input and the channel data no window took.
//
// Links: the level holds one reference on each frame, the VM, the renderer, the sound manager, the
// GUI manager and each target string. Its frames hold the level and the VM in turn: CleanUp breaks
// those links before the level is released.
//
// Record: int32 version (4); int32 presence and the root frame's record; int32 presence and the
// templates frame's record (v >= 2); int32 count and the target-string records (v >= 3); int32
// presence and the active frame's path; the text hint (v >= 4).

#include "core/GArray.h"
#include "core/GString.h"
#include "core/RefCounter.h"
#include "level/TargetString.h"
#include "platform/WinTypes.h"

namespace GE20
{

class CGChanelData;
class CGERenderer;
class CGFile;
class CGImgFontR;
class CGLevelFrame;
class CGLogicVM;
class CGSndManager;
class CGUIManager3;
class CStrLocTable;
class IUserHandler;

class CGLevel : public CRefCounter
{
public:
    static constexpr int VERSION = 4;
    // The name of the templates frame a level makes when its record has none.
    static constexpr const WCHAR* TEMPLATES_FRAME = u"Templates";

    // UI logic on, everything else empty.
    CGLevel() = default;
    // CleanUp, then the target strings and the fading frames.
    ~CGLevel() override;
    CGLevel(const CGLevel&) = delete;
    CGLevel& operator=(const CGLevel&) = delete;

    // ---- Files ----
    // Opens the file and loads a new level from it (Load). The level with one reference for the
    // caller; null when the file cannot be opened or read.
    static CGLevel* LoadFromFile(const WCHAR* pszPath, CGERenderer* pRenderer, CGUIManager3* pGUIManager,
                                 CGSndManager* pSndManager);
    // SetGUIManager, then LoadBinary; false without renderer or for a closed file.
    bool Load(CGERenderer* pRenderer, CGUIManager3* pGUIManager, CGFile& file, CGSndManager* pSndManager);
    // Keeps the renderer and the sound manager, loads the string table, reads the record, makes an
    // empty "Templates" frame when it has none, binds the logic VM, activates the saved frame (else
    // the root frame) and sorts the root and templates frames' objects farthest first. False for a
    // record that does not load whole (cut short, a count beyond the file, a frame that cannot be
    // read; logged): records carry no length, so nothing after the fault can be read.
    bool LoadBinary(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager);
    // Finishes every flight of the VM and returns the object on the cursor to the inventory (the
    // root frame) first, then writes the record; false for a closed file or a failed write.
    bool SaveBinary(CGFile& file);
    // Writes the record to a new file put in place of the old one only when it was written whole: a
    // failed save keeps the previous file.
    bool SaveToFile(const WCHAR* pszPath);
    // The string table "levels" (".loc", else its scrambled twin ".cloc") from the graphics folder;
    // all levels share it. A missing file leaves the table empty.
    void LoadLocTable();
    // Resets and releases the VM and every frame and link (logged in the client log).
    void CleanUp();

    // ---- Links and state ----
    // The VM learns whether a GUI is present.
    void SetGUIManager(CGUIManager3* pManager);
    void SetRenderer(CGERenderer* pRenderer);
    // With a reference added; null without.
    CGERenderer* GetRenderer();
    void SetSoundManager(CGSndManager* pSndManager);
    // False without root frame; otherwise the VM (made when there is none, reset when there is) is
    // given the templates and root frames.
    bool BindLogicVM();
    // With a reference added; null when absent.
    CGLogicVM* GetLogicVM();
    CGLevelFrame* GetRootFrame();
    CGLevelFrame* GetActiveFrame();
    CGLevelFrame* GetTemplatesFrame();
    // The frame tree gets this level.
    void SetRootFrame(CGLevelFrame* pFrame);
    void SetTemplatesFrame(CGLevelFrame* pFrame);
    // The VM is told.
    void SetActiveFrame(CGLevelFrame* pFrame);
    // The frame at the path below the root frame; false when there is none.
    bool SetActiveFrameByPath(const WCHAR* pszPath);
    // False without VM.
    bool SetUserHandler(IUserHandler* pHandler);
    void SetAdvancedMode(bool blAdvanced);
    void SetAutoHintInterval(float fSeconds);
    // The VM's manual hint while the UI logic is on; false otherwise.
    bool DoHint();
    // Mouse input, hints and the VM's update run only while it is on.
    void SetUILogic(bool blOn) { m_blUILogic = blOn; }
    bool IsUILogicOn() const { return m_blUILogic; }
    // Set while a HUD inventory shows the root frame itself.
    void SetRootFrameInputOff(bool blOff);
    void SetRootFrameRenderOff(bool blOff) { m_blRootRenderOff = blOff; }
    bool IsRootFrameRenderOff() const { return m_blRootRenderOff; }
    // The root frame's variable of that name; false when there is none.
    bool SetLogicVariable(const WCHAR* pszName, bool blValue);
    // Every object's Reset (after a fresh load from the level file, not after a level save).
    void ResetObjects();
    // The same call on the root and the templates frames.
    void OnRecreateResources(CGERenderer* pRenderer, int nKind);
    void OnFreeResources(CGERenderer* pRenderer, int nKind);
    // The level file's name, for the clean-up log.
    void SetLevelName(const WCHAR* pszName) { m_strLevelName.Assign(pszName); }
    const CGString& GetLevelName() const { return m_strLevelName; }
    int GetTickCount() const { return m_nTickCounter; }

    // ---- Frames left but still fading out (held while they fade) ----
    void AddFadingFrame(CGLevelFrame* pFrame);
    int GetFadingFrameCount() const { return m_arrFadingFrames.GetCount(); }

    // ---- Look-ups (frames and objects reach them through their frame) ----
    // The level table's value, else the GUI manager's, else the id itself.
    const WCHAR* TranslateString(const WCHAR* pszID);
    // As TranslateString, null at the end.
    const WCHAR* GetString(const WCHAR* pszID);
    // The level table's integer, else the GUI manager's table value; 0 when missing.
    int GetInt(const WCHAR* pszKey);
    // The GUI manager's font (with a reference); null without.
    CGImgFontR* GetFont(const WCHAR* pszName);
    // Stores the translation of the id.
    void SetTextHint(const WCHAR* pszID);
    const WCHAR* GetTextHint() const { return m_strTextHint.GetText(); }
    // The renderer's cursor selection; nothing without renderer.
    void SelectMouseCursor(const WCHAR* pszName);
    void SelectMouseCursorStr(const CGString& strName);

    // ---- Per frame ----
    // One tick: the active frame (and its parent when drawn with it), the root frame, the VM while
    // the UI logic is on, then the fading frames, dropping those whose fade has ended. 0.
    int Update(float fDt);
    // The active frame, then each fading frame (before the windows).
    void Render(CGERenderer* pRenderer);
    // The root frame unless switched off, then what the VM flies and the object on the cursor (after
    // the windows).
    void RenderTopLayer(CGERenderer* pRenderer);

    // ---- Mouse, in the 800x600 game space: the VM's answer while there is one and the UI logic is
    // on; false otherwise ----
    bool OnSetCursor(float x, float y, DWORD dwKeys);
    bool OnMouseMove(float x, float y, DWORD dwKeys);
    bool OnMouseLBtnDown(float x, float y, DWORD dwKeys);
    bool OnMouseLBtnUp(float x, float y, DWORD dwKeys);
    bool OnMouseRBtnDown(float x, float y, DWORD dwKeys);
    bool OnMouseRBtnUp(float x, float y, DWORD dwKeys);

    // ---- Channel data ----
    // From the GUI: to the VM; false without VM.
    bool OnChanelData(const WCHAR* pszChanelID, CGChanelData* pData);
    // To the GUI manager's channel-data handling (which refuses data that names a channel); false
    // without GUI manager.
    bool SendChanelDataToGUI(CGChanelData* pData, const WCHAR* pszChanelID);

    // ---- Target strings (the I-spy target list, newest first) ----
    virtual int GetTargetCount();
    // With a reference added; null out of range.
    virtual CGTargetString* GetTarget(int nIndex);
    // Newly added, age 0, at the front; with ageing every existing entry grows one older. False for
    // null.
    virtual bool AddTarget(CGTargetString* pTarget, bool blAge);
    // When the front entry has aged, every entry grows one older first; then the entry goes. False out
    // of range.
    virtual bool RemoveTargetAt(int nIndex);
    virtual bool RemoveTarget(CGTargetString* pTarget);
    virtual int IndexOfTarget(CGTargetString* pTarget);
    // With a reference added; null when none.
    virtual CGTargetString* FindTargetByID(const WCHAR* pszID);

private:
    // Reads the record after the string table; false, logged, when it does not load whole.
    bool ReadRecord(CGFile& file, CGString& strActivePath, bool& blActivePresent);
    // Ticks a frame unless it was ticked already this tick.
    void UpdateFrame(CGLevelFrame* pFrame, float fDt, CGLevelFrame* const* ppDone, int nDone);

    int m_nTickCounter = 0;
    bool m_blUILogic = true;
    bool m_blRootRenderOff = false;
    CGLogicVM* m_pVM = nullptr;
    CGLevelFrame* m_pRootFrame = nullptr;
    CGLevelFrame* m_pActiveFrame = nullptr;
    CGLevelFrame* m_pTemplatesFrame = nullptr;
    CStrLocTable* m_pStrTable = nullptr;
    CGUIManager3* m_pGUIManager = nullptr;
    CGERenderer* m_pRenderer = nullptr;
    CGSndManager* m_pSndManager = nullptr;
    TGRefArray<CGTargetString> m_arrTargets;
    TGRefArray<CGLevelFrame> m_arrFadingFrames;
    CGString m_strLevelName;
    CGString m_strTextHint;
};

} // namespace GE20
