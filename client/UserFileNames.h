#pragma once
// Names of the files the game makes in the user folder: a stem, the time stamp T
// (CGString::AppendTimestamp: "_" and the UTC date and time in decimal without leading zeros or
// separators), then a tail. T does not make a name unique: two times can give the same text (11
// January and 1 November at one time of day), and two saves can fall in one millisecond. A name that
// is taken in the current folder therefore gets "-2", "-3", ... after T, so that a new file never
// replaces an existing one.
//
// The saves of a level are named after the file part of the level's name:
//   level save  "userlevel" + T + "_" + level file
//   GUI save    "user_guidata" + T + "_" + level file + ".dat"
// A profile names its saves by these names only: any other name (another player's profile, the
// configuration, the log, a path) is no save of the game's, so it is never opened or deleted as one.

#include "core/GString.h"

// stem + T + tail, or stem + T + "-n" + tail: the first of them that no file of the current folder has
// and, with isReserved, that it does not reserve.
GE20::CGString UserFile_NewName(const WCHAR* pszStem, const GE20::CGString& strTail,
                                bool (*isReserved)(const GE20::CGString&) = nullptr);

// What follows the last folder separator of a level name ("Levels\\L_x.glv2" gives "L_x.glv2").
GE20::CGString UserFile_LevelFilePart(const WCHAR* pszLevelName);

// New names, free in the current folder, for the saves of the level.
GE20::CGString UserFile_NewLevelSaveName(const WCHAR* pszLevelName);
GE20::CGString UserFile_NewGuiSaveName(const WCHAR* pszLevelName);

// Whether the name has the form of a level save (a GUI save) as named above: the stem, "_" and
// digits, optionally "-" and digits, "_", a file name without folder separators or drive colon, and
// for a GUI save ".dat".
bool UserFile_IsLevelSaveName(const GE20::CGString& strName);
bool UserFile_IsGuiSaveName(const GE20::CGString& strName);
