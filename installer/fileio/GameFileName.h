#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace gh {

// The longest file name every system takes: 255 bytes of UTF-8 (Linux), which is never fewer
// characters than the 255 UTF-16 units Windows takes.
inline constexpr std::size_t kMaxGameFileNameBytes = 255;

// Whether `name` (game text) may be written as one file or folder in the game folder: it names
// the same file on every system the folder may be used on, stays inside the folder it is written
// to, and reaches no device. So it is not empty, holds no separator, colon, <>"|?* or control
// character, does not end in a dot or space (which Windows drops, and which makes "." and ".."),
// is no device name, and is short enough.
bool IsGameFileName(std::string_view name);

// `name` made such a name: each byte it may not hold becomes "_", trailing dots and spaces go, an
// empty name becomes "_", and a device name gets a leading "_". The length stays: a name too long
// fails where it is written, naming the file, rather than being cut to one that may stand for
// another file.
std::string MendGameFileName(std::string_view name);

}  // namespace gh
