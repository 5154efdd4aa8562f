// Copies of a FAT volume's own folders that the Extensive Scan bound to it (engine/extensive/
// FatVolumeAnalysis.h): a backup of the volume's first sectors, or of its folders' clusters, written
// to a file on it. Their entries name this volume's clusters. Where the folder copied is still in its
// place, it is read there and the copy is not read; where it is gone (its first cluster no longer
// begins it: other files took it since), the copy is all that is left of its entries, and a copy in a
// free cluster (the file deleted) is read as that folder, deleted, at the cluster the copy lies at:
// its first cluster alone, for the copy's next clusters hold what followed it in the copy, not the
// folder's next clusters.
#pragma once

#include "engine/state/FoundRecords.h"

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// The first sector of the browsed volume's cluster `cluster`.
uint64_t VolumeClusterSector(uint32_t cluster);

// The folder whose copy the free cluster `cluster` of the browsed volume holds (the cluster its "."
// entry names), 0 where it holds none: no folder begins there, the folder it names is in its place, or
// the cluster is in use (or the volume's FAT is not known).
uint32_t CopiedFolder(uint32_t cluster);

// Appends a deleted folder "Dir" and its cluster for each found directory of `copies` (copies bound to
// the browsed volume, off its line of clusters) that lies at a free cluster's start and copies a folder
// gone from its place and not among `clusters` (the folders appended, to which it adds the copy's).
// Gives, by the first cluster of each folder copied, the cluster of its copy.
std::unordered_map<uint32_t, uint32_t> AppendFolderCopies(const std::vector<const FoundFatDirectoryRecord*>& copies,
    std::unordered_set<uint32_t>& clusters);
