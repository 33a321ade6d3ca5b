#pragma once
// The two rings of balls of the figure-eight game. Both rings hold the same number of places; places a
// and b are shared by both rings (the same index on each) and, after every turn, hold the same ball on
// both where they lie on the rings. A ball is of kind 0 or 1; ring 1 is solved when it holds only kind
// 0. The rings hold what they were laid or read with: turns run on them as they stand, and a shared
// place off the rings is passed over.

#include <cstdint>
#include <vector>

namespace GE20
{

class CGWorkBudget;

// The four turns, numbered as the game's animation state numbers them (0 is "no turn").
enum EGEightTurn : int
{
    EGEightTurn_None = 0,
    EGEightTurn_Ring1Left = 1,
    EGEightTurn_Ring1Right = 2,
    EGEightTurn_Ring2Left = 3,
    EGEightTurn_Ring2Right = 4,
};

class CGEightRings
{
public:
    // The shuffle's turns per place.
    static constexpr int SHUFFLE_TURNS_PER_PLACE = 4;

    // Both rings emptied.
    void Clear();
    // The places each ring holds.
    int GetPlaces() const { return static_cast<int>(m_ring1.size()); }
    // The solved arrangement of n places: ring 1 all kind 0, ring 2 kind 1 except 0 at a and b (where
    // they lie on the rings). Laying takes a unit of the budget a place of each ring; false, the rings
    // left as they stood, when it cannot.
    bool LaySolved(int n, int a, int b, CGWorkBudget& budget);
    // The data turn: the turned ring's balls move one place, then the other ring's shared places take
    // the turned ring's balls there. Nothing on empty rings or for turn 0.
    void Turn(int nTurn, int a, int b);
    // nTurns turns, each drawn by WinRand() % 4 (0 ring-1 left, 1 ring-1 right, 2 ring-2 left, 3 ring-2
    // right), each a unit of the budget; a turn moves no ball, so that the shuffle costs its turns only.
    // Stops where the budget ends; answers whether every turn was made.
    bool Shuffle(std::int64_t nTurns, int a, int b, CGWorkBudget& budget);
    // The kind-0 balls of ring 1. The walk counts a unit a place on the work meter (CGWorkMeter), as
    // the settling of the rings after a turn or shuffle counts a unit a place of both: they run whole
    // whatever a budget holds, since the rings and their count must agree.
    int CountMatched() const;

    std::vector<std::int32_t>& Ring1() { return m_ring1; }
    std::vector<std::int32_t>& Ring2() { return m_ring2; }
    const std::vector<std::int32_t>& Ring1() const { return m_ring1; }
    const std::vector<std::int32_t>& Ring2() const { return m_ring2; }

private:
    // The turn made on the rings' start places s1 and s2 (a ring's place i lies at its slot
    // (s + i) mod places): the turned ring's start moves, then the shared places are copied across.
    void TurnStarts(int nTurn, int a, int b, std::size_t& s1, std::size_t& s2);
    // Each ring rotated so that its start place is its first slot again.
    void Settle(std::size_t s1, std::size_t s2);

    std::vector<std::int32_t> m_ring1;
    std::vector<std::int32_t> m_ring2;
};

} // namespace GE20
