#include "engine/ntfs/MftClusterClaims.h"

#include "engine/image/SectorSize.h"
#include "engine/ntfs/DataAttribute.h"
#include "engine/ntfs/MftRecord.h"
#include "engine/ntfs/MftWalk.h"

#include <algorithm>
#include <cstring>

namespace morvick {

namespace {

constexpr uint32_t kAttrStandardInformation = 0x10;

uint64_t Read64(const uint8_t* at)
{
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i)
        v = (v << 8) | at[i];
    return v;
}

void AddRuns(const uint8_t* record, size_t length, const MftAttribute& a, uint64_t number, uint64_t written, bool live,
    uint64_t volumeClusters, std::vector<ClusterClaim>& claims)
{
    std::vector<DataRun> runs;
    // A damaged run list names nothing past its damage; what it decoded before is kept.
    DecodeAttributeRuns(record, length, a.offset, runs, volumeClusters);
    for (const DataRun& run : runs) {
        if (!run.sparse && run.length != 0)
            claims.push_back({run.lcn, run.length, number, written, live});
    }
}

}  // namespace

uint64_t RecordWrittenTime(const uint8_t* record, size_t length)
{
    for (const MftAttribute& a : ListMftAttributes(record, length)) {
        if (a.type != kAttrStandardInformation || a.nonResident || a.valueLength < 16)
            continue;
        const uint8_t* value = record + a.offset + a.valueOffset;
        return std::max(Read64(value), Read64(value + 8));
    }
    return 0;
}

MftClusterClaims ReadMftClusterClaims(SectorSource& disk, const SectorRunTable& mft, uint64_t volumeClusters)
{
    MftClusterClaims out;
    if (mft.recordSectors == 0 || uint64_t{mft.recordSectors} * kSectorSize > kLargestMftRecordSize)
        return out;
    const size_t bytes = size_t{mft.recordSectors} * kSectorSize;
    const uint64_t records = std::min<uint64_t>(mft.TotalSectors() / mft.recordSectors, UINT32_MAX);
    std::vector<uint8_t> record(bytes);
    for (uint64_t number = 0; number < records; ++number) {
        if (!ReadMftRecord(disk, mft, static_cast<uint32_t>(number), record.data())) {
            // Never written (zeros) names nothing; a record that says FILE and fails its fix-ups may be
            // one in use, whose clusters are then not known.
            if (ReadMftRecordSectors(disk, mft, static_cast<uint32_t>(number), record.data()) &&
                std::memcmp(record.data(), "FILE", 4) == 0)
                out.complete = false;
            continue;
        }
        MftRecordHeader header;
        if (!ParseMftRecordHeader(record.data(), bytes, header) || (header.numbered && header.number != number))
            continue;
        const bool live = (header.flags & 1) != 0;
        // A deleted extension record's runs are its base file's, whose time it does not keep: left out.
        if (!live && header.extension)
            continue;
        const uint64_t written = live ? 0 : RecordWrittenTime(record.data(), bytes);
        for (const MftAttribute& a : ListMftAttributes(record.data(), bytes)) {
            if (!a.nonResident || (!live && (a.type != kAttrData || a.nameLength != 0)))
                continue;
            AddRuns(record.data(), bytes, a, number, written, live, volumeClusters, out.claims);
        }
    }
    return out;
}

}  // namespace morvick
