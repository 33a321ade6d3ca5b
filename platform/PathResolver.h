#pragma once
// Maps the engine's Windows-style paths onto the Linux file system, and names the special folders.
//
// The game data was made on a case-insensitive file system, so a path that does not exist as
// written is matched component by component without regard to case. Every file call of the
// platform layer goes through ResolvePath.

#include <string>
#include <string_view>

#include "platform/WinTypes.h"

// A UTF-16 path as a UTF-8 path for the Linux calls: "\" becomes "/". When the path does not exist
// as written, each component that is missing is replaced by the one entry of its folder whose name
// equals it without regard to case (the first in case-insensitive order when several do). A
// component that matches nothing is kept as written, so a file about to be created gets the leaf
// name the caller gave, inside the folder found for the rest of the path.
std::string ResolvePath(const WCHAR* path);
std::string ResolvePath(std::u16string_view path);
std::string ResolvePathUtf8(std::string_view path);

// Case-insensitive comparison of two file-name components (UTF-8), folding ASCII, Latin-1,
// Greek and Cyrillic letters. Answers <0, 0 or >0.
int ComparePathNoCase(std::string_view a, std::string_view b);
// The folded (lower-case) form of a name that such comparisons use.
std::u16string FoldPathName(std::u16string_view name);

// Special folders as UTF-16, without a trailing separator; empty when unknown.
// Full path of the running executable (from /proc/self/exe).
std::u16string GetExecutablePathW();
// Per-user application-data folder: $XDG_DATA_HOME, else $HOME/.local/share. With create set, the
// folder is made when it is missing.
std::u16string GetAppDataFolderW(bool create);
// The user's home folder ($HOME), standing in for the user profile folder.
std::u16string GetUserProfileFolderW();
