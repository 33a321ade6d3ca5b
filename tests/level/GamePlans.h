#pragma once
// The plans of the sample game's puzzles in scripted plays: from the state a game was dealt, the
// shortest list of moves to its goal (PlanMoves.h), each move what a player clicks: a cell, a ring's
// button, a block, a node, an arrow.

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "level/PlanMoves.h"
#include "minigames/EightRings.h"
#include "minigames/Game15LevelObject.h"
#include "minigames/GameGraphLevelObject.h"
#include "minigames/GameLabyrinthLevelObject.h"
#include "minigames/GameRotateRectLevelObject.h"
#include "minigames/SevenCellBoard.h"

namespace LevelTest
{

// A board of at most 16 cells, the cells past the board's left 0.
using TBoard16 = std::array<int, 16>;

// The sliding tiles: the cells clicked, each sliding its tile into the gap (the gap's tile is the last),
// until every tile lies home.
inline std::vector<int> PlanSlides(const GE20::CGGame15LevelObject& game)
{
    const GE20::CGTileGrid grid = game.Grid();
    const int n = grid.GetCellCount();
    TBoard16 start{};
    std::copy(game.GetCells().begin(), game.GetCells().end(), start.begin());
    const auto next = [&](const TBoard16& b, int nCell, TBoard16& after)
    {
        const int nGap = static_cast<int>(std::find(b.begin(), b.begin() + n, n - 1) - b.begin());
        if (!grid.AreNeighbours(nCell, nGap))
            return false;
        after = b;
        std::swap(after[static_cast<std::size_t>(nCell)], after[static_cast<std::size_t>(nGap)]);
        return true;
    };
    const auto home = [n](const TBoard16& b)
    {
        for (int i = 0; i < n; ++i)
            if (b[static_cast<std::size_t>(i)] != i)
                return false;
        return true;
    };
    return PlanMoves<TBoard16>(start, n, home, next, Pack<16>);
}

// The seven cells: the cells clicked, each piece hopping into the empty cell at most two away, until
// the two kinds have changed sides.
inline std::vector<int> PlanHops(const GE20::CGSevenCellBoard& board)
{
    using TRow = std::array<int, 7>;
    TRow start{};
    for (int i = 0; i < 7; ++i)
        start[static_cast<std::size_t>(i)] = board.Cell(i).nKind;
    const auto next = [](const TRow& r, int nCell, TRow& after)
    {
        if (r[static_cast<std::size_t>(nCell)] == 0)
            return false;
        for (int j = std::max(0, nCell - 2); j <= std::min(6, nCell + 2); ++j)
            if (r[static_cast<std::size_t>(j)] == 0)
            {
                after = r;
                std::swap(after[static_cast<std::size_t>(j)], after[static_cast<std::size_t>(nCell)]);
                return true;
            }
        return false;
    };
    const auto exchanged = [](const TRow& r) { return r == TRow{2, 2, 2, 0, 1, 1, 1}; };
    return PlanMoves<TRow>(start, 7, exchanged, next, Pack<7>);
}

// The two rings of balls sharing the places a and b: the turns (0 ring 1 left, 1 ring 1 right, 2 ring 2
// left, 3 ring 2 right) until ring 1 holds only kind 0.
inline std::vector<int> PlanRingTurns(const GE20::CGEightRings& rings, int a, int b)
{
    using TRings = std::vector<std::int32_t>;
    const std::size_t n = rings.Ring1().size();
    TRings start(rings.Ring1());
    start.insert(start.end(), rings.Ring2().begin(), rings.Ring2().end());
    const auto next = [&](const TRings& r, int nMove, TRings& after)
    {
        GE20::CGEightRings turned;
        turned.Ring1().assign(r.begin(), r.begin() + static_cast<std::ptrdiff_t>(n));
        turned.Ring2().assign(r.begin() + static_cast<std::ptrdiff_t>(n), r.end());
        turned.Turn(nMove + 1, a, b);
        after = turned.Ring1();
        after.insert(after.end(), turned.Ring2().begin(), turned.Ring2().end());
        return true;
    };
    const auto solved = [n](const TRings& r)
    {
        return std::count(r.begin(), r.begin() + static_cast<std::ptrdiff_t>(n), 0) ==
               static_cast<std::ptrdiff_t>(n);
    };
    const auto key = [](const TRings& r)
    {
        std::uint64_t k = 0;
        for (int kind : r)
            k = k * 2 + static_cast<std::uint64_t>(kind);
        return k;
    };
    return PlanMoves<TRings>(start, 4, solved, next, key);
}

// The block pictures of 4 x 4 tiles: the blocks that may turn (a checkerboard's anchors, or every 2 x 2
// block of the simple kind), the top-left cells of their four tiles.
inline std::vector<int> BlockAnchors(const GE20::CGGameRotateRectLevelObject& game)
{
    if (game.GetKind() != GE20::EGRotateRectKind::Simple)
        return game.CheckerboardAnchors();
    std::vector<int> anchors;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            anchors.push_back(r * 4 + c);
    return anchors;
}

// The blocks clicked (indices into the anchors), each turning its four tiles clockwise, until the
// picture is whole.
inline std::vector<int> PlanBlockTurns(const GE20::CGGameRotateRectLevelObject& game,
                                       const std::vector<int>& anchors)
{
    TBoard16 start{};
    std::copy(game.GetTiles().begin(), game.GetTiles().end(), start.begin());
    const auto next = [&](const TBoard16& b, int nMove, TBoard16& after)
    {
        const std::size_t a = static_cast<std::size_t>(anchors[static_cast<std::size_t>(nMove)]);
        after = b;
        after[a + 1] = b[a];
        after[a + 5] = b[a + 1];
        after[a + 4] = b[a + 5];
        after[a] = b[a + 4];
        return true;
    };
    const auto whole = [](const TBoard16& b)
    {
        for (int i = 0; i < 16; ++i)
            if (b[static_cast<std::size_t>(i)] != i)
                return false;
        return true;
    };
    return PlanMoves<TBoard16>(start, static_cast<int>(anchors.size()), whole, next, Pack<16>);
}

// The graph's nodes clicked, each sliding its tile to the first empty node it is joined to, until node i
// holds tile i and the last node is empty.
inline std::vector<int> PlanGraphSlides(const GE20::CGGameGraphLevelObject& game)
{
    const int n = game.GetNodeCount();
    TBoard16 start{};
    for (int i = 0; i < n; ++i)
        start[static_cast<std::size_t>(i)] = game.Node(i)->m_nCurID;
    const auto next = [&](const TBoard16& b, int nNode, TBoard16& after)
    {
        for (int nNeighbour : game.Node(nNode)->m_arrNeighbours)
            if (b[static_cast<std::size_t>(nNeighbour)] == -1)
            {
                after = b;
                after[static_cast<std::size_t>(nNeighbour)] = b[static_cast<std::size_t>(nNode)];
                after[static_cast<std::size_t>(nNode)] = -1;
                return true;
            }
        return false;
    };
    const auto home = [n](const TBoard16& b)
    {
        for (int i = 0; i < n; ++i)
            if (b[static_cast<std::size_t>(i)] != (i == n - 1 ? -1 : i))
                return false;
        return true;
    };
    return PlanMoves<TBoard16>(start, n, home, next, Pack<16>);
}

// The maze's arrows pressed (0 up, 1 left, 2 right, 3 down) along the shortest way from the token's cell
// to the cell given.
inline std::vector<int> PlanMazeSteps(const GE20::CGGameLabyrinthLevelObject& game, int nRow, int nCol)
{
    using TCell = std::array<int, 2>;
    const int steps[4][2] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}};
    const auto next = [&](const TCell& c, int nMove, TCell& after)
    {
        after = {c[0] + steps[nMove][0], c[1] + steps[nMove][1]};
        return game.IsOpen(after[0], after[1]);
    };
    const auto finish = [&](const TCell& c) { return c[0] == nRow && c[1] == nCol; };
    return PlanMoves<TCell>({game.GetRow(), game.GetCol()}, 4, finish, next,
                            [](const TCell& c) { return Pack<2>(c); });
}

} // namespace LevelTest
