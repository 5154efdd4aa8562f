/*
 * Maps a short entry's extension to a camera file kind and tests whether a file's first bytes
 * carry that kind's header. CameraFileKindOf upper-cases the extension and looks it up in kKinds.
 * BeginsAsCameraFile then picks the header test for that kind. The helpers below compare fixed
 * byte patterns at fixed offsets, and each checks the size before it reads, so a head that is too
 * short fails rather than being read past its end.
 */
#include "engine/scan/CameraFileKinds.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

// One row of the lookup. An extension matches only when it equals the row's text whole, so only
// upper-case extensions of one to three characters can match.
struct KindByExtension {
    const char* extension;  // the short extension, upper case
    CameraFileKind kind;
};

// Searched in order. Each extension appears once, so the first match is the only one. Extensions
// whose files share a header share a kind.
constexpr KindByExtension kKinds[] = {
    {"JPG", CameraFileKind::kJpeg},
    {"JPE", CameraFileKind::kJpeg},  // .jpeg
    {"THM", CameraFileKind::kJpeg},  // a video's thumbnail, written beside it
    {"PNG", CameraFileKind::kPng},
    {"HEI", CameraFileKind::kHeif},  // .heic, .heif
    {"HIF", CameraFileKind::kHeif},
    {"MP4", CameraFileKind::kIsoVideo},
    {"MOV", CameraFileKind::kIsoVideo},
    {"M4V", CameraFileKind::kIsoVideo},
    {"3GP", CameraFileKind::kIsoVideo},
    {"3G2", CameraFileKind::kIsoVideo},
    {"CR3", CameraFileKind::kCr3},
    {"CR2", CameraFileKind::kCr2},
    {"TIF", CameraFileKind::kTiff},  // .tiff too
    {"NEF", CameraFileKind::kTiff},
    {"NRW", CameraFileKind::kTiff},
    {"ARW", CameraFileKind::kTiff},
    {"SRF", CameraFileKind::kTiff},
    {"SR2", CameraFileKind::kTiff},
    {"DNG", CameraFileKind::kTiff},
    {"PEF", CameraFileKind::kTiff},
    {"SRW", CameraFileKind::kTiff},
    {"3FR", CameraFileKind::kTiff},
    {"ERF", CameraFileKind::kTiff},
    {"KDC", CameraFileKind::kTiff},
    {"DCR", CameraFileKind::kTiff},
    {"MOS", CameraFileKind::kTiff},
    {"IIQ", CameraFileKind::kTiff},
    {"MEF", CameraFileKind::kTiff},
    {"GPR", CameraFileKind::kTiff},
    {"ORF", CameraFileKind::kOrf},
    {"RW2", CameraFileKind::kPanasonicRaw},
    {"RWL", CameraFileKind::kPanasonicRaw},
    {"RAF", CameraFileKind::kRaf},
    {"MTS", CameraFileKind::kTransportStream},
    {"M2T", CameraFileKind::kAnyTransport},  // .m2ts, and .m2t
    {"CPI", CameraFileKind::kClipInfo},
    {"MPL", CameraFileKind::kPlayList},
    {"BDM", CameraFileKind::kDiscIndex},
    {"AVI", CameraFileKind::kAvi},
    {"MPG", CameraFileKind::kMpegProgram},
    {"MPE", CameraFileKind::kMpegProgram},  // .mpeg
    {"MOD", CameraFileKind::kMpegProgram},
    {"TOD", CameraFileKind::kMpegStream},  // high-definition clips: met as either stream
};

// The major brands of the "ftyp" box that each ISO media kind is written with.
constexpr const char* kHeifBrands[] = {"heic", "heix", "heim", "heis", "hevc", "hevx", "hevm", "hevs", "mif1", "msf1"};
// Each brand is exactly four bytes, padded with blanks ("qt  ", "M4V ") because FtypOf compares
// four bytes at a time.
constexpr const char* kVideoBrands[] = {"isom", "iso2", "iso3", "iso4", "iso5", "iso6", "mp41", "mp42", "avc1", "qt  ",
    "M4V ", "M4VH", "M4VP", "3gp4", "3gp5", "3gp6", "3gp7", "3ge6", "3g2a", "3g2b", "3g2c", "mmp4", "MSNV", "XAVC",
    "dash"};
constexpr const char* kCr3Brands[] = {"crx "};

// The length is passed rather than taken from the string because patterns hold NUL bytes
// ("II*\0"), where a string length would stop short.
bool Begins(const uint8_t* head, size_t size, const char* bytes, size_t count)
{
    return size >= count && std::memcmp(head, bytes, count) == 0;
}

// Bytes 0 to 3 (the box size) are not checked. The type is at bytes 4 to 7 and the major brand at
// 8 to 11, so 12 bytes are needed.
template <size_t N>
bool FtypOf(const uint8_t* head, size_t size, const char* const (&brands)[N])
{
    if (size < 12 || std::memcmp(head + 4, "ftyp", 4) != 0)
        return false;
    return std::any_of(std::begin(brands), std::end(brands),
        [head](const char* brand) { return std::memcmp(head + 8, brand, 4) == 0; });
}

// The two orders are the little-endian "II" and big-endian "MM" marks, each followed by 42 written
// in that order.
bool Tiff(const uint8_t* head, size_t size)
{
    return Begins(head, size, "II*\0", 4) || Begins(head, size, "MM\0*", 4);
}

