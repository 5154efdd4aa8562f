// A camcorder's card formatted in the camera after use (make-avchd-card.sh, FAT32 of 16 KiB
// clusters), with no clip taken since or with new clips whose folders took some old ones' clusters:
// the old folders' clusters left lie free with their entries live, naming clips of time-coded packets,
// their clip information, the play list and the disc index, which begin as their kinds do. They prove
// the folders this volume's: both scans, and their snapshots loaded over the disk, save every file
// that tsk_recover saves, the new clips in the new folder.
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
    struct Card {
        const char* name;
        size_t taken;  // new clips
        size_t old;    // old files whose entries are left
    };
    // Formatted: the 10 clips, their clip information, the play list and the disc index's two files.
    // New: the new STREAM took the old one's cluster, and the clips the disc index's: the clip
    // information and the play list are left. Few: the new clips took CLIPINF's cluster; the old clips
    // and the play list are left, in folders that nothing but their own files proves.
    for (const Card& card : {Card{"avchd", 0, 23}, Card{"avchd-new", 10, 11}, Card{"avchd-few", 3, 11}}) {
        SCOPED_TRACE(card.name);
        ASSERT_NO_FATAL_FAILURE(ScanFormattedCard(kScript, card.name, card.taken, "/private/avchd/bdmv/stream/"));
        EXPECT_EQ(Theirs(true).size(), card.old);
    }
}

INSTANTIATE_TEST_SUITE_P(Scans, CamcorderCard, ::testing::Values(ScanKind::kQuick, ScanKind::kExtensive),
    ScanKindName);

}  // namespace morvick::test
