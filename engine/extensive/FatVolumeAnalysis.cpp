#include "engine/extensive/FatVolumeAnalysis.h"

#include "engine/ScanObserver.h"
#include "engine/extensive/ExtensiveScanState.h"
#include "engine/extensive/FatCandidates.h"
#include "engine/extensive/FatLineProof.h"
#include "engine/image/SectorReader.h"
#include "engine/state/EngineState.h"
#include "engine/volume/ClusterSize.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

const char16_t kAnalyzingFoundDataText[] = u"Analyzing the data found...";
uint64_t g_qwFatAnalysisSteps = 0;

namespace {

// Volumes past this are not recorded: the next partition number would be 0xFFFF, "bound to none".
constexpr uint16_t kMaxPartitions = 65534;

// The found directories in list order and, per cluster size s, their lines: (sector - cluster x s,
// position) sorted, so that the directories of one line are one range in list order.
class FatDirectoryLines {
public:
    FatDirectoryLines()
    {
        for (FoundFatDirectoryRecord* r = g_FoundFatDirectories.head; r; r = r->next)
            m_records.push_back(r);
    }

    uint32_t Count() const { return static_cast<uint32_t>(m_records.size()); }
    // The directory at a position in list order; every look is counted.
    FoundFatDirectoryRecord* Record(uint32_t at) const
    {
        ++g_qwFatAnalysisSteps;
        return m_records[at];
    }

    using Entry = std::pair<uint32_t, uint32_t>;  // line, position

    // The directories on line `base` for cluster size `s`, in list order.
    std::pair<const Entry*, const Entry*> Line(uint32_t s, uint64_t base)
    {
        const std::vector<Entry>& table = Table(s);
        if (base > 0xFFFFFFFFu)
            return {table.data(), table.data()};
        auto range = std::equal_range(table.begin(), table.end(), Entry{static_cast<uint32_t>(base), 0},
            [](const Entry& a, const Entry& b) { return a.first < b.first; });
        return {table.data() + (range.first - table.begin()), table.data() + (range.second - table.begin())};
    }

private:
    const std::vector<Entry>& Table(uint32_t s)
    {
        size_t slot = 0;
        while (kClusterSizesInSectors[slot] != s)
            ++slot;
        std::vector<Entry>& table = m_tables[slot];
        if (!m_built[slot]) {
            m_built[slot] = true;
            for (uint32_t i = 0; i < m_records.size(); ++i) {
                ++g_qwFatAnalysisSteps;
                const uint64_t offset = uint64_t{m_records[i]->firstCluster} * s;
                if (m_records[i]->sector > offset)
                    table.emplace_back(static_cast<uint32_t>(m_records[i]->sector - offset), i);
            }
            std::sort(table.begin(), table.end());
        }
        return table;
    }

