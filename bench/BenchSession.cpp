/*
 * Runs engine scans of a disk image from the command line and reports figures. BenchImage installs
 * an observer that prints engine messages to standard error and opens the image as the current
 * disk. Its destructor clears that disk and restores the earlier observer. RunBenchPartitionScans
 * fixes the order: open, find partitions, pick the partitions, prepare, reset the save state, then
 * choose and scan each partition. PrintBenchTotals writes the save report's reason lines to
 * standard error and one JSON line to standard output.
 */
#include "BenchSession.h"

#include "engine/io/OutputFolder.h"
#include "engine/save/EngineReset.h"
#include "engine/save/SaveState.h"
#include "engine/scan/QuickScan.h"
#include "engine/state/EngineState.h"
#include "engine/state/SectorLimit.h"
#include "engine/util/Utf.h"
#include "engine/volume/PartitionDiscovery.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

bool BenchObserver::OnMessage(const std::u16string& text, MessageKind kind)
{
    std::fprintf(stderr, "%s\n", Utf16ToUtf8(text).c_str());
    // True is returned only for the question kind; every other message gets false.
    return kind == kMessageQuestion;
}

void BenchObserver::OnPausePoint()
{
    // Pause points are forwarded only when a BenchStop was given.
    if (stop != nullptr)
        stop->OnPausePoint();
}

bool OpenBenchImage(const std::string& path8, CVirtualDisk& disk)
{
    // The reader by the name, as the start page chooses it.
    const std::u16string path = Utf8ToUtf16(path8);
    const uint32_t type = VirtualDiskTypeOfPath(path);
    // The engine state is reset before any check, so a failed open also leaves it reset.
    ResetEngineState();
    if (type == CVirtualDisk::kNone || !disk.Create(type) || !disk.Open(path)) {
        // An unknown file kind is reported as such; any other failure takes the disk's own reason.
        const ImageOpenFailure why = type == CVirtualDisk::kNone ? ImageOpenFailure::kUnknownKind : disk.OpenFailure();
        std::fprintf(stderr, "%s\n%s: %s\n", Utf16ToUtf8(kCannotOpenImageText).c_str(), path8.c_str(),
            ImageOpenFailureText(why));
        return false;
    }
    SetCurrentVirtualDisk(&disk);
    g_wSourceType = kSourceDisk;
    g_wDeviceIndex = 0;
    // Every kind other than VHDX is recorded as a VHD image.
    g_nImageKind = type == CVirtualDisk::kVhdx ? kImageVhdx : kImageVhd;
    g_DeviceGeometry.cylinders[0] = static_cast<uint32_t>(disk.GetCylinders());
    g_DeviceGeometry.heads[0] = static_cast<uint32_t>(disk.GetHeads());
    g_DeviceGeometry.sectorsPerTrack[0] = static_cast<uint32_t>(disk.GetSectorsPerTrack());
    return true;
}

// The observer is installed in the initializer list, before the image opens, so messages raised
// while opening also reach standard error.
BenchImage::BenchImage(const std::string& path, BenchStop* stop) : m_previous(SetScanObserver(&m_observer))
{
    m_observer.stop = stop;
    m_opened = OpenBenchImage(path, m_disk);
}

BenchImage::~BenchImage()
{
    // The current disk is cleared only if this object set it. The earlier observer is restored
    // either way.
    if (m_opened)
        SetCurrentVirtualDisk(nullptr);
    SetScanObserver(m_previous);
}

void FindBenchPartitions()
{
    // WalkPartitionTable is tried with 0, 61 and 62 in turn, stopping at the first nonzero result.
    // SearchPartitions runs afterwards in every case.
    for (uint32_t mbr : {0u, 61u, 62u}) {
        if (WalkPartitionTable(mbr) != 0)
            break;
    }
    SearchPartitions(false, 0, nullptr);
}

