// Fuzzes the ".user" profile reader: the input is read as a profile record; every save-file name it
// keeps must be a plain name of the user folder, and no more saves than the input can hold are kept.
// The profile is then written, read back and written again: the two writes are byte for byte the same.

#include <cstdint>
#include <string>

#include "client/UserProfile.h"
#include "core/GFile.h"
#include "fuzz/FuzzScratch.h"

using namespace GE20;
using fuzz::Check;
using fuzz::ReadWhole;
using fuzz::ScratchFiles;
using fuzz::WriteWhole;

namespace
{

ScratchFiles g_files("user_profile");

bool IsPlain(const CGString& strName)
{
    const std::u16string name(strName.GetText());
    return name != u"." && name != u".." && name.find_first_of(u"\\/:") == std::u16string::npos;
}

void CheckNames(const CUserLevelSave& entry)
{
    Check(IsPlain(entry.m_strSaveFile));
    Check(IsPlain(entry.m_strGuiSaveFile));
}

bool Read(CUserProfile& profile, const std::string& path)
{
    CGFile file;
    Check(fuzz::OpenForReading(file, path));
    return profile.Read(file);
}

void Write(CUserProfile& profile, const std::string& path)
{
    CGFile file;
    Check(fuzz::OpenForWriting(file, path));
    Check(profile.Write(file));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool logging = (g_files.StartLog(), true);
    (void)logging;
    Check(WriteWhole(g_files.input, data, size));

    CUserProfile profile;
    Read(profile, g_files.input);
    Check(static_cast<std::size_t>(profile.m_arrLevelSaves.GetCount()) * 12 <= size);
    for (const CUserLevelSave* entry : profile.m_arrLevelSaves)
        CheckNames(*entry);
    CheckNames(profile.m_bonusSave);

    Write(profile, g_files.output);
    CUserProfile again;
    Check(Read(again, g_files.output));
    Write(again, g_files.again);
    Check(ReadWhole(g_files.output) == ReadWhole(g_files.again));
    return 0;
}
