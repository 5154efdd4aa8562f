// Which of the records the Extensive Scan found belong to the volume being listed. A record belongs to
// one volume only, the innermost that holds it: a volume stored as a file on another (a disk
// image) has records of its own numbers, and where the outer volume took them by their sectors it
// listed the inner files in its own folders of the same numbers and saved them as its own, zeros or
// other bytes. So a record is the volume's where it lies inside the volume but not inside another
// volume the search found within it.
#pragma once

#include "engine/state/EngineState.h"
#include "engine/state/FoundRecords.h"

#include <cstdint>
#include <utility>
#include <vector>

// The folder a record of another volume that this volume's sectors hold is put under while this volume
// is listed: none, so that it is neither listed nor saved as this volume's (each record is placed again
// from the parent reference the search kept as its own volume is listed).
constexpr uint32_t kAnotherVolumesRecord = 0xFFFFFFFD;

class VolumeOwnRecords {
public:
    // The volume of `params` and the volumes the search found.
    VolumeOwnRecords(const VolumeParameterBlock& params, const FoundPartitionRecord* found);

    bool Holds(uint64_t sector) const;
    // Whether the sector lies inside the volume, its own record or not.
    bool InsideVolume(uint64_t sector) const { return sector >= m_first && sector < m_end; }

private:
    static bool In(const std::vector<std::pair<uint64_t, uint64_t>>& ranges, uint64_t sector);
    static void KeepFarthestEnds(std::vector<std::pair<uint64_t, uint64_t>>& ranges);

    uint64_t m_first;  // the volume's sectors after its cluster base, to its end
    uint64_t m_end;
    // The volumes found inside this one, each [first, end), sorted by first, its end the farthest of
    // those up to it.
    std::vector<std::pair<uint64_t, uint64_t>> m_inner;
};
