/*
 * Drives the engine's global state through an Extensive Scan of a whole image. The constructor
 * opens the image and sets the scan mode. Search spans every sector. ListAndSave picks one found
 * volume, lists it and saves it. The destructor closes the image and clears the scan's and the
 * save's state.
 */
#include "tests/engine/extensive/WholeDiskExtensiveScan.h"

#include "engine/extensive/ExtensiveScan.h"
#include "engine/extensive/ExtensiveScanState.h"
#include "engine/extensive/FoundVolumeScan.h"
#include "engine/save/FileFilters.h"
#include "engine/save/FolderTreeSave.h"
#include "engine/save/SaveState.h"
#include "engine/state/EngineState.h"
#include "engine/volume/EngineSectorSource.h"
#include "tests/engine/diskfixtures/RecordingObserver.h"
#include "tests/engine/diskfixtures/SavedFiles.h"
#include "tests/engine/save/TempFolder.h"

namespace morvick::test {

WholeDiskExtensiveScan::WholeDiskExtensiveScan(const std::string& image)
{
    ResetSaveState();
    ClearFileFilters();
    m_disk = OpenEngineImage(image);
    g_nScanMode = kScanExtensive;
}

WholeDiskExtensiveScan::~WholeDiskExtensiveScan()
{
    m_disk.reset();
    CloseEngineImage();
    ResetExtensiveScanState();
    ResetSaveState();
}

ExtensiveSearchResult WholeDiskExtensiveScan::Search(FileSystemKind chosen)
{
    g_VolumeParams = VolumeParameterBlock();
    g_VolumeParams.chosenFileSystemType = chosen;
    // The sector count is cut to 32 bits, and the partition covers sector 0 to the last one: 4096
    // sectors give an end of 4095.
    const uint32_t sectors = static_cast<uint32_t>(EngineSectorSource().SectorCount());
    g_VolumeParams.partitionStart = 0;
    g_VolumeParams.partitionSectors = sectors;
    g_VolumeParams.partitionEnd = sectors - 1;
    ScanFinishedWord finished{0};
    return RunExtensiveScan(finished).search;
}

std::map<std::string, std::filesystem::path> WholeDiskExtensiveScan::ListAndSave(uint16_t number,
    const std::filesystem::path& folder, bool maskDeletedMark)
{
    // A volume number that cannot be chosen returns an empty map and saves nothing.
    if (!ChooseFoundVolume(number))
        return {};
    ScanFinishedWord finished{0};
    RunFoundVolumeScan(finished);
    // Resetting after the volume scan and before the save makes g_SaveReport count only this save.
    ResetSaveState();
    SaveWholeVolume(ToPath16(folder));
    return FilesBelow(folder, maskDeletedMark);
}

}  // namespace morvick::test
