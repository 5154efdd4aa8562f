// Whether the FATs themselves tie a free cluster of live entries to this volume's folders: a live
// folder whose chain the FATs cut keeps its later clusters' entries live, and each of them names a
// chain that the FATs still keep whole. The rule:
//  - every live short entry of the cluster that names a cluster (not "." or "..", not a volume label)
//    names one inside the volume, in use in the FATs, that no other entry names (the entries found,
//    and those of every free cluster of entries read);
//  - a file's chain from there ends with an end mark after exactly as many clusters as its size
//    takes (one at least); a folder's ends with an end mark;
//  - one such entry at least.
// A disk image's folders and records shaped as entries kept as a file's data name another volume's
// numbers: on this volume those are free (the image's own clusters), named by this volume's own
// entries, or chains of other lengths.
#pragma once

#include "engine/scan/ClusterNameCounts.h"
#include "engine/scan/EntryTypeProof.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

// A chain that a live entry names: its first cluster, and the clusters its size takes (0: a folder).
struct NamedChain {
    uint32_t cluster = 0;
    uint64_t clusters = 0;
};

// The chains the live short entries of `entries` (up to the end entry) name; false where one of them
// cannot be a chain of this volume (a first cluster outside it, a file of no bytes that names a
// cluster, or of more bytes than the volume holds).
bool NamedChainsOf(const EntryTypeVolume& volume, const uint8_t* entries, size_t size, std::vector<NamedChain>& chains);

// Whether the FATs end the chain from `cluster` with an end mark after exactly `clusters` clusters
// (any number for 0); a cluster free or out of the volume ends nothing.
using ChainFits = std::function<bool(uint32_t cluster, uint64_t clusters)>;

// The rule above for `chains` (NamedChainsOf), `names` holding every entry found or read.
bool ChainsTieEntries(const std::vector<NamedChain>& chains, const ChainFits& fits, const ClusterNameCounts& names);
