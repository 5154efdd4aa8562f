// The FAT analysis of the Extensive Scan over hand-made candidates: volumes from boot sectors (and a
// FAT32 boot sector's copy), volumes inferred from pairs of directories, and what is given up.
#include "engine/save/EngineReset.h"
#include "engine/extensive/ExtensiveScan.h"
#include "engine/extensive/ExtensiveScanState.h"
#include "engine/extensive/FatVolumeAnalysis.h"
#include "engine/state/EngineState.h"
#include "tests/engine/diskfixtures/RecordingObserver.h"
#include "tests/engine/extensive/ExtensiveTestDisk.h"
#include "tests/engine/save/MemoryDisk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace morvick::test {

namespace {

class FatAnalysisTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetEngineState();
        ResetExtensiveScanState();
        raw.assign(512 * 8192, 0);
    }
    void TearDown() override { ResetEngineState(); }

    void Analyze(FileSystemKind chosenType = FileSystemKind::kFat16)
    {
        MemoryDisk disk(raw);
        ASSERT_TRUE(disk.Opened());
        ScanFinishedWord finished{0};
        AnalyzeFoundFatData(chosenType, finished);
    }
    std::vector<FoundFatDirectoryRecord*> Directories() const
    {
        std::vector<FoundFatDirectoryRecord*> all;
        for (FoundFatDirectoryRecord* r = g_FoundFatDirectories.head; r; r = r->next)
            all.push_back(r);
        return all;
    }
    std::vector<std::u16string> ItemTexts() const
    {
        std::vector<std::u16string> texts;
        for (const FoundItem& item : observer.items)
            texts.push_back(item.text);
        return texts;
    }

    std::vector<uint8_t> raw;
    RecordingObserver observer;
};

}  // namespace

TEST_F(FatAnalysisTest, BootSectorsBindTheDirectoriesOnTheirLine)
{
    // Boot sectors that describe no volume first, passed over and the next one still examined: one of 3
    // sectors per cluster, and one without a reserved sector whose line (base 200 + 64 + 32 - 8 = 288)
    // holds a folder that it would bind.
    PutSector(raw, 100, FatBootSector(false, 3, 4, 32, 4000));
    AppendSectorNode(100);
    PutSector(raw, 200, FatBootSector(false, 4, 0, 32, 4000));
    AppendSectorNode(200);
    // FAT16 at 2048: cluster base 2140, 4 sectors per cluster, end 2048 + 4000.
    PutSector(raw, 2048, FatBootSector(false, 4, 4, 32, 4000));
    AppendSectorNode(2048);
    AddFoundFatDirectory(2140 + 5 * 4, 5, 0, 1, 2);
    AddFoundFatDirectory(2140 + 9 * 4, 9, 5, 1, 2);
    AddFoundFatDirectory(2141 + 9 * 4, 9, 5, 1, 2);        // off the line
    AddFoundFatDirectory(2140 + 1100 * 4, 1100, 0, 1, 2);  // on the line, past the end sector
    AddFoundFatDirectory(288 + 5 * 4, 5, 0, 1, 2);         // on the line of the boot sector at 200
    Analyze();

    ASSERT_EQ(g_FoundPartitions.count, 1u);
    const FoundPartitionRecord& v = *g_FoundPartitions.head;
    EXPECT_EQ(v.fileSystemType, FileSystemKind::kFat16);
    EXPECT_EQ(v.clusterBase, 2140u);
    EXPECT_EQ(v.sectorsPerCluster, 4u);
    EXPECT_EQ(v.sectorsPerFat, 32u);
    EXPECT_EQ(v.rootDirectorySectors, 32u);
    EXPECT_EQ(v.rootLocation, 2048u + 4 + 64);
    EXPECT_EQ(v.firstFat, 2052u);
    EXPECT_EQ(v.secondFat, 2084u);
    EXPECT_EQ(v.volumeEnd, 6048u);
    std::vector<FoundFatDirectoryRecord*> d = Directories();
    EXPECT_EQ(d[0]->volumeNumber, 1);
    EXPECT_EQ(d[1]->volumeNumber, 1);
    EXPECT_EQ(d[2]->volumeNumber, kBoundToNone);
    EXPECT_EQ(d[3]->volumeNumber, kBoundToNone);
    EXPECT_EQ(d[4]->volumeNumber, kBoundToNone);
    EXPECT_EQ(ItemTexts(), (std::vector<std::u16string>{u"File System", u"FAT16 @2140"}));
    EXPECT_EQ(v.treeItem, 2u);
    EXPECT_EQ(g_nBootPassFinished, 1);
    EXPECT_EQ(g_nLeftoverPassFinished, 1);
    EXPECT_EQ(g_nAnalysedCount, 5u);
}

