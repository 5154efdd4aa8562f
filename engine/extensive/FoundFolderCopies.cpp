/*
 * Finds, on the browsed volume described by g_VolumeParams, free clusters that hold a copy of a
 * folder whose own first cluster no longer begins it. Such copies are listed as deleted folders.
 * CopiedFolder reads a cluster's "." entry, checks that the folder it names is gone from its own
 * cluster, and checks the FAT for a free link. AppendFolderCopies keeps only found directories at
 * a cluster start that pass that test. It adds each copy's cluster to the caller's set and appends
 * a "Dir" folder for it.
 */
#include "engine/extensive/FoundFolderCopies.h"

#include "engine/fat/FatDirectoryStart.h"
#include "engine/fat/FatEntryLists.h"
#include "engine/fat/FatTable.h"
#include "engine/image/SectorReader.h"
#include "engine/image/SectorSize.h"
#include "engine/listing/ResultListing.h"
#include "engine/state/EngineState.h"
#include "engine/volume/EngineSectorSource.h"

#include <string>

namespace {

// The cluster named by the "." entry of the folder that begins at `sector`, 0 where none begins there.
uint32_t DotCluster(uint64_t sector)
{
    uint8_t first[kSectorSize];
    morvick::FatDirectoryStart start;
    const bool fat32 = g_VolumeParams.browsedFileSystemType == FileSystemKind::kFat32;
    // An unreadable sector or a missing folder start gives 0, which callers reject because it is
    // below 2.
    if (!ReadSectors(sector, 1, first) || !morvick::ReadFatDirectoryStart(first, sizeof first, fat32, start))
        return 0;
    return start.cluster;
}

}  // namespace

uint64_t VolumeClusterSector(uint32_t cluster)
{
    const VolumeParameterBlock& b = g_VolumeParams;
    // With base 500 and 8 sectors per cluster, cluster 3 starts at sector 524.
    return b.clusterBase + uint64_t{cluster} * b.sectorsPerCluster;
}

uint32_t CopiedFolder(uint32_t cluster)
{
    const VolumeParameterBlock& b = g_VolumeParams;
    const uint32_t clusters = ChosenVolumeClusterCount();
    // Cluster numbers start at 2, so with 100 clusters only clusters 2 to 101 pass.
    if (b.firstFat == 0 || cluster < 2 || cluster - 2 >= clusters)
        return 0;
    const uint32_t copied = DotCluster(VolumeClusterSector(cluster));
    // A copy must name another cluster in range whose own "." no longer names itself.
    if (copied < 2 || copied == cluster || copied - 2 >= clusters || DotCluster(VolumeClusterSector(copied)) == copied)
        return 0;
    morvick::EngineSectorSource disk;
    morvick::FatTable fat(disk, b.browsedFileSystemType, b.firstFat, b.sectorsPerFat, clusters);
    uint32_t next = 0;
    return fat.Lookup(cluster, next) == morvick::FatLink::Free ? copied : 0;
}

std::unordered_map<uint32_t, uint32_t> AppendFolderCopies(const std::vector<const FoundFatDirectoryRecord*>& copies,
    std::unordered_set<uint32_t>& clusters)
{
    const uint64_t base = g_VolumeParams.clusterBase;
    const uint32_t sectorsPerCluster = g_VolumeParams.sectorsPerCluster;
    std::unordered_map<uint32_t, uint32_t> read;
    for (const FoundFatDirectoryRecord* r : copies) {
        // Only a copy at a cluster's start is a folder of this volume's clusters to list.
        if (sectorsPerCluster == 0 || r->sector < base || (r->sector - base) % sectorsPerCluster != 0 ||
            clusters.count(r->firstCluster) != 0 || read.count(r->firstCluster) != 0)
            continue;
        // Sector 524 with base 500 and 8 sectors per cluster gives cluster 3 once the modulo test
        // has passed.
        const uint64_t at = (r->sector - base) / sectorsPerCluster;
        if (at > UINT32_MAX || CopiedFolder(static_cast<uint32_t>(at)) != r->firstCluster)
            continue;
        const uint32_t cluster = static_cast<uint32_t>(at);
        // A cluster already in the set is not appended a second time.
        if (!clusters.insert(cluster).second)
            continue;
        AppendNewFatFolder(u"Dir" + DecimalText(cluster), cluster, r->parentCluster, r->dotValue1, r->dotValue2, 0, 1);
        read.emplace(r->firstCluster, cluster);
    }
    // Keyed by the first cluster of the folder copied, with the cluster holding its copy as the
    // value.
    return read;
}
