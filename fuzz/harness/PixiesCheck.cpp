#include <string>

#include "fileio/CaseFold.h"
#include "harness/FuzzChecks.h"
#include "harness/FuzzInputs.h"
#include "harness/ScratchGame.h"
#include "previews/PixiesWalk.h"
#include "previews/TileDecoding.h"

namespace gh::fuzz {
namespace {

// The record walk as the record layout reads, one letter at a time: a 16-byte head, then records
// of 21 bytes, a NUL-ended name, 16 bytes, 8192 tile bytes and 8 bytes, walked while a record
// starts inside the member; a name whose NUL the member does not hold ends the walk.
std::optional<std::size_t> PlainWalk(std::string_view member, std::string_view baseName,
                                     char letter) {
    const std::string wanted = AsciiLower(std::string(baseName) + letter);
    for (std::size_t c = 16; c < member.size();) {
        const std::size_t nameStart = c + 21;
        std::size_t nameEnd = nameStart;
        while (nameEnd < member.size() && member[nameEnd] != '\0') {
            ++nameEnd;
        }
        if (nameEnd >= member.size()) {
            return std::nullopt;
        }
        const std::size_t next = nameEnd + 1;  // c' of the layout: c + 22 + len
        if (AsciiLower(member.substr(nameStart, nameEnd - nameStart)) == wanted) {
            return next + 16;
        }
        c = next + 8216;
    }
    return std::nullopt;
}

}  // namespace

std::string CheckPixiesWalk(std::string_view bytes) {
    const PixiesInput input = SplitPixiesInput(bytes);
    const auto found = FindPixiesTiles(input.member, input.baseName);
    Picture picture;
    for (std::size_t number = 0; number < kTileCount; ++number) {
        const std::optional<std::size_t> expected =
            PlainWalk(input.member, input.baseName, kTileLetters[number]);
        if (found[number] != expected) {
            return std::string("tile ") + kTileLetters[number] + " of " +
                   Printable(input.baseName) + " found at " +
                   (found[number] ? std::to_string(*found[number]) : "none") + ", expected " +
                   (expected ? std::to_string(*expected) : "none");
        }
        if (found[number]) {
            const TilePlace place = TilePlaceOf(number);
            PlaceTile(place.x, place.y, TileFrom(input.member, *found[number]), picture);
        }
    }
    return {};
}

}  // namespace gh::fuzz
