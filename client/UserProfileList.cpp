// The profiles on disk: the process-wide user folder and list of profile summaries, and making,
// finding and deleting profiles by player name.

#include <memory>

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
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(u".\\*.user", &data);
    if (find == INVALID_HANDLE_VALUE)
        return 0;
    do
    {
        if (GetFileAttributesW(data.cFileName) & FILE_ATTRIBUTE_DIRECTORY)
            continue;
        auto info = std::make_unique<CUserProfileInfo>();
        if (!ReadProfileName(data.cFileName, info->m_strName))
            continue;
        info->m_strFileName.Assign(data.cFileName);
        List().Append(info.release());
    } while (FindNextFileW(find, &data));
    FindClose(find);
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
    profile->m_strFileName = UserFile_NewName(u"User", CGString(u".user"));
    // A profile that cannot be written stays in memory: the player can play, unsaved.
    if (!profile->Save(profile->m_strFileName.GetText()))
        GELog_Print(nullptr, u"CUserProfile::Create() ->> \"%s\" could not be written",
                    profile->m_strFileName.GetText());
    return profile.release();
}

CUserProfile* CUserProfile::LoadByName(const WCHAR* pszName)
{
    if (!pszName)
        return nullptr;
    RefreshList();
    const CUserProfileInfo* info = FindInList(pszName);
    if (!info)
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
    CUserProfile profile;
    profile.Load(info->m_strFileName.GetText());
    for (CUserLevelSave* entry : profile.m_arrLevelSaves)
    {
        entry->DeleteSave();
        entry->DeleteGuiSave();
    }
    profile.m_bonusSave.DeleteSave();
    profile.m_bonusSave.DeleteGuiSave();
    if (!DeleteFileW(profile.m_strFileName.GetText()))
        return false;
    RefreshList();
    return true;
}
