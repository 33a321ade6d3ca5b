#pragma once
// The two rings of balls of the figure-eight game. Each ring has n places; places a and b are shared
// by both rings (the same index on each) and always hold the same ball on both. A ball is of kind 0 or
// 1; ring 1 is solved when it holds only kind 0. The rings are empty until they are dealt, and every
// operation but dealing leaves empty rings alone, so a game read without rings never indexes them.

#include <cstdint>
#include <vector>

namespace GE20
{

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
    // The most places a ring may have: a layout read from a record never makes huge rings or a long
    // shuffle.
    static constexpr int MAX_PLACES = 64;
    // The shuffle's turns per place.
    static constexpr int SHUFFLE_TURNS_PER_PLACE = 4;

    // Whether n places with the shared places a and b make rings: n in 1..MAX_PLACES, a and b on them.
    static bool IsLayout(int n, int a, int b);

    // Both rings emptied.
    void Clear();
    // Whether both rings hold n places (n >= 1).
    bool IsDealt(int n) const;
    // The solved arrangement of a layout (IsLayout): ring 1 all kind 0, ring 2 kind 1 except 0 at a and
    // b.
    void LaySolved(int n, int a, int b);
    // The data turn (a and b on the dealt rings): the turned ring's balls move one place, then the other
    // ring's shared places take the turned ring's balls there. Nothing on empty rings or for turn 0.
    void Turn(int nTurn, int a, int b);
    // nTurns turns, each drawn by WinRand() % 4 (0 ring-1 left, 1 ring-1 right, 2 ring-2 left, 3 ring-2
    // right).
    void Shuffle(int nTurns, int a, int b);
    // The kind-0 balls of ring 1.
    int CountMatched() const;

    std::vector<std::int32_t>& Ring1() { return m_ring1; }
    std::vector<std::int32_t>& Ring2() { return m_ring2; }
    const std::vector<std::int32_t>& Ring1() const { return m_ring1; }
    const std::vector<std::int32_t>& Ring2() const { return m_ring2; }

private:
    std::vector<std::int32_t> m_ring1;
    std::vector<std::int32_t> m_ring2;
};

} // namespace GE20
