/*
 * Converts between separator-delimited text and an int array. Reading splits at each separator and
 * keeps the pieces that start with a readable number; writing joins the numbers with the
 * separator.
 */
#include "core/IntListText.h"

#include "platform/WinText.h"

namespace GE20
{

void GEStr_ReadIntList(const WCHAR* pszText, WCHAR chSeparator, TGArray<int>& arrList)
{
    arrList.Free();
    CGString strPiece;
    // A null text reads as empty, leaving the list empty.
    for (const WCHAR* p = pszText ? pszText : u""; *p;)
    {
        const WCHAR* pEnd = p;
        while (*pEnd && *pEnd != chSeparator)
            ++pEnd;
        int nNumber = 0;
        // An empty piece fails AssignLeft and is skipped, as is one swscanf cannot read: "1,,x,3"
        // gives 1 and 3.
        if (strPiece.AssignLeft(p, static_cast<int>(pEnd - p)) &&
            swscanf(strPiece.GetText(), u"%d", &nNumber) == 1)
            arrList.Append(nNumber);
        // Steps past the separator, or stays on the terminator to end the loop, so a trailing
        // separator adds no piece.
        p = *pEnd ? pEnd + 1 : pEnd;
    }
}

CGString GEStr_WriteIntList(const TGArray<int>& arrList, WCHAR chSeparator)
{
    CGString strText;
    for (int i = 0; i < arrList.GetCount(); ++i)
    {
        if (i > 0)
            strText.AppendChar(chSeparator);
        strText.AppendInt(arrList.GetAt(i));
    }
    return strText;
}

} // namespace GE20
