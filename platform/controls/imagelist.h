// Image lists: a row of equally sized images cut out of bitmaps, for list views to paint.
#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "gdi/gdi.h"

namespace zk::controls {

// One image of a list: the strip it is cut from and where, cut when first painted (the strip is
// then decoded). It holds no function of its own, so that adding the images of a strip costs
// one allocation for them all.
class ListImage {
  public:
    ListImage(std::shared_ptr<const gdi::Deferred<gdi::Bitmap>> strip, int left, int width,
              int height)
        : strip_(std::move(strip)), left_(left), width_(width), height_(height) {}

    const gdi::Bitmap& Get() const;
    bool IsMade() const { return image_.has_value(); }

  private:
    std::shared_ptr<const gdi::Deferred<gdi::Bitmap>> strip_;
    int left_, width_, height_;
    mutable std::optional<gdi::Bitmap> image_;
};

} // namespace zk::controls

// What HIMAGELIST points to.
struct ZkImageList {
    int width = 0;
    int height = 0;
    UINT flags = 0;
    std::vector<zk::controls::ListImage> images;
};

namespace zk::controls {

// The list behind a live handle, else nullptr (a destroyed list is recognised, not followed).
const ZkImageList* ImageListOf(HIMAGELIST list);

// Image `index` of a live list, or nullptr when there is no such image.
const zk::gdi::Bitmap* ImageListImage(HIMAGELIST list, int index);

} // namespace zk::controls
