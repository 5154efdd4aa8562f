// A camcorder's card formatted in the camera after use (make-avchd-card.sh, FAT32 of 16 KiB
// clusters): its folders' clusters lie free with their entries live, naming clips of time-coded
// packets and their clip information, which begin as their kinds do. They prove the folders this
// volume's: both scans, and their snapshots loaded over the disk, save every file that tsk_recover
// saves.
#include "tests/engine/diskfixtures/DiskFixture.h"
#include "tests/engine/scan/OracleComparedDisk.h"

#include <gtest/gtest.h>

namespace morvick::test {

namespace {

const char* const kScript = "make-avchd-card.sh";

static auto* const g_disks = ::testing::AddGlobalTestEnvironment(new DiskFixtureEnvironment({kScript}));

class CamcorderCard : public OracleComparedDisk {};

}  // namespace

TEST_P(CamcorderCard, TheClipsAndTheirClipInformationComeBack)
{
    ASSERT_NO_FATAL_FAILURE(ScanSaveAndLoad(kScript, "avchd"));
    // The 10 clips, their clip information, the play list and the disc index's two files.
    const auto old = Theirs(true);
    ASSERT_EQ(old.size(), 23u);
    EXPECT_EQ(ExpectSavedBelow(old, "/"), old.size());
    EXPECT_EQ(ours.size(), theirs.size());
}

INSTANTIATE_TEST_SUITE_P(Scans, CamcorderCard, ::testing::Values(ScanKind::kQuick, ScanKind::kExtensive),
    ScanKindName);

}  // namespace morvick::test
