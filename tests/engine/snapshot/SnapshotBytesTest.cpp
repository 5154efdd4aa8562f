// The snapshot bytes against the file format, round trips of every kind, and refusal of damage.
#include "engine/save/EngineReset.h"
#include "engine/snapshot/SnapshotCodePage.h"
#include "engine/snapshot/SnapshotDecoder.h"
#include "engine/snapshot/SnapshotEncoder.h"
#include "engine/state/EngineState.h"
#include "engine/util/OemText.h"
#include "tests/engine/snapshot/SnapshotTestRecords.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

// Reads two lowercase hex digits per byte and skips every other character: spaces, uppercase
// letters and the "TT" markers. So "ff d8" gives {0xff, 0xd8}, and "TT" adds nothing. A trailing
// unpaired digit is dropped.
std::vector<uint8_t> Hex(const char* text)
{
    std::vector<uint8_t> out;
    // Holds the high nibble while waiting for its partner; -1 means no digit is pending.
    int high = -1;
    for (const char* p = text; *p; ++p) {
        int v = (*p >= '0' && *p <= '9') ? *p - '0' : (*p >= 'a' && *p <= 'f') ? *p - 'a' + 10 : -1;
        if (v < 0)
            continue;
        if (high < 0) {
            high = v;
        } else {
            out.push_back(static_cast<uint8_t>(high * 16 + v));
            high = -1;
        }
    }
    return out;
}

// Every test starts from a reset engine. TearDown also puts the OEM code page back to 0, so a page
// set by one test (850, 437) does not leak into the next.
class SnapshotBytes : public ::testing::Test {
protected:
    void SetUp() override { ResetEngineState(); }
    void TearDown() override
    {
        ResetEngineState();
        SetOemCodePage(0);
    }
};

const char* kHeaderAfterKind = "72 00 7a 00 71 00 34  31 00 2e"
                               "%s"  // chosen type (placeholder, replaced below)
    ;

// Builds the 80-byte header for a kind byte and a type. The type word is written at two offsets,
// 12 and 28; for example, type 200 puts c8 00 at both. The QuickNtfs test reads the word at 28.
std::vector<uint8_t> ExpectedHeader(char kind, uint16_t type)
{
    std::vector<uint8_t> h = {static_cast<uint8_t>(kind), 0};
    std::vector<uint8_t> rest = Hex("72 00 7a 00 71 00 34  31 00 2e"
                                    "TT TT  00 08 00 00  00 00 01 00  ff 07 01 00  01 00  TT TT"
                                    "40 00 00 00  04 00 00 00  20 00 00 00  04 00 00 00  80 08 00 00"
                                    "04 08 00 00  44 08 00 00  00 10 00 00  00 20 00 00  02 00 00 00"
                                    "08 00 00 00  ff 07 01 00  03 00");
    (void)kHeaderAfterKind;
    h.insert(h.end(), rest.begin(), rest.end());
    // "TT TT" is not hex and was skipped: put the two type words in place.
    std::vector<uint8_t> out(h.begin(), h.begin() + 12);
    out.push_back(static_cast<uint8_t>(type));
    out.push_back(static_cast<uint8_t>(type >> 8));
    // The 14 bytes between the two "TT TT" markers, so the second type word lands at offset 28.
    out.insert(out.end(), h.begin() + 12, h.begin() + 12 + 14);
    out.push_back(static_cast<uint8_t>(type));
    out.push_back(static_cast<uint8_t>(type >> 8));
    out.insert(out.end(), h.begin() + 26, h.end());
    return out;
}

// The offsets of the filler words after the names of a FAT snapshot's file records.
std::vector<size_t> FatFileFillers(const std::vector<uint8_t>& b)
{
    const auto word = [&b](size_t at) { return static_cast<size_t>(b.at(at) | (b.at(at + 1) << 8)); };
    // The body starts after the 80-byte header with a four-byte folder count; only its low word is
    // read.
    size_t at = 80;
    const size_t folders = word(at);
    at += 4;
    for (size_t i = 0; i < folders; ++i)
        at += 2 + word(at);
    const size_t files = word(at);
    at += 4;
    std::vector<size_t> fillers;
    for (size_t i = 0; i < files; ++i) {
        // A file record ends with a 21-byte fixed part, and the filler word sits just before it.
        // In the QuickFat layout, with the record at offset 111 and L = 35, this gives 111 + 2 +
        // 35 - 21 - 2 = 125, right after the name and its terminator.
        fillers.push_back(at + 2 + word(at) - 21 - 2);
        at += 2 + word(at);
    }
    return fillers;
}

