// The one OEM code page a loaded FAT snapshot's short names are read in.
#pragma once

#include <cstdint>

// The page the snapshot's file tells (LoadedSnapshot::fatNameCodePage) where it is one of the OEM code
// pages (OemCodePages); for a file that tells none, as an earlier writer's, this computer's
// (OemCodePage). Never the page that reads most of the disk's names now as listed: a name written over
// since with bytes that another page reads as the old name would choose it.
uint32_t SnapshotCodePage(uint32_t told);
