#include "minigames/EightRings.h"

#include <algorithm>
#include <cstddef>

#include "platform/WinText.h"

namespace GE20
{

bool CGEightRings::IsLayout(int n, int a, int b)
{
    return n >= 1 && n <= MAX_PLACES && a >= 0 && a < n && b >= 0 && b < n;
}

void CGEightRings::Clear()
{
    m_ring1.clear();
    m_ring2.clear();
}

bool CGEightRings::IsDealt(int n) const
{
    const auto nSize = static_cast<std::size_t>(n);
    return n >= 1 && m_ring1.size() == nSize && m_ring2.size() == nSize;
}

void CGEightRings::LaySolved(int n, int a, int b)
{
    m_ring1.assign(static_cast<std::size_t>(n), 0);
    m_ring2.assign(static_cast<std::size_t>(n), 1);
    m_ring2[static_cast<std::size_t>(a)] = 0;
    m_ring2[static_cast<std::size_t>(b)] = 0;
}

void CGEightRings::Turn(int nTurn, int a, int b)
{
    if (m_ring1.empty() || m_ring1.size() != m_ring2.size())
        return;
    const auto ia = static_cast<std::size_t>(a);
    const auto ib = static_cast<std::size_t>(b);
    if (ia >= m_ring1.size() || ib >= m_ring1.size())
        return;
    switch (nTurn)
    {
    case EGEightTurn_Ring1Left:
        std::rotate(m_ring1.rbegin(), m_ring1.rbegin() + 1, m_ring1.rend());
        break;
    case EGEightTurn_Ring1Right:
        std::rotate(m_ring1.begin(), m_ring1.begin() + 1, m_ring1.end());
        break;
    case EGEightTurn_Ring2Left:
        std::rotate(m_ring2.begin(), m_ring2.begin() + 1, m_ring2.end());
        break;
    case EGEightTurn_Ring2Right:
        std::rotate(m_ring2.rbegin(), m_ring2.rbegin() + 1, m_ring2.rend());
        break;
    default:
        return;
    }
    const bool blRing1Turned = nTurn == EGEightTurn_Ring1Left || nTurn == EGEightTurn_Ring1Right;
    const std::vector<std::int32_t>& from = blRing1Turned ? m_ring1 : m_ring2;
    std::vector<std::int32_t>& to = blRing1Turned ? m_ring2 : m_ring1;
    to[ia] = from[ia];
    to[ib] = from[ib];
}

void CGEightRings::Shuffle(int nTurns, int a, int b)
{
    for (int i = 0; i < nTurns; ++i)
        Turn(WinRand() % 4 + 1, a, b);
}

int CGEightRings::CountMatched() const
{
    return static_cast<int>(std::count(m_ring1.begin(), m_ring1.end(), 0));
}

} // namespace GE20
