// Camera cards holding a copy of their own structures in a deleted file (make-volume-copy-cards.sh): a
// byte copy of two folders' clusters, or of the volume's first 3 MiB with its boot sector. The copy
// repeats this volume's serial, geometry and folders, so it describes this volume: the Extensive Scan
// finds the one volume, infers none from the copy, and saves the card's 80 files as mtools wrote them.
#include "engine/extensive/ExtensiveScan.h"
#include "engine/extensive/ExtensiveScanState.h"
#include "engine/extensive/FoundVolumeScan.h"
#include "engine/save/FileFilters.h"
#include "engine/save/FolderTreeSave.h"
#include "engine/save/SaveState.h"
#include "engine/state/EngineState.h"
#include "engine/state/FoundEntryLists.h"
#include "engine/volume/EngineSectorSource.h"
#include "tests/engine/diskfixtures/DiskFixture.h"
#include "tests/engine/diskfixtures/RecordingObserver.h"
#include "tests/engine/diskfixtures/SavedFiles.h"
#include "tests/engine/save/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace fs = std::filesystem;

namespace morvick::test {

namespace {

const char* const kScript = "make-volume-copy-cards.sh";

static auto* const g_disks = ::testing::AddGlobalTestEnvironment(new DiskFixtureEnvironment({kScript}));

class VolumeCopyCard : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        ResetSaveState();
        ClearFileFilters();
        ASSERT_FALSE(FixtureFolder(kScript).empty());
        disk = OpenEngineImage(FixtureFile(kScript, std::string(GetParam()) + ".vhd"));
        ASSERT_TRUE(disk);
        g_nScanMode = kScanExtensive;
    }

    void TearDown() override
    {
        disk.reset();
        CloseEngineImage();
        ResetExtensiveScanState();
        ResetSaveState();
    }

    std::unique_ptr<CVirtualDisk> disk;
    TempFolder temp;
};

}  // namespace

TEST_P(VolumeCopyCard, TheCopyOfTheVolumesOwnStructuresIsNoSecondVolume)
{
    g_VolumeParams = VolumeParameterBlock();
    const uint32_t sectors = static_cast<uint32_t>(EngineSectorSource().SectorCount());
    g_VolumeParams.partitionStart = 0;
    g_VolumeParams.partitionSectors = sectors;
    g_VolumeParams.partitionEnd = sectors - 1;
    ScanFinishedWord finished{0};
    ASSERT_EQ(RunExtensiveScan(finished).search, ExtensiveSearchResult::kCompleted);
    ASSERT_EQ(g_FoundPartitions.count, 1u);

    ASSERT_TRUE(ChooseFoundVolume(1));
    ScanFinishedWord listed{0};
    RunFoundVolumeScan(listed);
    const fs::path out = temp.Path() / "v1";
    SaveWholeVolume(ToPath16(out));
    EXPECT_EQ(g_SaveReport.failedFiles + g_SaveReport.damagedFiles, 0u);
    const auto kept = FilesBelow(fs::u8path(FixtureFile(kScript, std::string(GetParam()) + ".kept")), false);
    ASSERT_EQ(kept.size(), 80u);
    EXPECT_EQ(ExpectSameBytes(FilesBelow(out, false), kept), 80u);
}

INSTANTIATE_TEST_SUITE_P(Cards, VolumeCopyCard, ::testing::Values("folder-copy32", "folder-copy16", "backup-copy32"),
    [](const ::testing::TestParamInfo<const char*>& info) {
        std::string name = info.param;
        name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
        return name;
    });

}  // namespace morvick::test