    std::vector<FoundFatDirectoryRecord*> m_records;
    std::vector<Entry> m_tables[8];
    bool m_built[8] = {};
};

void Bind(FoundFatDirectoryRecord* r, uint16_t volume)
{
    r->volumeNumber = volume;
    ++g_nAnalysedCount;
    ReportAnalysisProgress();
}

void Bind(FoundFatDirectoryRecord* r)
{
    Bind(r, static_cast<uint16_t>(g_wPartitionCounter + 1));
}

// The number of the volume recorded, 0 where none was.
uint16_t RecordVolume(FoundPartitionRecord& values)
{
    FoundPartitionRecord* r = AppendFoundPartition(values);
    if (!r)
        return 0;
    AddFoundVolumeItem(*r);
    return ++g_wPartitionCounter;
}

// Binds the unbound directories of the boot sector's line up to its end sector. The number of the
// volume recorded, 0 where none was bound.
uint16_t BindBootVolume(FatDirectoryLines& lines, const morvick::FatBootVolume& v)
{
    uint32_t bound = 0;
    auto line = lines.Line(v.sectorsPerCluster, v.clusterBase);
    for (const auto* e = line.first; e != line.second; ++e) {
        FoundFatDirectoryRecord* r = lines.Record(e->second);
        if (r->volumeNumber != 0 || r->sector > v.endSector)
            continue;
        Bind(r);
        ++bound;
    }
    if (bound == 0)
        return 0;
    FoundPartitionRecord values = {};
    values.fileSystemType = v.fileSystemType;
    values.sectorsPerFat = v.sectorsPerFat;
    values.sectorsPerCluster = v.sectorsPerCluster;
    values.rootDirectorySectors = v.rootDirectorySectors;
    values.rootLocation = v.rootLocation;
    values.reservedSectors = v.reservedSectors;
    values.clusterBase = v.clusterBase;
    values.firstFat = v.firstFat;
    values.secondFat = v.secondFat;
    values.volumeEnd = v.endSector;
    return RecordVolume(values);
}

// Binds the unbound directories of a copy's line (cluster size `s`, cluster base `base`) up to `end`
// to the volume `volume` it copies (kBoundToNone where that volume was not recorded): a copy of a
// volume's first sectors or of its folders' clusters written to a file on it describes that volume;
// taken as another, its folders listed files of this volume's clusters, saved as zeros or other bytes.
// The found-volume scan reads such a copy only for a folder whose own clusters no longer hold it.
void BindCopy(FatDirectoryLines& lines, uint32_t s, uint64_t base, uint64_t end, uint16_t volume)
{
    auto line = lines.Line(s, base);
    for (const auto* e = line.first; e != line.second; ++e) {
        FoundFatDirectoryRecord* r = lines.Record(e->second);
        if (r->volumeNumber != 0 || r->sector > end)
            continue;
        Bind(r, volume);
    }
}

// The number of the FAT volume recorded already that holds the directory found and whose folder of
// that cluster it repeats (the same "." and ".." entries: cluster, parent and stamps), 0 where none
// is. A copy of the volume's own folder clusters written to a file on it is no second volume.
uint16_t RepeatedVolume(const FoundFatDirectoryRecord& r, const FoundPartitionRecord*& repeated)
{
    constexpr size_t kDotEntries = 64;
    uint8_t found[kSectorSize];
    bool read = false;
    uint16_t number = 0;
    for (const FoundPartitionRecord* p = g_FoundPartitions.head; p; p = p->next) {
        ++number;
        if ((p->fileSystemType != FileSystemKind::kFat16 && p->fileSystemType != FileSystemKind::kFat32) ||
            r.sector <= p->clusterBase || r.sector > p->volumeEnd)
            continue;
        const uint64_t own = uint64_t{p->clusterBase} + uint64_t{r.firstCluster} * p->sectorsPerCluster;
        if (own == r.sector || own > p->volumeEnd)
            continue;
        uint8_t original[kSectorSize];
        if (!read && (!ReadSectors(r.sector, 1, found) || !morvick::IsFatDirectoryStart(found, kSectorSize)))
            return 0;
        read = true;
        if (ReadSectors(own, 1, original) && std::equal(found, found + kDotEntries, original)) {
            repeated = p;
            return number;
        }
    }
    return 0;
}

// The unbound directories of a line (cluster size `s`, cluster base `base`) up to `end` (0: no end),
// the first kMaxLineProofFolders of them in list order: those the line's proof reads.
std::vector<const FoundFatDirectoryRecord*> UnboundOnLine(FatDirectoryLines& lines, uint32_t s, uint64_t base,
    uint64_t end)
{
    std::vector<const FoundFatDirectoryRecord*> folders;
    auto line = lines.Line(s, base);
    for (const auto* e = line.first; e != line.second && folders.size() < kMaxLineProofFolders; ++e) {
        const FoundFatDirectoryRecord* r = lines.Record(e->second);
        if (r->volumeNumber == 0 && (end == 0 || r->sector <= end))
            folders.push_back(r);
    }
    return folders;
}

bool FindPartner(FatDirectoryLines& lines, uint32_t at, const std::unordered_set<uint64_t>& disproved,
    uint32_t& sizeOut, uint32_t& baseOut);

// Binds each unbound directory that repeats a folder of a volume recorded to that volume, with the
// others of its copy's line (the line of that volume's cluster size it lies on); before any volume is
// inferred, which a copy's folder that repeats none (its own clusters taken since) would otherwise
// begin. "." and ".." entries alone are repeated by another card's image made as this card was (the
// same folders, made at the same time), whose folders were then lost to this volume: the files its
// folders' entries name decide where they are typed (FatLineProof.h), begin with their headers on
// that volume's line or the directory is no copy. Where they name none, a copy of more than one folder
// lies on the copy's line, and one alone is taken for a copy only where no other folder pairs with it
// on a line of its own (another card's folders).
void BindCopiesOfRecordedFolders(FatDirectoryLines& lines, const ScanFinishedWord& finished)
{
    const std::unordered_set<uint64_t> none;
    for (uint32_t i = 0; i < lines.Count() && !ScanStopped(finished); ++i) {
        FoundFatDirectoryRecord* r = lines.Record(i);
        const FoundPartitionRecord* p = nullptr;
        const uint16_t volume = r->volumeNumber == 0 ? RepeatedVolume(*r, p) : 0;
        if (volume == 0 || r->sector < uint64_t{r->firstCluster} * p->sectorsPerCluster)
            continue;
        const uint32_t s = p->sectorsPerCluster;
        const uint64_t copyBase = r->sector - uint64_t{r->firstCluster} * s;
        const FatLine own{s, p->clusterBase, p->volumeEnd, p->fileSystemType == FileSystemKind::kFat32};
        const std::vector<const FoundFatDirectoryRecord*> copy = UnboundOnLine(lines, s, copyBase, p->volumeEnd);
        const FatLineProof proof = ProveFatLine(copy, own);
        uint32_t size = 0, base = 0;
        if (proof == FatLineProof::kProved || (proof == FatLineProof::kUntold && copy.size() > 1))
            BindCopy(lines, s, copyBase, p->volumeEnd, volume);
        else if (proof == FatLineProof::kUntold && !FindPartner(lines, i, none, size, base))
            Bind(r, volume);
    }
}

// A line by its cluster size and base, as the set of lines whose folders' files disproved them keeps it.
uint64_t LineKey(uint32_t s, uint32_t base)
{
    return uint64_t{base} << 8 | s;
}

// The first partner of directory `a` (position `at`) after it in list order: an unbound directory on
// one of a's lines further out that is not among `disproved`. Gives its cluster size and line.
bool FindPartner(FatDirectoryLines& lines, uint32_t at, const std::unordered_set<uint64_t>& disproved,
    uint32_t& sizeOut, uint32_t& baseOut)
{
    const FoundFatDirectoryRecord* a = lines.Record(at);
    uint32_t best = UINT32_MAX;
    for (uint32_t s : kClusterSizesInSectors) {
        const uint64_t offset = uint64_t{a->firstCluster} * s;
        if (a->sector <= offset)
            continue;
        const uint64_t base = a->sector - offset;
        if (disproved.count(LineKey(s, static_cast<uint32_t>(base))) != 0)
            continue;
        auto line = lines.Line(s, base);
        const auto* e =
            std::upper_bound(line.first, line.second, FatDirectoryLines::Entry{static_cast<uint32_t>(base), at});
        for (; e != line.second && e->second < best; ++e) {
            const FoundFatDirectoryRecord* b = lines.Record(e->second);
            if (b->volumeNumber != 0 || b->firstCluster <= a->firstCluster || b->sector <= a->sector ||
                b->firstCluster >= b->sector)
                continue;
            best = e->second;
            sizeOut = s;
            baseOut = static_cast<uint32_t>(base);
            break;
        }
    }
    return best != UINT32_MAX;
}

// Records the volume of directory `at` and a partner, and binds the directories of their line to it,
// unless the files its folders' entries name disprove the line (FatLineProof.h): the folders of a copy
// of another volume's folders, taken at their own place, listed zeros or other files' bytes as files.
// A disproved line is kept in `disproved`, and no volume is inferred on it.
bool InferVolume(FatDirectoryLines& lines, uint32_t at, FileSystemKind chosenType,
    std::unordered_set<uint64_t>& disproved)
{
    uint32_t s = 0, base = 0;
    for (;;) {
        if (!FindPartner(lines, at, disproved, s, base))
            return false;
        const std::vector<const FoundFatDirectoryRecord*> folders = UnboundOnLine(lines, s, base, 0);
        uint32_t largest = 0;
        for (const FoundFatDirectoryRecord* r : folders)
            largest = std::max(largest, r->firstCluster);
        const FatLine line{s, base, 0, chosenType == FileSystemKind::kFat32 || largest > 65535};
        if (ProveFatLine(folders, line) != FatLineProof::kDisproved)
            break;
        disproved.insert(LineKey(s, base));
    }
    uint32_t largest = 0;
    auto line = lines.Line(s, base);
    for (const auto* e = line.first; e != line.second; ++e) {
        FoundFatDirectoryRecord* r = lines.Record(e->second);
        if (r->volumeNumber != 0)
            continue;
        Bind(r);
        largest = std::max(largest, r->firstCluster);
    }
    const bool fat32 = chosenType == FileSystemKind::kFat32 || largest > 65535;
    FoundPartitionRecord values = {};
    values.fileSystemType = fat32 ? FileSystemKind::kFat32 : FileSystemKind::kFat16;
    values.sectorsPerCluster = s;
    values.rootLocation = fat32 ? 2 : 0;
    values.clusterBase = base;
    RecordVolume(values);
    return true;
}

void AssignLeftovers(FatDirectoryLines& lines, FileSystemKind chosenType, const ScanFinishedWord& finished)
{
    BindCopiesOfRecordedFolders(lines, finished);
    std::unordered_set<uint64_t> disproved;
    for (uint32_t i = 0; i < lines.Count() && !ScanStopped(finished); ++i) {
        FoundFatDirectoryRecord* r = lines.Record(i);
        if (r->volumeNumber != 0)
            continue;
        if (g_wPartitionCounter >= kMaxPartitions || !InferVolume(lines, i, chosenType, disproved)) {
            r->volumeNumber = kBoundToNone;
            ++g_nAnalysedCount;
        }
    }
    g_nLeftoverPassFinished = 1;
}

}  // namespace

