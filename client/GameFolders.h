#pragma once
// The folders of the game: the executable's folder (the data folders lie beneath it) and the user's
// folder for configuration, logs, profiles, saves and screenshots.

#include "core/GString.h"

// The folder of the running executable, without a trailing backslash: the image path cut at its last
// backslash, with a drive letter in place of the device path when a drive maps that device; otherwise
// the device path.
void GetExeFolder(GE20::CGString& strFolder);

// The user folder: the application-data folder (else %USERPROFILE%) + "\" + the maker's folder + "\Zub\",
// each level made when missing; it ends with a backslash. Empty when neither folder is known.
void BuildUserFolder(const WCHAR* pszMakerFolder, GE20::CGString& strFolder);
