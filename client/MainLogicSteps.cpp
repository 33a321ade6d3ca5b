// CMainLogic: the step script. The table "game" lists the game's steps in order (levels, movies, the
// story book, the map, the closing screens); the current profile keeps the index of its step.
// RunNextStep runs the command of that step at the end of a frame; each command that finishes asks
// for the next one (AdvanceStep and m_blStepPending), so the script runs one command per frame end
// until a command that waits for the player ends or halts the chain.

#include <algorithm>
#include <iterator>
#include <string_view>

#include "client/GUIWndAbout.h"
#include "client/GUIWndLoading.h"
#include "client/GUIWndMap.h"
#include "client/GUIWndMovie.h"
#include "client/GUIWndStoryBook.h"
#include "client/GUIWndSurvey.h"
#include "client/MainLogic.h"
#include "client/UserProfile.h"
#include "core/StrLocTable.h"
#include "render/GERenderer.h"

using namespace GE20;

namespace
{

constexpr DWORD kMessageBoxFlags = 0x80000007;

// The command texts, in the order they are matched: a value holding two of them is the first.
const WCHAR* const kStepCommands[] = {
    u"level", u"movie",           u"book",           u"map",          u"about_mov",
    u"next",  u"replay_question", u"loading_screen", u"survey_screen"};

} // namespace

// ---- The table ---------------------------------------------------------------------------------------

CGString CMainLogic::StepKey(const WCHAR* pszSuffix) const
{
    CGString strKey;
    strKey.AppendInt(m_pProfile ? m_pProfile->m_nStep : -1);
    strKey.Append(pszSuffix);
    return strKey;
}

int CMainLogic::GetStepCommand() const
{
    if (!m_pProfile || !m_pStepTable)
        return EGStepCmd_None;
    const WCHAR* pszValue = m_pStepTable->GetString(StepKey(u"_step_cmd").GetText());
    if (!pszValue)
        return EGStepCmd_None;
    const std::u16string_view value(pszValue);
    for (int nCmd = 0; nCmd < static_cast<int>(std::size(kStepCommands)); ++nCmd)
        if (value.find(kStepCommands[nCmd]) != std::u16string_view::npos)
            return nCmd;
    return EGStepCmd_None;
}

const WCHAR* CMainLogic::GetStepData() const
{
    if (!m_pProfile || !m_pStepTable)
        return nullptr;
    return m_pStepTable->GetString(StepKey(u"_step_data").GetText());
}

int CMainLogic::GetStepDataInt() const
{
    if (!m_pProfile || !m_pStepTable)
        return 0;
    return m_pStepTable->GetInt(StepKey(u"_step_data").GetText(), -1);
}

int CMainLogic::GetStepMaxBook() const
{
    if (!m_pProfile || !m_pStepTable)
        return -1;
    const int nMaxBook = m_pStepTable->GetInt(StepKey(u"_step_maxbook").GetText(), -2);
    return std::max(nMaxBook, m_pProfile->m_bookMark.m_nChapters);
}

int CMainLogic::AdvanceStep()
{
    if (!m_pProfile || !m_pStepTable)
        return -1;
    const int nCount = m_pStepTable->GetInt(u"num_steps", 0);
    ++m_pProfile->m_nStep;
    if (m_pProfile->m_nStep >= nCount)
    {
        // After the last step the story starts over, off the map.
        m_pProfile->m_nStep = 0;
        m_pProfile->m_nMapLocation = -1;
    }
    m_pProfile->Save(nullptr);
    return m_pProfile->m_nStep;
}

void CMainLogic::ContinueSteps()
{
    AdvanceStep();
    m_blStepPending = true;
}

// ---- Running a step ----------------------------------------------------------------------------------

void CMainLogic::RunNextStep()
{
    if (!m_blStepPending || !m_pRenderer)
        return;
    m_blStepPending = false;
    m_pRenderer->SelectCursor(u"default");
    UnlockBookPages(GetStepMaxBook());

    switch (GetStepCommand())
    {
    case EGStepCmd_Level:
        RunLevelStep();
        break;
    case EGStepCmd_Movie:
        RunMovieStep();
        break;
    case EGStepCmd_Book:
        RunBookStep();
        break;
    case EGStepCmd_Map:
        RunMapStep();
        break;
    case EGStepCmd_AboutMovie:
        RunAboutStep();
        break;
    case EGStepCmd_Next:
        ContinueSteps();
        break;
    case EGStepCmd_LoadingScreen:
        SetGfxFolder();
        ShowLoadingFrame();
        ContinueSteps();
        break;
    case EGStepCmd_SurveyScreen:
    {
        SetGfxFolder();
        SwitchMusic(1, true);
        CGUIWndSurvey survey;
        survey.Run(m_pGUIManager); // quits the game when it closes
        m_blStepPending = false;
        break;
    }
    case EGStepCmd_ReplayQuestion: // halts the script on this step
    default:
        break;
    }
}

void CMainLogic::RunLevelStep()
{
    const WCHAR* pszName = GetStepData();
    if (!pszName)
        return;
    // The data text belongs to the table; the name outlives whatever the level load does to it.
    const CGString strName(pszName);
    // A level resumed from its save keeps the saved state.
    if (!LoadLevelOrItsSave(m_pProfile->GetLevelSave(strName.GetText(), false), strName.GetText(), EGS_Level))
    {
        ShowMessageBox(u"Fatal error! Level not found!", u"MsgBoxCap_warning", 1, kMessageBoxFlags);
        ContinueSteps();
    }
}

void CMainLogic::RunMovieStep()
{
    const CGString strMovie(GetStepData());
    SetGfxFolder();
    ShowLoadingFrame();
    m_nState = EGS_Movie;
    SetGfxFolder();
    StopMusic();
    CGUIWndMovie movie;
    movie.Run(m_pGUIManager, strMovie.GetLength() > 0 ? strMovie.GetText() : nullptr);
    ContinueSteps();
}

void CMainLogic::RunBookStep()
{
    SwitchMusic(1, false);
    m_nState = EGS_Book;
    UnlockBookPages(GetStepDataInt());
    CGUIWndStoryBook book;
    book.Run(m_pGUIManager); // stores its bookmark in the profile when it closes
    ContinueSteps();
}

void CMainLogic::RunMapStep()
{
    SwitchMusic(1, false);
    m_nState = EGS_Map;
    const int nLocation = GetStepDataInt();
    CGUIWndMap map;
    const int nResult = map.Run(nLocation, m_pGUIManager);
    VisitMapLocation(nLocation);
    if (nResult == CGUIWndMap::RESULT_MENU)
        GoToMainMenu(true);
    else if (nResult == CGUIWndMap::RESULT_PLAY)
    {
        ContinueSteps();
        m_blFadeActive = false;
    }
}

void CMainLogic::RunAboutStep()
{
    m_nState = EGS_Movie;
    m_pProfile->m_blStoryFinished = true;
    // Every step before this one ends on a dark screen (a level or a movie faded out, the map faded
    // out, the book closed), which a fade-out would only keep black for its half second: the loading
    // window shows instead while the about window is made, as for a level or a movie.
    SetGfxFolder();
    ShowLoadingFrame();
    CGUIWndAbout about;
    about.Run(m_pGUIManager); // unlocks the bonus level once the story is finished
    // The script stays on this step: the about screen ends it.
    if (about.m_nResult == 1)
        EnterState(EGS_BonusLevel);
    else
        GoToMainMenu(true);
}

void CMainLogic::ShowLoadingFrame()
{
    CGUIWndLoading loading;
    loading.Show(m_pGUIManager);
    m_blFadeActive = false;
    Render();
    loading.Close();
}
