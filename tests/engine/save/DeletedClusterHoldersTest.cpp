#include "engine/save/DeletedClusterHolders.h"

#include <gtest/gtest.h>

namespace {

using Held = std::vector<size_t>;
constexpr size_t kAll = kHoldsEveryCluster;

DeletedFileClusters File(std::vector<uint32_t> clusters, uint64_t written, uint64_t made = 0)
{
    DeletedFileClusters f;
    f.clusters = std::move(clusters);
    f.written = written;
    f.made = made;
    return f;
}

StartProof NoProof(size_t)
{
    ADD_FAILURE() << "no first cluster lies in another's guess";
    return StartProof::kUnknown;
}

}  // namespace

// Files that name one first cluster: the one written later holds it, and the other, which claims
// nothing past what it lost, is cut at its first; stamps alike decide for neither.
TEST(DeletedClusterHolders, OfFilesNamingOneFirstClusterTheLaterHoldsIt)
{
    // REPORT.TXT (17 clusters from 100), then FILL.BIN (18 from 100) written over it.
    const std::vector<DeletedFileClusters> refilled{File({100, 101, 102, 103}, 5), File({100, 101, 102, 103, 104}, 9)};
    EXPECT_EQ(DecideClusterHolders(refilled, {}, NoProof), (Held{0, kAll}));
    // Whatever order they are listed in.
    EXPECT_EQ(DecideClusterHolders({refilled[1], refilled[0]}, {}, NoProof), (Held{kAll, 0}));
    // Written within one step of the write time: the time they were made decides.
    EXPECT_EQ(DecideClusterHolders({File({7, 8}, 5, 2), File({7, 8}, 5, 1)}, {}, NoProof), (Held{kAll, 0}));
    // Alike in both: neither's, both cut there.
    EXPECT_EQ(DecideClusterHolders({File({7, 8}, 5, 1), File({7, 8, 9}, 5, 1)}, {}, NoProof), (Held{0, 0}));
    // Three temporaries of one first cluster: the latest alone keeps it.
    EXPECT_EQ(DecideClusterHolders({File({40}, 3), File({40}, 4), File({40}, 2)}, {}, NoProof), (Held{0, kAll, 0}));
    // Clusters apart: nobody loses any.
    EXPECT_EQ(DecideClusterHolders({File({2, 3}, 1), File({4, 5}, 1), File({}, 1)}, {}, NoProof), (Held{kAll, kAll, kAll}));
}

// A file's first cluster inside another's guessed clusters is its own (the other is cut there) but
// where it does not begin with its kind's header and the other was written later: written over.
TEST(DeletedClusterHolders, AFirstClusterInAnothersGuessIsDecidedByItsHeader)
{
    // An older photo of 6 clusters from 10 (11 to 15 guessed), a newer one from 13.
    const std::vector<DeletedFileClusters> files{File({10, 11, 12, 13, 14, 15}, 1), File({13, 14, 15, 16}, 2)};
    const auto proofOf = [](StartProof p) {
        return [p](size_t file) {
            EXPECT_EQ(file, 1u);
            return p;
        };
    };
    EXPECT_EQ(DecideClusterHolders(files, {}, proofOf(StartProof::kOwnHeader)), (Held{3, kAll}));
    EXPECT_EQ(DecideClusterHolders(files, {}, proofOf(StartProof::kOtherBytes)), (Held{3, kAll}))
        << "an older file wrote nothing over a newer one";
    EXPECT_EQ(DecideClusterHolders(files, {}, proofOf(StartProof::kUnknown)), (Held{3, kAll}));
    const std::vector<DeletedFileClusters> over{File({10, 11, 12, 13, 14, 15}, 3), File({13, 14, 15, 16}, 2)};
    EXPECT_EQ(DecideClusterHolders(over, {}, proofOf(StartProof::kOtherBytes)), (Held{kAll, 0}));
    EXPECT_EQ(DecideClusterHolders(over, {}, proofOf(StartProof::kOwnHeader)), (Held{3, kAll}));
    EXPECT_EQ(DecideClusterHolders(over, {}, proofOf(StartProof::kUnknown)), (Held{3, kAll}));
    // Two guesses over one first cluster with other bytes: which of them wrote it is not told.
    const std::vector<DeletedFileClusters> three{File({10, 13, 14}, 4), File({11, 13, 14}, 4), File({13}, 3)};
    EXPECT_EQ(DecideClusterHolders(three, {}, [](size_t) { return StartProof::kOtherBytes; }), (Held{1, 1, 0}));
    // Guesses alone that meet (files cut around clusters in use): neither's.
    EXPECT_EQ(DecideClusterHolders({File({10, 20, 21}, 1), File({15, 21, 22}, 2)}, {}, NoProof), (Held{2, 1}));
}

// A folder read on a cluster holds it against the files named there and written no later than it,
// and against every guess; a file written after the folder was made there holds it.
TEST(DeletedClusterHolders, AFolderReadOnAClusterHoldsIt)
{
    const std::vector<FolderClaim> notes{{30, 31, 10}};
    // The photo named the cluster first, Notes was made there later.
    EXPECT_EQ(DecideClusterHolders({File({30, 31, 32}, 4)}, notes, NoProof), (Held{0}));
    EXPECT_EQ(DecideClusterHolders({File({30, 31, 32}, 10)}, notes, NoProof), (Held{0}));
    // A guess over the folder's cluster is cut there.
    EXPECT_EQ(DecideClusterHolders({File({28, 29, 30, 31}, 4)}, notes, NoProof), (Held{2}));
    // A file written after the folder took the cluster back.
    EXPECT_EQ(DecideClusterHolders({File({30, 31}, 11)}, notes, NoProof), (Held{kAll}));
    // Folders alone are no file's loss.
    EXPECT_EQ(DecideClusterHolders({}, {{30, 31, 1}, {30, 32, 2}}, NoProof), Held{});
}
