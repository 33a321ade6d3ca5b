// The profile record, its file, the level-save entries and the saving of a level's files.

#include "client/UserProfile.h"

#include "client/UserFileNames.h"
#include "core/GFile.h"
#include "core/GLog.h"
#include "core/GRecord.h"
#include "platform/WinFile.h"

using namespace GE20;

namespace
{

// The smallest level-save entry: three empty strings.
constexpr int kMinLevelSaveBytes = 3 * 4;

// Drops a save-file name read from a record that is not of the form the game gives its saves: such
// a name can be a path, another player's profile, the configuration or the log, which must never be
// opened or deleted as a save.
void KeepSaveName(CGString& strName, bool (*isSaveName)(const CGString&))
{
    if (strName.IsEmpty() || isSaveName(strName))
        return;
    GELog_Print(nullptr, u"CUserProfile::Read() ->> save file \"%s\" dropped: not a save of the user folder",
                strName.GetText());
    strName.Clear();
}

bool WriteEntry(CGFile& file, CUserLevelSave& entry)
{
    return entry.m_strLevelName.Write(file) && entry.m_strSaveFile.Write(file) &&
           entry.m_strGuiSaveFile.Write(file);
}

bool ReadEntry(CGFile& file, CUserLevelSave& entry)
{
    const bool ok = entry.m_strLevelName.Read(file) && entry.m_strSaveFile.Read(file) &&
                    entry.m_strGuiSaveFile.Read(file);
    // Names read before a short record ends are checked too: the bonus entry keeps them.
    KeepSaveName(entry.m_strSaveFile, UserFile_IsLevelSaveName);
    KeepSaveName(entry.m_strGuiSaveFile, UserFile_IsGuiSaveName);
    return ok;
}

// Writes a new save file (its name is no file's yet) through the writer; true when it was written
// whole and put in place. A file its writer gave up on is removed again.
bool WriteNewSaveFile(const CGString& strName, const CUserProfile::SaveWriter& write)
{
    CGFile file;
    if (!write || !file.Create(strName.GetText()))
        return false;
    const bool written = write(file);
    const bool placed = file.Close() == TRUE;
    if (placed && !written)
        DeleteFileW(strName.GetText());
    return placed && written;
}

// Deletes the named save; a name of any other form is never deleted.
void DeleteSaveFile(const CGString& strName, bool (*isSaveName)(const CGString&))
{
    if (isSaveName(strName))
        DeleteFileW(strName.GetText());
}

} // namespace

void CUserLevelSave::DeleteSave()
{
    DeleteSaveFile(m_strSaveFile, UserFile_IsLevelSaveName);
    m_strSaveFile.Clear();
}

void CUserLevelSave::DeleteGuiSave()
{
    DeleteSaveFile(m_strGuiSaveFile, UserFile_IsGuiSaveName);
    m_strGuiSaveFile.Clear();
}

CUserProfile::~CUserProfile()
{
    ForgetInMemory(this);
}

bool CUserProfile::Write(CGFile& file)
{
    if (!file.IsOpen())
        return false;
    bool ok = GERecord_WriteInt(file, RECORD_VERSION) && m_strName.Write(file) &&
              GERecord_WriteInt(file, m_nStep) && GERecord_WriteInt(file, m_nMapLocation) &&
              GERecord_WriteDword(file, m_dwVisitedLocations) && GERecord_WriteFloat(file, m_fHintTimer) &&
              GERecord_WriteInt(file, m_nTrophyFlags) && GERecord_WriteFloat(file, m_fTotalTime) &&
              GERecord_WriteFloat(file, m_fMovieTime) && GERecord_WriteFloat(file, m_fLevelTime) &&
              GERecord_WriteBool(file, m_blStoryFinished) && GERecord_WriteBool(file, m_blAdvancedMode) &&
              GERecord_WriteBool(file, m_blFlag3) && GERecord_WriteInt(file, m_bookMark.m_nChapters) &&
              GERecord_WriteInt(file, m_bookMark.m_nChapter) && GERecord_WriteInt(file, m_bookMark.m_nPage) &&
              GERecord_WriteInt(file, m_arrLevelSaves.GetCount());
    for (CUserLevelSave* entry : m_arrLevelSaves)
        ok = ok && WriteEntry(file, *entry);
    return ok && GERecord_WriteBool(file, m_blBonusUnlocked) && GERecord_WriteBool(file, m_blBonusDone) &&
           WriteEntry(file, m_bonusSave);
}

