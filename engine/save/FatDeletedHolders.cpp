/*
 * Works out, for each deleted file of the chosen FAT volume, how many of its clusters it holds,
 * and keeps the answers in g_holders by record address. Build merges repeated listings of one file
 * into one claim, reads each claim's clusters, and makes a one-cluster claim for each deleted
 * folder whose first cluster still starts with its own "." entry. It then passes a proof that
 * reads a file's first sector against its extension's header, and runs DecideClusterHolders once.
 * FatDeletedClustersHeld rebuilds only when Current finds other lists, counts or cluster base, and
 * ForgetFatDeletedHolders drops the answers.
 */
#include "engine/save/FatDeletedHolders.h"

#include "engine/fat/FatEntryLists.h"
#include "engine/image/SectorSize.h"
#include "engine/save/DeletedClusterHolders.h"
#include "engine/save/SaveState.h"
#include "engine/scan/EntryTypeProof.h"
#include "engine/state/EngineState.h"
#include "engine/state/FoundEntryLists.h"

#include <cstring>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace {

// The answers and what they were built for: the list heads, counts and cluster base that Current
// compares before reusing them.
struct Holders {
    // Stays false after an interrupted build, so the next question builds again.
    bool built = false;
    // What the answers were worked out for.
    const FatEntryRecord* head = nullptr;
    uint32_t count = 0;
    const FatFolderRecord* folderHead = nullptr;
    uint32_t folderCount = 0;
    uint64_t clusterBase = 0;
    // Every listing of a file that took part maps to its claim's answer; any other record is
    // absent and answers kHoldsEveryCluster.
    std::unordered_map<const FatEntryRecord*, size_t> held;
};
Holders g_holders;

// The short extension a name's file is written under: up to three characters after its last dot.
std::string ShortExtensionOf(const char16_t* name)
{
    std::u16string text = name ? name : u"";
    const size_t dot = text.rfind(u'.');
    std::string extension;
    // For "REPORT.DOCX" the dot is at 6, so "DOC" is taken; a name with no dot starts at its end
    // and gives an empty extension.
    for (size_t i = dot == std::u16string::npos ? text.size() : dot + 1; i < text.size() && extension.size() < 3; ++i) {
        // Any character past 0x7F gives no extension, which the proof answers as kUnknown.
        if (text[i] >= 0x80)
            return {};
        extension += static_cast<char>(text[i]);
    }
    return extension;
}

uint64_t ClusterBytes()
{
    // Zero when sectorsPerCluster is zero, and Build's file loop then takes no file, which also
    // keeps its size division from dividing by zero.
    return uint64_t{g_VolumeParams.sectorsPerCluster} * kSectorSize;
}

bool Current()
{
    const Holders& h = g_holders;
    // Compares list addresses and counts only: a list changed in place with the same head and
    // count keeps the old answers.
    return h.built && h.head == g_FatEntries.head && h.count == g_FatEntries.count &&
        h.folderHead == g_FatFolders.head && h.folderCount == g_FatFolders.count &&
        h.clusterBase == g_VolumeParams.clusterBase;
}

