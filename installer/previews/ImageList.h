#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "previews/Picture.h"

namespace gh {

// The pictures that preview indexes name, kept as plain 24-bit buffers; a user interface wraps
// picture i for drawing without copying it.
class ImageList {
  public:
    int Count() const { return static_cast<int>(pictures_.size()); }
    // `index` must lie in [0, Count()). References stay valid until the next Add.
    const Picture& At(int index) const;
    // Picture::kHeight rows of Picture::kRowBytes bytes, each pixel blue, green, red.
    std::span<const std::uint8_t> Bgr(int index) const { return At(index).bgr; }

    // Keeps its own copy; returns the picture's index. Unchanged when it throws.
    int Add(Picture picture);

  private:
    std::vector<Picture> pictures_;
};

}  // namespace gh
