#include "client/UserFileNames.h"

#include "platform/WinFile.h"

using namespace GE20;

namespace
{

// A bound on the names tried: no folder holds this many files of one time stamp.
constexpr int kMaxTries = 10000;

} // namespace

CGString UserFile_NewName(const WCHAR* pszStem, const CGString& strTail)
{
    CGString strStamp;
    strStamp.AppendTimestamp();
    CGString strName;
    for (int n = 1; n <= kMaxTries; ++n)
    {
        strName.Assign(pszStem);
        strName.Append(strStamp);
        if (n > 1)
        {
            strName.AppendChar(u'-');
            strName.AppendInt(n);
        }
        strName.Append(strTail);
        if (GetFileAttributesW(strName.GetText()) == INVALID_FILE_ATTRIBUTES)
            break;
    }
    return strName;
}
