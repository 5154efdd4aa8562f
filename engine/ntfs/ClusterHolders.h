// Which record of a volume holds each cluster that records name: any record in use before all others,
// else among deleted records the one written last. Built once from every claim, sorted by cluster,
// and asked a cluster at a time in logarithmic time: never a comparison of every record with every
// other.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

namespace morvick {

// A run of clusters a record names: `live` where the record is in use now; `record` tells records
// apart; `written` is when a deleted record was created or written last, whichever is later.
struct ClusterClaim {
    uint64_t lcn = 0;
    uint64_t length = 0;
    uint64_t record = 0;
    uint64_t written = 0;
    bool live = false;
};

enum class ClusterHolder {
    kOwn,           // no record in use and no deleted record written later names it
    kLive,          // a record in use names it
    kLaterDeleted,  // a deleted record written later names it
    kNeither,       // another deleted record of the same time names it: the disk tells neither's
};

class ClusterHolders {
public:
    void Build(std::vector<ClusterClaim> claims);

    // Whether a record in use names `lcn`.
    bool LiveNames(uint64_t lcn) const;

    // Who holds `lcn` against deleted record `record` of time `written` (a record no claim names, such
    // as one found outside the volume's MFT, is asked the same way).
    ClusterHolder HolderFor(uint64_t lcn, uint64_t record, uint64_t written) const;

private:
    // From `first` up to the next segment's first, what the claims that cover it give.
    struct Segment {
        uint64_t first = 0;
        bool live = false;
        bool claimed = false;        // a deleted record names it
        uint64_t latest = 0;         // the latest time among those deleted records
        uint64_t latestRecord = 0;   // one record of that time
        uint32_t latestRecords = 0;  // the records of that time
    };
    const Segment* SegmentOf(uint64_t lcn) const;

    std::vector<Segment> segments_;
};

}  // namespace morvick
