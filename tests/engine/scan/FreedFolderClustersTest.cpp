// The deleted-folder search keeps up with the folder list while it lists what it found: a folder
// record that a live entry took moves to the list's tail, also the last one the search had walked,
// and the folders added before or after it moved are still known to it: none is listed twice. The
// entries past the last byte of a deleted file found after the free clusters were read are listed
// only where they are marked deleted, as a deleted folder's are.
#include "engine/fat/FatEntryLists.h"
#include "engine/save/EngineReset.h"
#include "engine/scan/FreedFolderClusters.h"
#include "engine/state/EngineState.h"
#include "engine/volume/EngineSectorSource.h"
#include "tests/engine/scan/SmallFatVolume.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace morvick::test {

namespace {

// `cluster` begins a deleted folder that no record names yet: "." and ".." (the root), then two
// deleted files.
void PutLostFolder(SmallFatVolume& volume, uint16_t cluster)
{
    const uint32_t start = SmallFatVolume::FirstSector(cluster);
    volume.PutEntry(start, 0, ".          ", 0x10, cluster, 0);
    volume.PutEntry(start, 1, "..         ", 0x10, 0, 0);
    for (size_t slot = 2; slot < 4; ++slot) {
        volume.PutEntry(start, slot, "\xE5OTE0000TXT", 0x20, static_cast<uint16_t>(cluster + 30 + slot), 100);
        PutLittleEndian16(volume.raw, uint64_t{start} * 512 + slot * 32 + 24, ((2023 - 1980) << 9) | (6 << 5) | 9);
    }
}

// How many folder records the list holds of `cluster`.
size_t RecordsOf(uint32_t cluster)
{
    size_t records = 0;
    for (const FatFolderRecord* f = g_FatFolders.head; f; f = f->next)
        records += f->firstCluster == cluster;
    return records;
}

// The deleted folder D at cluster 20 is the one record when the search first walks the list; then
// `changes` change the list, and the search lists all that is left.
void SearchAround(const std::function<void()>& changes)
{
    ASSERT_NE(AppendNewFatFolder(u"D", 20, 0, 0, 0, 0, 1), nullptr);
    EngineSectorSource disk;
    FreedFolderClusters freed(disk, AddFatDirectoryEntry, [] { return false; });
    EXPECT_FALSE(freed.AttachToTheirFolders());
    changes();
    while (freed.ParkNext()) {
    }
}

// `cluster` ends a deleted file of 100 bytes: 128 bytes of text, then four entries of files of 100
// bytes, marked deleted or not (records shaped as entries that the file's data held).
void PutEntriesPastFileEnd(SmallFatVolume& volume, uint16_t cluster, bool deleted)
{
    const uint32_t start = SmallFatVolume::FirstSector(cluster);
    std::fill_n(volume.raw.begin() + uint64_t{start} * 512, 128, static_cast<uint8_t>('x'));
    for (size_t slot = 4; slot < 8; ++slot) {
        volume.PutEntry(start, slot, deleted ? "\xE5ILE0000TXT" : "REC00000BIN", 0x20,
            static_cast<uint16_t>(cluster + 10 + slot), 100);
        PutLittleEndian16(volume.raw, uint64_t{start} * 512 + slot * 32 + 24, ((2023 - 1980) << 9) | (6 << 5) | 9);
    }
}

// A deleted file at `cluster` found once the free clusters were read, as a folder read later lists it.
void FindDeletedFile(const char16_t* name, uint32_t cluster)
{
    FatFoundEntry e;
    e.name = name;
    e.firstCluster = cluster;
    e.size = 100;
    e.deleted = true;
    e.shortName = true;
    AddFatDirectoryEntry(e);
}

}  // namespace

TEST(FreedFolderClusters, AFolderAddedAfterTheRecordThatALiveEntryTookIsStillKnown)
{
    ResetEngineState();
    SmallFatVolume volume;
    PutLostFolder(volume, 10);
    volume.Open(0);
    SearchAround([] {
        // D's subfolder at cluster 10 is listed, and a live entry takes D's cluster: D moves to the
        // tail, after the subfolder.
        ASSERT_NE(AppendNewFatFolder(u"Sub", 10, 20, 0, 0, 0, 1), nullptr);
        AppendFatFolder(u"Live", 20, 0, 0, 0, 0, 0);
        ASSERT_EQ(g_FatFolders.tail->firstCluster, 20u);
    });
    // Cluster 10 begins a folder that a record names now: not listed again as a lost one.
    EXPECT_EQ(RecordsOf(10), 1u);
    ResetEngineState();
}

// The search walked D last; A and B were added after it, a live entry took D (A, B, D) and C was added
// after it: the search's next walk takes in A and B too, not C alone.
TEST(FreedFolderClusters, FoldersAddedBeforeTheLastWalkedRecordMovedAreStillKnown)
{
    ResetEngineState();
    SmallFatVolume volume;
    PutLostFolder(volume, 10);
    PutLostFolder(volume, 11);
    volume.Open(0);
    SearchAround([] {
        ASSERT_NE(AppendNewFatFolder(u"A", 10, 20, 0, 0, 0, 1), nullptr);
        ASSERT_NE(AppendNewFatFolder(u"B", 11, 20, 0, 0, 0, 1), nullptr);
        AppendFatFolder(u"Live", 20, 0, 0, 0, 0, 0);
        ASSERT_NE(AppendNewFatFolder(u"C", 30, 0, 0, 0, 0, 1), nullptr);
        ASSERT_EQ(g_FatFolders.tail->firstCluster, 30u);
    });
    // Clusters 10 and 11 begin folders that records name now: neither is listed again.
    EXPECT_EQ(RecordsOf(10), 1u);
    EXPECT_EQ(RecordsOf(11), 1u);
    ResetEngineState();
}

// Past the end of TAIL.BIN: the deleted entries of the folder that held the cluster before come back
// under "Lost Dir"; past the end of REC.BIN: records shaped as live entries, no folder's, give nothing.
TEST(FreedFolderClusters, OnlyDeletedEntriesPastTheEndOfAFileFoundLateAreListed)
{
    ResetEngineState();
    SmallFatVolume volume;
    PutLostFolder(volume, 10);
    PutEntriesPastFileEnd(volume, 60, true);
    PutEntriesPastFileEnd(volume, 80, false);
    volume.Open(0);
    SearchAround([] {
        FindDeletedFile(u"TAIL.BIN", 60);
        FindDeletedFile(u"REC.BIN", 80);
    });
    size_t deletedEntries = 0;
    size_t records = 0;
    for (const std::string& name : ListedFatFileNames()) {
        deletedEntries += name.find("ILE0000") != std::string::npos;
        records += name.find("REC0000") != std::string::npos;
    }
    EXPECT_EQ(deletedEntries, 4u);
    EXPECT_EQ(records, 0u);
    ResetEngineState();
}

}  // namespace morvick::test
