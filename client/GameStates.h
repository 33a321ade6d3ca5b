#pragma once
// The game states CMainLogic moves through (m_nState): the two logos, the intro movie, the main menu,
// the step script with its levels, movies, story book and map, and the bonus level. 10 and 12 are
// never entered.

enum EGameState : int
{
    EGS_None = 0,           // before OnGameStart and after OnGameExit
    EGS_Logo1In = 1,        // first logo fading in
    EGS_Logo1Show = 2,      // first logo shown
    EGS_Logo1Out = 3,       // first logo fading out
    EGS_Logo2In = 4,        // second logo fading in
    EGS_Logo2Show = 5,      // second logo shown
    EGS_Logo2Out = 6,       // second logo fading out
    EGS_Intro = 7,          // intro movie
    EGS_MainMenu = 8,       // main menu
    EGS_MainMenuFadeIn = 9, // main menu entered with a fade-in; passes on to 8 at once
    EGS_StepScript = 11,    // between step commands
    EGS_Level = 13,         // a level of the step script
    EGS_BonusLevel = 14,    // the bonus level "L_about.glv2"
    EGS_Movie = 15,         // a movie step or the about window after the story
    EGS_Book = 16,          // the story book step
    EGS_Map = 17,           // the map step
};
