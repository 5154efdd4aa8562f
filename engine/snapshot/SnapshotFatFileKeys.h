// The keys under which the files a FAT snapshot lists are looked up among the files its scan reads
// on the disk now (MarkChangedFiles). A file read now and a listed file that SameFile takes for one
// share a key; files whose names differ share none, so that a folder of many files alike but for
// their names (empty files of one day, first cluster 0) is matched in one pass, not each name against
// every other. The access date is in no key: reading a card changes it.
#pragma once

#include "engine/state/RecordList.h"

#include <cstdint>
#include <string>
#include <vector>

class SnapshotFatFileKeys {
public:
    // `codePage`: the snapshot's one OEM code page (SnapshotCodePage), which its short names are read
    // through.
    explicit SnapshotFatFileKeys(uint32_t codePage);

    // A file read now, its short name kept as its bytes (OemBytesReading). A live file's key: its
    // folder, first cluster, size and write date, and its name as the snapshot's page reads it. A
    // deleted file's, wherever the scan lists it now: its first cluster, size and write date, and its
    // name from its second character on (the deleted mark took the first byte), where each byte is one
    // character; in a double-byte page, where the mark may have taken the lead byte of a character
    // whose second byte then reads as a letter, only the digits and signs (0x20 to 0x3F) of that
    // rest, which no page reads as part of another character.
    std::u16string Found(const FatEntryRecord& found) const;

    // The keys a file read now may have for a listed file: a live one may be found live or deleted
    // since, a deleted one only deleted. A name of ASCII alone, which SameShortName takes as its bytes,
    // is also keyed as the page reads those bytes (864 reads "%" as its own percent sign).
    std::vector<std::u16string> Listed(const FatEntryRecord& listed) const;

private:
    std::u16string LiveKey(const FatEntryRecord& r, const std::u16string& name) const;
    std::u16string DeletedKey(const FatEntryRecord& r, const std::u16string& name) const;

    uint32_t m_codePage;
    bool m_byteByByte;
};
