// Camera cards holding a copy of their own structures in a deleted file (make-volume-copy-cards.sh): a
// byte copy of two folders' clusters, or of the volume's first 3 MiB with its boot sector, taken before
// photos and letters were deleted and new photos took the deleted Trip folder's first cluster. The copy
// repeats this volume's serial, geometry and folders, so it describes this volume: the Extensive Scan
// finds the one volume and infers none from the copy; the card's 70 live files come back as mtools
// wrote them, and the Trip photos whose entries only the copy still holds are read on this volume, from
// this volume's clusters: every one that tsk_recover -e saves whole is saved whole, and no file is
// counted saved with bytes that were never written under its name. The scan's snapshot saves the same.
#include "engine/save/SaveState.h"
#include "engine/state/EngineState.h"
#include "tests/engine/diskfixtures/DiskFixture.h"
#include "tests/engine/diskfixtures/Oracles.h"
#include "tests/engine/diskfixtures/SavedFiles.h"
#include "tests/engine/extensive/OwnSnapshotSave.h"
#include "tests/engine/extensive/WholeDiskExtensiveScan.h"
#include "tests/engine/save/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace morvick::test {

namespace {

const char* const kScript = "make-volume-copy-cards.sh";

static auto* const g_disks = ::testing::AddGlobalTestEnvironment(new DiskFixtureEnvironment({kScript}));

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// A saved or written file's name as both hold it: lower case, without its first letter (which a
// deleted entry lost).
std::string NameKey(const fs::path& path)
{
    return Lower(path.filename().u8string()).substr(1);
}

// The photos and letters as written, by NameKey.
std::map<std::string, std::vector<uint8_t>> WrittenBytes()
{
    std::map<std::string, std::vector<uint8_t>> written;
    for (const char* folder : {"photos", "trip", "new", "letters"}) {
        for (const auto& [key, path] : FilesBelow(fs::u8path(FixtureFile(kScript, std::string("written/") + folder)), false))
            written.emplace(NameKey(path), ReadBinaryFile(path.u8string()));
    }
    return written;
}

// The Trip photos of `files` that hold the bytes written under their names.
std::set<std::string> WholeTripPhotos(const std::map<std::string, fs::path>& files,
    const std::map<std::string, std::vector<uint8_t>>& written)
{
    std::set<std::string> whole;
    for (const auto& [key, path] : files) {
        const std::string name = NameKey(path);
        auto w = written.find(name);
        if (name.rfind("mg_10", 0) == 0 && w != written.end() && ReadBinaryFile(path.u8string()) == w->second)
            whole.insert(name);
    }
    return whole;
}

class VolumeCopyCard : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(FixtureFolder(kScript).empty());
        scan = std::make_unique<WholeDiskExtensiveScan>(FixtureFile(kScript, std::string(GetParam()) + ".vhd"));
        ASSERT_TRUE(scan->Opened());
        ASSERT_EQ(scan->Search(), ExtensiveSearchResult::kCompleted);
        ASSERT_EQ(g_FoundPartitions.count, 1u);
    }
    void TearDown() override { scan.reset(); }

    TempFolder temp;
    std::unique_ptr<WholeDiskExtensiveScan> scan;
};

}  // namespace

TEST_P(VolumeCopyCard, TheCopyIsThisVolumesAndTheEntriesOnlyItHoldsAreReadHere)
{
    const std::map<std::string, fs::path> ours = scan->ListAndSave(1, temp.Path() / "v1", true);

    const auto kept = FilesBelow(fs::u8path(FixtureFile(kScript, std::string(GetParam()) + ".kept")), false);
    ASSERT_EQ(kept.size(), 70u);
    EXPECT_EQ(ExpectSameBytes(ours, kept), 70u);

    // The Trip photos that tsk_recover -e saves whole, also from the entries only the copy holds.
    const std::map<std::string, std::vector<uint8_t>> written = WrittenBytes();
    const std::set<std::string> theirs =
        WholeTripPhotos(FilesBelow(fs::u8path(FixtureFile(kScript, std::string(GetParam()) + ".recover")), false), written);
    const std::set<std::string> whole = WholeTripPhotos(ours, written);
    for (const std::string& name : theirs)
        EXPECT_EQ(whole.count(name), 1u) << name;
    if (std::string(GetParam()).rfind("backup", 0) == 0) {
        EXPECT_EQ(theirs.size(), 19u);
        // In the deleted folder the root's entry names: those of its first cluster, which the copy holds
        // (on 512-byte clusters, 14 entries of 16; the next cluster's are the volume's, in Lost Dir).
        size_t inTrip = 0;
        for (const auto& [key, path] : ours)
            inTrip += whole.count(NameKey(path)) != 0 && key.rfind("/?rip/", 0) == 0;
        EXPECT_GE(inTrip, 13u);
    }

    // A file counted saved holds the bytes written under its name (the copy itself aside).
    size_t counted = 0;
    for (const auto& [key, path] : ours) {
        const std::string name = NameKey(path);
        if (name == "ackup.bin" || name == "older.bin" || Listed(g_SaveReport.damagedPaths, path.filename().u16string()))
            continue;
        ++counted;
        auto w = written.find(name);
        EXPECT_TRUE(w != written.end() && ReadBinaryFile(path.u8string()) == w->second) << key;
    }
    EXPECT_EQ(counted, 70u + whole.size());

    // The scan's snapshot, loaded again, lists every file as the disk holds it and saves the same.
    const OwnSnapshotSave again = SaveThroughOwnSnapshot(temp.Path() / "snapshot");
    ASSERT_TRUE(again.loaded);
    EXPECT_EQ(again.changed, 0u);
    EXPECT_EQ(again.files.size(), ours.size());
    EXPECT_EQ(ExpectSameBytes(again.files, ours), ours.size());
}

INSTANTIATE_TEST_SUITE_P(Cards, VolumeCopyCard,
    ::testing::Values("folder-copy32-512", "folder-copy32", "folder-copy16", "backup-copy32-512", "backup-copy32",
        "backup-copy16"),
    [](const ::testing::TestParamInfo<const char*>& info) {
        std::string name = info.param;
        name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
        return name;
    });

}  // namespace morvick::test
