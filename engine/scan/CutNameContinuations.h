// The free clusters of entries that can go on with a name cut at the end of a folder's cluster,
// counted by the name they begin with: its checksum and the number of the part they begin with
// (a deleted part lost its number, so all deleted parts count as one). A cut name goes on only into
// the one cluster after the folder's end that can continue it and that no other folder went on into
// already: where two clusters begin with the rest of a name of the same checksum and part number
// (two deleted folders cut inside names of the same short name), either may be the one the folder
// wrote next, and the name goes on into neither.
// A later such cluster is no rival where a deleted name of that checksum is cut at the end of a
// cluster between (a folder's end, a folder start or a free cluster of entries): that cut accounts for
// it, as a folder's own next cut does for its own later cluster. The cuts and the clusters that go on
// with a name are matched in the order of their clusters, each cluster with a cut before it; those
// that no cut after the folder's end accounts for are its rivals.
#pragma once

#include "engine/scan/FreeEntryClusters.h"
#include "engine/scan/SuffixShortfall.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class CutNameContinuations {
public:
    // A cluster whose last slot holds a deleted part of a name of `checksum` (not one of `clusters`).
    struct Cut {
        uint32_t cluster = 0;
        uint8_t checksum = 0;
    };

    // Counts every cluster of `clusters` (all the free clusters of entries) that begins inside a name
    // or ends inside a deleted one, and the cuts of `cuts` (the folders' ends and folder starts).
    CutNameContinuations(const std::vector<FreeEntryCluster>& clusters, const std::vector<Cut>& cuts);

    // Whether no other cluster after `after` (the folder's last cluster), not linked and not
    // accounted for by a cut after `after`, begins with the rest of a name of the checksum and part
    // number `c` begins with. True where that checksum is not known (a deleted short entry first) or
    // `c` begins no name's rest.
    bool OnlyOneAfter(const FreeEntryCluster& c, uint32_t after) const;
    // `c` went on from the folder whose last cluster is `from`: neither counts any more.
    void Linked(const FreeEntryCluster& c, uint32_t from);

private:
    // The checksum and part number a cluster's first entry goes on with, or -1 where it cannot be told
    // (or it begins with a whole name).
    static int32_t KeyOf(const FreeEntryCluster& c);

    // The clusters of one key in order, a cluster that goes on with a name before a cut at its end.
    struct Event {
        uint32_t cluster;
        bool cut;
    };
    struct Key {
        std::vector<Event> events;
        SuffixShortfall balance;  // +1 for each cut, -1 for each cluster that goes on, 0 when linked
    };
    // The event of `cluster` (a cut or not) under `key`, or the key's event count where none is.
    static size_t Find(const Key& key, uint32_t cluster, bool cut);
    std::unordered_map<int32_t, Key> m_byKey;
    std::unordered_map<uint32_t, int32_t> m_cutKeys;  // the key of each cut, by its cluster
};
