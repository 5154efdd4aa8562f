/*
 * Builds the UTF-16 keys that pair a snapshot's listed FAT files with entries read now. Found
 * gives one key per entry read, and Listed gives every key a listed file may match under. Both
 * assemble their keys through LiveKey and DeletedKey, so equal fields give equal strings.
 */
#include "engine/snapshot/SnapshotFatFileKeys.h"

#include "engine/util/OemText.h"

#include <algorithm>

namespace {

// Adds the low 16 bits, then the high 16 bits, so every number takes a fixed width and no field
// runs into the next: 0x00012345 adds 0x2345, then 0x0001.
void AddNumber(std::u16string& key, uint32_t value)
{
    key += static_cast<char16_t>(value & 0xFFFF);
    key += static_cast<char16_t>(value >> 16);
}

std::u16string NameOf(const FatEntryRecord& r)
{
    return r.name ? r.name : u"";
}

bool AllAscii(const std::u16string& name)
{
    return std::all_of(name.begin(), name.end(), [](char16_t c) { return c < 0x80; });
}

}  // namespace

SnapshotFatFileKeys::SnapshotFatFileKeys(uint32_t codePage)
    : m_codePage(codePage), m_byteByByte(!IsDoubleByteCodePage(codePage))
{
}

std::u16string SnapshotFatFileKeys::Found(const FatEntryRecord& found) const
{
    std::u16string name = NameOf(found);
    std::string bytes;
    std::u16string read;
    // A short name's bytes as the snapshot's page reads them whole, which is how SameShortName reads
    // them part by part: no page reads a dot or a blank as part of another character. Bytes that page
    // cannot read are no listed name's but their own, as ASCII.
    if (found.shortName != 0 && OemBytesOf(name, bytes) &&
        ReadCodePage(m_codePage, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), read))
        name = read;
    // In a double-byte page, DeletedKey gets the raw byte characters, not the page's reading. The
    // reading's characters shift once the mark has taken a lead byte, while bytes 0x20 to 0x3F
    // stay the same either way.
    return found.deleted != 0 ? DeletedKey(found, m_byteByByte ? name : NameOf(found)) : LiveKey(found, name);
}

std::vector<std::u16string> SnapshotFatFileKeys::Listed(const FatEntryRecord& listed) const
{
    std::vector<std::u16string> names = {NameOf(listed)};
    if (AllAscii(names[0])) {
        const std::string bytes(names[0].begin(), names[0].end());
        std::u16string read;
        if (ReadCodePage(m_codePage, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), read) &&
            read != names[0])
            names.push_back(read);
    }
    std::vector<std::u16string> keys;
    // An ASCII name that the page reads differently gives two names, so a live listed file gets up
    // to four keys and a deleted one up to two.
    if (listed.deleted == 0) {
        for (const std::u16string& name : names)
            keys.push_back(LiveKey(listed, name));
    }
    for (const std::u16string& name : names)
        keys.push_back(DeletedKey(listed, name));
    return keys;
}

std::u16string SnapshotFatFileKeys::LiveKey(const FatEntryRecord& r, const std::u16string& name) const
{
    std::u16string key;
    key.reserve(10 + name.size());
    // The leading 'L' or 'D' keeps live and deleted keys apart, even where their numbers and names
    // coincide.
    key += u'L';
    for (uint32_t value : {r.parentCluster, r.firstCluster, r.size})
        AddNumber(key, value);
    key += static_cast<char16_t>(r.writeDate);
    return key + name;
}

std::u16string SnapshotFatFileKeys::DeletedKey(const FatEntryRecord& r, const std::u16string& name) const
{
    std::u16string key;
    key.reserve(8 + name.size());
    key += u'D';
    for (uint32_t value : {r.firstCluster, r.size})
        AddNumber(key, value);
    key += static_cast<char16_t>(r.writeDate);
    // Starts at 1 so the first character is left out: a listed REPORT.TXT and its entry whose
    // first byte the mark replaced both key on EPORT.TXT.
    for (size_t i = 1; i < name.size(); ++i) {
        if (m_byteByByte || (name[i] >= 0x20 && name[i] <= 0x3F))
            key += name[i];
    }
    return key;
}
