// The clusters that each deleted file of the chosen FAT volume (g_VolumeParams, g_FatEntries) holds
// against the other deleted files and the deleted folders read there (DecideClusterHolders): worked
// out once for the volume's lists, at the first deleted file a save asks about.
#pragma once

#include "engine/volume/SectorSource.h"

#include <cstddef>

struct FatEntryRecord;

// How many of `record`'s clusters, in the order the saver takes them (its first and the free ones
// after it), it holds before the first one a file written later or a folder holds, or that the disk
// gives to neither of two files: kHoldsEveryCluster where it loses none. The FATs and first clusters
// are read from `disk`.
size_t FatDeletedClustersHeld(morvick::SectorSource& disk, const FatEntryRecord& record);

// Forgets what was worked out: the lists or the volume changed.
void ForgetFatDeletedHolders();
