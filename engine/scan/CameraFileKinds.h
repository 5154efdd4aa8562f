// The photo and video kinds that cameras, camcorders and phones write, each known by the header its
// files begin with, and the short extensions ("JPG", "HEI" of IMG_0001.HEIC) they are written under.
// The deleted-folder search proves by them that a cluster of live entries is a card's old folder
// (EntryTypeProof); its own list, apart from the File Trace's table, which holds none of the raw kinds
// and cannot hold a camcorder's clips (their first bytes are a time code).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

enum class CameraFileKind : uint8_t {
    kNone,
    kJpeg,             // FF D8 FF
    kPng,              // 89 "PNG" 0D 0A 1A 0A
    kHeif,             // an "ftyp" box at byte 4 of a HEIF brand (HEIC, HEIF)
    kIsoVideo,         // an "ftyp" box of a video brand (MP4, MOV, M4V, 3GP)
    kCr3,              // an "ftyp" box of the brand "crx "
    kTiff,             // "II*\0" or "MM\0*" (TIFF, and the raws built on it: NEF, ARW, DNG, PEF, SRW ...)
    kCr2,              // a TIFF header with "CR" at byte 8
    kOrf,              // "IIRO", "IIRS" or "MMOR"
    kPanasonicRaw,     // "IIU\0" (RW2, RWL)
    kRaf,              // "FUJIFILMCCD-RAW"
    kTransportStream,  // 192-byte packets, each a 4-byte time code then the sync byte 0x47 (MTS)
    kAnyTransport,     // packets time-coded of 192 bytes (M2TS) or bare of 188 (an HDV camcorder's M2T)
    kClipInfo,         // "HDMV0100" or "HDMV0200": a clip's information (CPI)
    kPlayList,         // "MPLS0100" or "MPLS0200" (MPL)
    kDiscIndex,        // "INDX" (INDEX.BDM) or "MOBJ" (MOVIEOBJ.BDM), then "0100" or "0200"
    kAvi,              // "RIFF", a 4-byte size, "AVI "
    kMpegProgram,      // 00 00 01 BA, a pack header (MPG, MOD)
    kMpegStream,       // a pack header, or transport packets of 188 bytes or time-coded of 192 (TOD)
};

// How many kinds there are, kNone among them.
constexpr size_t kCameraFileKindCount = static_cast<size_t>(CameraFileKind::kMpegStream) + 1;

// The kind written under a short entry's extension of up to three characters, blanks trimmed, in
// either case ("HEI", "nef"); kNone where no camera kind has it.
CameraFileKind CameraFileKindOf(const std::string& shortExtension);

// Whether `head` (the first `size` bytes of a file, 512 at most needed) begins as a file of `kind`.
bool BeginsAsCameraFile(CameraFileKind kind, const uint8_t* head, size_t size);
