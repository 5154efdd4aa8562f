/*
 * Builds one 1024-byte NTFS FILE record, two 512-byte sectors, in memory for tests. The
 * constructor lays out the header. Each attribute call writes a header and value at m_next,
 * remembers that offset in m_last and moves m_next past it, so attributes lie in call order.
 * Numbered and BaseRecord only patch header fields and can come at any point before Build. Build
 * works on a copy, so the builder can be built again and then extended.
 */
#include "tests/engine/ntfs/MftRecordBuilder.h"

namespace morvick::test {

namespace {
// Writes the low `bytes` bytes of v little-endian, as every NTFS field is stored.
void Put(std::vector<uint8_t>& b, size_t at, uint64_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
}  // namespace

// Attributes start at 56: the update-sequence array at 48 holds three words and ends at 54, and 56
// is the next multiple of 8.
MftRecordBuilder::MftRecordBuilder(uint16_t flags) : m_bytes(1024, 0), m_next(56)
{
    m_bytes[0] = 'F';
    m_bytes[1] = 'I';
    m_bytes[2] = 'L';
    m_bytes[3] = 'E';
    Put(m_bytes, 4, 48, 2);    // update-sequence array at 48
    Put(m_bytes, 6, 3, 2);     // number + two sectors
    Put(m_bytes, 20, 56, 2);   // first attribute
    Put(m_bytes, 22, flags, 2);
    Put(m_bytes, 48, 0x0007, 2);  // the update sequence number
}

MftRecordBuilder& MftRecordBuilder::Resident(uint32_t type, const std::vector<uint8_t>& value, const std::u16string& name)
{
    const uint32_t nameOffset = 24;
    // Name and value each start on an 8-byte boundary. For example, "$I30" gives 24 + 8 = 32 for
    // the value, and a 48-byte value makes the attribute 80 bytes long.
    const uint32_t valueOffset = (nameOffset + static_cast<uint32_t>(name.size()) * 2 + 7) & ~7u;
    const uint32_t length = (valueOffset + static_cast<uint32_t>(value.size()) + 7) & ~7u;
    const uint32_t at = m_next;
    Put(m_bytes, at, type, 4);
    Put(m_bytes, at + 4, length, 4);
    m_bytes[at + 8] = 0;
    m_bytes[at + 9] = static_cast<uint8_t>(name.size());
    Put(m_bytes, at + 10, nameOffset, 2);
    Put(m_bytes, at + 16, value.size(), 4);
    Put(m_bytes, at + 20, valueOffset, 2);
    for (size_t i = 0; i < name.size(); ++i)
        Put(m_bytes, at + nameOffset + 2 * i, name[i], 2);
    for (size_t i = 0; i < value.size(); ++i)
        m_bytes[at + valueOffset + i] = value[i];
    m_last = at;
    m_next = at + length;
    return *this;
}

MftRecordBuilder& MftRecordBuilder::FileName(const std::u16string& name, uint32_t parent, uint8_t nameSpace,
                                             uint64_t creation, uint64_t change)
{
    // The value holds the parent reference at 0 (low four bytes only), times at 8 and 24, name
    // length in characters at 64, the namespace at 65 and the name from 66.
    std::vector<uint8_t> v(66 + name.size() * 2, 0);
    Put(v, 0, parent, 4);
    Put(v, 8, creation, 8);
    Put(v, 24, change, 8);
    v[64] = static_cast<uint8_t>(name.size());
    v[65] = nameSpace;
    for (size_t i = 0; i < name.size(); ++i)
        Put(v, 66 + 2 * i, name[i], 2);
    return Resident(0x30, v, u"");
}

MftRecordBuilder& MftRecordBuilder::StandardInformation(uint64_t creation, uint64_t written)
{
    std::vector<uint8_t> v(48, 0);
    Put(v, 0, creation, 8);
    Put(v, 8, written, 8);
    // The change, entry-change and access times all take `written`.
    Put(v, 16, written, 8);
    Put(v, 24, written, 8);
    return Resident(0x10, v, u"");
}

MftRecordBuilder& MftRecordBuilder::ResidentData(const std::vector<uint8_t>& value, const std::u16string& name)
{
    return Resident(0x80, value, name);
}

MftRecordBuilder& MftRecordBuilder::NonResident(uint32_t type, const std::vector<uint8_t>& runs, uint64_t realSize,
                                                uint64_t lowestVcn, const std::u16string& name)
{
    // Highest VCN (24), allocated size (40) and initialized size (56) stay zero. Tests fill them
    // in through LastAttribute after Build.
    const uint32_t nameOffset = 64;
    const uint32_t runOffset = (nameOffset + static_cast<uint32_t>(name.size()) * 2 + 7) & ~7u;
    const uint32_t length = (runOffset + static_cast<uint32_t>(runs.size()) + 7) & ~7u;
    const uint32_t at = m_next;
    Put(m_bytes, at, type, 4);
    Put(m_bytes, at + 4, length, 4);
    m_bytes[at + 8] = 1;
    m_bytes[at + 9] = static_cast<uint8_t>(name.size());
    Put(m_bytes, at + 10, nameOffset, 2);
    Put(m_bytes, at + 16, lowestVcn, 8);
    Put(m_bytes, at + 32, runOffset, 2);
    Put(m_bytes, at + 48, realSize, 8);
    for (size_t i = 0; i < name.size(); ++i)
        Put(m_bytes, at + nameOffset + 2 * i, name[i], 2);
    for (size_t i = 0; i < runs.size(); ++i)
        m_bytes[at + runOffset + i] = runs[i];
    m_last = at;
    m_next = at + length;
    return *this;
}

MftRecordBuilder& MftRecordBuilder::AttributeList(const std::vector<ListEntry>& entries)
{
    std::vector<uint8_t> v;
    for (const ListEntry& e : entries) {
        // Each entry is a fixed 32 bytes: its length at 4, start VCN at 8 and the low four bytes
        // of the record reference at 16.
        std::vector<uint8_t> entry(32, 0);
        Put(entry, 0, e.type, 4);
        Put(entry, 4, 32, 2);
        Put(entry, 8, e.startVcn, 8);
        Put(entry, 16, e.record, 4);
        v.insert(v.end(), entry.begin(), entry.end());
    }
    return Resident(0x20, v, u"");
}

MftRecordBuilder& MftRecordBuilder::IndexRoot(uint32_t firstEntryParent, bool empty)
{
    // A 16-byte root header (indexed type, index record size) followed by a 16-byte node header
    // whose entry offset is counted from the node header itself.
    std::vector<uint8_t> v(16 + 16, 0);
    Put(v, 0, 0x30, 4);
    Put(v, 8, 4096, 4);
    Put(v, 16, 16, 4);  // entries start right after the index header
    if (empty) {
        std::vector<uint8_t> end(16, 0);
        Put(end, 8, 16, 2);
        // A lone entry with flag 2, the last entry of the node.
        Put(end, 12, 2, 4);
        v.insert(v.end(), end.begin(), end.end());
    } else {
        // One entry keyed by a $FILE_NAME value for the one-character name "a": the reference at
        // 0, then the entry length and a 68-byte key (66 + 2).
        std::vector<uint8_t> entry(16 + 66 + 2, 0);
        Put(entry, 0, 70, 8);
        Put(entry, 8, entry.size(), 2);
        Put(entry, 10, 68, 2);
        Put(entry, 16, firstEntryParent, 4);
        entry[16 + 64] = 1;
        entry[16 + 66] = 'a';
        v.insert(v.end(), entry.begin(), entry.end());
    }
    return Resident(0x90, v, u"$I30");
}

MftRecordBuilder& MftRecordBuilder::BaseRecord(uint32_t base, uint16_t sequence)
{
    Put(m_bytes, 32, base, 4);
    Put(m_bytes, 38, sequence, 2);
    return *this;
}

MftRecordBuilder& MftRecordBuilder::Numbered(uint32_t number, uint16_t sequence)
{
    Put(m_bytes, 44, number, 4);
    Put(m_bytes, 16, sequence, 2);
    return *this;
}

std::vector<uint8_t> MftRecordBuilder::Build() const
{
    std::vector<uint8_t> r = m_bytes;
    // The end marker goes in before protection, so that if it reaches a sector end, its bytes are
    // the ones saved.
    Put(r, m_next, 0xFFFFFFFFu, 4);
    // Sector i's last two bytes (510–511, then 1022–1023) move to the array slots at 50 and 52,
    // and the sequence number from 48 takes their place.
    for (int i = 0; i < 2; ++i) {
        const size_t end = 510 + 512 * i;
        r[50 + 2 * i] = r[end];
        r[51 + 2 * i] = r[end + 1];
        r[end] = r[48];
        r[end + 1] = r[49];
    }
    return r;
}

}  // namespace morvick::test