TEST_F(FatAnalysisTest, AFat32BootSectorCopyGivesTheVolumeOfItsOriginal)
{
    // The first boot sector at 4000 is gone; its copy lies six sectors later.
    PutSector(raw, 4006, FatBootSector(true, 8, 32, 100, 100000));
    AppendSectorNode(4006);
    const uint32_t base = 4000 + 32 + 200 - 16;
    AddFoundFatDirectory(base + 3 * 8, 3, 0, 0, 0);
    Analyze();
    ASSERT_EQ(g_FoundPartitions.count, 1u);
    EXPECT_EQ(g_FoundPartitions.head->clusterBase, base);
    EXPECT_EQ(g_FoundPartitions.head->firstFat, 4032u);
    EXPECT_EQ(g_FoundPartitions.head->fileSystemType, FileSystemKind::kFat32);
    EXPECT_EQ(ItemTexts().back(), u"FAT32 @" + std::u16string(u"4216"));
}

// The first sector of a folder whose one file, a photo of 4,000 bytes, begins at `photo`.
std::vector<uint8_t> FolderOfAPhoto(uint32_t cluster, uint32_t parent, uint32_t photo)
{
    std::vector<uint8_t> sector = DirectorySector(cluster, parent);
    uint8_t* e = sector.data() + 64;
    std::copy_n("IMG_0001JPG", 11, e);
    e[11] = 0x20;
    e[26] = static_cast<uint8_t>(photo);
    e[27] = static_cast<uint8_t>(photo >> 8);
    e[28] = 0xA0;  // 4,000 bytes
    e[29] = 0x0F;
    return sector;
}

const std::vector<uint8_t> kJpegStart = [] {
    std::vector<uint8_t> sector(512, 0);
    sector[0] = 0xFF;
    sector[1] = 0xD8;
    sector[2] = 0xFF;
    return sector;
}();

// A copy of the volume's folder clusters written to a file on it (at 4000, 4 sectors per cluster, its
// line 4000 - 5 x 4): its folder 5 repeats the volume's own, and folder 7 (gone from its own cluster,
// which another file took) and folder 9, which repeat none, lie on the copy's line. Their photos begin
// at the volume's clusters 20 and 21: all three are the volume's, bound to it for their entries; none
// begins another volume, which folders 7 and 9 would as a pair of their own. A folder off every line
// stays bound to none.
TEST_F(FatAnalysisTest, TheFoldersOfACopyOfTheVolumesFoldersAreTheVolumes)
{
    PutSector(raw, 2048, FatBootSector(false, 4, 4, 32, 4000));
    AppendSectorNode(2048);
    PutSector(raw, 2140 + 5 * 4, FolderOfAPhoto(5, 0, 20));
    AddFoundFatDirectory(2140 + 5 * 4, 5, 0, 1, 2);
    PutSector(raw, 2140 + 20 * 4, kJpegStart);
    PutSector(raw, 2140 + 21 * 4, kJpegStart);
    const uint32_t line = 4000 - 5 * 4;
    for (uint32_t cluster : {5u, 7u, 9u}) {
        PutSector(raw, line + cluster * 4, FolderOfAPhoto(cluster, cluster == 9 ? 7 : 0, cluster == 5 ? 20 : 21));
        AddFoundFatDirectory(line + cluster * 4, cluster, cluster == 9 ? 7 : 0, 1, 2);
    }
    PutSector(raw, 5001, DirectorySector(11, 0));
    AddFoundFatDirectory(5001, 11, 0, 1, 2);
    Analyze();

    ASSERT_EQ(g_FoundPartitions.count, 1u);
    std::vector<FoundFatDirectoryRecord*> d = Directories();
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(d[i]->volumeNumber, 1) << i;
    EXPECT_EQ(d[4]->volumeNumber, kBoundToNone);
}

