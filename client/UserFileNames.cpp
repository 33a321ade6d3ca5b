/*
 * Builds the names of the saves the game makes in the user folder and checks names read back
 * against that form. A new name is the stem, the time stamp and a tail; from the second try on,
 * "-n" goes after the stamp until no file in the current folder has the name and the optional
 * reserve test passes. The checkers parse a name step by step, taking each part off the front of a
 * view of its text.
 */
#include "client/UserFileNames.h"

#include <string_view>

#include "platform/WinFile.h"

using namespace GE20;

namespace
{

// A bound on the names tried: no folder holds this many files of one time stamp.
constexpr int kMaxTries = 10000;

const WCHAR* const kLevelSaveStem = u"userlevel";
const WCHAR* const kGuiSaveStem = u"user_guidata";
const WCHAR* const kGuiSaveSuffix = u".dat";

bool IsFolderSeparator(WCHAR ch)
{
    return ch == u'\\' || ch == u'/';
}

bool IsDigit(WCHAR ch)
{
    return ch >= u'0' && ch <= u'9';
}

// Takes the prefix off the text; false when the text does not start with it.
bool Take(std::u16string_view& text, std::u16string_view prefix)
{
    if (text.substr(0, prefix.size()) != prefix)
        return false;
    text.remove_prefix(prefix.size());
    return true;
}

// Takes a run of at least one digit off the text.
bool TakeDigits(std::u16string_view& text)
{
    // Counts the leading digits first, so a text with none is left unchanged and answers false.
    size_t n = 0;
    while (n < text.size() && IsDigit(text[n]))
        ++n;
    text.remove_prefix(n);
    return n > 0;
}

// stem, "_" digits, optionally "-" digits, "_", a plain file name, suffix.
bool IsSaveName(const CGString& strName, std::u16string_view stem, std::u16string_view suffix)
{
    std::u16string_view text(strName.GetText(), static_cast<size_t>(strName.GetLength()));
    if (!Take(text, stem) || !Take(text, u"_") || !TakeDigits(text))
        return false;
    // A "-" must be followed by digits: "userlevel_5-_x" is refused.
    if (Take(text, u"-") && !TakeDigits(text))
        return false;
    // The size test keeps at least one unit of file part before the suffix: "user_guidata_7_.dat"
    // is refused, while "user_guidata_7_L.glv2.dat" leaves "L.glv2" to check.
    if (!Take(text, u"_") || text.size() <= suffix.size() || !text.ends_with(suffix))
        return false;
    text.remove_suffix(suffix.size());
    for (WCHAR ch : text)
        if (IsFolderSeparator(ch) || ch == u':')
            return false;
    return true;
}

CGString NewSaveName(const WCHAR* pszStem, const WCHAR* pszLevelName, const WCHAR* pszSuffix)
{
    // The tail is "_", the level's file part and the suffix, so the level name's folders never
    // reach the save's name.
    CGString strTail(u"_");
    strTail.Append(UserFile_LevelFilePart(pszLevelName));
    strTail.Append(pszSuffix);
    return UserFile_NewName(pszStem, strTail);
}

} // namespace

CGString UserFile_NewName(const WCHAR* pszStem, const CGString& strTail, bool (*isReserved)(const CGString&))
{
    CGString strStamp;
    strStamp.AppendTimestamp();
    CGString strName;
    for (int n = 1; n <= kMaxTries; ++n)
    {
        strName.Assign(pszStem);
        strName.Append(strStamp);
        // The first try has no counter, so the second is "-2".
        if (n > 1)
        {
            strName.AppendChar(u'-');
            strName.AppendInt(n);
        }
        strName.Append(strTail);
        // INVALID_FILE_ATTRIBUTES is taken to mean that no file has the name.
        if (GetFileAttributesW(strName.GetText()) == INVALID_FILE_ATTRIBUTES &&
            !(isReserved && isReserved(strName)))
            break;
    }
    return strName;
}

CGString UserFile_LevelFilePart(const WCHAR* pszLevelName)
{
    const WCHAR* pszPart = pszLevelName ? pszLevelName : u"";
    // Each separator moves the start past it, leaving what follows the last one; a trailing
    // separator leaves an empty part.
    for (const WCHAR* p = pszPart; *p; ++p)
        if (IsFolderSeparator(*p))
            pszPart = p + 1;
    return CGString(pszPart);
}

CGString UserFile_NewLevelSaveName(const WCHAR* pszLevelName)
{
    return NewSaveName(kLevelSaveStem, pszLevelName, u"");
}

CGString UserFile_NewGuiSaveName(const WCHAR* pszLevelName)
{
    return NewSaveName(kGuiSaveStem, pszLevelName, kGuiSaveSuffix);
}

bool UserFile_IsLevelSaveName(const CGString& strName)
{
    return IsSaveName(strName, kLevelSaveStem, u"");
}

bool UserFile_IsGuiSaveName(const CGString& strName)
{
    return IsSaveName(strName, kGuiSaveStem, kGuiSaveSuffix);
}
