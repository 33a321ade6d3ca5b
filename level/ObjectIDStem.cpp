/*
 * Cuts an object ID at its last underscore and, optionally, keeps only the last segment of what
 * remains.
 */
#include "level/ObjectIDStem.h"

namespace GE20
{

CGString GELevel_GetObjectIDStem(const WCHAR* pszID, bool bCutPrefix)
{
    CGString strStem(pszID);
    const int nLast = strStem.ReverseFind(u'_');
    if (nLast < 0)
        return strStem;
    // For example, key_sil truncates to key; with bCutPrefix there is no further underscore, so
    // key is still the answer.
    strStem.Truncate(nLast);
    if (bCutPrefix)
    {
        const int nPrefixEnd = strStem.ReverseFind(u'_');
        if (nPrefixEnd >= 0)
        {
            CGString strLast;
            strLast.AssignRange(strStem.GetText(), nPrefixEnd + 1, -1);
            return strLast;
        }
    }
    return strStem;
}

} // namespace GE20