// A 188-byte packet preceded by a 4-byte time code.
constexpr size_t kTimeCodedPacketSize = 192;
constexpr size_t kBarePacketSize = 188;
constexpr size_t kPacketsChecked = 3;  // as many as begin in a sector
constexpr uint8_t kSyncByte = 0x47;

// A transport stream of packets of `packetSize` bytes whose sync byte lies `syncAt` bytes in: a lone
// 0x47 is one byte in 256 of any data, so the sync byte is asked of the first three packets.
bool TransportStream(const uint8_t* head, size_t size, size_t packetSize, size_t syncAt)
{
    // The last byte read is at (kPacketsChecked - 1) * packetSize + syncAt. For time-coded packets
    // that needs 2 * 192 + 4 + 1 = 389 bytes, and for bare ones 377, both within one 512-byte
    // sector.
    if (size < (kPacketsChecked - 1) * packetSize + syncAt + 1)
        return false;
    for (size_t p = 0; p < kPacketsChecked; ++p) {
        if (head[p * packetSize + syncAt] != kSyncByte)
            return false;
    }
    return true;
}

bool AnyTransportStream(const uint8_t* head, size_t size)
{
    // The time-coded layout is tried first, then the bare one. A head passes if either finds the
    // sync byte in all three packets.
    return TransportStream(head, size, kTimeCodedPacketSize, 4) || TransportStream(head, size, kBarePacketSize, 0);
}

bool PackHeader(const uint8_t* head, size_t size)
{
    return Begins(head, size, "\0\0\x01\xBA", 4);
}

// A disc structure's name for itself, then the version: "0100" (AVCHD) or "0200".
bool VersionedHeader(const uint8_t* head, size_t size, const char* tag)
{
    // At least 8 bytes: the four-byte tag and the four-character version after it.
    if (size < 8 || !Begins(head, size, tag, 4))
        return false;
    return std::memcmp(head + 4, "0100", 4) == 0 || std::memcmp(head + 4, "0200", 4) == 0;
}

}  // namespace

// An empty extension or one longer than three characters is rejected before any copy or lookup.
CameraFileKind CameraFileKindOf(const std::string& shortExtension)
{
    if (shortExtension.empty() || shortExtension.size() > 3)
        return CameraFileKind::kNone;
    std::string upper = shortExtension;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const KindByExtension& k : kKinds) {
        if (upper == k.extension)
            return k.kind;
    }
    return CameraFileKind::kNone;
}

bool BeginsAsCameraFile(CameraFileKind kind, const uint8_t* head, size_t size)
{
    // Each case tests only its own kind's header. kNone leaves the switch and yields false.
    switch (kind) {
    case CameraFileKind::kJpeg:
        return Begins(head, size, "\xFF\xD8\xFF", 3);
    case CameraFileKind::kPng:
        return Begins(head, size, "\x89PNG\r\n\x1A\n", 8);
    case CameraFileKind::kHeif:
        return FtypOf(head, size, kHeifBrands);
    case CameraFileKind::kIsoVideo:
        return FtypOf(head, size, kVideoBrands);
    case CameraFileKind::kCr3:
        return FtypOf(head, size, kCr3Brands);
    case CameraFileKind::kTiff:
        return Tiff(head, size);
    case CameraFileKind::kCr2:
        // The TIFF header plus "CR" at bytes 8 and 9. A CR2 head therefore also passes the kTiff
        // test.
        return Tiff(head, size) && size >= 10 && head[8] == 'C' && head[9] == 'R';
    case CameraFileKind::kOrf:
        return Begins(head, size, "IIRO", 4) || Begins(head, size, "IIRS", 4) || Begins(head, size, "MMOR", 4);
    case CameraFileKind::kPanasonicRaw:
        return Begins(head, size, "IIU\0", 4);
    case CameraFileKind::kRaf:
        return Begins(head, size, "FUJIFILMCCD-RAW", 15);
    case CameraFileKind::kTransportStream:
        // Only the 192-byte time-coded layout, unlike kAnyTransport, which also accepts bare
        // 188-byte packets.
        return TransportStream(head, size, kTimeCodedPacketSize, 4);
    case CameraFileKind::kAnyTransport:
        return AnyTransportStream(head, size);
    case CameraFileKind::kClipInfo:
        return VersionedHeader(head, size, "HDMV");
    case CameraFileKind::kPlayList:
        return VersionedHeader(head, size, "MPLS");
    case CameraFileKind::kDiscIndex:
        // An NTFS index record begins "INDX" too; the version tells them apart.
        return VersionedHeader(head, size, "INDX") || VersionedHeader(head, size, "MOBJ");
    case CameraFileKind::kAvi:
        // Bytes 4 to 7, the RIFF size, are skipped. The form type follows at byte 8.
        return Begins(head, size, "RIFF", 4) && size >= 12 && std::memcmp(head + 8, "AVI ", 4) == 0;
    case CameraFileKind::kMpegProgram:
        return PackHeader(head, size);
    case CameraFileKind::kMpegStream:
        // Either a pack header or transport packets of either layout.
        return PackHeader(head, size) || AnyTransportStream(head, size);
    case CameraFileKind::kNone:
        break;
    }
    return false;
}
