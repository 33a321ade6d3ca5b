#pragma once
// CGGameSoundLevelObject: the repeat-the-melody game. It holds notes (a sound with events sent when the
// note starts and when it ends) and a melody of note numbers. The command string "replay" plays the
// melody note after note; the player then gives it back note by note as command strings holding the
// note's number. A right note plays and moves on, the last one raises the solved bits; a wrong note
// plays the wrong sound, sends the error events and, with auto replay, replays the melody after a
// pause. Only command 13 skips: "skip_btn" counts as a wrong note. The game draws nothing and takes no
// mouse input.
//
// A note of the melody that has no sound ends at once: its stop events go out on the next update and
// the melody goes on, instead of waiting for a sound that never ends.
//
// Records after the base record: int32 version (5), name, the notes (int32 count, per note a presence
// word and the note record: int32 version (1), sound name, start events and stop events, each an int32
// count and per event a presence word and the event record), the melody (int32 count, that many int32
// note numbers), the replay delay and the error events (v >= 2), int32 auto replay and the start- and
// stop-playing events (v >= 3), the wrong sound's name (v >= 4), then the play state (v >= 5): float
// replay timer, int32 position, int32 game state, int32 pending note.

#include <cstdint>
#include <vector>

#include "core/GArray.h"
#include "level/EditParamFields.h"
#include "level/EventListParams.h"
#include "minigames/ElementArrayParams.h"
#include "minigames/MiniGame.h"

namespace GE20
{

class CGBassSound;

// A note: its sound and the events sent when it starts sounding and when it has ended.
class CGSndDescriptor : public TGEventListParams<CEditParams>
{
public:
    static constexpr int CLSID = 0x43E;
    static constexpr int VERSION = 1;

    ~CGSndDescriptor() override;
    int GetCLSID() override { return CLSID; }
    void* GetObjectPtr() override { return this; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    // The sound name takes a FileName value.
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;

    bool SaveBinary(CGFile& file);
    bool LoadBinary(CGFile& file);
    // A new note of the same sound holding clones of the events.
    CGSndDescriptor* CloneNote() const;

    CGEventList m_arrStartEvents;
    CGEventList m_arrStopEvents;
    CGString m_strSndFilename;

protected:
    CGEventList* FindEventList(LPCWSTR pszName) override;
};

// What the game is doing.
enum EGSoundGameState : std::int32_t
{
    EGSoundGame_Listening = 0,
    EGSoundGame_Playing = 1,
    EGSoundGame_WaitingToReplay = 2,
};

using CGGameSoundBase = TGEventListParams<TGElementArrayParams<CGMiniGameLevelObject, CGSndDescriptor>>;

class CGGameSoundLevelObject : public CGGameSoundBase
{
public:
    static constexpr int CLSID = 0x43F;
    static constexpr int VERSION = 5;

    CGGameSoundLevelObject();
    ~CGGameSoundLevelObject() override;

    // ---- Property interface ----
    int GetCLSID() override { return CLSID; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    // The melody as text ("2,0,1"); the wrong sound's name and the button reload the sounds.
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;

    // ---- Level object ----
    bool CanSkip() const override { return false; }
    // Command 13 skips; "replay" plays the melody; other command strings (one without text too) are
    // notes while listening.
    // Every event then goes to the base as well.
    bool OnEvent(CGEvent* pEvent) override;
    // Stops and releases the wrong sound and lets go of the sound manager; notes and sounds stay.
    void Clear() override;
    // Keeps the sound manager; the renderer is not kept.
    void AttachResources(CGERenderer*, CGSndManager* pSndManager) override
    {
        CGGameSoundBase::AttachResources(nullptr, pSndManager);
    }
    // Sends the events as they stand (SendEventsAsTheyStand).
    bool SendEvents(CGEventArray* pEvents) override { return SendEventsAsTheyStand(pEvents); }
    // The copy named "<name>_clone" with its own notes and events, on the same sound manager, its
    // play state the constructed one.
    CGLevelObject* Clone() override;
    // Sounds reloaded; position 0, listening.
    void Reset() override;
    // Listens for notes that ended, counts the replay pause down, plays the melody on.
    int OnTimeUpdate(int nStamp, float fDt) override;
    bool SaveBinary(CGFile& file) override;
    bool LoadBinary(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager) override;

    // ---- The game ----
    // Every note's sound made again from its name, the marks cleared; the wrong sound made again.
    void ReloadSounds();
    // Plays the melody from its start.
    void StartMelody();
    // The note the player gives (any number; -1 for a text that is not one), while listening.
    void GiveNote(int nNote);
    // Stops every sound; every note but nKeep sends its stop events and loses its mark.
    void StopAllNotesBut(int nKeep);
    void SetMelodyText(LPCWSTR pszText);
    CGString GetMelodyText() const;
    // Appends a note of that sound; answers it (held by the array).
    CGSndDescriptor* AddNote(LPCWSTR pszSndFilename);

    int GetGameState() const { return m_nGameState; }
    int GetPosition() const { return m_nPosition; }
    int GetPendingNote() const { return m_nPendingNote; }
    float GetReplayTimer() const { return m_fReplayTimer; }
    const TGArray<int>& GetMelody() const { return m_arrMelody; }
    // The note's sound, or null.
    CGBassSound* GetNoteSound(int nNote) const;
    CGBassSound* GetWrongSound() const { return m_pWrongSound; }
    bool IsNoteMarked(int nNote) const;

    TGElementArray<CGSndDescriptor> m_arrSndStates;
    CGEventList m_arrOnErrorEvents;
    CGEventList m_arrOnStartAutoPlayEvents;
    CGEventList m_arrOnStopAutoPlayEvents;
    float m_fDelayBeforeReplay = 0.0f;
    bool m_blAutoReplay = true;
    CGString m_strWrongSndFilename;

protected:
    // The sound sequence has no position: the base's properties and placement only.
    bool HasPosition() const override { return false; }
    SEditParamField FindField(LPCWSTR pszName) override;
    CGEventList* FindEventList(LPCWSTR pszName) override;
    TGElementArray<CGSndDescriptor>* FindElementArray(LPCWSTR pszName) override;

private:
    bool IsNote(int nNote) const { return m_arrSndStates.GetAt(nNote) != nullptr; }
    // Plays note k when it has a sound, marking it; true when it started.
    bool PlayNote(int nNote);
    // Sends the note's start or stop events (nothing for a number that is no note).
    void SendNoteEvents(int nNote, bool blStart);
    // The melody's note at the position plays; its start events go out when its sound started, or
    // in any case with blAlwaysAnnounce.
    void BeginMelodyNote(bool blAlwaysAnnounce);
    void ListeningPoll();
    void PlayMelodyStep();
    void ReleaseNoteSounds();

    TGArray<int> m_arrMelody;
    std::vector<CGBassSound*> m_noteSounds;
    std::vector<std::uint8_t> m_playingMarks;
    CGBassSound* m_pWrongSound = nullptr;
    float m_fReplayTimer = 0.0f;
    int m_nPosition = 0;
    int m_nGameState = EGSoundGame_Listening;
    int m_nPendingNote = -1;
};

} // namespace GE20
