// A free cluster of live entries (no folder's chain leads to it) is listed only where the files it
// names prove it this volume's: the Quick Scan on a small FAT16 volume built sector by sector, whose
// cluster 100 holds such entries, lists its files or not.
#include "engine/save/EngineReset.h"
#include "engine/scan/CameraFileKinds.h"
#include "engine/scan/QuickScan.h"
#include "engine/state/EngineState.h"
#include "tests/engine/scan/SmallFatVolume.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace morvick::test {

namespace {

constexpr uint16_t kRecords = 100;  // the free cluster of live entries
constexpr uint16_t kDate = ((2024 - 1980) << 9) | (5 << 5) | 17;

class EntryTypeProof : public ::testing::Test {
protected:
    void SetUp() override { ResetEngineState(); }
    void TearDown() override
    {
        SetCurrentVirtualDisk(nullptr);
        ResetEngineState();
    }

    // A short entry of a file written on kDate.
    void PutFile(uint32_t sector, size_t slot, const std::string& name11, uint16_t cluster, uint32_t size,
        uint8_t attributes = 0x20)
    {
        volume.PutEntry(sector, slot, name11.c_str(), attributes, cluster, size);
        PutLittleEndian16(volume.raw, uint64_t{sector} * 512 + slot * 32 + 24, kDate);
    }
    // Entry `n` (0 to 31) of cluster kRecords: a live file `base` and n, with `extension`.
    void PutRecord(size_t n, const char* base, const char* extension, uint16_t cluster, uint32_t size = 1000)
    {
        char name[12];
        std::snprintf(name, sizeof name, "%s%04zu%s", base, n, extension);
        PutFile(SmallFatVolume::FirstSector(kRecords) + static_cast<uint32_t>(n / 16), n % 16, name, cluster, size);
    }
    void PutBytes(uint16_t cluster, const std::vector<uint8_t>& bytes)
    {
        std::copy(bytes.begin(), bytes.end(), volume.raw.begin() + uint64_t{SmallFatVolume::FirstSector(cluster)} * 512);
    }
    // How many files the Quick Scan lists whose names begin with `base`.
    size_t Listed(const std::string& base)
    {
        volume.Open(0);
        ScanFinishedWord finished{0};
        QuickScanFat(finished);
        const std::vector<std::string> names = ListedFatFileNames();
        return static_cast<size_t>(std::count_if(names.begin(), names.end(),
            [&](const std::string& name) { return name.compare(0, base.size(), base) == 0; }));
    }

    SmallFatVolume volume;
};

const std::vector<uint8_t> kJpeg{0xFF, 0xD8, 0xFF, 0xE1};
const std::vector<uint8_t> kText{'D', 'e', 'a', 'r', ' '};

std::vector<uint8_t> Ftyp(const char* brand)
{
    std::vector<uint8_t> bytes{0, 0, 0, 0x18, 'f', 't', 'y', 'p'};
    bytes.insert(bytes.end(), brand, brand + 4);
    return bytes;
}

std::vector<uint8_t> Tiff(const char* at8 = "\0\0")
{
    std::vector<uint8_t> bytes{'I', 'I', 0x2A, 0, 0x10, 0, 0, 0};
    bytes.insert(bytes.end(), at8, at8 + 2);
    return bytes;
}

std::vector<uint8_t> Text(const char* text)
{
    return std::vector<uint8_t>(text, text + std::strlen(text));
}

// A camcorder clip's first sector: 192-byte packets of a 4-byte time code and the sync byte 0x47, the
// first `synced` of them (of three) in step.
std::vector<uint8_t> Clip(size_t synced = 3)
{
    std::vector<uint8_t> bytes(512, 0xFF);
    for (size_t p = 0; p < 3; ++p) {
        const size_t at = p * 192;
        bytes[at] = 0x00;
        bytes[at + 1] = 0x2C;
        bytes[at + 2] = static_cast<uint8_t>(0x11 * p);
        bytes[at + 3] = 0x40;
        bytes[at + 4] = p < synced ? 0x47 : 0x00;
    }
    return bytes;
}

std::vector<uint8_t> Riff(const char* form)
{
    std::vector<uint8_t> bytes{'R', 'I', 'F', 'F', 0x00, 0x10, 0x00, 0x00};
    bytes.insert(bytes.end(), form, form + 4);
    return bytes;
}

const std::vector<uint8_t> kPng{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
const std::vector<uint8_t> kPack{0x00, 0x00, 0x01, 0xBA, 0x44};

}  // namespace

// A card formatted and used again: a new live file took the first clusters of the old folder's first
// 18 photos. The photos left prove the old folder, whose first files do not: those are not free.
TEST_F(EntryTypeProof, AFormattedCardsOldFolderIsProvenByTheFilesThatAreStillFree)
{
    PutFile(SmallFatVolume::kRoot, 0, "CLIP    MOV", 199, 19 * 1024);
    for (uint16_t c = 199; c < 218; ++c) {
        volume.Link(c, c + 1 < 218 ? c + 1 : 0xFFFF);
        PutBytes(c, kText);
    }
    for (size_t n = 0; n < 30; ++n) {
        PutRecord(n, "IMG_", "JPG", static_cast<uint16_t>(200 + n));
        if (n >= 18)
            PutBytes(static_cast<uint16_t>(200 + n), kJpeg);
    }
    EXPECT_EQ(Listed("IMG_"), 30u);
}

// More than half of the files that count must begin with their headers: 3 of 5 do, 2 of 4 do not
// (the fifth a text file, of no type).
TEST_F(EntryTypeProof, MoreThanHalfOfTheFilesThatCountMustBeginWithTheirHeaders)
{
    for (size_t n = 0; n < 5; ++n) {
        PutRecord(n, "IMG_", "JPG", static_cast<uint16_t>(200 + n));
        PutBytes(static_cast<uint16_t>(200 + n), n < 3 ? kJpeg : kText);
    }
    EXPECT_EQ(Listed("IMG_"), 5u);
    ResetEngineState();
    PutBytes(202, kText);
    PutRecord(4, "IMG_", "TXT", 204);
    EXPECT_EQ(Listed("IMG_"), 0u);
}

// Records shaped as live entries that name the first clusters of files other entries name: live
// photos of the root (in use) and the photos of a deleted folder found. None counts: the records give
// no file.
TEST_F(EntryTypeProof, RecordsNamingOtherFilesClustersProveNothing)
{
    PutFile(SmallFatVolume::kRoot, 0, "\xE5OLD       ", 50, 0, 0x10);
    const uint32_t old = SmallFatVolume::FirstSector(50);
    PutFile(old, 0, ".          ", 50, 0, 0x10);
    PutFile(old, 1, "..         ", 0, 0, 0x10);
    for (size_t n = 0; n < 10; ++n) {
        const uint16_t live = static_cast<uint16_t>(300 + n);
        const uint16_t deleted = static_cast<uint16_t>(310 + n);
        char name[12];
        std::snprintf(name, sizeof name, "LIVE%04zuJPG", n);
        PutFile(SmallFatVolume::kRoot, 1 + n, name, live, 1000);
        volume.Link(live, 0xFFFF);
        std::snprintf(name, sizeof name, "\xE5OLD%04zuJPG", n);
        PutFile(old, 2 + n, name, deleted, 1000);
        PutBytes(live, kJpeg);
        PutBytes(deleted, kJpeg);
        PutRecord(2 * n, "REC_", "JPG", live);
        PutRecord(2 * n + 1, "REC_", "JPG", deleted);
    }
    EXPECT_EQ(Listed("REC_"), 0u);
    EXPECT_EQ(Listed("xOLD"), 10u);
}

// A file whose size runs past the volume's end from its first cluster was never written there.
TEST_F(EntryTypeProof, AFileWhoseSizeRunsPastTheVolumesEndProvesNothing)
{
    // 4,182 clusters of 1 KiB: 100 KiB from cluster 4,100 runs past the last.
    for (size_t n = 0; n < 4; ++n) {
        PutRecord(n, "IMG_", "JPG", static_cast<uint16_t>(4100 + n), 100 * 1024);
        PutBytes(static_cast<uint16_t>(4100 + n), kJpeg);
    }
    EXPECT_EQ(Listed("IMG_"), 0u);
}

// The photos of phones and raw cameras and the clips of camcorders, which the File Trace's table does
// not know, prove their folder by their own headers; the documents the table knows still do (".docx"
// written as ".DOC").
TEST_F(EntryTypeProof, FilesOfEveryCameraKindAndDocumentsProveTheirFolder)
{
    struct Kind {
        const char* extension;
        std::vector<uint8_t> head;
    };
    const Kind kinds[] = {{"HEI", Ftyp("heic")}, {"CR2", Tiff("CR")}, {"NEF", Tiff()}, {"ARW", Tiff()},
        {"ORF", {'I', 'I', 'R', 'O'}}, {"RW2", {'I', 'I', 'U', 0}}, {"MOV", Ftyp("qt  ")}, {"MP4", Ftyp("isom")},
        {"CR3", Ftyp("crx ")}, {"PNG", kPng}, {"RAF", Text("FUJIFILMCCD-RAW 0201")}, {"M4V", Ftyp("M4V ")},
        {"3GP", Ftyp("3gp4")}, {"3G2", Ftyp("3g2a")}, {"MTS", Clip()}, {"M2T", Clip()}, {"CPI", Text("HDMV0100")},
        {"MPL", Text("MPLS0100")}, {"BDM", Text("INDX0100")}, {"AVI", Riff("AVI ")}, {"MPG", kPack}, {"MOD", kPack},
        {"TOD", kPack}, {"DOC", {0x50, 0x4B, 0x03, 0x04, 0x14, 0x00, 0x06, 0x00}},
        {"DOC", {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1}}, {"PDF", {'%', 'P', 'D', 'F', '-'}}};
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.extension);
        ResetEngineState();
        SmallFatVolume fresh;
        volume.raw = fresh.raw;
        for (size_t n = 0; n < 4; ++n) {
            PutRecord(n, "FILE", kind.extension, static_cast<uint16_t>(200 + n));
            PutBytes(static_cast<uint16_t>(200 + n), kind.head);
        }
        EXPECT_EQ(Listed("FILE"), 4u);
    }
}

