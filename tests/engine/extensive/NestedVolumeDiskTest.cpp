// A volume stored as a file on another volume, found by the Extensive Scan (make-nested-volume-disks.sh):
// a 128 MiB NTFS volume whose "Photos" holds 30 photos and whose "Disks/INNER.IMG" is a 16 MiB NTFS
// volume of its own, its "DCIM" (the same record number as "Photos") holding 20 photos, five deleted.
// A record belongs to one volume only, the innermost found that holds it: the outer volume lists its own
// 30 photos and none of the inner ones, saved whole; the inner volume lists its 20. The same where the
// image was deleted afterwards.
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
#include "tests/engine/diskfixtures/Oracles.h"
#include "tests/engine/diskfixtures/RecordingObserver.h"
#include "tests/engine/diskfixtures/SavedFiles.h"
#include "tests/engine/save/TempFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace fs = std::filesystem;

namespace morvick::test {

namespace {

const char* const kScript = "make-nested-volume-disks.sh";

static auto* const g_disks = ::testing::AddGlobalTestEnvironment(new DiskFixtureEnvironment({kScript}));

struct PhotoCounts {
    size_t outer = 0;  // P_nnnn.JPG
    size_t inner = 0;  // I0_nnnn.JPG
};

PhotoCounts CountPhotos(const std::map<std::string, fs::path>& files)
{
    PhotoCounts counts;
    for (const auto& [key, path] : files) {
        const std::string name = path.filename().u8string();
        counts.outer += name.rfind("P_", 0) == 0;
        counts.inner += name.rfind("I0_", 0) == 0;
    }
    return counts;
}

class NestedVolumeDisk : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        ResetSaveState();
        ClearFileFilters();
        ASSERT_FALSE(FixtureFolder(kScript).empty());
        disk = OpenEngineImage(FixtureFile(kScript, GetParam()));
        ASSERT_TRUE(disk);
        g_nScanMode = kScanExtensive;
        g_VolumeParams = VolumeParameterBlock();
        g_VolumeParams.chosenFileSystemType = FileSystemKind::kNtfs;
        const uint32_t sectors = static_cast<uint32_t>(EngineSectorSource().SectorCount());
        g_VolumeParams.partitionStart = 0;
        g_VolumeParams.partitionSectors = sectors;
        g_VolumeParams.partitionEnd = sectors - 1;
        ScanFinishedWord finished{0};
        ASSERT_EQ(RunExtensiveScan(finished).search, ExtensiveSearchResult::kCompleted);
    }

    void TearDown() override
    {
        disk.reset();
        CloseEngineImage();
        ResetExtensiveScanState();
        ResetSaveState();
    }

    // The found volume `volume` listed and saved whole: the files saved, by comparable path.
    std::map<std::string, fs::path> SaveVolume(uint16_t volume)
    {
        EXPECT_TRUE(ChooseFoundVolume(volume));
        ScanFinishedWord finished{0};
        RunFoundVolumeScan(finished);
        ResetSaveState();
        const fs::path out = temp.Path() / ("v" + std::to_string(volume));
        SaveWholeVolume(ToPath16(out));
        EXPECT_EQ(g_SaveReport.failedFiles + g_SaveReport.damagedFiles, 0u);
        return FilesBelow(out, false);
    }

    std::unique_ptr<CVirtualDisk> disk;
    TempFolder temp;
};

}  // namespace

TEST_P(NestedVolumeDisk, EachRecordIsListedByTheInnermostVolumeOnly)
{
    const uint32_t outerStart = static_cast<uint32_t>(std::stoul(ReadTextFile(FixtureFile(kScript, "part1.start"))));
    uint16_t outer = 0, inner = 0, position = 0;
    for (const FoundPartitionRecord* r = g_FoundPartitions.head; r; r = r->next) {
        ++position;
        if (r->clusterBase == outerStart)
            outer = position;
        else if (r->fileSystemType == FileSystemKind::kNtfs)
            inner = position;
    }
    ASSERT_NE(outer, 0);
    ASSERT_NE(inner, 0);

    const std::map<std::string, fs::path> outerSaved = SaveVolume(outer);
    const PhotoCounts outerPhotos = CountPhotos(outerSaved);
    EXPECT_EQ(outerPhotos.outer, 30u);
    EXPECT_EQ(outerPhotos.inner, 0u);
    std::map<std::string, fs::path> written;
    for (const auto& [key, path] : FilesBelow(fs::u8path(FixtureFile(kScript, "photos")), false))
        written.emplace("/photos" + key, path);
    EXPECT_EQ(ExpectSameBytes(outerSaved, written), 30u);

    const PhotoCounts innerPhotos = CountPhotos(SaveVolume(inner));
    EXPECT_EQ(innerPhotos.outer, 0u);
    EXPECT_EQ(innerPhotos.inner, 20u);
}

INSTANTIATE_TEST_SUITE_P(Image, NestedVolumeDisk, ::testing::Values("ntfs-inner.vhd", "ntfs-inner-deleted.vhd"),
    [](const ::testing::TestParamInfo<const char*>& info) {
        return std::string(info.param).find("deleted") != std::string::npos ? std::string("ImageDeleted")
                                                                             : std::string("ImageLive");
    });

}  // namespace morvick::test