void Build(morvick::SectorSource& disk)
{
    Holders& h = g_holders;
    // Cleared first, so no answer from a former volume is left for a record the new lists lack.
    h = Holders{};
    const uint64_t clusterBytes = ClusterBytes();
    const uint32_t volumeClusters = ChosenVolumeClusterCount();
    // One claim for an entry a scan listed twice (its folder, name, first cluster, size and stamps
    // alike): one file. Two files of other names or folders are two, whatever else they share.
    using Key = std::tuple<uint32_t, uint32_t, uint64_t, uint64_t, uint32_t, std::u16string>;
    std::map<Key, size_t> claimOf;
    std::vector<DeletedFileClusters> files;
    std::vector<const FatEntryRecord*> firstOf;
    std::vector<std::pair<const FatEntryRecord*, size_t>> records;
    for (const FatEntryRecord* r = g_FatEntries.head; r && clusterBytes != 0; r = r->next) {
        // Live files, files changed on disk, empty files and first clusters below 2 make no claim.
        if (r->deleted == 0 || r->changedOnDisk != 0 || r->size == 0 || r->firstCluster < 2)
            continue;
        // Date above time, so a plain integer compare orders by date and then by time; `made`
        // packs date, time and hundredths the same way.
        const uint64_t written = uint64_t{r->writeDate} << 16 | r->writeTime;
        const uint64_t made = uint64_t{r->createdDate} << 32 | uint64_t{r->createdTime} << 16 | r->createdHundredths;
        const Key key{r->firstCluster, r->size, written, made, r->parentCluster, r->name ? r->name : u""};
        // A repeated key reuses the claim's index, so two listings of one file never claim against
        // each other.
        auto [it, added] = claimOf.emplace(key, files.size());
        if (added) {
            // A size of 5000 with 4096-byte clusters gives 2 clusters, capped at the volume's
            // cluster count.
            uint64_t count = (r->size + clusterBytes - 1) / clusterBytes;
            if (volumeClusters != 0)
                count = std::min<uint64_t>(count, volumeClusters);
            DeletedFileClusters f;
            f.written = written;
            f.made = made;
            // The first cluster and the free ones after it, as FatFileExtents takes them, so an
            // answer's index counts the same clusters the saver walks.
            ReadFreeClusters(disk, r->firstCluster, static_cast<uint32_t>(count), SaveInterrupted, f.clusters);
            files.push_back(std::move(f));
            firstOf.push_back(r);
        }
        records.emplace_back(r, it->second);
    }
    // A deleted folder whose first cluster still begins with its own "." entry holds that cluster:
    // its entries were written there last. One whose cluster holds other bytes now lost it to a file.
    std::vector<FolderClaim> folders;
    std::vector<uint8_t> dot(kSectorSize);
    const bool fat32 = g_VolumeParams.browsedFileSystemType == FileSystemKind::kFat32;
    for (const FatFolderRecord* f = g_FatFolders.head; f; f = f->next) {
        // A cluster past the volume's end is no folder's of this volume: its sector is not read.
        if (f->deleted == 0 || f->firstCluster < 2 || f->firstCluster == kLostDirCluster ||
            (volumeClusters != 0 && f->firstCluster - 2 >= volumeClusters) ||
            !disk.ReadSectors(
                g_VolumeParams.clusterBase + uint64_t{f->firstCluster} * g_VolumeParams.sectorsPerCluster, 1, dot.data()))
            continue;
        // A directory entry keeps its first cluster's low half at bytes 26–27; FAT32 adds the high
        // half from bytes 20–21.
        const uint32_t named = (dot[26] | dot[27] << 8) | (fat32 ? uint32_t{dot[20]} << 16 | uint32_t{dot[21]} << 24 : 0);
        // Only a "." name, with the folder attribute bit, naming the folder's own cluster counts;
        // the claim covers that one cluster, and its UINT64_MAX stamp sorts after every file's.
        if (std::memcmp(dot.data(), ".          ", 11) == 0 && (dot[11] & 0x10) != 0 && named == f->firstCluster)
            folders.push_back({f->firstCluster, f->firstCluster + 1, UINT64_MAX});
    }
    // Read only when DecideClusterHolders asks about a file; no extension, a cluster past the
    // volume, or a failed read all give kUnknown.
    const auto proof = [&](size_t file) {
        const FatEntryRecord& r = *firstOf[file];
        const std::string extension = ShortExtensionOf(r.name);
        std::vector<uint8_t> sector(kSectorSize);
        if (extension.empty() || (volumeClusters != 0 && r.firstCluster - 2 >= volumeClusters) ||
            !disk.ReadSectors(g_VolumeParams.clusterBase + uint64_t{r.firstCluster} * g_VolumeParams.sectorsPerCluster,
                1, sector.data()))
            return StartProof::kUnknown;
        const int begins = BeginsAsShortExtension(extension, sector.data());
        return begins < 0 ? StartProof::kUnknown : begins > 0 ? StartProof::kOwnHeader : StartProof::kOtherBytes;
    };
    const std::vector<size_t> heldFrom = DecideClusterHolders(files, folders, proof);
    for (const auto& [record, file] : records)
        h.held.emplace(record, heldFrom[file]);
    h.head = g_FatEntries.head;
    h.count = g_FatEntries.count;
    h.folderHead = g_FatFolders.head;
    h.folderCount = g_FatFolders.count;
    h.clusterBase = g_VolumeParams.clusterBase;
    // Answers from an interrupted read are stored but not marked built.
    h.built = !SaveInterrupted();
}

}  // namespace

size_t FatDeletedClustersHeld(morvick::SectorSource& disk, const FatEntryRecord& record)
{
    // A live file loses no cluster to a deleted one.
    if (record.deleted == 0)
        return kHoldsEveryCluster;
    // Built at the first deleted file asked about, not before.
    if (!Current())
        Build(disk);
    const auto it = g_holders.held.find(&record);
    return it != g_holders.held.end() ? it->second : kHoldsEveryCluster;
}

void ForgetFatDeletedHolders()
{
    g_holders = Holders{};
}
