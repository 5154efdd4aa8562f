// The latest time among the claims that cover each of a fixed set of places: a claim raises the
// places of the set inside its range to its time where that is later, a question reads one place.
// Both cost the logarithm of the set's size, however long the range and however many claims cover a
// place (a tree over the places, each node holding the latest time of the claims that cover it whole).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class ClaimTimesAt {
public:
    ClaimTimesAt() = default;
    // `places` in increasing order.
    explicit ClaimTimesAt(std::vector<uint64_t> places);

    bool Holds(uint64_t place) const;
    // A claim of the places in [from, to) at `time`.
    void Raise(uint64_t from, uint64_t to, uint32_t time);
    // The latest time of the claims that cover `place` (one of the set), 0 where none does.
    uint32_t At(uint64_t place) const;

private:
    std::vector<uint64_t> m_places;
    size_t m_size = 0;
    std::vector<uint32_t> m_latest;  // by node, the leaves from m_size on
};
