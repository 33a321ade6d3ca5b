#pragma once
// Lists of whole numbers edited as one line of text, such as "2,0,1": the text is cut at every
// separator and each piece read as "%d" reads it (leading blanks skipped, the number ends at the first
// unit that is not part of it); a piece that holds no number is skipped, so "3,,x,1" gives 3, 1. The
// text of a list is its numbers in decimal joined by the separator, without blanks.

#include "core/GArray.h"
#include "core/GString.h"

namespace GE20
{

// Empties the list, then appends the numbers of the text (a null text gives none).
void GEStr_ReadIntList(const WCHAR* pszText, WCHAR chSeparator, TGArray<int>& arrList);
CGString GEStr_WriteIntList(const TGArray<int>& arrList, WCHAR chSeparator);

} // namespace GE20
