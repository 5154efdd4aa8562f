#include "engine/snapshot/SnapshotRefilledClusters.h"

#include <gtest/gtest.h>

#include <deque>

namespace {

constexpr uint16_t kMarch5 = (44 << 9) | (3 << 5) | 5;
constexpr uint16_t kNine = 9 << 11;
constexpr uint16_t kThree = 15 << 11;

// Records linked into lists as a scan would list them; they live as long as the lists.
struct Lists {
    std::deque<FatEntryRecord> entries;
    std::deque<FatFolderRecord> folders;
    RecordList<FatEntryRecord> read;
    RecordList<FatFolderRecord> readFolders;
    RecordList<FatFolderRecord> listedFolders;

    FatEntryRecord& Entry(uint32_t cluster, uint16_t date, uint16_t time, uint32_t deleted, bool inRead = true)
    {
        FatEntryRecord& r = entries.emplace_back();
        r.firstCluster = cluster;
        r.writeDate = date;
        r.writeTime = time;
        r.size = 9000;
        r.deleted = deleted;
        if (inRead)
            Link(read, r);
        return r;
    }
    void Folder(RecordList<FatFolderRecord>& list, uint32_t cluster, uint16_t date)
    {
        FatFolderRecord& f = folders.emplace_back();
        f.firstCluster = cluster;
        f.writeDate = date;
        f.deleted = 1;
        Link(list, f);
    }
    template <typename T>
    static void Link(RecordList<T>& list, T& r)
    {
        (list.tail ? list.tail->next : list.head) = &r;
        list.tail = &r;
        ++list.count;
    }
};

// Marks the listed file against what was read now, the file itself found as `now`: true when it was
// taken as written over.
bool Refilled(Lists& l, FatEntryRecord& listed, const FatEntryRecord& now, bool deletedSince,
    const FatEntryRecord* twin = nullptr)
{
    SnapshotFileCounts counts{1, 0};
    const auto same = [twin](const FatEntryRecord&, const FatEntryRecord& other) { return &other == twin; };
    MarkRefilledFiles({{&listed, &now, deletedSince}}, l.read, l.readFolders, l.listedFolders, same, counts);
    EXPECT_EQ(counts.confirmed + counts.changed, 1u);
    EXPECT_EQ(counts.changed, listed.changedOnDisk);
    return listed.changedOnDisk != 0;
}

}  // namespace

// An entry that the snapshot does not list names the deleted file's first cluster: written at the
// file's time or later it took the cluster, written before it is the older file the listed one was
// written over; the listed file found twice is no other entry.
TEST(SnapshotRefilledClusters, AnEntryNotListedWrittenSinceOnTheFilesClusterTookIt)
{
    for (const bool since : {true, false}) {
        SCOPED_TRACE(since ? "deleted since" : "listed deleted");
        const auto check = [since](uint16_t date, uint16_t time, bool expected) {
            Lists l;
            FatEntryRecord& listed = l.Entry(50, kMarch5, kNine, 1, false);
            const FatEntryRecord& now = l.Entry(50, kMarch5, kNine, 1);
            l.Entry(50, date, time, 1);
            l.Entry(51, kMarch5 + 1, 0, 1);  // another cluster
            EXPECT_EQ(Refilled(l, listed, now, since), expected) << date << " " << time;
        };
        check(kMarch5, kThree, true);
        check(kMarch5, kNine, true);
        check(kMarch5 + 1, 0, true);
        check(kMarch5, kNine - 1, false);
        check(kMarch5 - 1, kThree, false);
    }
    // The scan listed the file's own entry twice: no other file.
    Lists l;
    FatEntryRecord& listed = l.Entry(50, kMarch5, kNine, 1, false);
    const FatEntryRecord& now = l.Entry(50, kMarch5, kNine, 1);
    const FatEntryRecord& twin = l.Entry(50, kMarch5, kNine, 1);
    EXPECT_FALSE(Refilled(l, listed, now, true, &twin));
    l.Entry(50, kMarch5, kThree, 1);
    EXPECT_TRUE(Refilled(l, listed, now, true, &twin));
}

// A live file, one marked changed already or one without clusters is left as it is.
TEST(SnapshotRefilledClusters, OnlyDeletedFilesOfClustersAreAsked)
{
    Lists l;
    FatEntryRecord& live = l.Entry(50, kMarch5, kNine, 0, false);
    const FatEntryRecord& now = l.Entry(50, kMarch5, kNine, 0);
    l.Entry(50, kMarch5 + 1, 0, 1);
    EXPECT_FALSE(Refilled(l, live, now, false));
    FatEntryRecord& empty = l.Entry(0, kMarch5, kNine, 1, false);
    const FatEntryRecord& emptyNow = l.Entry(0, kMarch5, kNine, 1);
    l.Entry(0, kMarch5 + 1, 0, 1);
    EXPECT_FALSE(Refilled(l, empty, emptyNow, true));
}

// A folder read now on the file's first cluster, which the snapshot does not list there, made on the
// file's write date or later, took the cluster for its entries.
TEST(SnapshotRefilledClusters, AFolderNotListedMadeSinceOnTheFilesClusterTookIt)
{
    const auto check = [](uint16_t date, bool listedThere, bool expected) {
        Lists l;
        FatEntryRecord& listed = l.Entry(50, kMarch5, kNine, 1, false);
        const FatEntryRecord& now = l.Entry(50, kMarch5, kNine, 1);
        l.Folder(l.readFolders, 50, date);
        l.Folder(l.readFolders, 52, kMarch5 + 1);
        if (listedThere)
            l.Folder(l.listedFolders, 50, kMarch5 - 3);
        EXPECT_EQ(Refilled(l, listed, now, true), expected) << date << " " << listedThere;
    };
    check(kMarch5, false, true);
    check(kMarch5 + 2, false, true);
    check(kMarch5 - 1, false, false);
    check(kMarch5 + 2, true, false);
}
