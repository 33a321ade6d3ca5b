#pragma once
// Planning a mini-game's moves in a scripted play: the shortest way, by breadth-first search, from the
// state a game was dealt to a state the goal accepts, and packing a small board into a search key.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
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
std::vector<int> PlanMoves(const TState& start, int nMoves, const std::function<bool(const TState&)>& goal,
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

// The board as a key, four bits a cell (cells 0 to 15; -1 packs as 15).
template <std::size_t N> std::uint64_t Pack(const std::array<int, N>& cells)
{
    std::uint64_t k = 0;
    for (int c : cells)
        k = k * 16 + static_cast<std::uint64_t>(c & 15);
    return k;
}

} // namespace LevelTest
