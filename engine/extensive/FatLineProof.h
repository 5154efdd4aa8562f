// Whether the folders the Extensive Scan found name the files of a FAT volume of a given line (its
// cluster size and the sector of its cluster 0), before the analysis gives them that volume: a volume
// inferred from a pair of folders, or a copy of a recorded volume's folder taken as that volume's. The
// folders of another card's image, or of a copy of this volume's folders, lie on lines of their own,
// and their entries name clusters that on a wrong line hold zeros or other files' bytes: a volume
// inferred there listed those as its files, counted saved.
// The proof: the typed files that the folders' live short entries name (of a kind known by its header:
// EntryTypeProof's kinds), read at their first clusters on the line. One that begins with its header
// there speaks for the line; one whose first sector holds nothing (zeros: no file was written there)
// speaks against it; one of other bytes tells nothing (a file written under a typed name that is not
// of that kind, or another file's data). More for than against proves the line, more against than for
// disproves it; else, and where the entries name no typed file, it is neither.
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
    kProved,     // more typed files begin with their headers on the line than hold zeros there
    kDisproved,  // more hold zeros than begin with their headers
    kUntold,     // as many, or no typed file named inside the volume
};

struct FatLine {
    uint32_t sectorsPerCluster = 0;
    uint64_t clusterBase = 0;
    uint64_t endSector = 0;  // the volume's end, 0 where it is not known
    bool fat32 = false;      // the entries' high cluster words count
};

// The proof for the folders found (their first sectors where the search met them) on `line`.
FatLineProof ProveFatLine(const std::vector<const FoundFatDirectoryRecord*>& folders, const FatLine& line);
