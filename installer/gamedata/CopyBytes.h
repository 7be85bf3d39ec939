#pragma once

#include <cstdint>

#include "fileio/AtomicOutputFile.h"
#include "fileio/InputFile.h"

namespace gh {

// Copies up to `size` bytes from the input's position to `out` in large blocks, which both files
// pass straight to the system; returns the count copied, fewer only when the input ends first.
std::uint64_t CopyBytes(InputFile& in, std::uint64_t size, AtomicOutputFile& out);

}  // namespace gh
