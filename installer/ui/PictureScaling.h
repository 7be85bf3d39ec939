#pragma once

#include <cstdint>
#include <vector>

#include "previews/Picture.h"

namespace gh {

// A picture frame's size in pixels.
struct FrameSize {
    int width = 0;
    int height = 0;
};

// A picture as a frame shows it: `height` rows of `width` pixels, top row first, each pixel blue,
// green, red, rows packed.
struct ScaledPicture {
    FrameSize size;
    std::vector<std::uint8_t> bgr;
};

// The size a picture frame has on a screen of `dpi`: the picture's own 192 x 128 at 96, larger in
// proportion on a denser screen (the dialogs' one rounding), so the picture looks as large as on
// the screens it was made for.
FrameSize PictureFrameSize(int dpi);

// `picture` as the frame of PictureFrameSize(dpi) shows it: at 96 dpi its very pixels, elsewhere
// resampled with a tent filter (bilinear when enlarging, averaging the pixels it covers when
// shrinking), whose weights sum to one, so a flat colour stays exactly that colour.
ScaledPicture PictureAtDpi(const Picture& picture, int dpi);

// The same resampling to any size of at least one pixel each way.
ScaledPicture ResampledPicture(const Picture& picture, FrameSize size);

}  // namespace gh
