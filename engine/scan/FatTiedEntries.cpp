/*
 * Turns a cluster's live short entries into the chains they name (NamedChainsOf), refusing any
 * entry that cannot be this volume's, then tests those chains (ChainsTieEntries). Each first
 * cluster must be named once among all entries noted, and the FAT callback must confirm the
 * chain's length.
 */
#include "engine/scan/FatTiedEntries.h"

#include "engine/fat/FatDirectoryEntry.h"
#include "engine/image/SectorSize.h"

namespace {

constexpr size_t kEntry = morvick::kFatDirectoryEntrySize;
constexpr uint8_t kVolumeLabel = 0x08;

bool IsDotEntry(const uint8_t* e)
{
    // Matches "." or ".." padded with a space.
    return e[0] == '.' && (e[1] == ' ' || (e[1] == '.' && e[2] == ' '));
}

}  // namespace

bool NamedChainsOf(const EntryTypeVolume& volume, const uint8_t* entries, size_t size, std::vector<NamedChain>& chains)
{
    chains.clear();
    const uint64_t bytesPerCluster = uint64_t{volume.sectorsPerCluster} * kSectorSize;
    for (size_t off = 0; off + kEntry <= size; off += kEntry) {
        const uint8_t* e = entries + off;
        if (e[0] == 0)
            break;
        if (e[0] == morvick::kFatDeletedMark || e[11] == morvick::kFatAttrLongName || (e[11] & kVolumeLabel) != 0 ||
            IsDotEntry(e))
            continue;
        const morvick::FatShortEntry entry = morvick::DecodeFatShortEntry(e, volume.fat32);
        const bool folder = (entry.attributes & morvick::kFatAttrDirectory) != 0;
        // A file of bytes with cluster 0 falls through to the range test below and fails the whole
        // cluster.
        if (entry.firstCluster == 0 && (folder || entry.size == 0))
            continue;  // an empty file names no cluster
        if (entry.firstCluster < 2 || entry.firstCluster - 2 >= volume.clusterCount || bytesPerCluster == 0)
            return false;
        // The size read from the entry is bounded by the volume before it sizes a walk of the FATs.
        const uint64_t clusters = folder ? 0 : (uint64_t{entry.size} + bytesPerCluster - 1) / bytesPerCluster;
        // E.g. 2048-byte clusters and size 5000 give 3 clusters; with 100 clusters, first cluster
        // 99 (index 97) leaves room for exactly 3.
        if (!folder && (clusters == 0 || clusters > volume.clusterCount - (entry.firstCluster - 2)))
            return false;
        chains.push_back({entry.firstCluster, clusters});
    }
    return true;
}

bool ChainsTieEntries(const std::vector<NamedChain>& chains, const ChainFits& fits, const ClusterNameCounts& names)
{
    if (chains.empty() || !fits)
        return false;
    for (const NamedChain& chain : chains) {
        // The cluster's own entry was already noted in `names`, so a count above 1 means another
        // entry accounts for that chain.
        if (names.Count(chain.cluster) != 1 || !fits(chain.cluster, chain.clusters))
            return false;
    }
    return true;
}
