/*
 * Finds which clusters of a deleted file's runs another file holds, and rewrites those runs so
 * that the held stretches become sparse, widened to whole compression units. The verdict for each
 * cluster comes from the volume bitmap, the MFT records' claims, or both. The bitmap and the
 * claims are read once into one file-wide cache, keyed by cluster base, sectors per cluster, first
 * MFT run start and cluster count. The cache is dropped whole when any key changes or when
 * ForgetSavedVolumeBitmap is called.
 */
#include "engine/save/ClustersInUse.h"

#include "engine/ntfs/MftClusterClaims.h"
#include "engine/ntfs/NtfsEntryLists.h"
#include "engine/state/EngineState.h"
#include "engine/state/VolumeEnd.h"
#include "engine/volume/EngineSectorSource.h"

#include <algorithm>
#include <memory>

namespace {

// An interval of virtual clusters [first, end).
struct VcnRange {
    uint64_t first = 0;
    uint64_t end = 0;
};

// The runs' in-use clusters among the first `clusters`, widened to whole units and joined, in order.
std::vector<VcnRange> RangesInUse(const std::vector<ClusterRun>& runs, uint64_t clusters, uint64_t unit,
    const std::function<ClusterHeld(uint64_t)>& held, ClustersTaken& counted)
{
    // Ranges come out in rising order because `vcn` only grows, and a range whose end reaches the
    // next range's first joins it. With `unit` 16, held VCNs 35, 40 and 50 give [32,48) and then
    // [48,64), joined into [32,64).
    std::vector<VcnRange> ranges;
    uint64_t vcn = 0;
    for (const ClusterRun& run : runs) {
        if (vcn >= clusters)
            break;
        // A run that reaches past `clusters` is cut there; a sparse run only advances `vcn`, since
        // it names no disk cluster.
        const uint64_t length = std::min(run.length, clusters - vcn);
        for (uint64_t i = 0; !run.sparse && i < length; ++i) {
            const ClusterHeld h = held(run.lcn + i);
            // Clusters of unknown use stay the file's: they are counted as own and only set
            // `unknown`.
            if (h == ClusterHeld::kOwn || h == ClusterHeld::kUnknown) {
                ++counted.own;
                counted.unknown = counted.unknown || h == ClusterHeld::kUnknown;
                continue;
            }
            ++(h == ClusterHeld::kLive ? counted.taken : counted.later);
            const uint64_t at = vcn + i;
            const uint64_t first = at - at % unit;
            const uint64_t end = first + unit;
            if (!ranges.empty() && ranges.back().end >= first)
                ranges.back().end = std::max(ranges.back().end, end);
            else
                ranges.push_back({first, end});
        }
        vcn += length;
    }
    return ranges;
}

struct SavedBitmap {
    bool read = false;
    uint64_t clusterBase = 0;
    uint32_t sectorsPerCluster = 0;
    uint64_t mftStart = 0;
    uint64_t clusters = 0;
    std::unique_ptr<morvick::VolumeBitmap> bitmap;  // null where it could not be read
    bool holdersRead = false;
    std::unique_ptr<VolumeClusterHolders> holders;  // null where the MFT has no runs
};
SavedBitmap g_savedBitmap;

// The saved volume's cache, emptied where the volume it was read for is not the one saved now.
SavedBitmap& SavedFor(morvick::EngineSectorSource& disk)
{
    const VolumeParameterBlock& b = g_VolumeParams;
    const uint64_t clusters = ChosenVolumeClusters(disk);
    const uint64_t mftStart = g_MftRunTable.start.empty() ? 0 : g_MftRunTable.start.front();
    SavedBitmap& saved = g_savedBitmap;
    // A change in any of these four means another volume, so the whole cache, bitmap and holders
    // included, is dropped and rekeyed.
    if (saved.clusterBase != b.clusterBase || saved.sectorsPerCluster != b.sectorsPerCluster ||
        saved.mftStart != mftStart || saved.clusters != clusters) {
        saved = SavedBitmap();
        saved.clusterBase = b.clusterBase;
        saved.sectorsPerCluster = b.sectorsPerCluster;
        saved.mftStart = mftStart;
        saved.clusters = clusters;
    }
    return saved;
}

}  // namespace

ClustersTaken SparseOutClustersInUse(std::vector<ClusterRun>& runs, uint64_t clusters, uint64_t unit,
    const std::function<morvick::ClusterUse(uint64_t lcn)>& use)
{
    return SparseOutHeldClusters(runs, clusters, unit, [&use](uint64_t lcn) {
        const morvick::ClusterUse u = use(lcn);
        return u == morvick::ClusterUse::kInUse ? ClusterHeld::kLive
            : u == morvick::ClusterUse::kFree   ? ClusterHeld::kOwn
                                                : ClusterHeld::kUnknown;
    });
}

