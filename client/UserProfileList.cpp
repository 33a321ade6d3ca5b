// The profiles on disk: the process-wide user folder and list of profile summaries, and making,
// finding and deleting profiles by player name. Profiles that live in memory only (made while their
// file could not be written) count among them.

#include <algorithm>
#include <memory>
#include <vector>

#include "client/UserFileNames.h"
#include "client/UserProfile.h"
#include "core/GFile.h"
#include "core/GLog.h"
#include "core/GRecord.h"
#include "platform/WinFile.h"

using namespace GE20;

namespace
{

CGString& UserFolder()
{
    static CGString folder;
    return folder;
}

TGOwnArray<CUserProfileInfo>& List()
{
    static TGOwnArray<CUserProfileInfo> list{8};
    return list;
}

// The name stored in a profile file, read as far as the file goes (a file cut short before it leaves
// the name empty); false when the file cannot be opened.
bool ReadProfileName(const WCHAR* pszFileName, CGString& strName)
{
    CGFile file;
    if (!file.Open(pszFileName, GENERIC_READ))
        return false;
    std::int32_t version = 0;
    if (GERecord_ReadInt(file, version))
        strName.Read(file);
    return true;
}

// The profiles that live in memory only, in the order they were made.
std::vector<CUserProfile*>& InMemory()
{
    static std::vector<CUserProfile*> profiles;
    return profiles;
}

CUserProfile* FindInMemory(const CGString& strFileName)
{
    for (CUserProfile* profile : InMemory())
        if (profile->m_strFileName.Equals(strFileName.GetText()))
            return profile;
    return nullptr;
}

// A file name that a profile living in memory holds: no other file is given it.
bool IsInMemoryFileName(const CGString& strFileName)
{
    return FindInMemory(strFileName) != nullptr;
}

void AppendToList(const CGString& strName, const CGString& strFileName)
{
    auto* info = new CUserProfileInfo();
    info->m_strName.Assign(strName);
    info->m_strFileName.Assign(strFileName);
    List().Append(info);
}

// The ".user" files of the current folder, by the names stored in them.
void ListProfileFiles()
{
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(u".\\*.user", &data);
    if (find == INVALID_HANDLE_VALUE)
        return;
    do
    {
        if (GetFileAttributesW(data.cFileName) & FILE_ATTRIBUTE_DIRECTORY)
            continue;
        CGString strName;
        if (ReadProfileName(data.cFileName, strName))
            AppendToList(strName, CGString(data.cFileName));
    } while (FindNextFileW(find, &data));
    FindClose(find);
}

// Deletes the save files the profile names (the bonus entry's last).
void DeleteSaveFiles(CUserProfile& profile)
{
    for (CUserLevelSave* entry : profile.m_arrLevelSaves)
    {
        entry->DeleteSave();
        entry->DeleteGuiSave();
    }
    profile.m_bonusSave.DeleteSave();
    profile.m_bonusSave.DeleteGuiSave();
}

} // namespace

void CUserProfile::SetUserFolder(const WCHAR* pszFolder)
{
    UserFolder().Assign(pszFolder);
}

const CGString& CUserProfile::GetUserFolder()
{
    return UserFolder();
}

void CUserProfile::EnterUserFolder()
{
    if (UserFolder().GetLength() > 0)
        SetCurrentDirectoryW(UserFolder().GetText());
}

int CUserProfile::RefreshList()
{
    ClearList();
    EnterUserFolder();
    ListProfileFiles();
    for (const CUserProfile* profile : InMemory())
        AppendToList(profile->m_strName, profile->m_strFileName);
    return List().GetCount();
}

CUserProfileInfo* CUserProfile::FindInList(const WCHAR* pszName)
{
    if (!pszName)
        return nullptr;
    // The names compare as texts: a profile whose name was read empty is not every player, where the
    // string compare would answer "equal" for a name it never held.
    for (CUserProfileInfo* info : List())
        if (info->m_strName.Equals(pszName))
            return info;
    return nullptr;
}

int CUserProfile::GetListCount()
{
    return List().GetCount();
}

CUserProfileInfo* CUserProfile::GetListItem(int nIndex)
{
    return List().GetAt(nIndex);
}

void CUserProfile::ClearList()
{
    TGOwnArray<CUserProfileInfo>& list = List();
    while (list.GetCount() > 0)
        list.DeleteAt(list.GetCount() - 1);
}

void CUserProfile::FreeList()
{
    List().DeleteAndFree();
}

CUserProfile* CUserProfile::Create(const WCHAR* pszName)
{
    if (!pszName)
        return nullptr;
    RefreshList();
    if (FindInList(pszName))
        return nullptr;
    EnterUserFolder();
    auto profile = std::make_unique<CUserProfile>();
    profile->m_strName.Assign(pszName);
    profile->m_strFileName = UserFile_NewName(u"User", CGString(u".user"), IsInMemoryFileName);
    // A profile that cannot be written stays in memory: the player can play, unsaved.
    if (!profile->Save(profile->m_strFileName.GetText()))
    {
        GELog_Print(nullptr, u"CUserProfile::Create() ->> \"%s\" could not be written",
                    profile->m_strFileName.GetText());
        InMemory().push_back(profile.get());
    }
    return profile.release();
}

CUserProfile* CUserProfile::LoadByName(const WCHAR* pszName)
{
    if (!pszName)
        return nullptr;
    RefreshList();
    const CUserProfileInfo* info = FindInList(pszName);
    if (!info || IsInMemoryFileName(info->m_strFileName))
        return nullptr;
    // A record cut short keeps what it holds.
    auto* profile = new CUserProfile();
    profile->Load(info->m_strFileName.GetText());
    return profile;
}

bool CUserProfile::Delete(const WCHAR* pszName)
{
    RefreshList();
    const CUserProfileInfo* info = FindInList(pszName);
    if (!info)
        return false;
    EnterUserFolder();
    if (CUserProfile* pInMemory = FindInMemory(info->m_strFileName))
    {
        DeleteSaveFiles(*pInMemory);
        ForgetInMemory(pInMemory);
    }
    else
    {
        CUserProfile profile;
        profile.Load(info->m_strFileName.GetText());
        DeleteSaveFiles(profile);
        if (!DeleteFileW(profile.m_strFileName.GetText()))
            return false;
    }
    RefreshList();
    return true;
}

bool CUserProfile::IsInMemoryOnly() const
{
    const std::vector<CUserProfile*>& profiles = InMemory();
    return std::find(profiles.begin(), profiles.end(), this) != profiles.end();
}

void CUserProfile::ForgetInMemory(const CUserProfile* pProfile)
{
    std::erase(InMemory(), pProfile);
}
