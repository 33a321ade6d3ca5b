#pragma once
// Names of the files the game makes in the user folder: a stem, the time stamp T
// (CGString::AppendTimestamp: "_" and the UTC date and time in decimal without leading zeros or
// separators), then a tail. T does not make a name unique: two times can give the same text (11
// January and 1 November at one time of day), and two saves can fall in one millisecond. A name that
// is taken in the current folder therefore gets "-2", "-3", ... after T, so that a new file never
// replaces an existing one.

#include "core/GString.h"

// stem + T + tail, or stem + T + "-n" + tail: the first of them that no file of the current folder has.
GE20::CGString UserFile_NewName(const WCHAR* pszStem, const GE20::CGString& strTail);