ClustersTaken SparseOutHeldClusters(std::vector<ClusterRun>& runs, uint64_t clusters, uint64_t unit,
    const std::function<ClusterHeld(uint64_t lcn)>& held)
{
    ClustersTaken counted;
    // A `unit` of 0 is taken as 1, which also keeps `at % unit` in RangesInUse from dividing by
    // zero.
    unit = std::max<uint64_t>(unit, 1);
    const std::vector<VcnRange> ranges = RangesInUse(runs, clusters, unit, held, counted);
    if (ranges.empty())
        return counted;
    std::vector<ClusterRun> out;
    auto append = [&out](uint64_t length, uint64_t lcn, bool sparse) {
        if (length == 0)
            return;
        if (sparse && !out.empty() && out.back().sparse)
            out.back().length += length;
        else
            out.push_back({length, lcn, sparse});
    };
    uint64_t vcn = 0;
    size_t next = 0;  // the first range that does not end at or before `vcn`
    for (const ClusterRun& run : runs) {
        uint64_t at = 0;  // clusters of the run placed
        while (at < run.length) {
            const uint64_t here = vcn + at;
            // `here` only rises across runs, so a range once passed stays passed, and the rewrite
            // is a single pass over runs and ranges.
            while (next < ranges.size() && ranges[next].end <= here)
                ++next;
            uint64_t length = run.length - at;
            bool inUse = false;
            // Each piece stops at the next range edge or at the run's end, so it lies wholly
            // inside or wholly outside a range; past the last range, the rest of the run is one
            // piece.
            if (next < ranges.size()) {
                if (ranges[next].first <= here) {
                    inUse = true;
                    length = std::min(length, ranges[next].end - here);
                } else {
                    length = std::min(length, ranges[next].first - here);
                }
            }
            // E.g. a run of 10 at LCN 100 from VCN 0 with range [4,8) becomes 4 clusters at 100, 4
            // sparse, then 2 at 108. A sparse piece joins a sparse run just before it and keeps
            // that run's LCN.
            append(length, run.sparse ? 0 : run.lcn + at, run.sparse || inUse);
            at += length;
        }
        vcn += run.length;
    }
    runs = std::move(out);
    return counted;
}

morvick::VolumeBitmap* SavedVolumeBitmap()
{
    morvick::EngineSectorSource disk;
    SavedBitmap& saved = SavedFor(disk);
    // `read` is set before the attempt, so a bitmap that fails to open is not tried again until
    // the cache is dropped; callers get null until then.
    if (!saved.read) {
        saved.read = true;
        auto bitmap = std::make_unique<morvick::VolumeBitmap>();
        if (bitmap->Open(disk, g_MftRunTable, saved.clusterBase, saved.sectorsPerCluster, saved.clusters))
            saved.bitmap = std::move(bitmap);
    }
    return saved.bitmap.get();
}

const VolumeClusterHolders* SavedClusterHolders()
{
    morvick::EngineSectorSource disk;
    SavedBitmap& saved = SavedFor(disk);
    if (!saved.holdersRead) {
        saved.holdersRead = true;
        // Without MFT runs `holders` stays null, and HolderOfCluster then answers from the bitmap
        // bit alone.
        if (!g_MftRunTable.start.empty()) {
            morvick::MftClusterClaims read = morvick::ReadMftClusterClaims(disk, g_MftRunTable, saved.clusters);
            auto holders = std::make_unique<VolumeClusterHolders>();
            holders->holders.Build(std::move(read.claims));
            holders->complete = read.complete;
            saved.holders = std::move(holders);
        }
    }
    return saved.holders.get();
}

ClusterHeld HolderOfCluster(morvick::ClusterUse bit, const VolumeClusterHolders* volume, uint64_t lcn,
    uint64_t record, uint64_t written, bool& disagreed)
{
    if (volume == nullptr) {
        return bit == morvick::ClusterUse::kInUse ? ClusterHeld::kLive
            : bit == morvick::ClusterUse::kFree   ? ClusterHeld::kOwn
                                                  : ClusterHeld::kUnknown;
    }
    const morvick::ClusterHolder holder = volume->holders.HolderFor(lcn, record, written);
    if (holder == morvick::ClusterHolder::kLive)
        return ClusterHeld::kLive;
    // A record that could not be read may be the one in use that the bit stands for.
    if (!volume->complete && bit != morvick::ClusterUse::kFree)
        return bit == morvick::ClusterUse::kInUse ? ClusterHeld::kLive : ClusterHeld::kUnknown;
    // A set bit that no record in use explains (a deletion whose bitmap was never written back) does not
    // take the cluster from the deleted files: the records in use are the last word.
    if (bit == morvick::ClusterUse::kInUse)
        disagreed = true;
    // kNeither is treated like kLaterDeleted: the cluster is taken from the asking file and
    // counted under `later`.
    return holder == morvick::ClusterHolder::kOwn ? ClusterHeld::kOwn : ClusterHeld::kLaterDeleted;
}

void ForgetSavedVolumeBitmap()
{
    // Resets the keys and both read flags, so the next call reads the bitmap and claims again,
    // even for the same volume.
    g_savedBitmap = SavedBitmap();
}
