/*
 * Keeps the figure-eight puzzle's two rings as equal-length vectors of ball kinds. A turn is not
 * made by moving balls: it is recorded as a change to each ring's start offset (s1, s2), and the
 * shared places a and b are copied across through those offsets. Settle then rotates each vector
 * once so that its start is index 0 again. Turn does this for one turn. Shuffle runs many drawn
 * turns on the offsets alone and settles only once at the end.
 */
#include "minigames/EightRings.h"

#include <algorithm>
#include <cstddef>

#include "core/WorkBudget.h"
#include "platform/WinText.h"

namespace GE20
{

namespace
{

// Whether place p lies on rings of nPlaces places.
bool IsPlace(int p, std::size_t nPlaces)
{
    return p >= 0 && static_cast<std::size_t>(p) < nPlaces;
}

} // namespace

void CGEightRings::Clear()
{
    m_ring1.clear();
    m_ring2.clear();
}

bool CGEightRings::LaySolved(int n, int a, int b, CGWorkBudget& budget)
{
    // A negative or zero n lays two empty rings.
    const std::size_t nPlaces = n > 0 ? static_cast<std::size_t>(n) : 0;
    // The budget is charged before anything is assigned, so a refusal leaves both rings as they
    // stood.
    if (!budget.Take(2 * static_cast<std::int64_t>(nPlaces)))
        return false;
    m_ring1.assign(nPlaces, 0);
    m_ring2.assign(nPlaces, 1);
    for (const int p : {a, b})
        if (IsPlace(p, nPlaces))
            m_ring2[static_cast<std::size_t>(p)] = 0;
    return true;
}

void CGEightRings::TurnStarts(int nTurn, int a, int b, std::size_t& s1, std::size_t& s2)
{
    const std::size_t m = m_ring1.size();
    switch (nTurn)
    {
    case EGEightTurn_Ring1Left: // the last ball to the front
        // Adding m - 1 rather than subtracting 1 keeps the unsigned value from wrapping: with m =
        // 8, a start of 0 becomes 7. m is never zero here, because both callers reject empty or
        // unequal rings first.
        s1 = (s1 + m - 1) % m;
        break;
    case EGEightTurn_Ring1Right: // the first ball to the end
        s1 = (s1 + 1) % m;
        break;
    case EGEightTurn_Ring2Left: // the first ball to the end
        s2 = (s2 + 1) % m;
        break;
    case EGEightTurn_Ring2Right: // the last ball to the front
        s2 = (s2 + m - 1) % m;
        break;
    default:
        // Turn 0 and any unknown number change neither the starts nor the balls.
        return;
    }
    const bool blRing1Turned = nTurn == EGEightTurn_Ring1Left || nTurn == EGEightTurn_Ring1Right;
    const std::vector<std::int32_t>& from = blRing1Turned ? m_ring1 : m_ring2;
    std::vector<std::int32_t>& to = blRing1Turned ? m_ring2 : m_ring1;
    const std::size_t sFrom = blRing1Turned ? s1 : s2;
    const std::size_t sTo = blRing1Turned ? s2 : s1;
    // Place p of a ring sits at slot (start + p) mod m. For example, with m = 8, s1 = 1 after a
    // ring-1 turn, s2 = 0 and p = 2, ring 2's slot 2 takes ring 1's slot 3.
    for (const int p : {a, b})
        if (IsPlace(p, m))
            to[(sTo + static_cast<std::size_t>(p)) % m] = from[(sFrom + static_cast<std::size_t>(p)) % m];
}

void CGEightRings::Settle(std::size_t s1, std::size_t s2)
{
    // Charged to the work meter rather than to a budget, so the rotation always runs whole.
    CGWorkMeter::Count(static_cast<std::int64_t>(m_ring1.size() + m_ring2.size()));
    // Both starts are results of mod m, so they stay below the size and the rotation point is
    // valid.
    std::rotate(m_ring1.begin(), m_ring1.begin() + static_cast<std::ptrdiff_t>(s1), m_ring1.end());
    std::rotate(m_ring2.begin(), m_ring2.begin() + static_cast<std::ptrdiff_t>(s2), m_ring2.end());
}

void CGEightRings::Turn(int nTurn, int a, int b)
{
    if (m_ring1.empty() || m_ring1.size() != m_ring2.size())
        return;
    std::size_t s1 = 0, s2 = 0;
    TurnStarts(nTurn, a, b, s1, s2);
    Settle(s1, s2);
}

bool CGEightRings::Shuffle(std::int64_t nTurns, int a, int b, CGWorkBudget& budget)
{
    const bool blTurns = !m_ring1.empty() && m_ring1.size() == m_ring2.size();
    std::size_t s1 = 0, s2 = 0;
    bool blWhole = true;
    for (std::int64_t i = 0; i < nTurns; ++i)
    {
        if (!budget.Take(1))
        {
            blWhole = false;
            break;
        }
        // Maps the draw onto the turn numbers 1 to 4.
        const int nTurn = WinRand() % 4 + 1;
        // A turn is still drawn and charged when the rings cannot turn, so the budget cost depends
        // only on nTurns.
        if (blTurns)
            TurnStarts(nTurn, a, b, s1, s2);
    }
    // A shuffle cut short by the budget still settles the turns it made.
    if (blTurns)
        Settle(s1, s2);
    return blWhole;
}

int CGEightRings::CountMatched() const
{
    CGWorkMeter::Count(static_cast<std::int64_t>(m_ring1.size()));
    // Counts ring 1's kind-0 balls; a solved ring gives the full size.
    return static_cast<int>(std::count(m_ring1.begin(), m_ring1.end(), 0));
}

} // namespace GE20
