#pragma once
// What every mini-game shares. A mini-game is a level object that the player solves in place; when it
// is solved (or skipped) it raises the solved bits of its logic flags, as far as its available flags
// allow, and the level's predicates react to them. This file holds:
//
// - the skip protocol: a command event with command 13 ("Skip") or a command-string event "skip_btn"
//   skips a game that can be skipped; such a game takes every command and command-string event whole
//   (marks it processed) and answers none of the others;
// - the file-dialog filters of the texture and sound properties;
// - texture and sound loading as every game does it (graphics folder, shared A8R8G8B8 textures;
//   effect-group samples);
// - CGMiniGameLevelObject, the base of the games: the name and position every game keeps right after
//   the base part, the renderer and sound manager it holds, the textures and sounds it names (loaded,
//   released and carried over a lost device in one place), the property rows the field bindings do
//   not serve (rectangles, buttons, fields whose change needs work), the shake of its drawing, the
//   solved bits and the frame of its record block (version, name, position, then the game's fields).

#include <cstdint>
#include <vector>

#include "core/GRect.h"
#include "core/GString.h"
#include "core/GVector.h"
#include "core/WorkBudget.h"
#include "level/LevelObject.h"
#include "level/LevelObjectFlags.h"

namespace GE20
{

class CEditParamValue;
class CGBassSound;
class CGFile;
class CGERTexture;
class CGEvent;
class CGRecordReader;
class CGRecordWriter;

// The bits a solved game raises: "AutoLogic", "UILogicClick" and "UILogicDrag".
constexpr DWORD GEMINIGAME_SOLVED_FLAGS =
    EGLevObjFlag_AutoLogic | EGLevObjFlag_UILogicClick | EGLevObjFlag_UILogicDrag;

// The command string with which a level's skip buttons finish a game.
inline constexpr WCHAR GEMINIGAME_SKIP_COMMAND[] = u"skip_btn";

// File-dialog filters of the texture and sound properties (NUL-separated, ending in a double NUL).
inline constexpr WCHAR GEMINIGAME_IMAGE_FILTER[] =
    u"Image files (*.jpg, *.png)\0*.jpg;*.png\0All files *.*\0*.*\0";
inline constexpr WCHAR GEMINIGAME_SOUND_FILTER[] =
    u"Sound files (*.ogg, *.mp3, *.wav)\0*.ogg;*.mp3;*.wav\0All files *.*\0*.*\0";

// Property rows that the field bindings do not serve: a Rect value into the rectangle (false, nothing
// changed, for another type); a button, which reads as Bool true.
bool GEMiniGame_SetRect(const CEditParamValue& value, CGRect& rc);
void GEMiniGame_GetButton(CEditParamValue& value);

// Calls f(i) for i = 0 .. n - 1 as far as the budget holds, a unit each, and answers how many ran: what
// a frame draws of a board or ring whose size a record decides, so that one past the budget cannot stall
// the frame.
template <class F> std::int64_t GEMiniGame_ForEachWithin(CGWorkBudget& budget, std::int64_t n, F f)
{
    std::int64_t i = 0;
    for (; i < n && budget.Take(1); ++i)
        f(i);
    return i;
}

// Whether the event is a command (kind 0) or a command string (kind 4): the kinds a game takes whole.
bool GEMiniGame_IsCommandEvent(CGEvent* pEvent);
// Whether the event is a skip: command 13, or the command string "skip_btn" exactly.
bool GEMiniGame_IsSkipEvent(CGEvent* pEvent);

// Releases the texture held in rpTexture; with a renderer, loads the named image from the graphics
// folder as a shared A8R8G8B8 texture into it (an empty name is tried as any other, and its failure
// logged). True when a texture is held.
bool GEMiniGame_LoadTexture(CGERenderer* pRenderer, const CGString& strName, CGERTexture*& rpTexture);
// The surface size of the texture's top level into (rfWidth, rfHeight); unchanged without a texture.
void GEMiniGame_GetTextureSize(CGERTexture* pTexture, float& rfWidth, float& rfHeight);
// Stops and releases the sound held in rpSound; with a sound manager, makes the named sound as an
// effect-group sample into it (an empty name is tried as any other). True when a sound is held.
bool GEMiniGame_CreateSound(CGSndManager* pSndManager, const CGString& strName, CGBassSound*& rpSound);
// Stops and releases the sound held in rpSound.
void GEMiniGame_ReleaseSound(CGBassSound*& rpSound);
// Plays the sound when there is one.
void GEMiniGame_PlaySound(CGBassSound* pSound);

class CGMiniGameLevelObject : public CGLevelObject
{
public:
    // A new game of the factory class with its default name and position and its two flag words.
    // pszClassName names the game in log lines.
    CGMiniGameLevelObject(int nClassID, LPCWSTR pszClassName, LPCWSTR pszDefaultName, const CGVector3& vPos,
                          DWORD dwFlags, DWORD dwAvailableFlags);
    ~CGMiniGameLevelObject() override;

