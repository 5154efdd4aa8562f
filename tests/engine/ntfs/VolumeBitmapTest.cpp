// The volume's cluster bitmap read through its record: found only in record 6, in use, named $Bitmap;
// read where its runs put it, two runs as one stream; each sector read once; nothing answered or read
// past the volume's clusters, whatever size the record gives.
#include "engine/ntfs/MftRecord.h"
#include "engine/ntfs/VolumeBitmap.h"
#include "tests/engine/ntfs/MftRecordBuilder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <vector>

using morvick::ClusterUse;
using morvick::SectorRunTable;
using morvick::VolumeBitmap;
using morvick::test::MftRecordBuilder;

namespace {

constexpr uint64_t kMftSector = 16;  // records 0 to 7 of two sectors, clusters of one sector
constexpr uint64_t kDiskSectors = 8192;
// The bitmap's two runs: one cluster at 100, one at 200.
constexpr uint64_t kFirstRun = 100;
constexpr uint64_t kSecondRun = 200;

class CountingDisk : public morvick::SectorSource {
public:
    CountingDisk() : bytes(kDiskSectors * 512, 0) {}
    bool ReadSectors(uint64_t sector, uint32_t count, uint8_t* buffer) override
    {
        if (sector + count > kDiskSectors)
            return false;
        for (uint32_t i = 0; i < count; ++i)
            ++reads[sector + i];
        std::memcpy(buffer, bytes.data() + sector * 512, size_t{count} * 512);
        return true;
    }
    uint64_t SectorCount() const override { return kDiskSectors; }
    void SetBit(uint64_t sector, uint64_t bit) { bytes[sector * 512 + bit / 8] |= static_cast<uint8_t>(1u << (bit % 8)); }
    void PutRecord(uint32_t number, const std::vector<uint8_t>& record)
    {
        std::memcpy(bytes.data() + (kMftSector + 2 * number) * 512, record.data(), record.size());
    }

    std::vector<uint8_t> bytes;
    std::map<uint64_t, int> reads;
};

SectorRunTable Mft()
{
    SectorRunTable mft;
    mft.start = {kMftSector};
    mft.length = {16};
    mft.recordSectors = 2;
    return mft;
}

// A bitmap record whose data, of `size` bytes, lies in the two runs.
std::vector<uint8_t> BitmapRecord(const std::u16string& name = u"$Bitmap", uint16_t flags = 1, uint32_t number = 6,
    uint64_t size = 1024)
{
    MftRecordBuilder record(flags);
    record.FileName(name, 5, 3).NonResident(morvick::kAttrData, {0x11, 0x01, 0x64, 0x11, 0x01, 0x64, 0}, size);
    const uint32_t data = record.LastAttribute();
    std::vector<uint8_t> bytes = record.Numbered(number, 1).Build();
    for (int i = 0; i < 8; ++i) {
        bytes[data + 24 + i] = static_cast<uint8_t>(uint64_t{1} >> (8 * i));  // highest VCN
        bytes[data + 40 + i] = static_cast<uint8_t>(uint64_t{1024} >> (8 * i));
        bytes[data + 56 + i] = static_cast<uint8_t>(size >> (8 * i));
    }
    return bytes;
}

}  // namespace

TEST(VolumeBitmap, TwoRunsAreReadAsOneStreamOfBits)
{
    CountingDisk disk;
    disk.PutRecord(6, BitmapRecord());
    disk.SetBit(kFirstRun, 5);
    disk.SetBit(kSecondRun, 3);  // cluster 4,096 + 3
    VolumeBitmap bitmap;
    ASSERT_TRUE(bitmap.Open(disk, Mft(), 0, 1, 8192));
    EXPECT_EQ(bitmap.Use(disk, 5), ClusterUse::kInUse);
    EXPECT_EQ(bitmap.Use(disk, 6), ClusterUse::kFree);
    EXPECT_EQ(bitmap.Use(disk, 3), ClusterUse::kFree);
    EXPECT_EQ(bitmap.Use(disk, 4096 + 3), ClusterUse::kInUse);
    EXPECT_EQ(bitmap.Use(disk, 4096 + 5), ClusterUse::kFree);
    EXPECT_EQ(bitmap.Use(disk, 8192), ClusterUse::kUnknown);
}

TEST(VolumeBitmap, EachSectorIsReadOnce)
{
    CountingDisk disk;
    disk.PutRecord(6, BitmapRecord());
    VolumeBitmap bitmap;
    ASSERT_TRUE(bitmap.Open(disk, Mft(), 0, 1, 8192));
    disk.reads.clear();
    for (uint64_t c = 0; c < 8192; c += 7)
        bitmap.Use(disk, c);
    for (uint64_t c = 0; c < 8192; c += 13)
        bitmap.Use(disk, c);
    EXPECT_EQ(disk.reads, (std::map<uint64_t, int>{{kFirstRun, 1}, {kSecondRun, 1}}));
}

TEST(VolumeBitmap, NothingPastTheVolumesClustersIsAnsweredOrRead)
{
    CountingDisk disk;
    // The record gives 1,024 bytes of bits; a volume of 4,000 clusters needs 500 of them.
    disk.PutRecord(6, BitmapRecord());
    disk.SetBit(kFirstRun, 3999);
    disk.SetBit(kSecondRun, 100);
    VolumeBitmap bitmap;
    ASSERT_TRUE(bitmap.Open(disk, Mft(), 0, 1, 4000));
    disk.reads.clear();
    EXPECT_EQ(bitmap.Use(disk, 3999), ClusterUse::kInUse);
    EXPECT_EQ(bitmap.Use(disk, 4000), ClusterUse::kUnknown);
    EXPECT_EQ(bitmap.Use(disk, 4096 + 100), ClusterUse::kUnknown);
    EXPECT_EQ(disk.reads.count(kSecondRun), 0u);
    // Bits the record does not say were written are unknown too: 100 bytes initialized.
    CountingDisk shorter;
    shorter.PutRecord(6, BitmapRecord(u"$Bitmap", 1, 6, 100));
    ASSERT_TRUE(bitmap.Open(shorter, Mft(), 0, 1, 4000));
    EXPECT_EQ(bitmap.Use(shorter, 799), ClusterUse::kFree);
    EXPECT_EQ(bitmap.Use(shorter, 800), ClusterUse::kUnknown);
}

TEST(VolumeBitmap, OnlyRecordSixInUseNamedBitmapIsTheBitmap)
{
    struct Case {
        const char* what;
        std::vector<uint8_t> record;
    };
    const Case cases[] = {
        {"another name", BitmapRecord(u"$Bitmat")},
        {"not in use", BitmapRecord(u"$Bitmap", 0)},
        {"another record's number", BitmapRecord(u"$Bitmap", 1, 7)},
    };
    for (const Case& c : cases) {
        CountingDisk disk;
        disk.PutRecord(6, c.record);
        VolumeBitmap bitmap;
        EXPECT_FALSE(bitmap.Open(disk, Mft(), 0, 1, 8192)) << c.what;
        EXPECT_EQ(bitmap.Use(disk, 5), ClusterUse::kUnknown) << c.what;
    }
    CountingDisk disk;
    disk.PutRecord(6, BitmapRecord());
    VolumeBitmap bitmap;
    EXPECT_TRUE(bitmap.Open(disk, Mft(), 0, 1, 8192));
}
