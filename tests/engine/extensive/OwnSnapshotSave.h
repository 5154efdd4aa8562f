// The save of an Extensive Scan's results through their own snapshot: written, loaded again over the
// image that stays open, and the whole volume saved from it, as a user who saved the snapshot and
// came back to it saves.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>

namespace morvick::test {

struct OwnSnapshotSave {
    bool loaded = false;
    size_t changed = 0;  // files the load found no longer on the disk as listed
    std::map<std::string, std::filesystem::path> files;  // the files saved, by comparable path (deleted marks masked)
};

// Writes the snapshot into `folder`, loads it, and saves the whole volume into `folder`/saved.
OwnSnapshotSave SaveThroughOwnSnapshot(const std::filesystem::path& folder);

}  // namespace morvick::test
