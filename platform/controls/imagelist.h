// Image lists: a row of equally sized images cut out of bitmaps, for list views to paint.
#pragma once

#include <vector>

#include "gdi/gdi.h"

// What HIMAGELIST points to.
struct ZkImageList {
    int width = 0;
    int height = 0;
    UINT flags = 0;
    // Each cut from its bitmap when first painted (the bitmap is then decoded).
    std::vector<zk::gdi::Deferred<zk::gdi::Bitmap>> images;
};

namespace zk::controls {

// The list behind a live handle, else nullptr (a destroyed list is recognised, not followed).
const ZkImageList* ImageListOf(HIMAGELIST list);

// Image `index` of a live list, or nullptr when there is no such image.
const zk::gdi::Bitmap* ImageListImage(HIMAGELIST list, int index);

} // namespace zk::controls
