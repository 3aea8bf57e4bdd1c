// Bitmaps and icons read out of their resources. A bitmap resource is a device-independent bitmap
// without the file header: an info header (40 bytes or a later, longer version), a colour table
// for 1, 4 and 8 bits per pixel, then rows padded to 4 bytes, bottom-up unless the height is
// negative. An icon image is the same with a doubled height, the colour rows followed by a
// 1-bit transparency mask. An icon group lists its images by size and resource id.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "gdi/gdi.h"
#include "resources/module.h"

namespace zk::res {

// Gives nothing for an unsupported format (compression, other depths) or truncated bytes.
std::optional<gdi::Bitmap> DecodeBitmap(std::span<const std::uint8_t> bytes);
std::optional<gdi::IconImage> DecodeIconImage(std::span<const std::uint8_t> bytes);

// The data of the images of icon group `name` that decode; nothing when the group is missing or
// malformed.
std::optional<std::vector<std::span<const std::uint8_t>>> IconGroupImages(const ZkModule& module,
                                                                          LPCWSTR name);
// The icon of those images, decoded.
gdi::Icon DecodeIcon(std::span<const std::span<const std::uint8_t>> images);

} // namespace zk::res
