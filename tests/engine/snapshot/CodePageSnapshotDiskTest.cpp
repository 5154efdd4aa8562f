// Recovery snapshots of cards of short names written under OEM code page 850, and one under 936
// (make-code-page-cards.sh), loaded over the same cards later the same day, after four files were
// replaced by files of their sizes in their entries and clusters under names one byte apart, for the
// Quick Scan's and the Extensive Scan's snapshots. The snapshot's names are read through one code
// page, the one its file tells (else this computer's), never the one that reads most of the disk's
// names now: code page 1258 reads the new bytes of FAÃADE, MÍLLER and ESPAÐA as the old names, 437 those
// of PRISø as PRIS¢. A name the snapshot's computer read with a stand-in (会议 on a computer of 932,
// which reads 会意 alike) matches no bytes.
#include "engine/save/SaveState.h"
#include "engine/util/OemText.h"
#include "tests/engine/diskfixtures/DiskFixture.h"
#include "tests/engine/save/TempFolder.h"
#include "tests/engine/snapshot/LaterCardSnapshot.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using morvick::test::DiskFixtureEnvironment;
using morvick::test::FixtureFile;
using morvick::test::FixtureFolder;

static auto* const g_disks =
    ::testing::AddGlobalTestEnvironment(new DiskFixtureEnvironment({"make-code-page-cards.sh"}));

namespace {

const char* const kCards = "make-code-page-cards.sh";

// The files that stay, the four that later files replaced, and those later files, by their keys.
const std::vector<std::string> kKept = {"arger", "senor", "garcon", "soren", "plain", "list", "map", "todo"};
const std::vector<std::string> kReplaced = {"facade", "moller", "espana", "meeting"};
const std::vector<std::string> kLater = {"fahade", "miller", "espada", "sense"};

// The cards of five names of which three were replaced, and of three names of which one was.
const std::vector<std::string> kFewKept = {"nnino", "nore", "nplain", "nlist", "nmap"};
const std::vector<std::string> kFewReplaced = {"nfacade", "nmoller", "nespana"};
const std::vector<std::string> kFewLater = {"nfahade", "nmiller", "nespada"};
const std::vector<std::string> kPriceKept = {"pmuller", "proot"};
const std::vector<std::string> kPriceReplaced = {"ppris"};
const std::vector<std::string> kPriceLater = {"pprisso"};

// Makes the FAT snapshot file at `path` one of an earlier writer: the filler after each file's name,
// where the names' code page is told, zero.
void ForgetNameCodePage(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    auto word = [&bytes](size_t at) { return static_cast<size_t>(bytes.at(at) | (bytes.at(at + 1) << 8)); };
    auto count = [&](size_t at) { return word(at) | (word(at + 2) << 16); };
    size_t at = 80;
    for (size_t folders = count(at), i = (at += 4, 0); i < folders; ++i)
        at += 2 + word(at);
    const size_t files = count(at);
    at += 4;
    for (size_t i = 0; i < files; ++i) {
        const size_t length = word(at);
        const size_t filler = at + 2 + (length - 21) - 2;  // the name field's last two bytes
        bytes.at(filler) = bytes.at(filler + 1) = 0;
        at += 2 + length;
    }
    ASSERT_EQ(at + 4, bytes.size()) << "the trailer follows the files";
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(bytes.data()),
        static_cast<std::streamsize>(bytes.size()));
}

class CodePageSnapshot : public LaterCardSnapshot {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(FixtureFolder(kCards).empty()) << "the cards were not built";
        LaterCardSnapshot::SetUp();
    }
    void TearDown() override
    {
        SetOemCodePage(0);
        LaterCardSnapshot::TearDown();
    }

    // The morning's snapshot made on a computer of `made`, loaded over `later` on one of `loaded` and
    // saved whole: the files saved, by the keys of the fixture's files whose bytes they hold ("?" for
    // bytes of none).
    std::multiset<std::string> SavedKeys(const std::string& kind, uint32_t made, uint32_t loaded, const char* later)
    {
        SetOemCodePage(made);
        Snapshot(kCards, "pages" + kind + "-a.vhd");
        EXPECT_EQ(listed, kKept.size() + kReplaced.size());
        SetOemCodePage(loaded);
        return LaterCardSnapshot::SavedKeys(kCards, "pages" + kind + later, {&kKept, &kReplaced, &kLater});
    }

    // The same for the card `card` ("few16", "price16") and its files `keys`, the snapshot made as an
    // earlier writer makes it where `older`.
    std::multiset<std::string> CardKeys(const std::string& card, uint32_t made, uint32_t loaded,
        const std::vector<const std::vector<std::string>*>& keys, bool older = false)
    {
        SetOemCodePage(made);
        Snapshot(kCards, card + "-a.vhd");
        if (older)
            ForgetNameCodePage(fs::path(snapshot));
        SetOemCodePage(loaded);
        return LaterCardSnapshot::SavedKeys(kCards, card + "-b.vhd", keys);
    }
};

}  // namespace

