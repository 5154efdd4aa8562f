/*
 * Writes the scan's current results to a snapshot in `folder`, resets the save state, loads the
 * snapshot back over the open image, counts the entries it marks changed on disk, and saves the
 * whole volume from what it loaded.
 */
#include "tests/engine/extensive/OwnSnapshotSave.h"

#include "engine/save/FolderTreeSave.h"
#include "engine/save/SaveState.h"
#include "engine/snapshot/SnapshotFile.h"
#include "engine/state/EngineState.h"
#include "tests/engine/diskfixtures/SavedFiles.h"
#include "tests/engine/save/TempFolder.h"

namespace morvick::test {

OwnSnapshotSave SaveThroughOwnSnapshot(const std::filesystem::path& folder)
{
    OwnSnapshotSave result;
    std::filesystem::create_directories(folder);
    const std::u16string snapshot = ToPath16(folder / "results.srzq");
    // If the write or the load fails, the result keeps loaded false, changed 0 and no files.
    if (!SaveSnapshotFile(snapshot))
        return result;
    ResetSaveState();
    result.loaded = LoadSnapshotFile(snapshot);
    if (!result.loaded)
        return result;
    for (const FatEntryRecord* r = g_FatEntries.head; r; r = r->next)
        result.changed += r->changedOnDisk != 0;
    SaveWholeVolume(ToPath16(folder / "saved"));
    result.files = FilesBelow(folder / "saved", true);
    return result;
}

}  // namespace morvick::test
