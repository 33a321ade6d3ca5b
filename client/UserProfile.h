#pragma once
// A player's profile: the ".user" file in the user folder that holds the player's name, the position
// in the step script, the map progress, the hint timer, play-time counters, the story-book bookmark,
// the bonus-level flags and, per level played, the names of its level save and GUI save; and the list
// of the profiles found on disk.
//
// ".user" record (little-endian; strings are int32 unit counts followed by UTF-16LE units):
//   int32 version (1), name, int32 step, int32 map location, uint32 visited locations, float32 hint
//   timer, int32 trophy flags, float32 total, movie and level times, byte story finished, byte
//   advanced mode, byte flag 3, 3 x int32 bookmark, int32 level-save count, per save the level name,
//   the level-save file and the GUI-save file, byte bonus unlocked, byte bonus done, the bonus save's
//   three strings.
// The file name is not part of the record: it is the name the file was found or created under.
//
// File names, in the user folder (T: "_" and the UTC year, month, day, hour, minute, second and
// millisecond, each in decimal without leading zeros):
//   profile     "User" + T + ".user"
//   level save  "userlevel" + T + "_" + level file (the level name without its folders)
//   GUI save    "user_guidata" + T + "_" + level file + ".dat"
//
// Save-file names read from a record are used only when they have the form of a save's name
// (client/UserFileNames.h); any other (a path, "..", another player's profile, the configuration, the
// log) is dropped with a log line, so that a profile can neither open nor delete files that are not
// its saves.

#include <functional>

#include "client/BookMark.h"
#include "core/GArray.h"
#include "core/GString.h"
#include "platform/WinTypes.h"

namespace GE20
{
class CGFile;
}

// The saves of one level.
class CUserLevelSave
{
public:
    // Deletes the level-save (GUI-save) file when one of a save's form is named, then forgets the name.
    void DeleteSave();
    void DeleteGuiSave();

    GE20::CGString m_strLevelName;
    GE20::CGString m_strSaveFile;    // level save
    GE20::CGString m_strGuiSaveFile; // GUI save
};

// One ".user" file found on disk.
class CUserProfileInfo
{
public:
    GE20::CGString m_strName;     // the name stored in the file
    GE20::CGString m_strFileName; // the file name as found
};

class CUserProfile
{
public:
    static constexpr int RECORD_VERSION = 1;
    static constexpr float HINT_TIMER_START = 100.0f;

    CUserProfile() = default;
    ~CUserProfile();
    CUserProfile(const CUserProfile&) = delete;
    CUserProfile& operator=(const CUserProfile&) = delete;

    // ---- Record and file ----

    // The record; false when the file is closed or a write failed.
    bool Write(GE20::CGFile& file);
    // Reads the record as far as it goes, appending the stored level saves. False when the file is
    // closed, or when the record is short or holds a count or string beyond the file (logged); the
    // fields read until then are kept.
    bool Read(GE20::CGFile& file);
    // Writes the record to the named file (null: m_strFileName in the user folder), replacing the old
    // file only once the new one is complete. True when written; a profile living in memory only is an
    // ordinary one from the save that writes its own file on.
    bool Save(const WCHAR* pszFileName);
    // A given name replaces m_strFileName; reads m_strFileName from the user folder.
    bool Load(const WCHAR* pszFileName);

    // The main menu's replay: the story from the start, every level save deleted, the play times and
    // the bonus fields kept; then saved.
    void ResetForReplay();
    // The entry of the level; with bBonus the one bonus entry when no entry has the name; otherwise a
    // new entry. Null for a null name.
    CUserLevelSave* GetLevelSave(const WCHAR* pszLevelName, bool bBonus);
    // Deletes every entry and frees the array's storage (the save files stay).
    void ClearLevelSaves();

    // Writes the saves of a level and then the profile, and only then deletes the files the new saves
    // replace (never a name just written): a failure or a crash at any point leaves on disk a profile
    // whose saves exist whole. writeLevel writes the level record into the open file; writeGui the GUI
    // data block, or answers false when there is none. False (nothing changed, the new files removed)
    // when the level save or the profile cannot be written.
    using SaveWriter = std::function<bool(GE20::CGFile&)>;
    bool StoreLevelSave(const WCHAR* pszLevelName, bool bBonus, const SaveWriter& writeLevel,
                        const SaveWriter& writeGui);

    // ---- Profiles on disk (the process-wide list) ----

    // The user folder that profile files live in; empty: the current folder.
    static void SetUserFolder(const WCHAR* pszFolder);
    static const GE20::CGString& GetUserFolder();
    // Makes the user folder current when it is not empty.
    static void EnterUserFolder();

    // Lists the ".user" files of the user folder by the names stored in them; the count.
    static int RefreshList();
    // The first summary with exactly that name, or null.
    static CUserProfileInfo* FindInList(const WCHAR* pszName);
    static int GetListCount();
    static CUserProfileInfo* GetListItem(int nIndex);
    // Empties the list (storage kept); frees it whole.
    static void ClearList();
    static void FreeList();

    // A new profile of that name written to a new file, or null when the name is null or already taken.
    // The file never replaces an existing one; when it cannot be written (logged), the profile is
    // answered all the same and lives in memory only.
    static CUserProfile* Create(const WCHAR* pszName);
    // The profile of that name loaded from its file, or null (a profile living in memory only has no
    // file to load).
    static CUserProfile* LoadByName(const WCHAR* pszName);
    // Deletes the profile's save files and then its file; false when there is no such profile or its
    // file cannot be removed. A profile living in memory only stops being one.
    static bool Delete(const WCHAR* pszName);

    // Whether this profile lives in memory only: it was made while its file could not be written, and
    // no save has written that file since. Until then, or until it is destroyed, it counts as a profile
    // on disk does: the list holds it, its name cannot be given to another profile, no other file is
    // given its file name, and deleting it by name drops it.
    bool IsInMemoryOnly() const;

    // ---- Fields (in record order after the name) ----

    GE20::CGString m_strName;
    GE20::CGString m_strFileName;
    int m_nStep = 0;
    int m_nMapLocation = 0;
    DWORD m_dwVisitedLocations = 1;
    float m_fHintTimer = HINT_TIMER_START;
    int m_nTrophyFlags = 0;
    float m_fTotalTime = 0.0f;
    float m_fMovieTime = 0.0f;
    float m_fLevelTime = 0.0f;
    GE20::TGOwnArray<CUserLevelSave> m_arrLevelSaves{8};
    bool m_blStoryFinished = false;
    bool m_blAdvancedMode = false;
    bool m_blFlag3 = true;
    CGBookMark m_bookMark;
    bool m_blBonusUnlocked = false;
    CUserLevelSave m_bonusSave;
    bool m_blBonusDone = false;

private:
    // This profile has its file now, or is gone: it no longer lives in memory only.
    static void ForgetInMemory(const CUserProfile* pProfile);
};
