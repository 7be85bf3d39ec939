/*
 * Copies a bounded run of bytes through one heap block of at most 1 MiB.
 */
#include "gamedata/CopyBytes.h"

#include <algorithm>
#include <cstddef>
#include <memory>

namespace gh {
namespace {
constexpr std::uint64_t kBlockSize = 1 << 20;
}

std::uint64_t CopyBytes(InputFile& in, std::uint64_t size, AtomicOutputFile& out) {
    // A size of 0 gives an empty block and skips the loop, so nothing is read.
    const auto blockSize = static_cast<std::size_t>(std::min(size, kBlockSize));
    // Not zero-filled: every byte written was read first.
    std::unique_ptr<char[]> block(new char[blockSize]);
    std::uint64_t done = 0;
    while (done < size) {
        const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(size - done, blockSize));
        const std::size_t got = in.Read(block.get(), want);
        out.Write(block.get(), got);
        done += got;
        // A short read means the input has ended; its bytes are already written and counted.
        if (got < want) {
            break;
        }
    }
    return done;
}

}  // namespace gh
