#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "previews/Picture.h"

namespace gh {

// The pictures that preview indexes name, kept as plain 24-bit buffers; a user interface wraps
// picture i for drawing without copying it.
//
// A picture may be added as one still to be built: it is made by the list's builder the first
// time it is asked for, and kept from then on. A collection of thousands of cars is listed
// without decoding thousands of pictures only two of which are ever on the screen at once.
// Like the rest of the user interface, the list is used from one thread only.
class ImageList {
  public:
    // Makes picture `index` (never called for a picture added whole).
    using Builder = std::function<Picture(int index)>;

    ImageList() = default;
    explicit ImageList(Builder builder) : builder_(std::move(builder)) {}

    int Count() const { return static_cast<int>(pictures_.size()); }
    // `index` must lie in [0, Count()). Builds the picture when it is asked for the first time.
    // References stay valid for the list's life.
    const Picture& At(int index) const;
    // Picture::kHeight rows of Picture::kRowBytes bytes, each pixel blue, green, red.
    std::span<const std::uint8_t> Bgr(int index) const { return At(index).bgr; }
    // Whether picture `index` is made already (asking for it would not build it).
    bool IsBuilt(int index) const;

    // Keeps its own copy; returns the picture's index. Unchanged when it throws.
    int Add(Picture picture);
    // A picture the builder makes when it is first asked for; returns its index. Unchanged when
    // it throws.
    int AddToBeBuilt();

  private:
    Builder builder_;
    // Null until built. Built pictures are the list's cache, so building is no change a caller
    // holding the list as const could see.
    mutable std::vector<std::unique_ptr<Picture>> pictures_;
};

}  // namespace gh
