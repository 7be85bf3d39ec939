#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "previews/TileDecoding.h"

namespace gh {

// Where the tile pixels of `baseName`'s tiles A-F begin inside the bytes of a "PIXIES.P16" member
// (as held: a member cut short by its archive is simply shorter), in letter order; none for a
// letter without a record.
//
// The member is a 16-byte head and then records of a 21-byte head, a NUL-ended name, 16 bytes,
// 8192 tile bytes and 8 bytes. A record named base + letter, ignoring ASCII case, serves that
// letter; the first such record wins. The walk ends at the member's end, including a name whose
// NUL the member does not hold. A tile may run past the member's end (see TileFrom).
std::array<std::optional<std::size_t>, kTileCount> FindPixiesTiles(std::string_view member,
                                                                   std::string_view baseName);

}  // namespace gh
