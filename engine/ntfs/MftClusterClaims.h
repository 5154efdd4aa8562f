// The clusters that the records of a volume's MFT name: every run of every non-resident attribute of a
// record in use (metadata files and extension records included), and the unnamed $DATA runs of deleted
// base records with the time each was written.
#pragma once

#include "engine/ntfs/ClusterHolders.h"
#include "engine/ntfs/RunList.h"
#include "engine/volume/SectorSource.h"

#include <cstdint>
#include <vector>

namespace morvick {

struct MftClusterClaims {
    std::vector<ClusterClaim> claims;  // `record` is the record's number in the MFT
    bool complete = true;  // false where a record that may be in use could not be read (torn)
};

// Reads every record of the MFT through its runs, once each. Runs that reach past `volumeClusters`
// (nonzero) are left out as damage.
MftClusterClaims ReadMftClusterClaims(SectorSource& disk, const SectorRunTable& mft, uint64_t volumeClusters);

// The later of the record's creation and last-write times ($STANDARD_INFORMATION); 0 where it keeps
// none.
uint64_t RecordWrittenTime(const uint8_t* record, size_t length);

}  // namespace morvick
