/*
 * Tests whether a FAT volume's cluster line fits a set of found folders by reading the folders'
 * first clusters and the first sectors of the typed files their entries name. Each qualifying
 * entry's first cluster is placed on the line as clusterBase plus cluster times sectorsPerCluster.
 * A file whose sector begins with its kind's header counts for the line, and an all-zero sector
 * counts against it. The two tallies decide the result.
 */
#include "engine/extensive/FatLineProof.h"

#include "engine/fat/FatDirectoryEntry.h"
#include "engine/image/SectorReader.h"
#include "engine/image/SectorSize.h"
#include "engine/scan/EntryTypeProof.h"

#include <algorithm>
#include <string>

namespace {

// The sectors of a folder's first cluster read for its entries.
constexpr uint32_t kMaxFolderSectors = 8;

// The short extension of an entry, its blanks trimmed.
std::string ShortExtension(const uint8_t* e)
{
    std::string extension;
    // Takes bytes 8 to 10 and stops at the first blank, so "TX " gives "TX".
    for (size_t i = 8; i < 11 && e[i] != ' '; ++i)
        extension += static_cast<char>(e[i]);
    return extension;
}

// A kind known by its header is written under the extension: asked of a sector of zeros, the proof's
// lookup answers -1 for an extension of no such kind whatever the sector holds.
bool IsTypedExtension(const std::string& extension)
{
    static const uint8_t kZeros[kSectorSize] = {};
    // An empty extension is refused before the lookup is asked.
    return !extension.empty() && BeginsAsShortExtension(extension, kZeros) >= 0;
}

}  // namespace

FatLineProof ProveFatLine(const std::vector<const FoundFatDirectoryRecord*>& folders, const FatLine& line)
{
    // With no cluster size no file sector can be placed, so there is nothing to judge.
    if (line.sectorsPerCluster == 0)
        return FatLineProof::kUntold;
    // A 64-sector cluster is read as its first 8 sectors only.
    const uint32_t folderSectors = std::min(line.sectorsPerCluster, kMaxFolderSectors);
    std::vector<uint8_t> entries(size_t{folderSectors} * kSectorSize);
    size_t typed = 0, begin = 0, empty = 0;
    for (size_t f = 0; f < folders.size() && f < kMaxLineProofFolders && typed < kMaxLineProofFiles; ++f) {
        if (!ReadSectors(folders[f]->sector, folderSectors, entries.data()))
            continue;
        for (size_t off = 0; off + morvick::kFatDirectoryEntrySize <= entries.size() && typed < kMaxLineProofFiles;
             off += morvick::kFatDirectoryEntrySize) {
            const uint8_t* e = entries.data() + off;
            // A first byte of 0 ends the folder's entries, so the entries after it are not read.
            if (e[0] == 0)
                break;
            if (e[0] == morvick::kFatDeletedMark || e[0] == '.' || e[11] == morvick::kFatAttrLongName ||
                (e[11] & (morvick::kFatAttrDirectory | 0x08)) != 0)
                continue;
            const morvick::FatShortEntry entry = morvick::DecodeFatShortEntry(e, line.fat32);
            const std::string extension = ShortExtension(e);
            if (entry.size == 0 || entry.firstCluster < 2 || !IsTypedExtension(extension))
                continue;
            // With clusterBase 1000, cluster 5 and 4 sectors per cluster, the file's sector is
            // 1020.
            const uint64_t sector = line.clusterBase + uint64_t{entry.firstCluster} * line.sectorsPerCluster;
            if (line.endSector != 0 && sector >= line.endSector)
                continue;
            uint8_t first[kSectorSize];
            // Counted before the read, so an unreadable sector uses up the file cap but votes
            // neither way.
            ++typed;
            if (!ReadSectors(sector, 1, first))
                continue;
            if (BeginsAsShortExtension(extension, first) == 1)
                ++begin;
            else if (std::all_of(first, first + kSectorSize, [](uint8_t b) { return b == 0; }))
                ++empty;
        }
    }
    // 3 for and 1 against proves the line, 1 and 3 disproves it, and 2 and 2 is untold.
    if (begin > empty)
        return FatLineProof::kProved;
    return empty > begin ? FatLineProof::kDisproved : FatLineProof::kUntold;
}
