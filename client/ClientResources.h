#pragma once
// The executable's resources: the window title, the maker's folder name and the accelerator table.
// The platform keeps resources in tables the program fills at start (WinRes_*), before it loads them.

#include "platform/WinTypes.h"

constexpr UINT IDS_APP_TITLE = 103;    // window title
constexpr UINT IDS_MAKER_FOLDER = 104; // folder of the maker in the user's application data
constexpr WORD IDR_ACCELERATORS = 109;
constexpr WORD IDI_APP_ICON = 111;
constexpr WORD IDM_TOGGLE_FULLSCREEN = 32771; // Alt+Enter

// Registers the strings and the accelerator table (Alt+Enter: IDM_TOGGLE_FULLSCREEN).
void RegisterClientResources();
