/*
 * Marks found deleted files whose first cluster an unlisted entry written later now names. It
 * gathers the deleted files' clusters and indexes the unmatched entries and unlisted folders read
 * on those clusters. It then tests each pair against them and moves each hit from confirmed to
 * changed.
 */
#include "engine/snapshot/SnapshotRefilledClusters.h"

#include <unordered_map>
#include <unordered_set>

namespace {

// Clusters below 2 name no data: an empty file's first cluster is 0.
constexpr uint32_t kFirstDataCluster = 2;

uint32_t WrittenAt(const FatEntryRecord& r)
{
    // The date goes in the high half and the time in the low half, so one comparison orders by
    // date and then by time: date 0x5A21 with time 0x6000 gives 0x5A216000.
    return uint32_t{r.writeDate} << 16 | r.writeTime;
}

}  // namespace

void MarkRefilledFiles(const std::vector<SnapshotFilePair>& found, const RecordList<FatEntryRecord>& read,
    const RecordList<FatFolderRecord>& readFolders, const RecordList<FatFolderRecord>& listedFolders,
    const std::function<bool(const FatEntryRecord&, const FatEntryRecord&)>& same, SnapshotFileCounts& counts)
{
    std::unordered_set<uint32_t> deletedClusters;
    for (const SnapshotFilePair& pair : found) {
        if (pair.listed->deleted != 0 && pair.listed->firstCluster >= kFirstDataCluster)
            deletedClusters.insert(pair.listed->firstCluster);
    }
    // There is nothing to test when no found pair is a deleted file with a data cluster.
    if (deletedClusters.empty())
        return;
    // Entries that some listed file was found as are listed files themselves, so they never count
    // as refilling a cluster.
    std::unordered_set<const FatEntryRecord*> matched;
    for (const SnapshotFilePair& pair : found)
        matched.insert(pair.now);
    // The entries read now that name one of those clusters and that no listed file was found as.
    std::unordered_multimap<uint32_t, const FatEntryRecord*> files;
    for (const FatEntryRecord* r = read.head; r; r = r->next) {
        if (deletedClusters.count(r->firstCluster) != 0 && matched.count(r) == 0)
            files.emplace(r->firstCluster, r);
    }
    std::unordered_set<uint32_t> listedFolderClusters;
    for (const FatFolderRecord* f = listedFolders.head; f; f = f->next)
        listedFolderClusters.insert(f->firstCluster);
    std::unordered_multimap<uint32_t, const FatFolderRecord*> folders;
    for (const FatFolderRecord* f = readFolders.head; f; f = f->next) {
        if (deletedClusters.count(f->firstCluster) != 0 && listedFolderClusters.count(f->firstCluster) == 0)
            folders.emplace(f->firstCluster, f);
    }
    for (const SnapshotFilePair& pair : found) {
        FatEntryRecord* listed = pair.listed;
        // Only records deleted at call time count. Files already marked changed are skipped so
        // that their counts move only once.
        if (listed->deleted == 0 || listed->firstCluster < kFirstDataCluster || listed->changedOnDisk != 0)
            continue;
        bool refilled = false;
        auto [from, to] = files.equal_range(listed->firstCluster);
        for (; from != to && !refilled; ++from) {
            const FatEntryRecord& other = *from->second;
            // Only an entry written at or after the file counts. `same` rules out a second listing
            // of the file's own entry.
            refilled = WrittenAt(other) >= WrittenAt(*listed) && !same(*listed, other);
        }
        auto [folderFrom, folderTo] = folders.equal_range(listed->firstCluster);
        for (; folderFrom != folderTo && !refilled; ++folderFrom)
            refilled = folderFrom->second->writeDate >= listed->writeDate;
        if (refilled) {
            listed->changedOnDisk = 1;
            --counts.confirmed;
            ++counts.changed;
        }
    }
}
