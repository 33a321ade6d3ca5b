/*
 * Fills the platform's resource tables with the window title, the maker's folder name and a
 * one-entry accelerator table for Alt+Enter.
 */
#include "client/ClientResources.h"

#include "platform/WinWindow.h"

void RegisterClientResources()
{
    WinRes_AddString(IDS_APP_TITLE, u"Zub");
    WinRes_AddString(IDS_MAKER_FOLDER, u"GE20");
    const ACCEL accelerators[] = {{FVIRTKEY | FALT, static_cast<WORD>(VK_RETURN), IDM_TOGGLE_FULLSCREEN}};
    WinRes_AddAcceleratorTable(MAKEINTRESOURCEW(IDR_ACCELERATORS), accelerators, 1);
}
