#pragma once

#include <gtest/gtest.h>

#include <bitset>
#include <string>

#include "fixtures/Tiles.h"
#include "previews/Picture.h"

namespace gh::testing {

// A 192 x 128 picture in which every pixel of every tile differs from its neighbours, so a tile
// drawn at the wrong place or from the wrong bytes shows. `seed` varies the whole picture.
fixtures::Picture ArtworkPicture(int seed = 0);

// The picture a decoder should make of `artwork` when only the tiles in `drawn` (bit i: letter
// A + i) come through; the others stay black.
Picture ExpectedPicture(const fixtures::Picture& artwork, std::bitset<6> drawn = 0b111111);

// Pixel for pixel, naming the first pixel that differs.
::testing::AssertionResult SamePixels(const Picture& actual, const Picture& expected);

}  // namespace gh::testing
