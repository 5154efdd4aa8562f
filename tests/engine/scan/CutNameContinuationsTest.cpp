// Which clusters count as the rest of a name cut at a folder's end: those after the end that begin
// with the rest of a name of the same checksum and part number, less those another folder already
// went on into; a checksum that is not known, or another part number, counts no rival.
#include "engine/scan/CutNameContinuations.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A cluster at `cluster` that begins with the deleted part (or with `order`) of a name of `checksum`.
FreeEntryCluster Rest(uint32_t cluster, uint16_t checksum, uint8_t order = 0xE5)
{
    FreeEntryCluster c;
    c.cluster = cluster;
    c.nameTailBytes = 32;
    c.lead = checksum;
    c.leadOrder = order;
    return c;
}

}  // namespace

// Two clusters after the end begin with the rest of a name of one checksum: either may be the one the
// folder wrote next. One that another folder went on into is no rival; one before the end is none.
TEST(CutNameContinuations, AClusterAnotherFolderWentOnIntoIsNoRival)
{
    const std::vector<FreeEntryCluster> clusters = {Rest(5, 7), Rest(20, 7), Rest(30, 7), Rest(25, 8), Rest(26, 7, 2)};
    CutNameContinuations continuations(clusters);
    EXPECT_FALSE(continuations.OnlyOneAfter(clusters[2], 10));
    EXPECT_TRUE(continuations.OnlyOneAfter(clusters[2], 20));

    continuations.Linked(clusters[1]);
    EXPECT_TRUE(continuations.OnlyOneAfter(clusters[2], 10));
    // Another checksum or part number, and a deleted short entry first (no checksum), count alone.
    EXPECT_TRUE(continuations.OnlyOneAfter(clusters[3], 10));
    EXPECT_TRUE(continuations.OnlyOneAfter(clusters[4], 10));
    FreeEntryCluster unknown = Rest(40, kNoName);
    EXPECT_TRUE(continuations.OnlyOneAfter(unknown, 10));
}
