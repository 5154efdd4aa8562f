// Which clusters count as the rest of a name cut at a folder's end: those after the end that begin
// with the rest of a name of the same checksum and part number, less those another folder already
// went on into and those a cut of that name's checksum after the end accounts for; a checksum that
// is not known, or another part number, counts no rival.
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
    CutNameContinuations continuations(clusters, {});
    EXPECT_FALSE(continuations.OnlyOneAfter(clusters[2], 10));
    EXPECT_TRUE(continuations.OnlyOneAfter(clusters[2], 20));

    continuations.Linked(clusters[1], 3);
    EXPECT_TRUE(continuations.OnlyOneAfter(clusters[2], 10));
    // Another checksum or part number, and a deleted short entry first (no checksum), count alone.
    EXPECT_TRUE(continuations.OnlyOneAfter(clusters[3], 10));
    EXPECT_TRUE(continuations.OnlyOneAfter(clusters[4], 10));
    FreeEntryCluster unknown = Rest(40, kNoName);
    EXPECT_TRUE(continuations.OnlyOneAfter(unknown, 10));
}

namespace {

// A free cluster of deleted entries at `cluster` whose last slot holds a part of a deleted name of
// `checksum`, cut there; it begins with a whole entry.
FreeEntryCluster Cut(uint32_t cluster, uint16_t checksum)
{
    FreeEntryCluster c;
    c.cluster = cluster;
    c.full = true;
    c.endsInName = true;
    c.pending = checksum;
    return c;
}

}  // namespace

// A folder's own later clusters: a name of its checksum cut again at the end of a cluster between
// accounts for the later cluster that goes on with it, which is then no rival; each cut accounts for
// one cluster after it, and a cut of another checksum, or one after the cluster, for none. The cuts
// of the folders' ends and folder starts count as the clusters' do.
TEST(CutNameContinuations, ALaterClusterThatACutBetweenAccountsForIsNoRival)
{
    const FreeEntryCluster next = Rest(20, 7);
    EXPECT_TRUE(CutNameContinuations({next, Cut(25, 7), Rest(30, 7)}, {}).OnlyOneAfter(next, 10));
    EXPECT_TRUE(CutNameContinuations({next, Rest(30, 7)}, {{25, 7}}).OnlyOneAfter(next, 10));
    EXPECT_FALSE(CutNameContinuations({next, Rest(30, 7)}, {{25, 8}}).OnlyOneAfter(next, 10));
    EXPECT_FALSE(CutNameContinuations({next, Rest(30, 7), Cut(35, 7)}, {}).OnlyOneAfter(next, 10));
    EXPECT_FALSE(CutNameContinuations({next, Cut(25, 7), Rest(30, 7), Rest(31, 7)}, {}).OnlyOneAfter(next, 10));
    EXPECT_TRUE(
        CutNameContinuations({next, Cut(25, 7), Rest(30, 7), Rest(31, 7)}, {{26, 7}}).OnlyOneAfter(next, 10));

    // A cluster that both goes on with the name and is cut again accounts for a later one, not for itself.
    FreeEntryCluster both = Rest(30, 7);
    both.full = both.endsInName = true;
    both.pending = 7;
    EXPECT_TRUE(CutNameContinuations({both, Rest(40, 7)}, {}).OnlyOneAfter(both, 25));
    EXPECT_FALSE(CutNameContinuations({Rest(28, 7), both}, {}).OnlyOneAfter(Rest(28, 7), 25));
}

// A cut that went on into a cluster accounts for no other: once 25 went on into 26, the cluster at 30
// is a rival again.
TEST(CutNameContinuations, ACutThatWentOnAccountsForNoOtherCluster)
{
    const FreeEntryCluster next = Rest(20, 7);
    const FreeEntryCluster own = Rest(26, 7);
    CutNameContinuations continuations({next, Cut(25, 7), own, Cut(27, 7), Rest(30, 7)}, {});
    EXPECT_TRUE(continuations.OnlyOneAfter(next, 10));
    continuations.Linked(own, 25);
    EXPECT_TRUE(continuations.OnlyOneAfter(next, 10)) << "27 accounts for 30";

    CutNameContinuations single({next, Cut(25, 7), own, Rest(30, 7)}, {});
    single.Linked(own, 25);
    EXPECT_FALSE(single.OnlyOneAfter(next, 10));
}
