// The keys under which a FAT snapshot's files are looked up among the files read now: a listed name
// and a name on the disk that SameShortName takes for one share a key, in every OEM code page; names
// that differ share none, also where they differ only above 0x7F or after a lost first byte.
#include "engine/fat/FatDirectoryEntry.h"
#include "engine/snapshot/SnapshotFatFileKeys.h"
#include "engine/snapshot/SnapshotShortName.h"
#include "engine/util/OemText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

const uint32_t kPages[] = {437, 850, 852, 864, 866, 932, 936, 949, 950};

// A file of folder 3, first cluster 0, size 0 and one write date, as the empty files of one day are.
struct File {
    std::u16string name;
    FatEntryRecord record = {};

    File(std::u16string text, bool deleted, bool shortName) : name(std::move(text))
    {
        record.name = name.data();
        record.parentCluster = 3;
        record.writeDate = 0x5865;
        record.deleted = deleted ? 1 : 0;
        record.shortName = shortName ? 1 : 0;
    }
};

// The entry's short name as a scan reads it for the check: its bytes.
File OnDisk(const std::string& name11, bool deleted = false)
{
    OemBytesReading bytes;
    return File(morvick::FatShortName(reinterpret_cast<const uint8_t*>(name11.data())), deleted, true);
}

bool ShareAKey(const SnapshotFatFileKeys& keys, const File& listed, const File& found)
{
    const std::vector<std::u16string> listedKeys = keys.Listed(listed.record);
    return std::find(listedKeys.begin(), listedKeys.end(), keys.Found(found.record)) != listedKeys.end();
}

class SnapshotFatFileKeysTest : public ::testing::Test {
protected:
    void TearDown() override { SetOemCodePage(0); }
};

// Names of single- and double-byte pages, of ASCII with signs that 864 reads otherwise, a first byte
// 0x05, each listed as a computer of any page reads it, found live and found deleted since (or listed
// deleted too): wherever SameShortName takes the two for one name, they share a key.
TEST_F(SnapshotFatFileKeysTest, NamesTakenForOneShareAKey)
{
    const std::string names[] = {"M\x9ALLER  TXT", "\x8ERGER   TXT", "\xBB\xE1\xD2\xE9    TXT", "\x95\\A     TXT",
        "\x8E\x91\x97\xBF    TXT", "50%     TXT", "\x05RZ     TXT", "PLAIN   TXT", "NOEXT      ", "A B     TXT"};
    size_t taken = 0;
    for (uint32_t page : kPages) {
        const SnapshotFatFileKeys keys(page);
        for (const std::string& name11 : names) {
            std::string gone = name11;
            gone[0] = '\xE5';
            for (uint32_t there : kPages) {
                std::u16string text;
                if (!morvick::FatShortNameIn(reinterpret_cast<const uint8_t*>(name11.data()), there, text))
                    continue;
                SCOPED_TRACE(name11 + " listed on " + std::to_string(there) + ", read in " + std::to_string(page));
                const File live(text, false, false);
                for (const File& found : {OnDisk(name11), OnDisk(gone, true)}) {
                    if (SameShortName(text, found.name, found.record.deleted != 0, page)) {
                        ++taken;
                        EXPECT_TRUE(ShareAKey(keys, live, found)) << (found.record.deleted ? "deleted since" : "live");
                    }
                }
                std::u16string goneText;
                if (morvick::FatShortNameIn(reinterpret_cast<const uint8_t*>(gone.data()), there, goneText)) {
                    const File listedGone(goneText, true, false);
                    const File found = OnDisk(gone, true);
                    if (SameShortName(goneText, found.name, false, page)) {
                        ++taken;
                        EXPECT_TRUE(ShareAKey(keys, listedGone, found)) << "listed deleted";
                    }
                }
            }
        }
    }
    EXPECT_GT(taken, 200u);
    // A long name is UTF-16 on the disk: the same exactly, live or deleted since.
    const SnapshotFatFileKeys keys(850);
    const File longName(u"Müller und Söhne.txt", false, false);
    EXPECT_TRUE(ShareAKey(keys, longName, File(u"Müller und Söhne.txt", false, false)));
    EXPECT_TRUE(ShareAKey(keys, longName, File(u"Müller und Söhne.txt", true, false)));
}

// Empty files of one folder and day whose names differ only above 0x7F, or only after the first byte
// that the deleted mark took, share no key: each listed file is looked up among its own name's files,
// not among all of the folder's.
TEST_F(SnapshotFatFileKeysTest, NamesThatDifferShareNoKey)
{
    struct Pair {
        uint32_t page;
        std::string listed, other;
    };
    const Pair pairs[] = {{850, "\x90" "AAA    TXT", "\x90" "AAB    TXT"}, {850, "M\x9ALLER  TXT", "M\x99LLER  TXT"},
        {437, "\x82" "BC     TXT", "\x83" "BC     TXT"}, {936, "\xBB\xE1\xD2\xE9    TXT", "\xBB\xE1\xD2\xE2    TXT"},
        {866, "\x8E\x8A\x8D\x8E   TXT", "\x8E\x8A\x8D\x80   TXT"}};
    for (const auto& [page, listedName, otherName] : pairs) {
        SCOPED_TRACE(listedName + " against " + otherName + " in " + std::to_string(page));
        const SnapshotFatFileKeys keys(page);
        std::u16string text;
        ASSERT_TRUE(morvick::FatShortNameIn(reinterpret_cast<const uint8_t*>(listedName.data()), page, text));
        const File listed(text, false, false);
        EXPECT_TRUE(ShareAKey(keys, listed, OnDisk(listedName)));
        EXPECT_FALSE(ShareAKey(keys, listed, OnDisk(otherName)));
        // Deleted since, where they differ after the first byte; in a double-byte page the mark may
        // have taken a lead byte, and only digits and signs tell there.
        std::string gone = otherName;
        gone[0] = '\xE5';
        if (listedName.substr(1) != otherName.substr(1) && !IsDoubleByteCodePage(page)) {
            EXPECT_FALSE(ShareAKey(keys, listed, OnDisk(gone, true))) << "deleted since";
        }
    }
}

}  // namespace
