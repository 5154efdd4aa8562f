// Who holds the clusters a deleted NTFS file is saved from, asked of the records of its volume's MFT: a
// record in use that names a cluster takes it (zeros in the file, counted damaged); a set bit of
// $Bitmap that no record in use explains does not, and the save tells that the bitmap disagreed; of two
// deleted records naming a cluster, the one written later holds it and one of the same time neither;
// a record found outside the MFT is asked as a deleted one whatever its flag says; a file with none of
// its own clusters left is not written. Hand-made volumes on a disk in memory.
#include "engine/ntfs/MftRecord.h"
#include "engine/ntfs/NtfsEntryLists.h"
#include "engine/save/EngineReset.h"
#include "engine/save/FileSavers.h"
#include "engine/save/SaveState.h"
#include "engine/state/EngineState.h"
#include "tests/engine/ntfs/MftRecordBuilder.h"
#include "tests/engine/save/MemoryDisk.h"
#include "tests/engine/save/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fs = std::filesystem;
using morvick::test::MftRecordBuilder;

namespace {

constexpr uint32_t kMftSector = 32;  // clusters 4-7 of 8 sectors: records 0 to 15
constexpr uint32_t kDiskSectors = 512;
constexpr uint32_t kClusterBytes = 4096;

uint32_t RecordSector(uint32_t number)
{
    return kMftSector + 2 * number;
}

// Cluster `c`'s bytes on the disk: all of value c.
std::string ClusterBytes(uint32_t c)
{
    return std::string(kClusterBytes, static_cast<char>(c));
}

// A run list of one run of `length` clusters from `lcn` (both below 128).
std::vector<uint8_t> OneRun(uint8_t length, uint8_t lcn)
{
    return {0x11, length, lcn, 0};
}

class NtfsClusterHolders : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetEngineState();
        raw.assign(size_t{kDiskSectors} * 512, 0);
        for (uint32_t c = 8; c < kDiskSectors / 8; ++c)
            PutBytes(raw, uint64_t{c} * kClusterBytes, ClusterBytes(c).data(), kClusterBytes);
        VolumeParameterBlock& b = g_VolumeParams;
        b.chosenFileSystemType = b.browsedFileSystemType = FileSystemKind::kNtfs;
        b.partitionSectors = kDiskSectors;
        b.partitionEnd = kDiskSectors - 1;
        b.sectorsPerCluster = 8;
        b.mftStart = kMftSector;
        folder = temp.Path16();
        Put(0, MftRecordBuilder().FileName(u"$MFT", 5, 3).NonResident(morvick::kAttrData, OneRun(4, 4), 16384)
                   .Numbered(0, 1)
                   .Build());
    }
    void TearDown() override { ResetEngineState(); }

    void Put(uint32_t number, const std::vector<uint8_t>& record) { PutAt(RecordSector(number), record); }
    void PutAt(uint32_t sector, const std::vector<uint8_t>& record)
    {
        PutBytes(raw, uint64_t{sector} * 512, record.data(), record.size());
    }
    // $Bitmap (record 6) with the bits of `used` set, besides clusters 0-7 (boot sector and MFT).
    void PutBitmap(const std::vector<uint32_t>& used)
    {
        std::vector<uint8_t> bits(kDiskSectors / 8 / 8, 0);
        bits[0] = 0xFF;
        for (uint32_t c : used)
            bits[c / 8] |= static_cast<uint8_t>(1u << (c % 8));
        Put(6, MftRecordBuilder().FileName(u"$Bitmap", 5, 3).ResidentData(bits).Numbered(6, 1).Build());
    }
    // A file's record whose data is `clusters` clusters from `lcn`, written at `time`.
    static std::vector<uint8_t> FileRecord(uint32_t number, bool inUse, uint8_t lcn, uint8_t clusters, uint64_t time)
    {
        MftRecordBuilder record(inUse ? 1 : 0);
        record.StandardInformation(time, time).FileName(u"f" + std::u16string(1, char16_t(u'a' + number)), 5, 1)
            .NonResident(morvick::kAttrData, OneRun(clusters, lcn), uint64_t{clusters} * kClusterBytes);
        const uint32_t data = record.LastAttribute();
        std::vector<uint8_t> bytes = record.Numbered(number, 1).Build();
        const uint64_t last = clusters - 1u;
        const uint64_t size = uint64_t{clusters} * kClusterBytes;
        for (int i = 0; i < 8; ++i) {
            bytes[data + 24 + i] = static_cast<uint8_t>(last >> (8 * i));  // highest VCN
            bytes[data + 40 + i] = static_cast<uint8_t>(size >> (8 * i));  // allocated
            bytes[data + 56 + i] = static_cast<uint8_t>(size >> (8 * i));  // initialized
        }
        return bytes;
    }
    void PutFile(uint32_t number, bool inUse, uint8_t lcn, uint8_t clusters, uint64_t time = 100)
    {
        Put(number, FileRecord(number, inUse, lcn, clusters, time));
    }

    // Opens the disk, walks the MFT, and saves the file of record `number` (at `sector` where given).
    int Save(const char16_t* name, uint32_t number, bool deleted = true, uint32_t sector = 0, bool walk = true)
    {
        if (!disk) {
            disk = std::make_unique<MemoryDisk>(raw);
            EXPECT_TRUE(disk->Opened());
            if (walk)
                EXPECT_EQ(WalkMftRecords(0, kMftSector, 8), 1);
        }
        return SaveNtfsFile(folder, name, sector != 0 ? sector : RecordSector(number), number, 0, 1, deleted ? 1 : 0);
    }
    std::string Saved(const char* name) { return ReadWholeFile(temp.Path() / name); }
    // The clusters `first`.. of the disk, `zeros` of them (from `zeroFrom` on) as zeros.
    static std::string Expected(uint32_t first, uint32_t clusters, uint32_t zeroFrom = 0, uint32_t zeros = 0)
    {
        std::string out;
        for (uint32_t c = first; c < first + clusters; ++c)
            out += c >= zeroFrom && c < zeroFrom + zeros ? std::string(kClusterBytes, '\0') : ClusterBytes(c);
        return out;
    }

    std::vector<uint8_t> raw;
    std::unique_ptr<MemoryDisk> disk;
    TempFolder temp;
    std::u16string folder;
};

}  // namespace

