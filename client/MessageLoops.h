#pragma once
// The game's message loops. Each pass reads one message and dispatches it (accelerators first), or,
// when none waits, runs a frame when the frame clock says one is due (Update, then Render); before the
// frame is due the pass sleeps until it is or until a message arrives, so a still scene costs no
// processor time between its frames; a clock that cannot time the next frame (its counter's frequency
// unknown) makes the pass wait plainly for the minimum frame time or a message, then run the frame.
// While the game is not both active and started, a pass sleeps 50 ms instead. Modal windows and modal fades
// run nested loops from inside input handling or the step script.
//
// WM_QUIT ends every loop: the main loop sets the quit flag and stops; a nested loop posts WM_QUIT
// again, sets the quit flag and stops, so that each loop below it stops in turn, the main loop on its
// flag without reading the message again.

#include "platform/WinWindow.h"

namespace GE20
{
class CGERFadePostEffect;
class CGUIWndHandler3;
} // namespace GE20

// The accelerator table the loops translate keys with (null: none).
extern HACCEL g_hAccelTable;

// Runs until the application object's quit flag is set; answers the wParam of the last message it
// read itself (the exit code when it ended on WM_QUIT). 0 without an application object.
WPARAM RunMainLoop();
// Runs frames while the handler's modal-loop counter is at least 1; the frame stamp is reset before
// and after. Answers the last Update result; 0 for a null handler.
int RunModalLoop(GE20::CGUIWndHandler3* pHandler);
// Runs frames until the fade has finished; with blResetClock the frame stamp is reset before and
// after. Answers the last Update result; 0 for a null fade.
int RunFadeLoop(GE20::CGERFadePostEffect* pFade, bool blResetClock);
