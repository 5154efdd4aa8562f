// Which of the deleted files whose clusters meet holds each of those clusters: a deleted file is
// saved only from the clusters it holds. Decided in one pass over every file's clusters in cluster
// order, never by asking each file against each other.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

// What a file's first cluster begins with, where another file's guessed clusters run over it.
enum class StartProof : uint8_t {
    kUnknown,     // no kind known by a header: the disk does not tell
    kOwnHeader,   // the header of the file's own kind: its own
    kOtherBytes,  // not that header: written over by the other file
};

struct DeletedFileClusters {
    // In ascending order. The first is the one its entry names (certain); the rest are guessed.
    std::vector<uint32_t> clusters;
    // When it was written (later compares greater): the write stamp, then the time it was made.
    uint64_t written = 0;
    uint64_t made = 0;
};

// Clusters [start, end) that a folder read there holds against the files written up to `written`
// (in the files' units) and against every guess.
struct FolderClaim {
    uint32_t start = 0;
    uint32_t end = 0;
    uint64_t written = 0;
};

// Where no file loses a cluster.
constexpr size_t kHoldsEveryCluster = SIZE_MAX;

// For each of `files`, the index in its clusters of the first one it does not hold (it is cut there),
// or kHoldsEveryCluster. A folder read on a cluster holds it but against a file named there first
// and written after it. Of files
// that name a cluster as first, the one written later holds it; where that file's first cluster lies
// in other files' guessed clusters, it holds it unless `proof` finds other bytes than its kind's header
// there: then the one file whose guess it lies in holds it where that file was written later, and
// neither where two guesses lie there. Equal stamps of two first clusters, or two guesses alone:
// neither holds it. A file that lost a cluster claims none after it.
std::vector<size_t> DecideClusterHolders(const std::vector<DeletedFileClusters>& files,
    const std::vector<FolderClaim>& folders, const std::function<StartProof(size_t file)>& proof);
