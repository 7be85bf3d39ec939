/*
 * Finds tile offsets by hopping from record to record, reading just the names and working out the
 * rest from fixed sizes, so a returned offset may lie past the member's end.
 */
#include "previews/PixiesWalk.h"

#include "fileio/CaseFold.h"

namespace gh {

namespace {
constexpr std::size_t kMemberHeadSize = 16;
constexpr std::size_t kRecordHeadSize = 21;
constexpr std::size_t kGapBeforePixels = 16;
constexpr std::size_t kTailAfterPixels = 8;
}  // namespace

std::array<std::optional<std::size_t>, kTileCount> FindPixiesTiles(std::string_view member,
                                                                   std::string_view baseName) {
    std::array<std::optional<std::size_t>, kTileCount> found{};
    std::size_t missing = kTileCount;
    std::size_t record = kMemberHeadSize;
    while (missing > 0 && record < member.size()) {
        const std::size_t nameStart = record + kRecordHeadSize;
        const std::size_t nul =
            nameStart < member.size() ? member.find('\0', nameStart) : std::string_view::npos;
        if (nul == std::string_view::npos) {
            break;
        }
        const std::string_view name = member.substr(nameStart, nul - nameStart);
        // For a six-character name in the first record: name at 16 + 21 = 37, NUL at 43, pixels at
        // 60, next record at 60 + 8192 + 8 = 8260.
        const std::size_t pixels = nul + 1 + kGapBeforePixels;
        // The size test comes first: it leaves exactly one character after the base, so back() has
        // a letter to read.
        if (name.size() == baseName.size() + 1 &&
            EqualsIgnoringCase(name.substr(0, baseName.size()), baseName)) {
            const std::optional<std::size_t> number = TileNumberOf(name.back());
            // A repeated letter must not lower the count, or the walk would stop before finding
            // the others.
            if (number && !found[*number]) {
                found[*number] = pixels;
                --missing;
            }
        }
        // Every record is walked as if it held a whole tile, whatever its head says.
        record = pixels + kTileBytes + kTailAfterPixels;
    }
    return found;
}

}  // namespace gh