// The image taken before the bitmap was written back: the bits of a deleted photo still set, no record
// in use naming its clusters. Whole, and the end tells the bitmap disagreed.
TEST_F(NtfsClusterHolders, ASetBitNoRecordInUseNamesLeavesTheClusterToTheDeletedFile)
{
    PutBitmap({20, 21, 22, 23, 30, 31});
    PutFile(8, false, 20, 4);
    PutFile(9, true, 30, 2);
    EXPECT_EQ(Save(u"fi", 8), 1);
    EXPECT_EQ(Saved("fi"), Expected(20, 4));
    EXPECT_EQ(g_SaveReport.savedFiles, 1u);
    EXPECT_EQ(g_SaveReport.reusedClusterFiles, 0u);
    EXPECT_TRUE(g_SaveReport.bitmapDisagreed);
    EXPECT_FALSE(g_SaveReport.clusterUseUnknown);
}

TEST_F(NtfsClusterHolders, AClusterARecordInUseNamesIsZerosInTheDeletedFile)
{
    // Record 9's clusters are set in the bitmap; record 10's not (records in use are the last word).
    PutBitmap({22, 23});
    PutFile(8, false, 20, 6);
    PutFile(9, true, 22, 2);
    PutFile(10, true, 25, 1);
    EXPECT_EQ(Save(u"fi", 8), 1);
    EXPECT_EQ(Saved("fi").substr(0, 2 * kClusterBytes), Expected(20, 2));
    EXPECT_EQ(Saved("fi"), Expected(20, 5, 22, 2) + std::string(kClusterBytes, '\0'));
    EXPECT_EQ(g_SaveReport.damagedFiles, 1u);
    EXPECT_EQ(g_SaveReport.reusedClusterFiles, 1u);
    EXPECT_FALSE(g_SaveReport.bitmapDisagreed);
}