// Another card's image on the volume (its line 4000 - 5 x 4, without its boot sector), made as this
// card was: its folder 5 repeats the "." and ".." entries of the volume's folder 5. Its photos begin at
// its own clusters 20 and 21, where the volume's clusters hold none: it is no copy of this volume's,
// and its folders are a volume of their own, inferred from its line. A pair of folders whose photos
// begin on neither line infers no volume.
TEST_F(FatAnalysisTest, AnotherCardsImageWhoseFoldersRepeatThisVolumesIsAVolumeOfItsOwn)
{
    PutSector(raw, 2048, FatBootSector(false, 4, 4, 32, 4000));
    AppendSectorNode(2048);
    PutSector(raw, 2140 + 5 * 4, FolderOfAPhoto(5, 0, 20));
    AddFoundFatDirectory(2140 + 5 * 4, 5, 0, 1, 2);
    const uint32_t line = 4000 - 5 * 4;
    for (uint32_t cluster : {5u, 7u}) {
        PutSector(raw, line + cluster * 4, FolderOfAPhoto(cluster, 0, cluster == 5 ? 20 : 21));
        AddFoundFatDirectory(line + cluster * 4, cluster, 0, 1, 2);
    }
    PutSector(raw, line + 20 * 4, kJpegStart);
    PutSector(raw, line + 21 * 4, kJpegStart);
    // Two folders 8 sectors and one cluster apart (8 sectors per cluster), their photos nowhere.
    PutSector(raw, 6000, FolderOfAPhoto(10, 0, 30));
    AddFoundFatDirectory(6000, 10, 0, 1, 2);
    PutSector(raw, 6008, FolderOfAPhoto(11, 10, 31));
    AddFoundFatDirectory(6008, 11, 10, 1, 2);
    Analyze();

    ASSERT_EQ(g_FoundPartitions.count, 2u);
    EXPECT_EQ(g_FoundPartitions.head->next->clusterBase, line);
    EXPECT_EQ(g_FoundPartitions.head->next->sectorsPerCluster, 4u);
    std::vector<FoundFatDirectoryRecord*> d = Directories();
    EXPECT_EQ(d[0]->volumeNumber, 1);
    EXPECT_EQ(d[1]->volumeNumber, 2);
    EXPECT_EQ(d[2]->volumeNumber, 2);
    EXPECT_EQ(d[3]->volumeNumber, kBoundToNone);
    EXPECT_EQ(d[4]->volumeNumber, kBoundToNone);
}

// Photos named so whose bytes are no JPEG file's (text written under a photo's name) neither prove nor
// disprove the line their folders lie on: the volume is inferred, as where its folders name no photo.
TEST_F(FatAnalysisTest, TypedFilesOfOtherBytesNeitherProveNorDisproveALine)
{
    PutSector(raw, 1000, FolderOfAPhoto(10, 0, 30));
    AddFoundFatDirectory(1000, 10, 0, 0, 0);
    PutSector(raw, 1008, FolderOfAPhoto(11, 10, 31));
    AddFoundFatDirectory(1008, 11, 10, 0, 0);
    std::vector<uint8_t> text(512, 'x');
    PutSector(raw, 920 + 30 * 8, text);
    PutSector(raw, 920 + 31 * 8, text);
    Analyze();
    ASSERT_EQ(g_FoundPartitions.count, 1u);
    EXPECT_EQ(g_FoundPartitions.head->clusterBase, 920u);
}

TEST_F(FatAnalysisTest, PairsOfDirectoriesGiveVolumesWithoutBootSectors)
{
    // 8 sectors and 1 cluster apart: 8 sectors per cluster, base 920.
    AddFoundFatDirectory(1000, 10, 0, 0, 0);
    AddFoundFatDirectory(1008, 11, 10, 0, 0);
    AddFoundFatDirectory(1920, 125, 11, 0, 0);  // on the same line, found later
    // 6 sectors and 2 clusters apart: 3 sectors per cluster, no partners.
    AddFoundFatDirectory(5000, 20, 0, 0, 0);
    AddFoundFatDirectory(5006, 22, 0, 0, 0);
    Analyze();
    ASSERT_EQ(g_FoundPartitions.count, 1u);
    const FoundPartitionRecord& v = *g_FoundPartitions.head;
    EXPECT_EQ(v.fileSystemType, FileSystemKind::kFat16);
    EXPECT_EQ(v.clusterBase, 920u);
    EXPECT_EQ(v.sectorsPerCluster, 8u);
    EXPECT_EQ(v.rootLocation, 0u);
    EXPECT_EQ(v.firstFat, 0u);
    EXPECT_EQ(v.volumeEnd, 0u);
    std::vector<FoundFatDirectoryRecord*> d = Directories();
    EXPECT_EQ(d[0]->volumeNumber, 1);
    EXPECT_EQ(d[1]->volumeNumber, 1);
    EXPECT_EQ(d[2]->volumeNumber, 1);
    EXPECT_EQ(d[3]->volumeNumber, kBoundToNone);
    EXPECT_EQ(d[4]->volumeNumber, kBoundToNone);
}

