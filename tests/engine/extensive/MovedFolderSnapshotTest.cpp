// The Extensive Scan's snapshot of a live folder moved out of a folder deleted afterwards
// (make-moved-live-folder-disks.sh), its ".." left naming the root or the deleted old folder: the scan
// lists the moved folder's documents as live files, saved as mtools wrote them, and its snapshot,
// loaded again over the disk, finds every file as listed and saves the same files with the same bytes
// (read as deleted files first, they were saved empty, and the snapshot failed them all).
#include "engine/save/SaveState.h"
#include "engine/state/EngineState.h"
#include "tests/engine/diskfixtures/DiskFixture.h"
#include "tests/engine/diskfixtures/Oracles.h"
#include "tests/engine/diskfixtures/SavedFiles.h"
#include "tests/engine/extensive/OwnSnapshotSave.h"
#include "tests/engine/extensive/WholeDiskExtensiveScan.h"
#include "tests/engine/save/TempFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace morvick::test {

namespace {

const char* const kScript = "make-moved-live-folder-disks.sh";

static auto* const g_disks = ::testing::AddGlobalTestEnvironment(new DiskFixtureEnvironment({kScript}));

struct MovedFolder {
    const char* disk;
    const char* path;  // where its documents are saved, as a comparable path
    size_t documents;
};

class MovedFolderSnapshot : public ::testing::TestWithParam<MovedFolder> {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(FixtureFolder(kScript).empty());
        scan = std::make_unique<WholeDiskExtensiveScan>(FixtureFile(kScript, std::string(GetParam().disk) + ".vhd"));
        ASSERT_TRUE(scan->Opened());
        ASSERT_EQ(scan->Search(), ExtensiveSearchResult::kCompleted);
        ASSERT_EQ(g_FoundPartitions.count, 1u);
    }
    void TearDown() override { scan.reset(); }

    TempFolder temp;
    std::unique_ptr<WholeDiskExtensiveScan> scan;
};

}  // namespace

TEST_P(MovedFolderSnapshot, TheMovedFoldersFilesAreLiveInTheScanAndItsSnapshot)
{
    const MovedFolder& moved = GetParam();
    const std::map<std::string, fs::path> scanned = scan->ListAndSave(1, temp.Path() / "scanned", true);
    EXPECT_EQ(g_SaveReport.failedFiles + g_SaveReport.damagedFiles, 0u);
    size_t live = 0;
    for (const FatEntryRecord* e = g_FatEntries.head; e; e = e->next)
        live += e->deleted == 0;
    EXPECT_EQ(live, moved.documents + (moved.documents == 15 ? 11u : 1u));  // the root's file, Archive's ten
    std::map<std::string, fs::path> kept;
    for (const auto& [key, path] : FilesBelow(fs::u8path(FixtureFile(kScript, std::string(moved.disk) + ".kept")), true))
        kept.emplace(moved.path + key, path);
    EXPECT_EQ(ExpectSameBytes(scanned, kept), moved.documents);

    const OwnSnapshotSave again = SaveThroughOwnSnapshot(temp.Path() / "snapshot");
    ASSERT_TRUE(again.loaded);
    EXPECT_EQ(again.changed, 0u);
    EXPECT_EQ(g_SaveReport.failedFiles + g_SaveReport.damagedFiles, 0u);
    EXPECT_EQ(again.files.size(), scanned.size());
    EXPECT_EQ(ExpectSameBytes(again.files, scanned), scanned.size());
}

INSTANTIATE_TEST_SUITE_P(Disks, MovedFolderSnapshot,
    ::testing::Values(MovedFolder{"dotdot-root", "/archive/acme 2022", 15}, MovedFolder{"keep32", "/keep/acme", 13}),
    [](const ::testing::TestParamInfo<MovedFolder>& info) {
        return std::string(info.param.disk) == "keep32" ? std::string("DotDotNamingTheDeletedOldFolder")
                                                        : std::string("DotDotNamingTheRoot");
    });

}  // namespace morvick::test
