/*
 * Decides whether single sectors met by the extensive search are FAT boot-sector or
 * directory-start candidates, and turns a boot sector into the volume it describes. The FAT layer
 * decodes the bytes; these functions add the search's bounds on the decoded fields.
 * ReadFatBootVolume parses the sector, derives the layout, checks that the layout fits the sector
 * fields, then copies the fields. RepeatsVolumeBoot compares two such volumes to tell a
 * boot-sector copy lying inside a volume from another volume.
 */
#include "engine/extensive/FatCandidates.h"

#include "engine/fat/FatBootSector.h"
#include "engine/image/SectorSize.h"
#include "engine/state/SectorLimit.h"
#include "engine/volume/BootRecord.h"
#include "engine/volume/PartitionFileSystem.h"

namespace morvick {

namespace {
// The lowest data start allowed above two clusters' worth of sectors.
constexpr uint64_t kLowestClusterBase = 63;
constexpr uint32_t kFirstDataCluster = 2;
// Where the boot sector holds the volume's serial number.
constexpr size_t kFat16SerialOffset = 39;
constexpr size_t kFat32SerialOffset = 67;

uint32_t Read32(const uint8_t* p)
{
    // A little-endian read: bytes 78 56 34 12 give 0x12345678.
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}
}  // namespace

bool IsFatBootCandidate(const uint8_t* s)
{
    return HasBootSignature(s, kSectorSize) && FatKindFromSearchText(s, kSectorSize) != FileSystemKind::kNone;
}

bool ReadFatDirectoryCandidate(const uint8_t* s, uint64_t sectorNumber, FatDirectoryStart& out)
{
    FatDirectoryStart d;
    if (!IsFatDirectoryStart(s, kSectorSize) || !ReadFatDirectoryStart(s, kSectorSize, true, d))
        return false;
    // Rejected: an own cluster below 2, an all-ones own or parent cluster, and a cluster not below
    // the sector number. At sector 100, cluster 100 fails.
    if (d.cluster < kFirstDataCluster || d.cluster == 0xFFFFFFFFu || d.parentCluster == 0xFFFFFFFFu ||
        d.cluster >= sectorNumber)
        return false;
    out = d;
    return true;
}

bool ReadFatBootVolume(const uint8_t* s, uint64_t boot, FatBootVolume& out)
{
    FatBootSector b;
    if (!ParseFatBootSector(s, kSectorSize, FatKindFromSearchText(s, kSectorSize), b))
        return false;
    const FatLayout layout = MakeFatLayout(b, boot);
    // With 8 sectors per cluster, dataStart must be at least 16 + 63 = 79.
    const uint64_t twoClusters = 2ull * b.sectorsPerCluster;
    // A volume whose FATs, root or cluster base lie past the sectors a found volume's fields hold is no
    // candidate: held at the last sector, its FAT would be read from another place.
    if (layout.dataStart < twoClusters + kLowestClusterBase || layout.clusterBase >= kLastHeldSector ||
        !FitsSectorField(layout.firstFat) || !FitsSectorField(layout.secondFat) ||
        !FitsSectorField(layout.rootDirectory))
        return false;
    const bool fat32 = b.fileSystem == FileSystemKind::kFat32;
    FatBootVolume v;
    v.fileSystemType = b.fileSystem;
    v.sectorsPerCluster = b.sectorsPerCluster;
    v.sectorsPerFat = b.sectorsPerFat;
    v.reservedSectors = b.reservedSectors;
    v.rootDirectorySectors = b.rootDirectorySectors;
    // The FAT32 root is kept as a cluster and the FAT16 root as a sector; the narrowing casts come
    // after the field-fit checks.
    v.rootLocation = fat32 ? b.rootCluster : static_cast<uint32_t>(layout.rootDirectory);
    v.clusterBase = static_cast<uint32_t>(layout.clusterBase);
    v.firstFat = static_cast<uint32_t>(layout.firstFat);
    v.secondFat = static_cast<uint32_t>(layout.secondFat);
    v.endSector = boot + b.totalSectors;
    v.bootSector = boot;
    v.serial = Read32(s + (fat32 ? kFat32SerialOffset : kFat16SerialOffset));
    // The backup offset is kept only when nonzero, inside the reserved sectors and not above the
    // boot sector's own number; otherwise it stays 0.
    if (fat32 && b.backupBootSector != 0 && b.backupBootSector < b.reservedSectors && b.backupBootSector <= boot)
        v.backupOffset = b.backupBootSector;
    out = v;
    return true;
}

bool RepeatsVolumeBoot(const FatBootVolume& copy, const FatBootVolume& volume)
{
    // A serial of 0 never matches. The sizes compare as end minus boot: a volume at 2048 ending at
    // 10240 and a copy at 5000 ending at 13192 both span 8192 sectors, and 5000 lies inside the
    // volume.
    return copy.serial != 0 && copy.serial == volume.serial && copy.fileSystemType == volume.fileSystemType &&
        copy.sectorsPerCluster == volume.sectorsPerCluster && copy.sectorsPerFat == volume.sectorsPerFat &&
        copy.reservedSectors == volume.reservedSectors && copy.rootDirectorySectors == volume.rootDirectorySectors &&
        copy.endSector - copy.bootSector == volume.endSector - volume.bootSector &&
        copy.bootSector > volume.bootSector && copy.bootSector < volume.endSector;
}

}  // namespace morvick
