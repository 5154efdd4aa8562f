/*
 * Compares a scan's saved files with those tsk_recover saved of the same fixture image.
 * ScanAndSave scans partition 0 and saves everything. It keeps both sides as maps from comparable
 * path to file, plus our files indexed by their bytes. The filters and ExpectSavedBelow read those
 * members, so a ScanAndSave must come first. ScanSaveAndLoad adds a snapshot round trip that must
 * give the same names and bytes.
 */
#include "tests/engine/scan/OracleComparedDisk.h"

#include "engine/save/SaveState.h"
#include "engine/snapshot/SnapshotFile.h"
#include "tests/engine/diskfixtures/DiskFixture.h"
#include "tests/engine/diskfixtures/SavedFiles.h"
#include "tests/engine/save/TempFolder.h"

#include <algorithm>

namespace fs = std::filesystem;

namespace morvick::test {

const std::string kOrphans = "/$orphanfiles/";

bool Below(const std::string& key, const std::string& folder)
{
    // A plain prefix test at position 0: "/lost dir/a.jpg" is below "/lost dir/", and every key is
    // below an empty folder.
    return key.rfind(folder, 0) == 0;
}

void OracleComparedDisk::ScanAndSave(const std::string& script, const std::string& name)
{
    ASSERT_FALSE(FixtureFolder(script).empty()) << "the disks were not built";
    ASSERT_NO_FATAL_FAILURE(Scan(FixtureFile(script, name + ".vhd"), 0));
    const fs::path out = SaveAll("out");
    // Only deleted files whose clusters a deleted file written later holds may come back otherwise.
    EXPECT_EQ(g_SaveReport.failedFiles + g_SaveReport.damagedFiles, g_SaveReport.laterDeletedFiles);
    ours = FilesBelow(out, true);
    theirs = FilesBelow(fs::u8path(FixtureFile(script, name + ".recover")), true);
    for (const auto& [key, path] : ours)
        oursByBytes.emplace(ReadWholeFile(path), key);
}

void OracleComparedDisk::ScanSaveAndLoad(const std::string& script, const std::string& name)
{
    ASSERT_NO_FATAL_FAILURE(ScanAndSave(script, name));
    const std::u16string snapshot = ToPath16(temp.Path() / (name + ".srzq"));
    ASSERT_TRUE(SaveSnapshotFile(snapshot));
    ASSERT_TRUE(LoadSnapshotFile(snapshot));
    const auto loaded = FilesBelow(SaveAll("loaded-" + name), true);
    // The load asks the same of its deleted files as the scan's save did.
    EXPECT_EQ(g_SaveReport.failedFiles + g_SaveReport.damagedFiles, g_SaveReport.laterDeletedFiles);
    // Equal counts, plus finding each of ours by key, mean the loaded save has no name missing and
    // none extra.
    ASSERT_EQ(loaded.size(), ours.size());
    for (const auto& [key, path] : ours) {
        const auto it = loaded.find(key);
        ASSERT_NE(it, loaded.end()) << key;
        EXPECT_EQ(ReadWholeFile(it->second), ReadWholeFile(path)) << key;
    }
}

void OracleComparedDisk::ScanFormattedCard(const std::string& script, const std::string& name, size_t taken,
    const std::string& folder)
{
    // ScanAndSave reassigns ours and theirs but only adds to oursByBytes, and "out" would still
    // list the previous card's files, so both are cleared.
    oursByBytes.clear();
    fs::remove_all(temp.Path() / "out");
    ASSERT_NO_FATAL_FAILURE(ScanSaveAndLoad(script, name));
    const auto written = Theirs(false);
    ASSERT_EQ(written.size(), taken);
    EXPECT_EQ(ExpectSavedBelow(written, folder), written.size());
    const auto old = Theirs(true);
    // Orphans have no folder to match, so "/" accepts them wherever they were saved.
    EXPECT_EQ(ExpectSavedBelow(old, "/"), old.size());
    EXPECT_EQ(ours.size(), theirs.size());
}

std::map<std::string, fs::path> OracleComparedDisk::Theirs(bool orphans, const std::string& leaveOut) const
{
    std::map<std::string, fs::path> chosen;
    for (const auto& [key, path] : theirs) {
        // The emptiness check matters because Below of an empty folder is always true, which would
        // leave every file out.
        if (Below(key, kOrphans) == orphans && (leaveOut.empty() || !Below(key, leaveOut)))
            chosen.emplace(key, path);
    }
    return chosen;
}

std::map<std::string, fs::path> OracleComparedDisk::TheirsBelow(const std::string& folder) const
{
    std::map<std::string, fs::path> chosen;
    for (const auto& [key, path] : theirs) {
        if (Below(key, folder))
            chosen.emplace(key, path);
    }
    return chosen;
}

size_t OracleComparedDisk::ExpectSavedBelow(const std::map<std::string, fs::path>& files,
    const std::string& folder) const
{
    size_t found = 0;
    for (const auto& [key, path] : files) {
        const auto range = oursByBytes.equal_range(ReadWholeFile(path));
        const bool there =
            std::any_of(range.first, range.second, [&](const auto& e) { return Below(e.second, folder); });
        EXPECT_TRUE(there) << key << " not saved below " << folder;
        found += there;
    }
    return found;
}

size_t OracleComparedDisk::OursBelow(const std::string& folder) const
{
    return std::count_if(ours.begin(), ours.end(), [&](const auto& e) { return Below(e.first, folder); });
}

}  // namespace morvick::test
