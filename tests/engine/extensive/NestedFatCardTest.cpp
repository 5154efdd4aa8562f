// A FAT card image kept as a file on another FAT card, found by the Extensive Scan
// (make-nested-fat-cards.sh): the outer card's DCIM/100CANON holds 30 photos, and Disks/CARD.IMG is a
// card of its own serial and geometry whose DCIM/100CANON holds 20 photos, five deleted. A found folder
// or entry belongs to one volume only, the innermost: the outer card lists its own 30 photos and none
// of the inner ones, the inner card its 20, each saved whole; the same where the image was deleted
// afterwards, and where its boot sectors are gone too, so that its folders, made as the outer card's
// were, repeat their "." and ".." entries: a card of its own, inferred from its folders, not a copy of
// the outer card's.
#include "engine/save/SaveState.h"
#include "engine/state/EngineState.h"
#include "tests/engine/diskfixtures/DiskFixture.h"
#include "tests/engine/diskfixtures/Oracles.h"
#include "tests/engine/diskfixtures/SavedFiles.h"
#include "tests/engine/extensive/WholeDiskExtensiveScan.h"
#include "tests/engine/save/TempFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace morvick::test {

namespace {

const char* const kScript = "make-nested-fat-cards.sh";

static auto* const g_disks = ::testing::AddGlobalTestEnvironment(new DiskFixtureEnvironment({kScript}));

// The photos written to one card, by comparable path below the folder they were saved to; the first
// letter of those `deleted` masked, as a deleted entry lost it.
std::map<std::string, fs::path> Written(const char* folder, const std::string& savedTo, bool deleted = false)
{
    std::map<std::string, fs::path> written;
    for (const auto& [key, path] : FilesBelow(fs::u8path(FixtureFile(kScript, folder)), true))
        written.emplace(savedTo + (deleted ? "/?" + key.substr(2) : key), path);
    return written;
}

size_t CountNamed(const std::map<std::string, fs::path>& files, const std::string& prefix)
{
    size_t count = 0;
    for (const auto& [key, path] : files)
        count += path.filename().u8string().find(prefix) == 1;  // its first letter a deleted entry's mark
    return count;
}

class NestedFatCard : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(FixtureFolder(kScript).empty());
        scan = std::make_unique<WholeDiskExtensiveScan>(FixtureFile(kScript, std::string(GetParam()) + ".vhd"));
        ASSERT_TRUE(scan->Opened());
        ASSERT_EQ(scan->Search(), ExtensiveSearchResult::kCompleted);
    }
    void TearDown() override { scan.reset(); }

    // The found volume `volume` listed and saved whole, every file of it whole.
    std::map<std::string, fs::path> SaveVolume(uint16_t volume)
    {
        auto files = scan->ListAndSave(volume, temp.Path() / ("v" + std::to_string(volume)), true);
        EXPECT_EQ(g_SaveReport.failedFiles + g_SaveReport.damagedFiles, 0u);
        return files;
    }

    TempFolder temp;
    std::unique_ptr<WholeDiskExtensiveScan> scan;
};

}  // namespace

TEST_P(NestedFatCard, EachFolderIsListedByTheInnermostVolumeOnly)
{
    const uint64_t inner = std::stoull(ReadTextFile(FixtureFile(kScript, "inner.start")));
    ASSERT_EQ(g_FoundPartitions.count, 2u);
    uint16_t outerVolume = 0, innerVolume = 0, position = 0;
    for (const FoundPartitionRecord* r = g_FoundPartitions.head; r; r = r->next)
        (r->clusterBase < inner ? outerVolume : innerVolume) = ++position;
    ASSERT_NE(outerVolume, 0);
    ASSERT_NE(innerVolume, 0);

    const std::map<std::string, fs::path> outer = SaveVolume(outerVolume);
    EXPECT_EQ(CountNamed(outer, "_0"), 30u);
    EXPECT_EQ(CountNamed(outer, "0_0"), 0u);
    EXPECT_EQ(ExpectSameBytes(outer, Written("outer", "/dcim/100canon")), 30u);

    const std::map<std::string, fs::path> innerFiles = SaveVolume(innerVolume);
    EXPECT_EQ(CountNamed(innerFiles, "_0"), 0u);
    EXPECT_EQ(innerFiles.size(), 20u);
    EXPECT_EQ(ExpectSameBytes(innerFiles, Written("inner", "/dcim/100canon")), 15u);
    EXPECT_EQ(ExpectSameBytes(innerFiles, Written("inner-deleted", "/dcim/100canon", true)), 5u);
}

INSTANTIATE_TEST_SUITE_P(Image, NestedFatCard, ::testing::Values("card-image", "card-image-deleted", "card-image-bootless"),
    [](const ::testing::TestParamInfo<const char*>& info) {
        std::string name = info.param;
        return name == "card-image" ? std::string("ImageLive")
            : name == "card-image-deleted" ? std::string("ImageDeleted") : std::string("ImageDeletedWithoutBootSectors");
    });

}  // namespace morvick::test