// Each camera kind is known by its own header, not by another kind's under its extension.
TEST(CameraFileKinds, EachKindIsKnownByItsOwnHeader)
{
    const auto begins = [](const char* extension, const std::vector<uint8_t>& head) {
        std::vector<uint8_t> sector(head);
        sector.resize(512, 0);
        return BeginsAsCameraFile(CameraFileKindOf(extension), sector.data(), sector.size());
    };
    EXPECT_TRUE(begins("HEI", Ftyp("heic")));
    EXPECT_TRUE(begins("hei", Ftyp("mif1")));
    EXPECT_FALSE(begins("HEI", Ftyp("qt  ")));
    EXPECT_TRUE(begins("MOV", Ftyp("qt  ")));
    EXPECT_FALSE(begins("MOV", Ftyp("heic")));
    EXPECT_TRUE(begins("CR2", Tiff("CR")));
    EXPECT_FALSE(begins("CR2", Tiff()));
    EXPECT_TRUE(begins("NEF", {'M', 'M', 0, 0x2A}));
    EXPECT_FALSE(begins("NEF", kJpeg));
    EXPECT_TRUE(begins("ORF", {'M', 'M', 'O', 'R'}));
    EXPECT_FALSE(begins("ORF", Tiff()));
    EXPECT_TRUE(begins("RWL", {'I', 'I', 'U', 0}));
    EXPECT_TRUE(begins("JPG", kJpeg));
    EXPECT_FALSE(begins("JPG", Tiff()));
    EXPECT_TRUE(begins("JPE", kJpeg));
    EXPECT_TRUE(begins("THM", kJpeg));
    EXPECT_TRUE(begins("HIF", Ftyp("heix")));
    EXPECT_TRUE(begins("PNG", kPng));
    EXPECT_FALSE(begins("PNG", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x00, 0x00}));
    EXPECT_TRUE(begins("RAF", Text("FUJIFILMCCD-RAW 0201")));
    EXPECT_FALSE(begins("RAF", Text("FUJIFILMCCD-RA")));
    EXPECT_TRUE(begins("M4V", Ftyp("M4V ")));
    EXPECT_TRUE(begins("3GP", Ftyp("3gp5")));
    EXPECT_TRUE(begins("3G2", Ftyp("3g2b")));
    EXPECT_FALSE(begins("3GP", Ftyp("heic")));
}

