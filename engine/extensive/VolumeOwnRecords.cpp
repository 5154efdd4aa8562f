#include "engine/extensive/VolumeOwnRecords.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

VolumeOwnRecords::VolumeOwnRecords(const VolumeParameterBlock& params, const FoundPartitionRecord* found)
    : m_first(uint64_t{params.clusterBase} + 1), m_end(uint64_t{params.volumeEnd} + 1)
{
    for (const FoundPartitionRecord* r = found; r; r = r->next) {
        if (r->clusterBase >= m_first && r->volumeEnd < m_end && r->volumeEnd >= r->clusterBase)
            m_inner.emplace_back(uint64_t{r->clusterBase}, r->volumeEnd + 1);
    }
    KeepFarthestEnds(m_inner);
}

bool VolumeOwnRecords::Holds(uint64_t sector) const
{
    return InsideVolume(sector) && !In(m_inner, sector);
}

// Whether a range holds the sector. Ranges may overlap (volumes found inside each other): each keeps
// the farthest end of the ranges up to it, so the last range beginning at or before the sector tells.
bool VolumeOwnRecords::In(const std::vector<std::pair<uint64_t, uint64_t>>& ranges, uint64_t sector)
{
    auto after = std::upper_bound(ranges.begin(), ranges.end(), std::make_pair(sector, UINT64_MAX));
    return after != ranges.begin() && sector < std::prev(after)->second;
}

void VolumeOwnRecords::KeepFarthestEnds(std::vector<std::pair<uint64_t, uint64_t>>& ranges)
{
    std::sort(ranges.begin(), ranges.end());
    for (size_t i = 1; i < ranges.size(); ++i)
        ranges[i].second = std::max(ranges[i].second, ranges[i - 1].second);
}
