#pragma once
// The shortest way through a puzzle's states, for the tests that win the sample game's mini-games by
// play: a breadth-first search from the start over the moves a state allows.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <unordered_map>
#include <vector>

namespace LevelTest
{

// The shortest way from the start to a state the goal accepts: the moves, each the index that leads
// from a state to the next (next(state, index) answers false where that move is not possible).
template <class TState>
inline std::vector<int> PlanMoves(const TState& start, int nMoves,
                                  const std::function<bool(const TState&)>& goal,
                                  const std::function<bool(const TState&, int, TState&)>& next,
                                  const std::function<std::uint64_t(const TState&)>& key)
{
    struct SVisit
    {
        std::uint64_t parent;
        int move;
    };
    std::unordered_map<std::uint64_t, SVisit> visited{{key(start), {key(start), -1}}};
    std::deque<TState> queue{start};
    while (!queue.empty())
    {
        const TState state = queue.front();
        queue.pop_front();
        if (goal(state))
        {
            std::vector<int> moves;
            for (std::uint64_t k = key(state); visited.at(k).move >= 0; k = visited.at(k).parent)
                moves.push_back(visited.at(k).move);
            std::reverse(moves.begin(), moves.end());
            return moves;
        }
        for (int m = 0; m < nMoves; ++m)
        {
            TState after;
            if (next(state, m, after) && visited.emplace(key(after), SVisit{key(state), m}).second)
                queue.push_back(after);
        }
    }
    ADD_FAILURE() << "no way to the goal";
    return {};
}

} // namespace LevelTest