    LPCWSTR GetName() override { return m_strID.GetText(); }
    void SetName(LPCWSTR pszName) override { m_strID.Assign(pszName); }
    // A game that can be skipped (CanSkip) takes command and command-string events: a skip runs Skip,
    // and every such event is marked processed. Everything else goes to the base.
    bool OnEvent(CGEvent* pEvent) override;
    // A game with a position (HasPosition) keeps it; one without keeps the base's: no position, and
    // the holder's world position.
    void SetPos(float x, float y, float z) override;
    void GetPos(CGVector3& vOut) override;
    // The holder's world position, plus the position in a game whose world position holds it
    // (WorldPosHoldsPosition).
    void GetWorldPos(CGVector3& vOut) override;
    // Holds both (one reference each, in place of the old ones).
    void AttachResources(CGERenderer* pRenderer, CGSndManager* pSndManager) override;

    // ---- Property rows ----
    // Beside the bound fields (FindField, where the base binds "m_vPos"): the rectangles FindRect
    // names take a Rect value (another type changes nothing and answers false) and read as Rect; the
    // rows of type Button read as Bool true and, set with any value, are pressed; the rows of type
    // FileName take a FileName value only. A game whose rows take their listed types only
    // (TakesListedTypesOnly) presses a button with a Button value only. A value of another type
    // changes nothing and answers false there. Once a property is
    // set, a texture or sound name among those the game named reloads its textures or sounds, and then
    // OnParamSet runs (a button is pressed there).
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;

    // ---- Textures and sounds the game named (AddTexture, AddSound) ----
    // Managed resources go with a lost device and come back with the new one.
    void OnRecreateResources(CGERenderer* pRenderer, int nKind) override;
    void OnFreeResources(CGERenderer* pRenderer, int nKind) override;
    // Loads each named texture from its name with the renderer held (releasing the old one first),
    // then runs OnTexturesLoaded. True when every one is held.
    bool LoadTextures();
    // Makes each named sound from its name with the sound manager held.
    void CreateSounds();

    // ---- Record: the base part, int32 version, name, position, then the game's fields ----
    bool SaveBinary(CGFile& file) override;
    // Fails, with a log line naming the game, when a field is missing or ReadRecord refused one.
    bool LoadBinary(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager) override;

    // Lays every piece in its solved place and raises the solved bits; nothing in a game without a
    // skip.
    virtual void Skip() {}
    virtual bool CanSkip() const { return true; }

    // Raises the solved bits that the available flags allow, reporting them to OnFlagsChanged. Raised
    // so (by play or a skip), they are no longer the work budget's.
    void RaiseSolvedFlags()
    {
        ChangeFlags(GEMINIGAME_SOLVED_FLAGS, 0);
        m_dwBudgetSolvedFlags = 0;
    }
    bool IsSolvedFlagRaised() const { return (m_nFlags & GEMINIGAME_SOLVED_FLAGS) != 0; }
    // A board past the work budget is not laid, and the game starts solved (GEMiniGame_StartSolved);
    // the bits that raises are the budget's, not the player's, and are remembered as such.
    void StartSolvedPastBudget();
    // A board within the work budget is dealt as any other: the solved bits that the budget raised, as
    // far as they still stand, are lowered (reported to OnFlagsChanged).
    void LowerBudgetSolvedFlags();

    CGERenderer* GetRenderer() const { return m_pRenderer; }
    CGSndManager* GetSndManager() const { return m_pSndManager; }
    // The game's class name, as log lines name it.
    LPCWSTR GetClassName() const { return m_pszClassName; }

