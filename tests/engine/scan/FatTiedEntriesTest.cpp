// Whether the FATs tie a free cluster of live entries to this volume: every live entry that names a
// cluster names a chain the FATs keep whole, of the length its size takes, named by it alone.
#include "engine/scan/FatTiedEntries.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <vector>

namespace {

constexpr uint32_t kClusters = 1000;
const EntryTypeVolume kVolume{false, kClusters, 100, 8};  // FAT16, 4 KiB clusters

// A short entry named `name11` at `cluster` of `size` bytes (`attributes` 0x10: a folder).
void Put(std::vector<uint8_t>& entries, const char* name11, uint32_t cluster, uint32_t size, uint8_t attributes = 0x20)
{
    std::vector<uint8_t> e(32, 0);
    std::memcpy(e.data(), name11, 11);
    e[11] = attributes;
    e[26] = static_cast<uint8_t>(cluster);
    e[27] = static_cast<uint8_t>(cluster >> 8);
    for (int i = 0; i < 4; ++i)
        e[28 + i] = static_cast<uint8_t>(size >> (8 * i));
    entries.insert(entries.end(), e.begin(), e.end());
}

class FatTiedEntries : public ::testing::Test {
protected:
    // The chains the FATs keep: first cluster to length.
    std::map<uint32_t, uint64_t> chains;
    ChainFits fits = [this](uint32_t cluster, uint64_t clusters) {
        const auto it = chains.find(cluster);
        return it != chains.end() && (clusters == 0 || it->second == clusters);
    };
    ClusterNameCounts names{kClusters};

    bool Tied(const std::vector<uint8_t>& entries)
    {
        std::vector<NamedChain> named;
        if (!NamedChainsOf(kVolume, entries.data(), entries.size(), named))
            return false;
        for (const NamedChain& n : named)
            names.Note(n.cluster);
        return ChainsTieEntries(named, fits, names);
    }
};

}  // namespace

// A live folder's later cluster: files whose chains fit their sizes, a subfolder, an empty file and
// a deleted entry (both passed over).
TEST_F(FatTiedEntries, AFoldersOwnEntriesAreTied)
{
    chains = {{50, 1}, {51, 3}, {60, 1}};
    std::vector<uint8_t> entries;
    Put(entries, "IMG_0127JPG", 50, 3000);
    Put(entries, "IMG_0128JPG", 51, 3 * 4096);
    Put(entries, "SUB        ", 60, 0, 0x10);
    Put(entries, "EMPTY   TXT", 0, 0);
    Put(entries, "\xE5OLD    TXT", 70, 100);
    EXPECT_TRUE(Tied(entries));
}

// A disk image's folder or records shaped as entries: each one fault is enough to tie nothing.
TEST_F(FatTiedEntries, EntriesNamingChainsNotTheirsAreNotTied)
{
    chains = {{50, 1}, {51, 2}};
    auto one = [this](const char* name, uint32_t cluster, uint32_t size) {
        std::vector<uint8_t> entries;
        Put(entries, "IMG_0127JPG", 50, 3000);
        Put(entries, name, cluster, size);
        names = ClusterNameCounts(kClusters);
        return Tied(entries);
    };
    EXPECT_TRUE(one("DOC00001TXT", 51, 5000));
    EXPECT_FALSE(one("DOC00001TXT", 51, 81)) << "a chain longer than the size";
    EXPECT_FALSE(one("DOC00001TXT", 51, 3 * 4096)) << "a chain shorter than the size";
    EXPECT_FALSE(one("DOC00001TXT", 52, 81)) << "a cluster the FATs give free";
    EXPECT_FALSE(one("DOC00001TXT", 50, 81)) << "a cluster another entry names";
    EXPECT_FALSE(one("DOC00001TXT", kClusters + 2, 81)) << "a cluster past the volume";
    EXPECT_FALSE(one("DOC00001TXT", 1, 81)) << "a reserved cluster number";
    EXPECT_FALSE(one("DOC00001TXT", 51, 0)) << "no bytes at a cluster";
    EXPECT_FALSE(one("DOC00001TXT", 990, 0xFFFFFFFF)) << "more bytes than the volume holds";

    // Named by an entry found elsewhere on the volume (a live photo's own).
    std::vector<uint8_t> entries;
    Put(entries, "DOC00002TXT", 51, 5000);
    names = ClusterNameCounts(kClusters);
    names.Note(51);
    EXPECT_FALSE(Tied(entries));
}

// Entries that name no cluster prove nothing.
TEST_F(FatTiedEntries, NoChainNamedTiesNothing)
{
    std::vector<uint8_t> entries;
    Put(entries, "EMPTY   TXT", 0, 0);
    Put(entries, "\xE5OLD    TXT", 70, 100);
    EXPECT_FALSE(Tied(entries));
}
