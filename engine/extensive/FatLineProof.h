// Whether the folders the Extensive Scan found name the files of a FAT volume of a given line (its
// cluster size and the sector of its cluster 0), before the analysis gives them that volume: a volume
// inferred from a pair of folders, or a copy of a recorded volume's folder taken as that volume's. The
// folders of another card's image, or of a copy of this volume's folders, lie on lines of their own,
// and their entries name clusters that on a wrong line hold zeros or other files' bytes: a volume
// inferred there listed those as its files, counted saved.
// The proof: the typed files that the folders' live short entries name (of a kind known by its header:
// EntryTypeProof's kinds) begin with their headers at their first clusters on the line; more than half
// of them, one at least. Where the entries name no typed file the line is neither proved nor disproved.
// At most kMaxLineProofFolders folders' first clusters (up to 4 KiB of each) and kMaxLineProofFiles
// files' first sectors are read.
#pragma once

#include "engine/state/FoundRecords.h"

#include <cstddef>
#include <cstdint>
#include <vector>

constexpr size_t kMaxLineProofFolders = 32;
constexpr size_t kMaxLineProofFiles = 32;

enum class FatLineProof {
    kProved,     // more than half of the typed files begin with their headers on the line
    kDisproved,  // typed files were read, and no more than half begin so
    kUntold,     // the entries name no typed file inside the volume
};

struct FatLine {
    uint32_t sectorsPerCluster = 0;
    uint64_t clusterBase = 0;
    uint64_t endSector = 0;  // the volume's end, 0 where it is not known
    bool fat32 = false;      // the entries' high cluster words count
};

// The proof for the folders found (their first sectors where the search met them) on `line`.
FatLineProof ProveFatLine(const std::vector<const FoundFatDirectoryRecord*>& folders, const FatLine& line);