TEST_F(NtfsClusterHolders, OfTwoDeletedRecordsTheOneWrittenLaterHoldsTheClustersBothName)
{
    PutBitmap({});
    PutFile(8, false, 20, 4, 100);   // earlier
    PutFile(9, false, 22, 4, 200);   // written over its last two clusters
    PutFile(10, false, 40, 2, 300);  // over nothing of them
    PutFile(11, false, 40, 2, 300);  // of the same time over the same clusters
    PutFile(12, false, 50, 3, 100);
    PutFile(13, false, 50, 3, 900);  // over all of 12's
    EXPECT_EQ(Save(u"fi", 8), 1);
    EXPECT_EQ(Save(u"fj", 9), 1);
    EXPECT_EQ(Saved("fi"), Expected(20, 4, 22, 2));
    EXPECT_EQ(Saved("fj"), Expected(22, 4));
    EXPECT_EQ(g_SaveReport.savedFiles, 1u);
    EXPECT_EQ(g_SaveReport.damagedFiles, 1u);
    EXPECT_EQ(g_SaveReport.laterDeletedFiles, 1u);
    EXPECT_EQ(g_SaveReport.reusedClusterFiles, 0u);

    // The disk tells neither's: both fail, having nothing else.
    EXPECT_EQ(Save(u"fk", 10), 0);
    EXPECT_EQ(Save(u"fl", 11), 0);
    // None of its own left: not written.
    EXPECT_EQ(Save(u"fm", 12), 0);
    EXPECT_FALSE(fs::exists(temp.Path() / "fm"));
    EXPECT_EQ(Save(u"fn", 13), 1);
    EXPECT_EQ(Saved("fn"), Expected(50, 3));
    EXPECT_EQ(g_SaveReport.failedFiles, 3u);
    EXPECT_EQ(g_SaveReport.laterDeletedFiles, 4u);
    EXPECT_FALSE(g_SaveReport.bitmapDisagreed);
}

// An older volume's record left outside the MFT of the volume quick-formatted over it: in use by its
// own flag, yet no file of this volume; the clusters a record of this volume names are zeros in it.
TEST_F(NtfsClusterHolders, ARecordOutsideTheMftIsAskedAsADeletedOne)
{
    PutBitmap({20, 21});
    PutFile(9, true, 20, 2);
    PutAt(400, FileRecord(8, true, 20, 4, 50));
    EXPECT_EQ(Save(u"fi", 8, false, 400), 1);
    EXPECT_EQ(Saved("fi"), Expected(20, 4, 20, 2));
    EXPECT_EQ(g_SaveReport.damagedFiles, 1u);
    EXPECT_EQ(g_SaveReport.reusedClusterFiles, 1u);
    // A record in use of this volume's MFT is not asked.
    EXPECT_EQ(Save(u"fj", 9, false), 1);
    EXPECT_EQ(Saved("fj"), Expected(20, 2));
}

// No bitmap that can be read and no MFT to ask: the file is saved from its clusters and the end says
// their use is unknown. With the MFT walked, its records answer and nothing is unknown.
TEST_F(NtfsClusterHolders, AnUnreadBitmapWithNoRecordsToAskIsTold)
{
    PutFile(8, false, 20, 2);
    EXPECT_EQ(Save(u"fi", 8, true, 0, false), 1);
    EXPECT_EQ(Saved("fi"), Expected(20, 2));
    EXPECT_TRUE(g_SaveReport.clusterUseUnknown);
}

TEST_F(NtfsClusterHolders, AnUnreadBitmapIsNotToldWhereTheRecordsAnswer)
{
    PutFile(8, false, 20, 2);
    PutFile(9, true, 21, 1);
    EXPECT_EQ(Save(u"fi", 8), 1);
    EXPECT_EQ(Saved("fi"), Expected(20, 2, 21, 1));
    EXPECT_FALSE(g_SaveReport.clusterUseUnknown);
    EXPECT_EQ(g_SaveReport.reusedClusterFiles, 1u);
}

// A torn record may be the one in use the bit stands for: a set bit then keeps the cluster taken.
TEST_F(NtfsClusterHolders, ASetBitStandsWhereARecordCouldNotBeRead)
{
    PutBitmap({20, 21});
    PutFile(8, false, 20, 2);
    std::vector<uint8_t> torn = FileRecord(9, true, 30, 1, 100);
    torn[510] ^= 0xFF;
    Put(9, torn);
    EXPECT_EQ(Save(u"fi", 8), 0);
    EXPECT_EQ(g_SaveReport.reusedClusterFiles, 1u);
    EXPECT_FALSE(g_SaveReport.bitmapDisagreed);
}
