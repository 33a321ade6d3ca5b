#pragma once
// The story file's tag scanner. The text is UTF-16 units; tags are found by exact, case-sensitive
// search for "<STORY", "</STORY>", "<CHAPTER", "</CHAPTER>", "<PAGE", "</PAGE>", "<TEXT" and
// "</TEXT>". It is no general XML reader: comments, entities and CDATA mean nothing to it, a
// byte-order mark is simply passed over by the searches, and a text is taken verbatim.
//
// A chapter starts with any "<CHAPTER" after the STORY tag ("</STORY>" only has to follow "<STORY"), a
// page with its opening tag before its chapter's "</CHAPTER>", a text before its page's "</PAGE>";
// each ends at the next end tag of its own kind, searched to the end of the text, also past its
// parent's end; an element whose end tag is missing ends the reading of its parent. The text ends at its
// first zero unit. The pages are numbered over the whole book from 0.

#include "platform/WinTypes.h"

namespace GE20
{
class CStrLocTable;
}
class CGBook;

// Reads the attributes of a tag from the units after its name, at most nLimit units, into the table:
// name="value" pairs separated by blanks (space, tab, CR, LF); a value is everything between its
// double quotes, ">" and blanks included; a value without quotes is ignored; a later attribute of the
// same name replaces the earlier one. Answers the units read including the ">" that ended the tag, or
// nLimit when none came.
int ReadBookTagAttributes(const WCHAR* pUnits, int nLimit, GE20::CStrLocTable& table);

// Adds the story held in nUnits units to the book (which the caller has emptied).
void ParseStoryText(CGBook& book, const WCHAR* pUnits, int nUnits);