    CGString m_strID;
    CGVector3 m_vPos;

protected:
    // ---- What a game answers ----
    // Whether the game has a position ("m_vPos", GetPos, SetPos); a game without one keeps m_vPos at 0.
    virtual bool HasPosition() const { return true; }
    // Whether the game's world position is its position in its holder's world; a game answering false
    // keeps the base's, its holder's world position (the origin of its hint position).
    virtual bool WorldPosHoldsPosition() const { return HasPosition(); }
    // "m_vPos" in a game with a position, then the base's fields.
    SEditParamField FindField(LPCWSTR pszName) override;
    // The rectangle a Rect row names; null for any other name.
    virtual CGRect* FindRect(LPCWSTR) { return nullptr; }
    // Whether a button row takes a Button value only (else any value presses it).
    virtual bool TakesListedTypesOnly() const { return false; }
    // After a property was set or a button pressed: what the change needs (deal again, reset, ...).
    virtual void OnParamSet(LPCWSTR) {}
    // After LoadTextures: sizes and texel extents taken from the textures.
    virtual void OnTexturesLoaded() {}
    // The version SaveBinary writes.
    virtual std::int32_t GetRecordVersion() const { return 1; }
    // The game's fields after the name and position; ReadRecord sees the version read and fails the
    // reader (in.Fail, or a refusing helper) on a bad field.
    virtual void WriteRecord(CGRecordWriter&) {}
    virtual void ReadRecord(CGRecordReader&, std::int32_t /*nVersion*/, CGERenderer*, CGSndManager*) {}

    // Names a texture (by the member holding its file name and the one holding the texture) or a
    // sound: loaded, released and carried over a lost device by the base from then on. A game names
    // each once, in its constructor.
    void AddTexture(CGString& strName, CGERTexture*& rpTexture);
    void AddSound(CGString& strName, CGBassSound*& rpSound);
    void ReleaseTextures();
    void ReleaseSounds();
    // What every game's Clear does: the two flag words, no name, the position at 0, the textures and
    // sounds released, the renderer and sound manager let go. The frame and the parent stay.
    void ClearMiniGame(DWORD dwFlags, DWORD dwAvailableFlags);

    // Whether a board of nRows x nCols sides and nCells cells is within what the budget still holds, a
    // unit a cell (nothing is taken); when it is not, a log line names the game and its sides. What a
    // game lays over its cells (homes, walls, marks) is laid only for a board within it.
    bool BoardFits(const CGWorkBudget& budget, std::uint64_t nCells, int nRows, int nCols);

    // While the shake runs, a fresh random offset in [-1, 1) on x and then on y; else (0, 0).
    CGVector2 ShakeOffset() const;
    // Drawing brackets: the world matrix is pushed, then either replaced by the identity (the game draws
    // in game space) or multiplied by the translation to the origin plus the shake; EndDraw pops it,
    // so the objects drawn after the game see the matrix they saw before it.
    void BeginDrawInGameSpace(CGERenderer* pRenderer);
    void BeginDrawAt(CGERenderer* pRenderer, const CGVector3& vOrigin);
    void EndDraw(CGERenderer* pRenderer);
    // Games placed by a rectangle relative to the position: whether the point of the holder's space
    // lies in it, edges included (the depth there is fDepth); and the rectangle moved by the position,
    // z added, and for blWorld by the holder's world position too (where the game stands in the world,
    // whatever its world position holds).
    bool HitTestRect(const CGRect& rc, float x, float y, float fDepth, float* pDepth) const;
    bool GetRectAt(const CGRect& rc, CGRect* pRect, bool blWorld);
    // White with the object's current alpha, packed.
    DWORD DrawColor();
    // Lets go of the renderer and the sound manager.
    void ReleaseResourceHolders();
    // Sends each event of the array in order through the logic VM of the game's frame, from that frame,
    // as the events stand: an event "To Current Object" is not given the game's name (the base
    // SendEvents writes it into the caller's events). False without a frame or logic VM.
    bool SendEventsAsTheyStand(CGEventArray* pEvents);

private:
    template <class TResource> struct SNamed
    {
        CGString* pName;
        TResource** ppResource;
    };

    LPCWSTR m_pszClassName;
    // The solved bits raised only because a board was past the work budget. Not in the record: a
    // record's flags are its own.
    DWORD m_dwBudgetSolvedFlags = 0;
    CGERenderer* m_pRenderer = nullptr;
    CGSndManager* m_pSndManager = nullptr;
    std::vector<SNamed<CGERTexture>> m_textures;
    std::vector<SNamed<CGBassSound>> m_sounds;
};

} // namespace GE20
