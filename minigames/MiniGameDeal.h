#pragma once
// The bounded deal loop of the games that shuffle: a deal that leaves the board solved is dealt again,
// but never more than a fixed number of times, so that a board that cannot be left unsolved (a single
// cell, a shuffle of no steps) still ends its deal. Such a board is dealt solved, and a game that
// starts solved counts as solved: it raises its solved bits at once (GEMiniGame_DealOrSolve), so that
// the level goes on instead of waiting for a game that takes no input.

#include <cstdint>

#include "core/GLog.h"
#include "core/WorkBudget.h"
#include "minigames/MiniGame.h"

namespace GE20
{

// Deals at most this many times.
constexpr int GEMINIGAME_MAX_DEALS = 64;

// Runs step() nSteps times, the count a property or record gives (turns, walks): a deal made of steps
// takes as many as it asks, and only a count past what the work budget still holds (one unit a step;
// one budget for every deal of a game's Init) stops there, so that the deal ends. Answers the steps run.
template <class FStep>
std::int64_t GEMiniGame_RunDealSteps(std::int64_t nSteps, CGWorkBudget& budget, FStep step)
{
    return GEMiniGame_ForEachWithin(budget, nSteps, [&](std::int64_t) { step(); });
}

// Runs deal() (which deals and answers the tiles it left out of place) until a deal leaves some tile
// out of place or GEMINIGAME_MAX_DEALS deals have run; answers the last deal's count.
template <class FDeal> int GEMiniGame_DealUntilUnsolved(FDeal deal)
{
    int nMisplaced = 0;
    for (int nDeal = 0; nDeal < GEMINIGAME_MAX_DEALS && nMisplaced == 0; ++nDeal)
        nMisplaced = deal();
    return nMisplaced;
}

// A game whose board is dealt solved counts as solved: it raises its solved bits, with a log line
// naming it.
inline void GEMiniGame_StartSolved(CGMiniGameLevelObject& game)
{
    GELog_Print(nullptr, u"%s( <%s> ): no deal leaves a piece out of place; the game starts solved",
                game.GetClassName(), game.GetName());
    game.RaiseSolvedFlags();
}

// Deals as GEMiniGame_DealUntilUnsolved does; when even the last deal leaves every piece home, the game
// starts solved (GEMiniGame_StartSolved). Answers the last deal's count.
template <class FDeal> int GEMiniGame_DealOrSolve(CGMiniGameLevelObject& game, FDeal deal)
{
    const int nMisplaced = GEMiniGame_DealUntilUnsolved(deal);
    if (nMisplaced == 0)
        GEMiniGame_StartSolved(game);
    return nMisplaced;
}

} // namespace GE20
