// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "ui/grids/GridViewEntry.h"

#include <bit>

namespace vorlix::ui {

QImage TakePictureImage(RgbaImage& image)
{
    if (image.width <= 0 || image.height <= 0 || image.pixels.empty()) return {};
    // The pixels are 0xAABBGGRR words: in memory red, green, blue, alpha, which is Qt's RGBA8888 on any byte
    // order since the words are written as numbers on a little-endian machine and read as bytes. On a big-endian
    // machine the byte order differs, so the words are converted there.
    auto* owned = new LargeVector<std::uint32_t>(std::move(image.pixels));
    const int width = image.width;
    const int height = image.height;
    image.width = 0;
    image.height = 0;
    auto release = [](void* info) { delete static_cast<LargeVector<std::uint32_t>*>(info); };
    if constexpr (std::endian::native == std::endian::big) {
        QImage copy(width, height, QImage::Format_RGBA8888);
        for (int y = 0; y < height; ++y) {
            const std::uint32_t* in = owned->data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
            uchar* out = copy.scanLine(y);
            for (int x = 0; x < width; ++x) {
                out[4 * x] = static_cast<uchar>(in[x] & 0xFF);
                out[4 * x + 1] = static_cast<uchar>((in[x] >> 8) & 0xFF);
                out[4 * x + 2] = static_cast<uchar>((in[x] >> 16) & 0xFF);
                out[4 * x + 3] = static_cast<uchar>((in[x] >> 24) & 0xFF);
            }
        }
        release(owned);
        return copy;
    }
    return QImage(reinterpret_cast<uchar*>(owned->data()), width, height, static_cast<qsizetype>(width) * 4,
                  QImage::Format_RGBA8888, release, owned);
}

}  // namespace vorlix::ui
