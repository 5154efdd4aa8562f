/*
 * Sweeps the claims' start and end edges in cluster order and cuts the volume into segments. Each
 * segment records whether a record in use covers it, and the latest time, one record and the count
 * of records among the deleted records that cover it. A lookup then binary-searches the segment
 * holding a cluster and ranks the asking record against it.
 */
#include "engine/ntfs/ClusterHolders.h"

#include <algorithm>

namespace morvick {

namespace {

struct Edge {
    uint64_t at = 0;
    size_t claim = 0;
    bool opens = false;
};

}  // namespace

void ClusterHolders::Build(std::vector<ClusterClaim> claims)
{
    segments_.clear();
    std::vector<Edge> edges;
    edges.reserve(claims.size() * 2);
    for (size_t i = 0; i < claims.size(); ++i) {
        const ClusterClaim& c = claims[i];
        // A run that would wrap past the last cluster number is no run of any volume.
        if (c.length == 0 || c.lcn > UINT64_MAX - c.length)
            continue;
        edges.push_back({c.lcn, i, true});
        edges.push_back({c.lcn + c.length, i, false});
    }
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.at < b.at; });
    // A count rather than a flag, since live runs may overlap: two live runs over cluster 5 leave
    // it live until both have closed.
    uint64_t live = 0;
    // Deleted records covering the place now: by time, then record, with the runs each has open here.
    std::map<uint64_t, std::map<uint64_t, uint32_t>> deleted;
    for (size_t i = 0; i < edges.size();) {
        const uint64_t at = edges[i].at;
        for (; i < edges.size() && edges[i].at == at; ++i) {
            const ClusterClaim& c = claims[edges[i].claim];
            if (c.live) {
                live = edges[i].opens ? live + 1 : live - 1;
                continue;
            }
            auto& records = deleted[c.written];
            if (edges[i].opens) {
                ++records[c.record];
                continue;
            }
            auto r = records.find(c.record);
            if (--r->second == 0)
                records.erase(r);
            if (records.empty())
                deleted.erase(c.written);
        }
        // Every edge at `at` is applied before the segment is taken, so the segment describes the
        // clusters from `at` up to the next edge.
        Segment s;
        s.first = at;
        s.live = live > 0;
        if (!deleted.empty()) {
            const auto& top = *deleted.rbegin();
            s.claimed = true;
            s.latest = top.first;
            // The inner map orders records, so of several records with the latest time the lowest
            // number is kept; HolderFor relies on it only when the count is 1.
            s.latestRecord = top.second.begin()->first;
            s.latestRecords = static_cast<uint32_t>(top.second.size());
        }
        // A segment equal to the previous one in all but `first` is dropped, which widens the
        // previous one. A stretch that no claim covers still gets a segment, which HolderFor
        // answers with kOwn.
        if (!segments_.empty()) {
            const Segment& p = segments_.back();
            if (p.live == s.live && p.claimed == s.claimed && p.latest == s.latest &&
                p.latestRecord == s.latestRecord && p.latestRecords == s.latestRecords)
                continue;
        }
        segments_.push_back(s);
    }
}

const ClusterHolders::Segment* ClusterHolders::SegmentOf(uint64_t lcn) const
{
    // Finds the last segment whose `first` is at or below `lcn`; a cluster below the lowest
    // claimed one has none.
    auto after = std::upper_bound(segments_.begin(), segments_.end(), lcn,
        [](uint64_t value, const Segment& s) { return value < s.first; });
    return after == segments_.begin() ? nullptr : &*(after - 1);
}

bool ClusterHolders::LiveNames(uint64_t lcn) const
{
    const Segment* s = SegmentOf(lcn);
    return s != nullptr && s->live;
}

ClusterHolder ClusterHolders::HolderFor(uint64_t lcn, uint64_t record, uint64_t written) const
{
    const Segment* s = SegmentOf(lcn);
    if (s == nullptr)
        return ClusterHolder::kOwn;
    if (s->live)
        return ClusterHolder::kLive;
    // E.g. live [10,15) and deleted record 7 of time 100 over [12,20): cluster 16 asked by record
    // 9 of time 50 gives kLaterDeleted, of time 200 kOwn, of time 100 kNeither, and by record 7 of
    // time 100 kOwn.
    if (!s->claimed || s->latest < written)
        return ClusterHolder::kOwn;
    if (s->latest > written)
        return ClusterHolder::kLaterDeleted;
    // Of the same time: the file's own only where no other record of that time names it.
    return s->latestRecords == 1 && s->latestRecord == record ? ClusterHolder::kOwn : ClusterHolder::kNeither;
}

}  // namespace morvick