void AssignLeftoverFatDirectories(FileSystemKind chosenType, const ScanFinishedWord& finished)
{
    FatDirectoryLines lines;
    AssignLeftovers(lines, chosenType, finished);
}

void AnalyzeFoundFatData(FileSystemKind chosenType, const ScanFinishedWord& finished)
{
    CurrentScanObserver().OnStatus(kAnalyzingFoundDataText);
    g_nAnalysedCount = 0;
    g_qwFatAnalysisSteps = 0;
    g_nFoundRecordTotal = g_FoundFatDirectories.count;
    FileSystemRootItem();
    FatDirectoryLines lines;
    {
        uint8_t sector[kSectorSize];
        // The boot sectors read, by serial, and the number of the volume each was recorded as (0: none).
        std::unordered_multimap<uint32_t, std::pair<morvick::FatBootVolume, uint16_t>> read;
        for (const SectorNode* node = g_BootSectors.head; node && !ScanStopped(finished); node = node->next) {
            if (g_wPartitionCounter >= kMaxPartitions)
                break;
            morvick::FatBootVolume v;
            // An unreadable boot sector is passed over, not judged by what the buffer held before (that
            // would record the previous volume again).
            if (!ReadSectors(node->sector, 1, sector) || !morvick::ReadFatBootVolume(sector, node->sector, v))
                continue;
            // A copy of a volume's boot sector read before, inside it: no other volume.
            const std::pair<morvick::FatBootVolume, uint16_t>* copied = nullptr;
            for (auto [at, end] = read.equal_range(v.serial); at != end && !copied; ++at) {
                if (morvick::RepeatsVolumeBoot(v, at->second.first))
                    copied = &at->second;
            }
            if (copied) {
                BindCopy(lines, v.sectorsPerCluster, v.clusterBase, v.endSector,
                    copied->second != 0 ? copied->second : kBoundToNone);
                continue;
            }
            const uint16_t number = BindBootVolume(lines, v);
            read.emplace(v.serial, std::make_pair(v, number));
            if (number != 0 || v.backupOffset == 0)
                continue;
            // A copy of a FAT32 boot sector describes the volume whose boot sector lies before it: taken
            // at its own place it explains nothing, and a volume whose first boot sector is gone is lost.
            morvick::FatBootVolume original;
            if (morvick::ReadFatBootVolume(sector, node->sector - v.backupOffset, original))
                BindBootVolume(lines, original);
        }
    }
    AssignLeftovers(lines, chosenType, finished);
    g_nBootPassFinished = 1;
}
