// An image searched whole by the Extensive Scan (every sector, no partition chosen), as a user who
// scans a damaged card or disk does, and the volumes it finds listed and saved: the set-up the disk
// tests of found volumes share.
#pragma once

#include "engine/extensive/ExtensiveSearch.h"
#include "engine/volume/FileSystemKind.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

class CVirtualDisk;

namespace morvick::test {

class WholeDiskExtensiveScan {
public:
    // Opens the image (a path FixtureFile gives) for the Extensive Scan, the save's state and filters
    // reset.
    explicit WholeDiskExtensiveScan(const std::string& image);
    // Closes the image and resets the scan's and the save's state.
    ~WholeDiskExtensiveScan();

    bool Opened() const { return m_disk != nullptr; }
    // Searches the whole image, the file system chosen as given (none: every kind).
    ExtensiveSearchResult Search(FileSystemKind chosen = FileSystemKind::kNone);
    // Lists found volume `number` (1 the first) and saves it whole into `folder` (g_SaveReport tells
    // the save): the files saved by comparable path.
    std::map<std::string, std::filesystem::path> ListAndSave(uint16_t number, const std::filesystem::path& folder,
        bool maskDeletedMark);

private:
    std::unique_ptr<CVirtualDisk> m_disk;
};

}  // namespace morvick::test
