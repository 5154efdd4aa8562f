#include "engine/scan/SuffixShortfall.h"

#include <algorithm>

SuffixShortfall::SuffixShortfall(const std::vector<int32_t>& values)
{
    while (m_size < values.size())
        m_size *= 2;
    m_nodes.resize(2 * m_size);
    for (size_t i = 0; i < values.size(); ++i)
        m_nodes[m_size + i] = {values[i], std::min<int64_t>(0, values[i])};
    for (size_t i = m_size - 1; i > 0; --i)
        m_nodes[i] = Join(m_nodes[2 * i], m_nodes[2 * i + 1]);
}

SuffixShortfall::Node SuffixShortfall::Join(const Node& left, const Node& right)
{
    return {left.sum + right.sum, std::min(left.low, left.sum + right.low)};
}

void SuffixShortfall::Set(size_t at, int32_t value)
{
    if (at >= m_size)
        return;
    size_t i = m_size + at;
    m_nodes[i] = {value, std::min<int64_t>(0, value)};
    for (i /= 2; i > 0; i /= 2)
        m_nodes[i] = Join(m_nodes[2 * i], m_nodes[2 * i + 1]);
}

uint64_t SuffixShortfall::From(size_t from) const
{
    if (from >= m_size)
        return 0;
    // The nodes that cover [from, end), left to right: going up from `from`, each node that begins
    // where the last one ended (the end of the tree needs no nodes of its own on the right).
    Node sum;
    for (size_t lo = m_size + from, hi = 2 * m_size; lo < hi; lo /= 2, hi /= 2) {
        if (lo & 1)
            sum = Join(sum, m_nodes[lo++]);
    }
    return static_cast<uint64_t>(-sum.low);
}
