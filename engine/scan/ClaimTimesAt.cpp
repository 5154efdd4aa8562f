/*
 * Keeps a tree over the sorted places, with leaves at m_size plus each place's index. Raise stores
 * a claim's time in the few nodes that cover its index range whole, and At takes the maximum along
 * the path from one leaf up to the root.
 */
#include "engine/scan/ClaimTimesAt.h"

#include <algorithm>

ClaimTimesAt::ClaimTimesAt(std::vector<uint64_t> places) : m_places(std::move(places))
{
    // m_size becomes the smallest power of two that is at least the count of places, and at least
    // 1. For example, 5 places give m_size 8 and 16 nodes, of which node 0 is unused.
    m_size = 1;
    while (m_size < m_places.size())
        m_size *= 2;
    m_latest.assign(2 * m_size, 0);
}

bool ClaimTimesAt::Holds(uint64_t place) const
{
    return std::binary_search(m_places.begin(), m_places.end(), place);
}

void ClaimTimesAt::Raise(uint64_t from, uint64_t to, uint32_t time)
{
    size_t lo = static_cast<size_t>(std::lower_bound(m_places.begin(), m_places.end(), from) - m_places.begin());
    // Both bounds use lower_bound, so the index range holds exactly the places in [from, to). When
    // from >= to, the range is empty and nothing changes.
    size_t hi = static_cast<size_t>(std::lower_bound(m_places.begin(), m_places.end(), to) - m_places.begin());
    // The nodes that cover [lo, hi) whole, found going up from both ends.
    for (lo += m_size, hi += m_size; lo < hi; lo /= 2, hi /= 2) {
        if (lo & 1) {
            m_latest[lo] = std::max(m_latest[lo], time);
            ++lo;
        }
        if (hi & 1) {
            --hi;
            m_latest[hi] = std::max(m_latest[hi], time);
        }
    }
}

uint32_t ClaimTimesAt::At(uint64_t place) const
{
    const auto it = std::lower_bound(m_places.begin(), m_places.end(), place);
    // A place outside the set reads 0.
    if (it == m_places.end() || *it != place)
        return 0;
    uint32_t latest = 0;
    for (size_t node = m_size + static_cast<size_t>(it - m_places.begin()); node > 0; node /= 2)
        latest = std::max(latest, m_latest[node]);
    return latest;
}