std::string BenchScanMode(const std::vector<std::string>& args)
{
    // Starting at 1 skips args[0]. The bound i + 1 < size means a trailing "--mode" with no value
    // is ignored. The first match wins, and an empty string means no mode was given.
    for (size_t i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == "--mode")
            return args[i + 1];
    }
    return std::string();
}

void ChooseBenchPartition(uint32_t index)
{
    const PartitionTableEntry& p = g_PartitionTable[index];
    VolumeParameterBlock& b = g_VolumeParams;
    // The whole block is reset to defaults first, so nothing from the previous partition's scan
    // carries over.
    b = VolumeParameterBlock();
    b.chosenFileSystemType = p.fileSystemType;
    SetPartitionRange(b, p.startSector, p.sectorCount);
    b.partitionIndex = static_cast<uint16_t>(index);
}

bool ParseBenchPartitions(const std::string& text, std::vector<uint32_t>& chosen)
{
    chosen.clear();
    // "all" takes every index from 0 to g_nPartitionCount - 1. With no partitions the list is
    // empty, no scan runs, and the totals still print.
    if (text == "all") {
        for (uint32_t i = 0; i < g_nPartitionCount; ++i)
            chosen.push_back(i);
        return true;
    }
    char* end = nullptr;
    const unsigned long n = std::strtoul(text.c_str(), &end, 10);
    // Rejected: empty text, trailing characters such as "2x", and any index not below the count.
    // With 3 partitions found, "3" fails.
    if (text.empty() || !end || *end || n >= g_nPartitionCount) {
        std::fprintf(stderr, "no partition %s\n", text.c_str());
        return false;
    }
    chosen.push_back(static_cast<uint32_t>(n));
    return true;
}

int RunBenchPartitionScans(const std::string& image, const std::string& partition, BenchTotals& totals,
    const std::function<bool()>& prepare, const std::function<bool(uint32_t index)>& scanPartition, BenchStop* stop)
{
    // The clock starts before the image opens, so the seconds include opening and the partition
    // search.
    const double started = BenchClock();
    BenchImage opened(image, stop);
    if (!opened.Opened())
        return 1;
    // Partitions must be found before parsing, since the parse checks against g_nPartitionCount.
    FindBenchPartitions();
    std::vector<uint32_t> chosen;
    int status = ParseBenchPartitions(partition, chosen) ? 0 : 1;
    if (status == 0 && prepare && !prepare())
        status = 1;
    if (status == 0) {
        // The save state is reset once for the whole run, so the save report adds up across
        // partitions.
        ResetSaveState();
        for (uint32_t index : chosen) {
            ChooseBenchPartition(index);
            ++totals.partitions;
            // A failing partition marks the run failed but does not stop the remaining scans or
            // the totals.
            if (!scanPartition(index))
                status = 1;
        }
        totals.seconds = BenchClock() - started;
        PrintBenchTotals(totals);
    }
    return status;
}

bool MakeBenchOutFolder(const std::string& out)
{
    // An empty folder name means nothing is to be made, which counts as success.
    if (out.empty() || CreateOutputFolder(Utf8ToUtf16(out)))
        return true;
    std::fprintf(stderr, "the folder %s can't be made (is its parent folder there?): nothing is saved\n", out.c_str());
    return false;
}

bool QuickScanBenchPartition(uint32_t index, BenchStop& stop)
{
    g_nScanMode = kScanQuick;
    ScanFinishedWord finished{0};
    // The stop watches this word while the scan runs; Report follows the scan.
    stop.Watch(finished);
    const QuickScanResult result = RunQuickScan(finished);
    stop.Report(BenchPartitionName(index));
    // Only kNoParameters counts as a failure; any other result is accepted.
    if (result != QuickScanResult::kNoParameters)
        return true;
    std::fprintf(stderr, "partition %u: %s\n", index, Utf16ToUtf8(NoParametersText()).c_str());
    return false;
}