// A camcorder's files: clips by the sync byte of every packet that begins in their first sector, its
// clip information, play lists and disc index by their own names for themselves and their versions,
// and the AVI and MPEG streams of older cameras by their containers.
TEST(CameraFileKinds, CamcorderFilesAreKnownByTheirOwnHeaders)
{
    const auto begins = [](const char* extension, const std::vector<uint8_t>& head) {
        std::vector<uint8_t> sector(head);
        sector.resize(512, 0);
        return BeginsAsCameraFile(CameraFileKindOf(extension), sector.data(), sector.size());
    };
    EXPECT_TRUE(begins("MTS", Clip()));
    EXPECT_TRUE(begins("m2t", Clip()));
    EXPECT_FALSE(begins("MTS", Clip(1)));
    EXPECT_FALSE(begins("MTS", Clip(2)));
    // A stream of 188-byte packets, sync byte first, is not a camcorder's clip.
    std::vector<uint8_t> bare(512, 0);
    for (size_t at = 0; at < bare.size(); at += 188)
        bare[at] = 0x47;
    EXPECT_FALSE(begins("MTS", bare));
    // A short name's M2T is an .m2ts clip's, time-coded, or an HDV camcorder's .m2t, of bare packets.
    EXPECT_TRUE(begins("M2T", bare));
    EXPECT_FALSE(begins("M2T", Clip(2)));
    const std::vector<uint8_t> clip = Clip();
    EXPECT_FALSE(BeginsAsCameraFile(CameraFileKind::kTransportStream, clip.data(), 388));
    EXPECT_TRUE(BeginsAsCameraFile(CameraFileKind::kTransportStream, clip.data(), 389));
    EXPECT_TRUE(begins("CPI", Text("HDMV0200")));
    EXPECT_FALSE(begins("CPI", Text("HDMV0300")));
    EXPECT_FALSE(begins("CPI", Text("MPLS0100")));
    EXPECT_TRUE(begins("MPL", Text("MPLS0200")));
    EXPECT_FALSE(begins("MPL", Text("HDMV0100")));
    EXPECT_FALSE(begins("MPL", Text("MPLS0300")));
    EXPECT_TRUE(begins("BDM", Text("INDX0200")));
    EXPECT_TRUE(begins("BDM", Text("MOBJ0100")));
    EXPECT_FALSE(begins("BDM", Text("MPLS0100")));
    // An NTFS index record written under a .BDM name is no disc index.
    EXPECT_FALSE(begins("BDM", {'I', 'N', 'D', 'X', 0x28, 0x00, 0x09, 0x00}));
    EXPECT_TRUE(begins("avi", Riff("AVI ")));
    EXPECT_FALSE(begins("AVI", Riff("WAVE")));
    for (const char* extension : {"MPG", "MPE", "MOD", "tod"})
        EXPECT_TRUE(begins(extension, kPack)) << extension;
    EXPECT_FALSE(begins("MPG", {0x00, 0x00, 0x01, 0xB3}));
    EXPECT_FALSE(begins("MOD", Clip()));
    // A .TOD clip is met as either stream.
    EXPECT_TRUE(begins("TOD", Clip()));
    EXPECT_TRUE(begins("TOD", bare));
    EXPECT_FALSE(begins("TOD", Clip(2)));
    EXPECT_FALSE(begins("MPG", bare));
    EXPECT_EQ(CameraFileKindOf("DOC"), CameraFileKind::kNone);
    EXPECT_EQ(CameraFileKindOf(""), CameraFileKind::kNone);
}

}  // namespace morvick::test