// Made on a computer of 850 and loaded on one of 437, 850 or 936 (or made and loaded on 437, which
// reads the kept names alike and the new ones otherwise): the four replaced files fail with the
// reason, and no later file's bytes are saved under an old name.
TEST_P(CodePageSnapshot, NamesOneByteApartAreReadThroughTheSnapshotsPage)
{
    const std::pair<uint32_t, uint32_t> computers[] = {{850, 437}, {850, 850}, {850, 936}, {437, 437}};
    for (const char* kind : {"16", "32"}) {
        for (const auto& [made, loaded] : computers) {
            SCOPED_TRACE(std::string("FAT") + kind + ", made on " + std::to_string(made) + ", loaded on " +
                std::to_string(loaded));
            EXPECT_EQ(SavedKeys(kind, made, loaded, "-b.vhd"), Keys({kKept}));
            EXPECT_EQ(g_SaveReport.savedFiles, kKept.size());
            EXPECT_EQ(g_SaveReport.changedFiles, kReplaced.size());
            EXPECT_EQ(g_SaveReport.damagedFiles, 0u);
        }
        // Over its own card every file is saved with its own bytes.
        SCOPED_TRACE(std::string("FAT") + kind + ", over its own card");
        EXPECT_EQ(SavedKeys(kind, 850, 437, "-a.vhd"), Keys({kKept, kReplaced}));
        EXPECT_EQ(g_SaveReport.failedFiles, 0u);
    }
}

// Made on a computer of 850, loaded on one of 850 or 437: more replaced names than kept ones above 0x7F
// read as the old names through 1258 (FAÃADE, MÍLLER, ESPAÐA; FAT16 and FAT32), and the one replaced
// name of the other card through 437 (PRISø as PRIS¢), yet the snapshot's own page decides: the names
// that stayed are saved, the replaced ones fail, and no later file's bytes are saved under an old name.
TEST_P(CodePageSnapshot, ReplacedNamesDoNotChooseThePage)
{
    for (uint32_t loaded : {850u, 437u}) {
        SCOPED_TRACE("loaded on " + std::to_string(loaded));
        for (const char* few : {"few16", "few32"}) {
            SCOPED_TRACE(few);
            EXPECT_EQ(CardKeys(few, 850, loaded, {&kFewKept, &kFewReplaced, &kFewLater}), Keys({kFewKept}));
            EXPECT_EQ(g_SaveReport.savedFiles, kFewKept.size());
            EXPECT_EQ(g_SaveReport.changedFiles, kFewReplaced.size());
        }
        EXPECT_EQ(CardKeys("price16", 850, loaded, {&kPriceKept, &kPriceReplaced, &kPriceLater}), Keys({kPriceKept}));
        EXPECT_EQ(g_SaveReport.savedFiles, kPriceKept.size());
        EXPECT_EQ(g_SaveReport.changedFiles, kPriceReplaced.size());
    }
}

// A snapshot of an earlier writer, which tells no page, still loads, and its names are read through
// this computer's page: on a computer of 850 as the one that made it; on one of 437, which reads NIÑO
// alike and ØRE otherwise, ØRE fails with the replaced files, and no file is saved with another's bytes.
TEST_P(CodePageSnapshot, AnOlderSnapshotIsReadThroughThisComputersPage)
{
    const std::vector<const std::vector<std::string>*> few = {&kFewKept, &kFewReplaced, &kFewLater};
    for (const char* card : {"few16", "few32"}) {
        SCOPED_TRACE(card);
        EXPECT_EQ(CardKeys(card, 850, 850, few, true), Keys({kFewKept}));
        EXPECT_EQ(g_SaveReport.changedFiles, kFewReplaced.size());
        EXPECT_EQ(CardKeys(card, 850, 437, few, true), Keys({{"nnino", "nplain", "nlist", "nmap"}}));
        EXPECT_EQ(g_SaveReport.changedFiles, 1 + kFewReplaced.size());
    }
    const std::vector<const std::vector<std::string>*> price = {&kPriceKept, &kPriceReplaced, &kPriceLater};
    EXPECT_EQ(CardKeys("price16", 850, 850, price, true), Keys({kPriceKept}));
    EXPECT_EQ(g_SaveReport.changedFiles, kPriceReplaced.size());
}

// Made and loaded on a computer of 932, which reads 会议 (936) and 会意 alike, a lead byte with
// nothing after it: the listed name holds a stand-in and matches no bytes, over the later card and
// over its own. (The C library's 932 has no character for 0x80, which Windows reads as U+0080:
// FAÇADE and GARÇON hold a stand-in here too, and are failed or saved whole, never other bytes.)
TEST_P(CodePageSnapshot, ANameListedWithAStandInIsFailed)
{
    const std::multiset<std::string> sure = {
        "arger", "senor", "soren", "plain", "list", "map", "todo", "moller", "espana"};
    for (const char* kind : {"16", "32"}) {
        SCOPED_TRACE(std::string("FAT") + kind);
        std::multiset<std::string> saved = SavedKeys(kind, 932, 932, "-b.vhd");
        saved.erase("garcon");
        EXPECT_EQ(saved, Keys({{"arger", "senor", "soren", "plain", "list", "map", "todo"}}));
        EXPECT_GE(g_SaveReport.changedFiles, kReplaced.size());
        saved = SavedKeys(kind, 932, 932, "-a.vhd");
        EXPECT_EQ(saved.count("meeting"), 0u);
        saved.erase("facade");
        saved.erase("garcon");
        EXPECT_EQ(saved, sure);
        EXPECT_EQ(g_SaveReport.changedFiles + g_SaveReport.savedFiles, listed);
    }
}

INSTANTIATE_TEST_SUITE_P(BothScans, CodePageSnapshot, ::testing::Values("quick", "extensive"),
    [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });
