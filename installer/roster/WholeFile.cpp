#include "roster/WholeFile.h"

namespace gh {

std::string ReadWhole(InputFile& file) {
    std::string bytes;
    char block[64 * 1024];
    // By blocks rather than by Size(): a file that grows or shrinks meanwhile is still read whole.
    while (std::size_t got = file.Read(block, sizeof block)) {
        bytes.append(block, got);
    }
    return bytes;
}

}  // namespace gh
