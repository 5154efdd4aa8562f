/*
 * Keeps the told code page only when the OEM page list contains it, else returns this computer's
 * page.
 */
#include "engine/snapshot/SnapshotCodePage.h"

#include "engine/util/OemText.h"

#include <cstddef>

uint32_t SnapshotCodePage(uint32_t told)
{
    size_t count = 0;
    const uint32_t* pages = OemCodePages(count);
    // A told page of 0 skips the search, so it always falls back.
    for (size_t i = 0; told != 0 && i < count; ++i) {
        if (pages[i] == told)
            return told;
    }
    return OemCodePage();
}
