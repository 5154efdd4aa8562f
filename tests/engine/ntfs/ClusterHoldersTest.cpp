// Who holds a cluster that several records name: a record in use over every deleted one, among deleted
// records the one written last, and no one where two of the same time name it. Asked of claims that
// overlap in every way, and of many claims at once.
#include "engine/ntfs/ClusterHolders.h"

#include <gtest/gtest.h>

using morvick::ClusterClaim;
using morvick::ClusterHolder;
using morvick::ClusterHolders;

namespace {

ClusterHolders Built(std::vector<ClusterClaim> claims)
{
    ClusterHolders holders;
    holders.Build(std::move(claims));
    return holders;
}

}  // namespace

TEST(ClusterHolders, ARecordInUseHoldsWhateverDeletedRecordsNameIt)
{
    // Record 5 in use over clusters 110-119; deleted 7 (written at 900) over 100-129.
    const ClusterHolders h = Built({{100, 30, 7, 900, false}, {110, 10, 5, 0, true}});
    EXPECT_FALSE(h.LiveNames(109));
    EXPECT_TRUE(h.LiveNames(110));
    EXPECT_TRUE(h.LiveNames(119));
    EXPECT_FALSE(h.LiveNames(120));
    EXPECT_EQ(h.HolderFor(105, 7, 900), ClusterHolder::kOwn);
    EXPECT_EQ(h.HolderFor(115, 7, 900), ClusterHolder::kLive);
    EXPECT_EQ(h.HolderFor(125, 7, 900), ClusterHolder::kOwn);
    // Before every claim and after the last.
    EXPECT_EQ(h.HolderFor(0, 7, 900), ClusterHolder::kOwn);
    EXPECT_EQ(h.HolderFor(130, 7, 900), ClusterHolder::kOwn);
}

TEST(ClusterHolders, TheDeletedRecordWrittenLaterHoldsTheClustersBothName)
{
    // Record 10 (time 100) over 50-59; record 11 (time 200) written over 55-64; record 12 (time 50)
    // wholly inside 10's.
    const ClusterHolders h = Built({{50, 10, 10, 100, false}, {55, 10, 11, 200, false}, {52, 2, 12, 50, false}});
    EXPECT_EQ(h.HolderFor(50, 10, 100), ClusterHolder::kOwn);
    EXPECT_EQ(h.HolderFor(52, 10, 100), ClusterHolder::kOwn);
    EXPECT_EQ(h.HolderFor(52, 12, 50), ClusterHolder::kLaterDeleted);
    EXPECT_EQ(h.HolderFor(54, 10, 100), ClusterHolder::kOwn);
    EXPECT_EQ(h.HolderFor(55, 10, 100), ClusterHolder::kLaterDeleted);
    EXPECT_EQ(h.HolderFor(59, 10, 100), ClusterHolder::kLaterDeleted);
    EXPECT_EQ(h.HolderFor(55, 11, 200), ClusterHolder::kOwn);
    EXPECT_EQ(h.HolderFor(64, 11, 200), ClusterHolder::kOwn);
    // Once the later record's run ends, the earlier one holds its own again.
    const ClusterHolders inside = Built({{0, 100, 1, 10, false}, {40, 10, 2, 20, false}});
    EXPECT_EQ(inside.HolderFor(39, 1, 10), ClusterHolder::kOwn);
    EXPECT_EQ(inside.HolderFor(45, 1, 10), ClusterHolder::kLaterDeleted);
    EXPECT_EQ(inside.HolderFor(50, 1, 10), ClusterHolder::kOwn);
}

TEST(ClusterHolders, RecordsOfTheSameTimeHoldNeither)
{
    const ClusterHolders h = Built({{10, 5, 1, 300, false}, {12, 5, 2, 300, false}, {30, 4, 3, 300, false},
        {30, 2, 3, 300, false}});
    EXPECT_EQ(h.HolderFor(11, 1, 300), ClusterHolder::kOwn);
    EXPECT_EQ(h.HolderFor(12, 1, 300), ClusterHolder::kNeither);
    EXPECT_EQ(h.HolderFor(12, 2, 300), ClusterHolder::kNeither);
    EXPECT_EQ(h.HolderFor(16, 2, 300), ClusterHolder::kOwn);
    // Two runs of one record over the same cluster are one record, not a tie.
    EXPECT_EQ(h.HolderFor(30, 3, 300), ClusterHolder::kOwn);
    EXPECT_EQ(h.HolderFor(33, 3, 300), ClusterHolder::kOwn);
}

TEST(ClusterHolders, ARecordNoClaimNamesIsAskedByItsTime)
{
    // Found outside the MFT: its number names no claim.
    const ClusterHolders h = Built({{10, 5, 1, 300, false}});
    EXPECT_EQ(h.HolderFor(10, UINT64_MAX, 200), ClusterHolder::kLaterDeleted);
    EXPECT_EQ(h.HolderFor(10, UINT64_MAX, 300), ClusterHolder::kNeither);
    EXPECT_EQ(h.HolderFor(10, UINT64_MAX, 400), ClusterHolder::kOwn);
}

TEST(ClusterHolders, EmptyAndWrappingRunsNameNothing)
{
    const ClusterHolders h = Built({{10, 0, 1, 300, true}, {UINT64_MAX - 1, 5, 2, 300, true}});
    EXPECT_FALSE(h.LiveNames(10));
    EXPECT_FALSE(h.LiveNames(UINT64_MAX - 1));
    EXPECT_FALSE(h.LiveNames(2));
}

TEST(ClusterHolders, ManyRecordsInChainsEachLoseToTheNext)
{
    // 100,000 deleted records, each written over the second half of the one before.
    std::vector<ClusterClaim> claims;
    for (uint64_t i = 0; i < 100000; ++i)
        claims.push_back({i * 2, 4, i, 1000 + i, false});
    const ClusterHolders h = Built(std::move(claims));
    for (uint64_t i = 0; i < 100000; i += 997) {
        EXPECT_EQ(h.HolderFor(i * 2, i, 1000 + i), ClusterHolder::kOwn) << i;
        EXPECT_EQ(h.HolderFor(i * 2 + 3, i, 1000 + i), i + 1 < 100000 ? ClusterHolder::kLaterDeleted : ClusterHolder::kOwn)
            << i;
    }
}
