// FAT cards where two deleted entries name the same clusters (make-held-clusters-cards.sh), scanned
// by both scans and saved whole, and saved again through the scan's snapshot loaded over the card: a
// deleted file is saved only from the clusters it holds, never with another file's bytes.
#include "engine/save/FolderTreeSave.h"
#include "engine/save/SaveState.h"
#include "engine/state/EngineState.h"
#include "tests/engine/diskfixtures/DiskFixture.h"
#include "tests/engine/diskfixtures/SavedFiles.h"
#include "tests/engine/scan/ScanFixture.h"
#include "tests/engine/snapshot/LaterCardSnapshot.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace fs = std::filesystem;
using morvick::test::DiskFixtureEnvironment;
using morvick::test::FixtureFile;
using morvick::test::FixtureFolder;

static auto* const g_disks =
    ::testing::AddGlobalTestEnvironment(new DiskFixtureEnvironment({"make-held-clusters-cards.sh"}));

namespace {

const char* const kCards = "make-held-clusters-cards.sh";

class HeldClusters : public LaterCardSnapshot {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(FixtureFolder(kCards).empty()) << "the cards were not built";
        LaterCardSnapshot::SetUp();
    }

    // Scans the card, saves the whole volume, then loads the scan's snapshot over the card and saves
    // it again: `check` is called after each save with the keys of the files saved (the fixture's
    // files whose bytes they hold, "?" for bytes of none).
    void ScanAndSave(const std::string& card, const std::function<void(const std::multiset<std::string>&)>& check)
    {
        std::map<std::string, std::string> keyOf;
        for (const auto& entry : fs::directory_iterator(fs::u8path(FixtureFile(kCards, "files"))))
            keyOf.emplace(ReadWholeFile(entry.path()), entry.path().stem().u8string());
        const auto keys = [&](const std::map<std::string, fs::path>& saved) {
            std::multiset<std::string> found;
            for (const auto& [path, file] : saved) {
                const auto it = keyOf.find(ReadWholeFile(file));
                found.insert(it != keyOf.end() ? it->second : "?");
            }
            return found;
        };
        ASSERT_NO_FATAL_FAILURE(Snapshot(kCards, card));
        const fs::path out = temp.Path() / ("scanned-" + card);
        ResetSaveState();
        SaveWholeVolume(ToPath16(out));
        {
            SCOPED_TRACE("scanned");
            check(keys(morvick::test::FilesBelow(out, false)));
        }
        SCOPED_TRACE("loaded");
        check(keys(LoadAndSave(kCards, card)));
    }
};

}  // namespace

// B.TXT's clusters SAMEMIN.TMP took, written 30 seconds later: B.TXT is not written. C.TXT and
// SAMESTEP.TMP, written within one 2-second step of a FAT entry (and made so), name one first cluster
// that the disk gives to neither: neither is written as the other's.
TEST_P(HeldClusters, OfTwoDeletedFilesOfOneFirstClusterTheLaterOneHoldsIt)
{
    ScanAndSave("stamps.vhd", [](const std::multiset<std::string>& keys) {
        EXPECT_EQ(keys, (std::multiset<std::string>{"keep", "samemin"}));
        EXPECT_EQ(g_SaveReport.savedFiles, 2u);
        EXPECT_EQ(g_SaveReport.failedFiles, 3u);
        EXPECT_EQ(g_SaveReport.laterDeletedFiles, 3u);
        EXPECT_EQ(g_SaveReport.damagedFiles, 0u);
    });
}

// The deleted folder Notes, made from the deleted photo's first cluster, holds it: the photo is not
// saved with Notes' entries and notes; the notes and the other photos are saved whole.
TEST_P(HeldClusters, AFolderMadeOnADeletedPhotosFirstClusterHoldsIt)
{
    std::multiset<std::string> expected;
    for (int n = 1; n <= 20; ++n) {
        if (n != 5)
            expected.insert((n < 10 ? "img0" : "img") + std::to_string(n));
    }
    for (int n = 1; n <= 9; ++n)
        expected.insert("note" + std::to_string(n));
    ScanAndSave("notes.vhd", [&](const std::multiset<std::string>& keys) {
        EXPECT_EQ(keys, expected);
        EXPECT_EQ(FailedNames(), (std::set<std::string>{"xMG_0005.JPG"}));
        EXPECT_EQ(g_SaveReport.laterDeletedFiles, 1u);
        EXPECT_EQ(g_SaveReport.damagedFiles, 0u);
    });
}

INSTANTIATE_TEST_SUITE_P(BothScans, HeldClusters, ::testing::Values("quick", "extensive"),
    [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });
