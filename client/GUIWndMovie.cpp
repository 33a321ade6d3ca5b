/*
 * Plays a movie modally. Run loads the file into "movie_scr", fades in, runs the loop, then fades
 * out. OnGUIMessage ends the loop on the play-end message or on "btn_x". It also ends the loop
 * when Esc, a click or "btn_next" finds no further chunk or step.
 */
#include "client/GUIWndMovie.h"

#include "client/MainLogic.h"
#include "client/MessageLoops.h"
#include "hud/GUIMovie3.h"

using namespace GE20;

void CGUIWndMovie::Run(CGUIManager3* pManager, const WCHAR* pszMovieFile)
{
    if (!pszMovieFile || !CreateGameWnd(pManager, WND_FILE, *this, WND_FLAGS))
        return;
    m_blClosed = false;
    m_pCtrl->ModifyMsgEventFlags(EGUIMsgEventFlags_NeedMouseClick, 0);
    CGUIMovie3* pMovie = GetMovieCtrl();
    // A movie that fails to load still gets its title, but the window closes without a loop or any
    // fade.
    const bool blLoaded = pMovie && pMovie->LoadMovie(pszMovieFile);
    if (pMovie)
        pMovie->Release();
    m_pCtrl->SetChildText(u"stext_title", pszMovieFile);
    if (blLoaded && g_pMainLogic)
    {
        g_pMainLogic->ModalFade(true, true);
        m_nModalLoop = 1;
        RunModalLoop(this);
        g_pMainLogic->ModalFade(false, true);
    }
    Close();
}

CGUIMovie3* CGUIWndMovie::GetMovieCtrl() const
{
    return FindChildOfClass<CGUIMovie3>(m_pCtrl, u"movie_scr", EGUIClassID_Movie);
}

int CGUIWndMovie::OnGUIMessage(const CGUIMessage3* pMsg)
{
    switch (pMsg->m_nMsgID)
    {
    case c_nGUIMsg3_KeyEsc:
    {
        CGUIMovie3* pMovie = GetMovieCtrl();
        // Esc first tries the next chunk, and the loop ends only when none is left or the control
        // is missing.
        if (!pMovie || !pMovie->NextChunk())
            EndModal(*this);
        if (pMovie)
            pMovie->Release();
        return 1;
    }
    case c_nGUIMsg3_MovieCtrlPlayEnd:
        EndModal(*this);
        return 1;
    case c_nGUIMsg3_Command:
        break;
    default:
        return 0;
    }
    CGUIMovie3* pMovie = GetMovieCtrl();
    if (!pMovie)
        return 0;
    // After "btn_x", commands other than the ones below answer 1 and are consumed. Before it, they
    // answer 0.
    int nAnswer = m_blClosed ? 1 : 0;
    if (IsCommand(pMsg, u"btn_x"))
    {
        m_blClosed = true;
        EndModal(*this);
        nAnswer = 1;
    }
    else if (IsCommand(pMsg, u"btn_next") || IsCommand(pMsg, u"movie_scr"))
    {
        // When StepNext reports nothing further, the click ends the loop.
        if (!pMovie->StepNext())
            EndModal(*this);
        nAnswer = 1;
    }
    pMovie->Release();
    return nAnswer;
}
