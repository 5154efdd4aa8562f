// Who owns each free cluster of entries that the deleted-folder search found: one decision for each,
// in the order of the clusters, by the disk's proofs in this order:
//   1. A cluster that a deleted file found claims for its data is that file's, unless all its entries
//      were made after the files whose claims cover it were last written, or in the same 2-second step
//      (no stamp orders them, and a claim is a guess): then the claim hides nothing.
//   2. The folders that can go on into it: those whose last known cluster, before it, is full (a
//      never-used entry ends the entries of a folder's last cluster) and whose next is not known, and
//      that end as it begins: inside the name it goes on with (its checksum), or with a whole entry
//      where it begins with one (not a short name with a numeric tail, made for a long name).
//   3. A cluster of live entries is a file's data (a disk image's folders, records shaped as entries),
//      unless the files its entries name begin with their types' signatures, or it is read as the
//      live entries of a live folder whose chain the FATs cut. The latter only where the FATs tie it
//      (FatTiedEntries: each of its live entries names a chain they keep whole, of the length its size
//      takes, that no other live entry names; where the first FAT begins with no media entry, a wiped
//      FAT that ties nothing, FreedFolderClusters takes every cluster of live entries as tied) and
//      that cut chain is the only one open that can go on into it. The chain is closed then, and waits
//      again only from this cluster, where its last slot is used. The cluster is listed in the chain's
//      folder only where a name runs on into it (4); else it is parked, its files live.
//   4. It goes on from a folder's last cluster only where that folder is the one that can go on into
//      it; of the free clusters of entries after that folder's end that begin with the rest of a name
//      of that checksum and part number, it is the only one left once those that another folder went
//      on into, and those that a cut of that checksum after the end and before them accounts for, are
//      left out (CutNameContinuations: a folder's own next cut accounts for its own later cluster; a
//      cluster whose folder lost its last cluster to a later file is accounted for by none); and a
//      name cut at that folder's end runs on into it: by the parts' numbers, or, for a deleted name,
//      by its checksum where nothing the FATs keep, no folder's start and no claim of another folder's
//      file written after the cluster's entries lies between (such a file may have taken the cluster
//      that went on). A cluster that two folders can go on into belongs to neither.
// What is left is parked by FreedFolderClusters: in the folder its subfolders name as their parent,
// else under "Lost Dir".
#pragma once

#include "engine/fat/FatDirectoryParser.h"
#include "engine/scan/FreeEntryClusters.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class CutNameContinuations;
class FreeClusterClaims;

class FreedClusterOwners {
public:
    // The last cluster of a folder found whose entries go on past it (its parser waits for them).
    struct FolderEnd {
        uint32_t cluster = 0;
        const morvick::FatDirectoryParser* parser = nullptr;
        uint64_t owner = 0;  // the folder its files' claims are made for
        bool live = false;   // a live folder's: the FATs cut its chain
    };
    // The bytes of a cluster (empty where it cannot be read).
    using ClusterReader = std::function<std::vector<uint8_t>(uint32_t)>;

    FreedClusterOwners(const FreeClusterClaims& free, bool fat32, ClusterReader read);
    ~FreedClusterOwners();

    // Decides every cluster of `candidates` (in the order of their clusters): sets `admitted`,
    // `liveChain` and `linked`, and which cluster goes on from which. `starts` in any order.
    void Decide(std::vector<FreeEntryCluster>& candidates, const std::vector<FreeFolderStart>& starts,
        const std::vector<FolderEnd>& ends);

    // The cluster that goes on from `cluster` (a folder's last known one), 0 where none does.
    uint32_t Next(uint32_t cluster) const;

    // Whether a claimed cluster's entries were all made after the files that claim it were written.
    static bool LaterThanClaim(const FreeEntryCluster& c, const FreeClusterClaims& free);

private:
    struct Open;
    bool GoesOn(const Open& from, const FreeEntryCluster& next, const std::vector<FreeEntryCluster>& candidates,
        const std::vector<FolderEnd>& ends);

    const FreeClusterClaims& m_free;
    bool m_fat32;
    ClusterReader m_read;
    std::vector<uint32_t> m_startClusters;  // in order
    std::vector<bool> m_startEndsInName;
    std::unordered_map<uint32_t, uint32_t> m_next;
    std::unique_ptr<CutNameContinuations> m_continuations;
};
