/*
 * Opens the loading screen only while an application object exists.
 */
#include "client/GUIWndLoading.h"

#include "client/MainLogic.h"

void CGUIWndLoading::Show(GE20::CGUIManager3* pManager)
{
    if (g_pMainLogic)
        CreateGameWnd(pManager, WND_FILE, *this, WND_FLAGS);
}