TEST_F(FatAnalysisTest, InferredVolumesAreFat32ByClusterOrByChoice)
{
    AddFoundFatDirectory(65536 + 200, 65536, 0, 0, 0);
    AddFoundFatDirectory(70000 + 200, 70000, 0, 0, 0);
    Analyze();
    ASSERT_EQ(g_FoundPartitions.count, 1u);
    EXPECT_EQ(g_FoundPartitions.head->fileSystemType, FileSystemKind::kFat32);
    EXPECT_EQ(g_FoundPartitions.head->rootLocation, 2u);

    FreeScanRecordLists();
    ResetExtensiveScanState();
    AddFoundFatDirectory(1000, 10, 0, 0, 0);
    AddFoundFatDirectory(1001, 11, 0, 0, 0);
    Analyze(FileSystemKind::kFat32);
    ASSERT_EQ(g_FoundPartitions.count, 1u);
    EXPECT_EQ(g_FoundPartitions.head->fileSystemType, FileSystemKind::kFat32);
    EXPECT_EQ(g_FoundPartitions.head->sectorsPerCluster, 1u);
}

TEST_F(FatAnalysisTest, ManyDirectoriesOfManyVolumesStayCheap)
{
    // 20000 directories that no other one can partner (all of cluster 2), then 200 volumes of 500
    // directories each, interleaved in list order as no real search gives them. Looking for a partner
    // of each lone directory among all those after it, or walking the whole list for each volume,
    // looks at directories billions of times; the lines keep it to a few looks per directory.
    const uint32_t lone = 20000;
    for (uint32_t k = 0; k < lone; ++k)
        AddFoundFatDirectory(10000000 + k * 3, 2, 0, 0, 0);
    for (uint32_t i = 0; i < 500; ++i) {
        for (uint32_t v = 0; v < 200; ++v)
            AddFoundFatDirectory(100000 + v * 20000 + (i + 3) * 4, i + 3, 0, 0, 0);
    }
    const uint64_t directories = g_FoundFatDirectories.count;
    Analyze();
    EXPECT_EQ(g_FoundPartitions.count, 200u);
    uint32_t givenUp = 0;
    for (FoundFatDirectoryRecord* r = g_FoundFatDirectories.head; r; r = r->next)
        givenUp += r->volumeNumber == kBoundToNone;
    EXPECT_EQ(givenUp, lone);
    EXPECT_LT(g_qwFatAnalysisSteps, 20 * directories);
}

TEST_F(FatAnalysisTest, ASecondScanStartsFromEmptyLists)
{
    PutSector(raw, 2048, FatBootSector(false, 4, 4, 32, 4000));
    PutSector(raw, 2140 + 5 * 4, DirectorySector(5, 0));
    PutSector(raw, 2140 + 6 * 4, DirectorySector(6, 5));
    MemoryDisk disk(raw);
    ASSERT_TRUE(disk.Opened());
    g_VolumeParams.chosenFileSystemType = FileSystemKind::kFat16;
    g_VolumeParams.partitionSectors = 8192;
    for (int run = 0; run < 2; ++run) {
        ScanFinishedWord finished{0};
        ExtensiveScanOutcome outcome = RunExtensiveScan(finished);
        EXPECT_EQ(outcome.search, ExtensiveSearchResult::kCompleted);
        EXPECT_EQ(outcome.counters.bootSectors, 1u);
        EXPECT_EQ(outcome.counters.fatDirectories, 2u);
        EXPECT_EQ(g_BootSectors.count, 1u);
        EXPECT_EQ(g_FoundFatDirectories.count, 2u);
        ASSERT_EQ(g_FoundPartitions.count, 1u);
        EXPECT_EQ(g_FoundPartitions.head->clusterBase, 2140u);
        EXPECT_EQ(finished.load(), 1);
    }
}

}  // namespace morvick::test
