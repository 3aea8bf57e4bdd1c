#include "controls/imagelist.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

namespace zk::controls {

namespace {

std::unordered_map<const ZkImageList*, std::unique_ptr<ZkImageList>>& LiveLists() {
    static std::unordered_map<const ZkImageList*, std::unique_ptr<ZkImageList>> lists;
    return lists;
}

ZkImageList* Live(HIMAGELIST list) {
    auto it = LiveLists().find(list);
    return it == LiveLists().end() ? nullptr : it->second.get();
}

// The image whose top-left corner is at (left, top) of the source, of the list's size.
zk::gdi::Bitmap Cut(const zk::gdi::Bitmap& source, int left, int top, int width, int height) {
    zk::gdi::Bitmap image;
    image.width = width;
    image.height = height;
    image.bitsPerPixel = source.bitsPerPixel;
    image.palette = source.palette;
    image.pixels.reserve(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const auto row =
            source.pixels.begin() + static_cast<std::ptrdiff_t>(top + y) * source.width + left;
        image.pixels.insert(image.pixels.end(), row, row + width);
    }
    return image;
}

} // namespace

const ZkImageList* ImageListOf(HIMAGELIST list) {
    return Live(list);
}

const gdi::Bitmap& ListImage::Get() const {
    if (!image_) image_ = Cut(strip_->Get(), left_, 0, width_, height_);
    return *image_;
}

const zk::gdi::Bitmap* ImageListImage(HIMAGELIST list, int index) {
    const ZkImageList* live = Live(list);
    if (!live || index < 0 || static_cast<std::size_t>(index) >= live->images.size())
        return nullptr;
    return &live->images[static_cast<std::size_t>(index)].Get();
}

} // namespace zk::controls

using zk::controls::LiveLists;

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow) {
    (void)initial; // capacity hints: the list grows as needed
    (void)grow;
    if (cx <= 0 || cy <= 0) return nullptr;
    auto list = std::make_unique<ZkImageList>(ZkImageList{cx, cy, flags, {}});
    HIMAGELIST handle = list.get();
    LiveLists().emplace(handle, std::move(list));
    return handle;
}

// Cuts the bitmap into images of the list's width, left to right; a partial last column is
// dropped. Gives the index of the first image added, or -1 when none fits.
int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask) {
    (void)mask; // images are painted opaque
    ZkImageList* live = zk::controls::Live(list);
    const zk::gdi::BitmapSource* source = zk::gdi::BitmapSourceOf(image);
    if (!live || !source || source->height < live->height || source->width < live->width) return -1;
    auto& images = live->images;
    const int first = static_cast<int>(images.size());
    const std::size_t wanted =
        images.size() + static_cast<std::size_t>(source->width / live->width);
    if (wanted > images.capacity()) images.reserve(std::max(wanted, 2 * images.capacity()));
    for (int left = 0; left + live->width <= source->width; left += live->width)
        images.emplace_back(source->bitmap, left, live->width, live->height);
    return first;
}

int ImageList_GetImageCount(HIMAGELIST list) {
    const ZkImageList* live = zk::controls::Live(list);
    return live ? static_cast<int>(live->images.size()) : 0;
}

BOOL ImageList_Destroy(HIMAGELIST list) {
    return LiveLists().erase(list) > 0 ? TRUE : FALSE;
}