std::string BenchPartitionName(uint32_t index)
{
    return "partition " + std::to_string(index);
}

void CountFoundEntries(BenchTotals& t)
{
    // A file trace counts files only, with no folders or deleted files.
    if (g_nScanMode == kScanFileTrace) {
        t.files += g_TracedFiles.count;
        return;
    }
    if (g_VolumeParams.browsedFileSystemType == FileSystemKind::kNtfs) {
        t.folders += g_NtfsFolders.count;
        if (g_nScanMode == kScanExtensive) {
            for (const NtfsFileRecord* r = g_NtfsFileRecords.head; r; r = r->next) {
                // An Extensive NTFS scan counts only records whose sector lies after clusterBase
                // and at most volumeEnd.
                if (r->sector > g_VolumeParams.clusterBase && r->sector <= g_VolumeParams.volumeEnd) {
                    ++t.files;
                    t.deletedFiles += r->deleted != 0;
                }
            }
            return;
        }
        t.files += g_MftEntries.count;
        for (const MftEntryRecord* r = g_MftEntries.head; r; r = r->next)
            t.deletedFiles += r->deleted != 0;
        return;
    }
    t.folders += g_FatFolders.count;
    t.files += g_FatEntries.count;
    for (const FatEntryRecord* r = g_FatEntries.head; r; r = r->next)
        t.deletedFiles += r->deleted != 0;
}

void PrintBenchTotals(const BenchTotals& t)
{
    // The figures come from the global save report, not from `t`.
    const SaveReport& r = g_SaveReport;
    // Every reason line the save's end gives the user, on standard error.
    if (!r.cutPaths.empty()) {
        std::fprintf(stderr, "%zu damaged files are deleted files partly taken by a file in use: their bytes past "
                             "that point may be another file's\n",
            r.cutPaths.size());
    }
    if (r.changedFiles > 0) {
        std::fprintf(stderr, "%u failed files are no longer on the disk as the recovery snapshot lists them\n",
            r.changedFiles);
    }
    if (r.reusedClusterFiles > 0) {
        std::fprintf(stderr, "%u deleted files had clusters that files written since now hold: those parts are zeros, "
                             "and a file with none of its own left was not saved\n",
            r.reusedClusterFiles);
    }
    if (r.laterDeletedFiles > 0) {
        std::fprintf(stderr, "%u deleted files had clusters that a file written later, deleted too, holds, or that two "
                             "deleted files name alike: those parts are left out or zeros, and a file with none of its "
                             "own left was not saved\n",
            r.laterDeletedFiles);
    }
    if (r.bitmapDisagreed) {
        std::fprintf(stderr, "the volume's cluster bitmap gave clusters of deleted files as in use that no file in use "
                             "names: they were saved as the deleted files' own\n");
    }
    if (r.clusterUseUnknown) {
        std::fprintf(stderr, "the volume's cluster bitmap could not be read: deleted files were saved from their "
                             "clusters as they lie\n");
    }
    // Damaged files apart from those saved whole: a file cut short or with zeros for unreadable sectors
    // is not counted saved.
    std::printf("{\"mode\":\"%s\",\"partitions\":%u,\"folders\":%llu,\"files\":%llu,\"deleted_files\":%llu,"
                "\"saved_files\":%u,\"damaged_files\":%u,\"saved_bytes\":%llu,\"failed_files\":%u,"
                "\"seconds\":%.3f}\n",
        t.mode, t.partitions, t.folders, t.files, t.deletedFiles, r.savedFiles, r.damagedFiles,
        static_cast<unsigned long long>(r.savedBytes), r.failedFiles, t.seconds);
    // Flushing hands the JSON line to standard output at once rather than leaving it in the
    // buffer.
    std::fflush(stdout);
}

double BenchClock()
{
    using namespace std::chrono;
    // Seconds since the steady clock's epoch; only differences between two calls carry meaning.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
