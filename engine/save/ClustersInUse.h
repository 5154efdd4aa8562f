// A deleted file's clusters that another file holds: a file in use now, or a deleted file written
// later. They hold that file's bytes, not the deleted one's, and are written as zeros in its place.
#pragma once

#include "engine/ntfs/ClusterHolders.h"
#include "engine/ntfs/VolumeBitmap.h"
#include "engine/save/CompressedCopy.h"

#include <cstdint>
#include <functional>
#include <vector>

// The clusters of a deleted file's data, by their use now.
struct ClustersTaken {
    uint64_t own = 0;       // free (or of unknown use): still the deleted file's as far as is known
    uint64_t taken = 0;     // in use by a file now
    uint64_t later = 0;     // a deleted file written later holds it, or the disk tells neither's
    bool unknown = false;   // some cluster's use could not be read
};

// Who holds one cluster of a deleted file.
enum class ClusterHeld { kOwn, kUnknown, kLive, kLaterDeleted };

// Turns the clusters of `runs` (in the order of the file's virtual clusters) among its first
// `clusters` that `use` gives as in use into sparse runs, so that they are written as zeros; each such
// cluster widens to the whole `unit` of virtual clusters it lies in (a compression unit, which cannot
// be expanded without all of its clusters; 1 for data stored as it is). Counts its clusters by use.
ClustersTaken SparseOutClustersInUse(std::vector<ClusterRun>& runs, uint64_t clusters, uint64_t unit,
    const std::function<morvick::ClusterUse(uint64_t lcn)>& use);
// The same for clusters that `held` gives to another file, in use or deleted later.
ClustersTaken SparseOutHeldClusters(std::vector<ClusterRun>& runs, uint64_t clusters, uint64_t unit,
    const std::function<ClusterHeld(uint64_t lcn)>& held);

// What the records of the volume's MFT name: `complete` where every record that may be in use was read.
struct VolumeClusterHolders {
    morvick::ClusterHolders holders;
    bool complete = true;
};

// Who holds cluster `lcn` of deleted record `record` (written at `written`): the bitmap's bit `bit`
// is the first answer, the records (`volume`, null where the MFT could not be walked) the last. A set
// bit that no record in use names leaves the cluster to the deleted files, and sets `disagreed`.
ClusterHeld HolderOfCluster(morvick::ClusterUse bit, const VolumeClusterHolders* volume, uint64_t lcn,
    uint64_t record, uint64_t written, bool& disagreed);

// The holders of the clusters of the volume being saved (g_MftRunTable), read the first time a save
// asks and kept like its bitmap; null where the volume has no MFT runs.
const VolumeClusterHolders* SavedClusterHolders();

// The bitmap of the volume being saved (g_VolumeParams, g_MftRunTable), read the first time a save
// asks for it and kept until that volume or the save's state is reset (ResetSaveState); null where it
// cannot be read.
morvick::VolumeBitmap* SavedVolumeBitmap();

// Forgets the bitmap read for the volume being saved.
void ForgetSavedVolumeBitmap();
