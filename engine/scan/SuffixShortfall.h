// A sequence of small numbers whose running sum is asked from any place on: how far below zero it
// falls at its lowest. Read as the name parts cut at a folder's end (+1) and the clusters that go on
// with such a name (-1), in the order of their clusters, that is how many of the latter no part cut
// before them can account for. A value can be changed later; each question and change costs the
// logarithm of the sequence's length.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class SuffixShortfall {
public:
    explicit SuffixShortfall(const std::vector<int32_t>& values);

    void Set(size_t at, int32_t value);
    // The lowest running sum of the values from `from` on, as a number of zero or more (0 where it
    // never falls below zero, or `from` is past the end).
    uint64_t From(size_t from) const;

private:
    struct Node {
        int64_t sum = 0;
        int64_t low = 0;  // the lowest running sum of its values, 0 for none
    };
    static Node Join(const Node& left, const Node& right);

    size_t m_size = 1;
    std::vector<Node> m_nodes;  // a binary tree over the values, the leaves from m_size on
};
