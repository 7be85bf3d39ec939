#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "fileio/FileError.h"
#include "fileio/InputFile.h"

namespace gh {

// A roster that ends inside an entry: the parser gives nothing for it, so its lines would be lost
// by a save. A lone "END" is the roster's normal end, not a cut.
struct RosterCut {
    std::size_t opponent = 0;  // as the roster's "// Opponent N" headers count
    int valueLines = 0;        // what the entry has of the value lines it needs
    int lines = 0;             // its lines a save would drop: value and comment lines
};

// After the parser gave nothing for the entry that begins at `start`, reads it again to tell the
// roster's end from a cut one. `opponent` is the number that entry would have had.
std::optional<RosterCut> FindCut(InputFile& file, std::uint64_t start, std::size_t opponent);

// The error a cut roster's load ends with: the file, the opponent and what a save would lose.
FileError CutRosterError(const RosterCut& cut, const std::string& fileName);

}  // namespace gh