bool CUserProfile::Read(CGFile& file)
{
    if (!file.IsOpen())
        return false;
    std::int32_t version = 0;
    std::int32_t count = 0;
    bool ok = GERecord_ReadInt(file, version) && m_strName.Read(file) && GERecord_ReadInt(file, m_nStep) &&
              GERecord_ReadInt(file, m_nMapLocation) && GERecord_ReadDword(file, m_dwVisitedLocations) &&
              GERecord_ReadFloat(file, m_fHintTimer) && GERecord_ReadInt(file, m_nTrophyFlags) &&
              GERecord_ReadFloat(file, m_fTotalTime) && GERecord_ReadFloat(file, m_fMovieTime) &&
              GERecord_ReadFloat(file, m_fLevelTime) && GERecord_ReadBool(file, m_blStoryFinished) &&
              GERecord_ReadBool(file, m_blAdvancedMode) && GERecord_ReadBool(file, m_blFlag3) &&
              GERecord_ReadInt(file, m_bookMark.m_nChapters) &&
              GERecord_ReadInt(file, m_bookMark.m_nChapter) && GERecord_ReadInt(file, m_bookMark.m_nPage) &&
              GERecord_ReadInt(file, count) && GERecord_CountFits(file, count, kMinLevelSaveBytes);
    for (int i = 0; ok && i < count; ++i)
    {
        auto* entry = new CUserLevelSave();
        ok = ReadEntry(file, *entry);
        if (ok)
            m_arrLevelSaves.Append(entry);
        else
            delete entry;
    }
    ok = ok && GERecord_ReadBool(file, m_blBonusUnlocked) && GERecord_ReadBool(file, m_blBonusDone) &&
         ReadEntry(file, m_bonusSave);
    if (!ok)
        GELog_Print(nullptr, u"CUserProfile::Read() ->> \"%s\": the record is short or corrupt",
                    m_strFileName.GetText());
    return ok;
}

bool CUserProfile::Save(const WCHAR* pszFileName)
{
    CGString strName;
    if (pszFileName)
        strName.Assign(pszFileName);
    else
    {
        EnterUserFolder();
        strName.Assign(m_strFileName);
    }
    CGFile file;
    if (!file.Create(strName.GetText()))
        return false;
    // A record that could not be written is a failed write, which Close does not put in place.
    const bool written = Write(file);
    if (file.Close() != TRUE || !written)
        return false;
    if (!pszFileName || m_strFileName.Equals(pszFileName))
        ForgetInMemory(this);
    return true;
}

bool CUserProfile::Load(const WCHAR* pszFileName)
{
    if (pszFileName)
        m_strFileName.Assign(pszFileName);
    EnterUserFolder();
    CGFile file;
    if (!file.Open(m_strFileName.GetText(), GENERIC_READ))
        return false;
    return Read(file);
}

void CUserProfile::ResetForReplay()
{
    m_fHintTimer = HINT_TIMER_START;
    m_dwVisitedLocations = 1;
    m_bookMark = CGBookMark();
    m_blFlag3 = true;
    m_nStep = 0;
    m_nMapLocation = 0;
    m_nTrophyFlags = 0;
    m_blStoryFinished = false;
    m_blAdvancedMode = false;
    EnterUserFolder();
    for (CUserLevelSave* entry : m_arrLevelSaves)
    {
        entry->DeleteSave();
        entry->DeleteGuiSave();
    }
    ClearLevelSaves();
    Save(nullptr);
}

CUserLevelSave* CUserProfile::GetLevelSave(const WCHAR* pszLevelName, bool bBonus)
{
    if (!pszLevelName)
        return nullptr;
    // The names compare as texts: an entry whose name was read empty is no level's entry, where the
    // string compare would answer "equal" for a name it never held.
    for (CUserLevelSave* entry : m_arrLevelSaves)
        if (entry->m_strLevelName.Equals(pszLevelName))
            return entry;
    if (bBonus)
        return &m_bonusSave;
    auto* entry = new CUserLevelSave();
    entry->m_strLevelName.Assign(pszLevelName);
    m_arrLevelSaves.Append(entry);
    return entry;
}

void CUserProfile::ClearLevelSaves()
{
    m_arrLevelSaves.DeleteAndFree();
}

bool CUserProfile::StoreLevelSave(const WCHAR* pszLevelName, bool bBonus, const SaveWriter& writeLevel,
                                  const SaveWriter& writeGui)
{
    CUserLevelSave* entry = GetLevelSave(pszLevelName, bBonus);
    if (!entry)
        return false;
    EnterUserFolder();
    // New names never equal a file on disk, the saves being replaced included.
    const CGString strLevel = UserFile_NewLevelSaveName(pszLevelName);
    if (!WriteNewSaveFile(strLevel, writeLevel))
    {
        GELog_Print(nullptr, u"CUserProfile::StoreLevelSave() ->> \"%s\" could not be written",
                    strLevel.GetText());
        return false;
    }
    CGString strGui = UserFile_NewGuiSaveName(pszLevelName);
    if (!WriteNewSaveFile(strGui, writeGui))
        strGui.Clear();

    CUserLevelSave old;
    old.m_strSaveFile.Assign(entry->m_strSaveFile);
    old.m_strGuiSaveFile.Assign(entry->m_strGuiSaveFile);
    entry->m_strSaveFile.Assign(strLevel);
    entry->m_strGuiSaveFile.Assign(strGui);
    if (!Save(nullptr))
    {
        // The profile on disk still names the old saves: keep them, and forget the new ones.
        entry->DeleteSave();
        entry->DeleteGuiSave();
        entry->m_strSaveFile.Assign(old.m_strSaveFile);
        entry->m_strGuiSaveFile.Assign(old.m_strGuiSaveFile);
        return false;
    }
    EnterUserFolder();
    old.DeleteSave();
    old.DeleteGuiSave();
    return true;
}