// Takes the first vector by value, so callers can chain it over a temporary.
std::vector<uint8_t> Concat(std::vector<uint8_t> a, const std::vector<uint8_t>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

TEST_F(SnapshotBytes, QuickFatSnapshotHasTheDocumentedLayout)
{
    // The filler of each FAT file record carries the code page set here; the test expects it as 52
    // 03.
    SetOemCodePage(850);
    SetSnapshotTestBlock(FileSystemKind::kFat32);
    g_nScanMode = kScanQuick;
    AddFatFolder(u"ab", 5, 0, 1);
    AddFatFile(u"c.txt", 9, 5, 1000);
    std::vector<uint8_t> expected = ExpectedHeader('D', 200);
    // The body is compared from offset 80 on, so the header must be exactly that long.
    ASSERT_EQ(expected.size(), 80u);
    expected = Concat(expected,
        Hex("01 00 00 00"
            "15 00  61 00 62 00 00 00  05 00 00 00  00 00 00 00  65 30  66 30  01  00 00"  // L = 2n + 17
            "01 00 00 00"
            "23 00  63 00 2e 00 74 00 78 00 74 00 00 00 52 03"  // L = 2n + 25; filler: code page 850
            "09 00 00 00  05 00 00 00  65 30  66 30  e8 03 00 00  00  00 00 00 00"
            "02 00  01 00"));
    // The last two words are the trailer; the device index 2 is the value the round-trip test also
    // expects after a load.
    EXPECT_EQ(EncodeSnapshot(), expected);
}

TEST_F(SnapshotBytes, QuickNtfsSnapshotHasTheDocumentedLayout)
{
    SetSnapshotTestBlock(FileSystemKind::kNtfs);
    g_nScanMode = kScanQuick;
    AddNtfsFolder(u"d", 64, 5);
    AddMftEntry(u"e", 65, 64, 0x100000002ULL, 0x1082, 1);
    std::vector<uint8_t> bytes = EncodeSnapshot();
    ASSERT_GE(bytes.size(), 30u);
    EXPECT_EQ(bytes[0], 0x44);
    EXPECT_EQ(bytes[1], 0x00);
    // The second type word of the header, at offset 28.
    EXPECT_EQ(bytes[28] | (bytes[29] << 8), 300);
    // Only the body is compared byte for byte; the header was checked through its kind byte and
    // type word.
    std::vector<uint8_t> body(bytes.begin() + 80, bytes.end());
    EXPECT_EQ(body,
        Hex("01 00 00 00"
            "21 00  64 00 00 00 00 00  40 00 00 00  05 00 00 00"  // L = 2n + 31
            "11 11 11 11  00 00 c4 01  22 22 22 22  00 00 c5 01  00  00 00"
            "01 00 00 00"
            "2b 00  82 10 00 00  65 00 00 00 00 00  41 00 00 00  40 00 00 00"  // L = 2n + 41
            "33 33 33 33  00 00 c6 01  44 44 44 44  00 00 c7 01  01  02 00 00 00  01 00 00 00"
            "02 00  01 00"));
}

TEST_F(SnapshotBytes, FileTraceSnapshotHasTheDocumentedLayout)
{
    SetSnapshotTestBlock(FileSystemKind::kFat32);
    g_nScanMode = kScanFileTrace;
    // A file-trace snapshot lists the trace hits (extension, type name, signature) before the
    // traced files.
    AddTraceHit(u".jpg", u"JPEG", "ffd8");
    AddTracedFile(u"1.jpg", u".jpg", u"JPEG", 0x900, 1);
    std::vector<uint8_t> bytes = EncodeSnapshot();
    EXPECT_EQ(bytes[0], 'R');
    std::vector<uint8_t> body(bytes.begin() + 80, bytes.end());
    EXPECT_EQ(body,
        Hex("01 00 00 00"
            "19 00  2e 00 6a 00 70 00 67 00 00 00"  // L = 2n + 17, L - 15 bytes
            "19 00  4a 00 50 00 45 00 47 00 00 00"
            "19 00  66 66 64 38 00  00 00 00 00 00"  // the text, terminator, as many again
            "02 00 00 00  07 00 00 00"
            "01 00 00 00"
            "21 00  2e 00 6a 00 70 00 67 00 00 00 00 00"  // L = 2n + 25, L - 21 bytes
            "23 00  31 00 2e 00 6a 00 70 00 67 00 00 00 00 00"
            "21 00  4a 00 50 00 45 00 47 00 00 00 00 00"
            "01 00 00 00  00 09 00 00"
            "02 00  01 00"));
}

TEST_F(SnapshotBytes, UnknownBrowsedTypeGivesHeaderAndTrailerOnly)
{
    // The encoder writes no records for this type: the 80-byte header and the four-byte trailer
    // make 84 bytes, although a folder was added.
    SetSnapshotTestBlock(FileSystemKind::kNone);
    AddFatFolder(u"x", 3, 0);
    EXPECT_EQ(EncodeSnapshot().size(), 84u);
}

TEST_F(SnapshotBytes, ExtensiveNtfsKeepsOnlyRecordsOfTheVolumeAndLoadsThemAsFileRecords)
{
    SetSnapshotTestBlock(FileSystemKind::kNtfs);
    g_nScanMode = kScanExtensive;
    AddNtfsFolder(u"f", 70, 5);
    // Only records inside the volume are kept. 0x880 lies before it, 0x900 and 0x107FF inside, and
    // 0x10800 past 0x107FF, the volume end that the later test reads back.
    AddNtfsFileRecord(u"before", 0x880, 70, 1);  // at the cluster base: outside
    // A size above 32 bits checks that the high and low words are stored and joined back as one.
    AddNtfsFileRecord(u"inside", 0x900, 70, 5000000000ULL);
    AddNtfsFileRecord(u"last", 0x107FF, 70, 3);
    AddNtfsFileRecord(u"after", 0x10800, 70, 4);
    std::vector<uint8_t> bytes = EncodeSnapshot();

    LoadedSnapshot loaded;
    ASSERT_EQ(DecodeSnapshot(bytes.data(), bytes.size(), loaded), SnapshotStatus::kOk);
    EXPECT_EQ(loaded.scanMode, kScanExtensive);
    // An Extensive Scan's NTFS records load as file records, never as MFT entries.
    EXPECT_EQ(loaded.mftEntries.count, 0u);
    ASSERT_EQ(loaded.ntfsFiles.count, 2u);
    EXPECT_EQ(std::u16string(loaded.ntfsFiles.head->name), u"inside");
    EXPECT_EQ(loaded.ntfsFiles.head->sector, 0x900u);
    EXPECT_EQ((static_cast<uint64_t>(loaded.ntfsFiles.head->sizeHigh) << 32) | loaded.ntfsFiles.head->sizeLow,
        5000000000ULL);
    EXPECT_EQ(std::u16string(loaded.ntfsFiles.tail->name), u"last");
}

// Each case encodes, decodes, commits into a reset engine and encodes again; the second bytes must
// equal the first.
TEST_F(SnapshotBytes, EveryKindRoundTripsToTheSameBytes)
{
    struct Case {
        int32_t mode;
        FileSystemKind type;
    };
    for (Case c : {Case{kScanQuick, FileSystemKind::kFat16}, Case{kScanQuick, FileSystemKind::kNtfs},
             Case{kScanExtensive, FileSystemKind::kFat32}, Case{kScanExtensive, FileSystemKind::kNtfs},
             Case{kScanFileTrace, FileSystemKind::kFat16}}) {
        ResetEngineState();
        SetSnapshotTestBlock(c.type);
        // The encoder keeps the volume end and number only for an Extensive Scan. Zeroing them in
        // the other modes keeps the committed block equal to the one that was encoded.
        if (c.mode != kScanExtensive) {
            // As the scans leave the block: only an Extensive Scan browses a found volume.
            g_VolumeParams.volumeEnd = 0;
            g_VolumeParams.volumeNumber = 0;
        }
        g_nScanMode = c.mode;
        // One record in each list, so every section of the format takes part in the round trip.
        AddOneRecordOfEveryList();
        std::vector<uint8_t> first = EncodeSnapshot();

        LoadedSnapshot loaded;
        ASSERT_EQ(DecodeSnapshot(first.data(), first.size(), loaded), SnapshotStatus::kOk)
            << c.mode << " " << FileSystemCode(c.type);
        ResetEngineState();
        // A value set before Commit must survive it, which shows the snapshot carries no root
        // location.
        g_VolumeParams.rootLocation = 0x1234;
        loaded.Commit();
        EXPECT_EQ(g_nScanMode, c.mode);
        EXPECT_EQ(uint32_t{g_VolumeParams.rootLocation}, 0x1234u) << "the root location is not stored";
        EXPECT_EQ(g_wDeviceIndex, 2);
        // A different root location before re-encoding must not change the bytes.
        g_VolumeParams.rootLocation = 0xDEAD;
        EXPECT_EQ(EncodeSnapshot(), first) << c.mode << " " << FileSystemCode(c.type);
    }
}

// The FAT files' filler tells the code page their short names were read through: the page of the scan's
// computer, or of the loaded snapshot saved again on another computer. A file of an earlier writer
// (zero filler), or one whose records do not agree, loads and tells none.
TEST_F(SnapshotBytes, TheNamesCodePageIsToldOnlyWhereEveryFileTellsIt)
{
    SetOemCodePage(850);
    SetSnapshotTestBlock(FileSystemKind::kFat16);
    g_VolumeParams.volumeEnd = 0;  // as the Quick Scan leaves the block
    g_VolumeParams.volumeNumber = 0;
    g_nScanMode = kScanQuick;
    AddFatFolder(u"ab", 5, 0);
    AddFatFile(u"M\u00DCLLER.TXT", 9, 5, 1000);
    AddFatFile(u"c.txt", 10, 5, 1000);
    // The empty name also gets the filler, so all three records agree on 850.
    AddFatFile(u"", 11, 5, 1000);
    const std::vector<uint8_t> made = EncodeSnapshot();
    const std::vector<size_t> fillers = FatFileFillers(made);
    ASSERT_EQ(fillers.size(), 3u);
    for (size_t at : fillers)
        EXPECT_EQ(made[at] | (made[at + 1] << 8), 850);

    const auto told = [](std::vector<uint8_t> bytes) {
        LoadedSnapshot s;
        EXPECT_EQ(DecodeSnapshot(bytes.data(), bytes.size(), s), SnapshotStatus::kOk);
        return s.fatNameCodePage;
    };
    std::vector<uint8_t> older = made;
    for (size_t at : fillers)
        older[at] = older[at + 1] = 0;
    EXPECT_EQ(told(older), 0u) << "an earlier writer's file";
    // Each record in turn is made to disagree: once with another page, once alone in naming 850,
    // and once with no terminator. Each case must tell no page.
    for (size_t odd = 0; odd < fillers.size(); ++odd) {
        std::vector<uint8_t> mixed = made;
        mixed[fillers[odd]] = 0xB5;  // 437 = 0x01B5 in one record
        mixed[fillers[odd] + 1] = 0x01;
        EXPECT_EQ(told(mixed), 0u) << "record " << odd << " tells another page";
        mixed = older;
        mixed[fillers[odd]] = 0x52;  // 850 in one record alone
        mixed[fillers[odd] + 1] = 0x03;
        EXPECT_EQ(told(mixed), 0u) << "record " << odd << " alone tells a page";
        mixed = made;
        // Without a terminator the name runs into the filler's place, so the decoder finds no
        // filler word to read.
        mixed[fillers[odd] - 2] = 'c';  // the terminator: the name fills its field, the last word is its own
        EXPECT_EQ(told(mixed), 0u) << "record " << odd << " has no filler";
    }

    // The decoder keeps the page the file tells, not this computer's 437, and encoding after
    // Commit writes 850 again.
    SetOemCodePage(437);
    LoadedSnapshot loaded;
    ASSERT_EQ(DecodeSnapshot(made.data(), made.size(), loaded), SnapshotStatus::kOk);
    EXPECT_EQ(loaded.fatNameCodePage, 850u);
    ResetEngineState();
    loaded.Commit();
    EXPECT_EQ(EncodeSnapshot(), made) << "saved again on a computer of 437, the names are still 850's";

    // Read through the page told where it is an OEM code page, else through this computer's.
    EXPECT_EQ(SnapshotCodePage(850), 850u);
    // 936 is a double-byte OEM page and is kept.
    EXPECT_EQ(SnapshotCodePage(936), 936u);
    // 0, 1252 and 0xFFFF fall back to this computer's page, set to 437 above.
    EXPECT_EQ(SnapshotCodePage(0), 437u);
    EXPECT_EQ(SnapshotCodePage(1252), 437u) << "no OEM code page";
    EXPECT_EQ(SnapshotCodePage(0xFFFF), 437u);
}

TEST_F(SnapshotBytes, AFoundVolumesEndIsKeptOnlyInAnExtensiveScansSnapshot)
{
    // Earlier writers stored the end of a volume an Extensive Scan had found in the snapshots of
    // the scans that followed it in the same run.
    for (int32_t mode : {kScanQuick, kScanFileTrace, kScanExtensive}) {
        // Each mode starts from a reset engine and the same NTFS block; only the scan mode
        // changes.
        ResetEngineState();
        SetSnapshotTestBlock(FileSystemKind::kNtfs);
        g_nScanMode = mode;
        const std::vector<uint8_t> bytes = EncodeSnapshot();
        LoadedSnapshot loaded;
        ASSERT_EQ(DecodeSnapshot(bytes.data(), bytes.size(), loaded), SnapshotStatus::kOk) << mode;
        const bool found = mode == kScanExtensive;
        // The partition end is kept in every mode; the volume end and number are kept only for an
        // Extensive Scan.
        EXPECT_EQ(uint32_t{loaded.block.volumeEnd}, found ? 0x107FFu : 0u) << mode;
        EXPECT_EQ(uint16_t{loaded.block.volumeNumber}, found ? 3 : 0) << mode;
        EXPECT_EQ(uint32_t{loaded.block.partitionEnd}, 0x107FFu) << mode;
    }
}

TEST_F(SnapshotBytes, HeaderFaultsAreToldApart)
{
    // Each fault is made in its own copy of one good snapshot, so every status comes from a single
    // changed byte.
    SetSnapshotTestBlock(FileSystemKind::kFat32);
    AddFatFile(u"a", 3, 0, 1);
    std::vector<uint8_t> good = EncodeSnapshot();
    {
        std::vector<uint8_t> b = good;
        // The kind byte is checked first, so an unknown kind gives kInvalidKind before anything
        // else is read.
        b[0] = 'X';
        LoadedSnapshot s;
        EXPECT_EQ(DecodeSnapshot(b.data(), b.size(), s), SnapshotStatus::kInvalidKind);
    }
    {
        std::vector<uint8_t> b = good;
        // Flipping one bit of byte 5 must give kWrongMagic.
        b[5] ^= 1;
        LoadedSnapshot s;
        EXPECT_EQ(DecodeSnapshot(b.data(), b.size(), s), SnapshotStatus::kWrongMagic);
    }
    {
        std::vector<uint8_t> b = good;
        // Byte 11 is the byte that version checking reads.
        b[11] = '1';
        LoadedSnapshot s;
        EXPECT_EQ(DecodeSnapshot(b.data(), b.size(), s), SnapshotStatus::kWrongVersion);
    }
    LoadedSnapshot empty;
    // An empty buffer fails at the kind byte, the first check.
    EXPECT_EQ(DecodeSnapshot(nullptr, 0, empty), SnapshotStatus::kInvalidKind);
}

TEST_F(SnapshotBytes, EveryTruncationIsRefused)
{
    for (int mode : {kScanQuick, kScanFileTrace}) {
        for (FileSystemKind type : {FileSystemKind::kFat16, FileSystemKind::kNtfs}) {
            ResetEngineState();
            SetSnapshotTestBlock(type);
            g_nScanMode = mode;
            // Records of every list are added whatever the mode and type, so cuts fall inside each
            // kind of record that gets encoded.
            AddFatFolder(u"dir", 3, 0);
            AddFatFile(u"file", 4, 3, 10);
            AddNtfsFolder(u"dir", 64, 5);
            AddMftEntry(u"file", 65, 64, 10, 0x2000);
            AddTraceHit(u".gif", u"GIF", "474946");
            AddTracedFile(u"1.gif", u".gif", u"GIF", 0x10, 1);
            std::vector<uint8_t> good = EncodeSnapshot();
            // Every prefix, from 0 up to one byte short, must be refused.
            for (size_t n = 0; n < good.size(); ++n) {
                LoadedSnapshot s;
                EXPECT_NE(DecodeSnapshot(good.data(), n, s), SnapshotStatus::kOk) << "length " << n;
            }
            std::vector<uint8_t> longer = good;
            // One trailing extra byte gives kDamaged, so the decoder requires the snapshot to end
            // exactly where its records end.
            longer.push_back(0);
            LoadedSnapshot s;
            EXPECT_EQ(DecodeSnapshot(longer.data(), longer.size(), s), SnapshotStatus::kDamaged);
        }
    }
}

TEST_F(SnapshotBytes, HostileLengthsCountsAndFieldsAreRefused)
{
    SetSnapshotTestBlock(FileSystemKind::kFat32);
    AddFatFolder(u"dir", 3, 0);
    std::vector<uint8_t> good = EncodeSnapshot();
    auto refused = [](std::vector<uint8_t> b) {
        LoadedSnapshot s;
        return DecodeSnapshot(b.data(), b.size(), s) == SnapshotStatus::kDamaged;
    };
    {
        std::vector<uint8_t> b = good;  // folder count far beyond the file
        // The folder count sits at offset 80, the start of the body.
        b[80] = b[81] = b[82] = b[83] = 0xFF;
        EXPECT_TRUE(refused(b));
    }
    {
        std::vector<uint8_t> b = good;  // L below the fixed part
        // 14 is below the folder record's fixed part: L = 2n + 17 is at least 17.
        b[84] = 14;
        b[85] = 0;
        EXPECT_TRUE(refused(b));
    }
    {
        std::vector<uint8_t> b = good;  // L past the end
        b[84] = 0xFF;
        b[85] = 0xFF;
        EXPECT_TRUE(refused(b));
    }
    {
        std::vector<uint8_t> b = good;  // device index beyond the ten devices
        // The trailer's first word is the device index, and the value 10 is refused.
        b[b.size() - 4] = 10;
        EXPECT_TRUE(refused(b));
    }
    {
        std::vector<uint8_t> b = good;  // source type 0
        // The trailer's second word is the source type, and 0 is refused.
        b[b.size() - 2] = 0;
        EXPECT_TRUE(refused(b));
    }
    for (uint32_t spc : {0u, 3u, 256u}) {  // cluster sizes that the savers would divide by
        std::vector<uint8_t> b = good;
        // The header word at offset 34 is the one this test treats as the cluster size; 0, 3 and
        // 256 are each refused.
        b[34] = static_cast<uint8_t>(spc);
        b[35] = static_cast<uint8_t>(spc >> 8);
        EXPECT_TRUE(refused(b)) << spc;
    }
}

// A type's signature text and its length of compared bytes are read each on its own: a text that is
// not twice the length, or not hexadecimal, is kept as written (the search never matches it) and
// does not cost the rest of the snapshot.
TEST_F(SnapshotBytes, ASignatureTextAndItsLengthAreKeptAsWritten)
{
    SetSnapshotTestBlock(FileSystemKind::kFat32);
    g_nScanMode = kScanFileTrace;
    // "zz" is neither hexadecimal nor a usable signature. It still loads, with its length taken as
    // half its two characters, which is 1.
    AddTraceHit(u".x", u"X", "zz");
    // The length 3 disagrees with the four-character text and is kept as written.
    AddTraceHit(u".jpg", u"JPEG", "ffd8")->signatureLength = 3;
    AddTracedFile(u"1.jpg", u".jpg", u"JPEG", 0x900, 2);
    const std::vector<uint8_t> bytes = EncodeSnapshot();
    LoadedSnapshot loaded;
    ASSERT_EQ(DecodeSnapshot(bytes.data(), bytes.size(), loaded), SnapshotStatus::kOk);
    ASSERT_EQ(loaded.traceHits.count, 2u);
    EXPECT_STREQ(loaded.traceHits.head->signature, "zz");
    EXPECT_EQ(loaded.traceHits.head->signatureLength, 1u);
    EXPECT_STREQ(loaded.traceHits.tail->signature, "ffd8");
    EXPECT_EQ(loaded.traceHits.tail->signatureLength, 3u);
    // A bad signature in one hit does not stop the traced files from loading.
    EXPECT_EQ(loaded.tracedFiles.count, 1u);
}
