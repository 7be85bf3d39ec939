#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "fileio/FileError.h"
#include "roster/RosterEdits.h"

namespace gh {

// Told after each row of an edit of several rows: `done` of `total`.
using BatchProgress = std::function<void(std::size_t done, std::size_t total)>;

// What an edit of several rows did. It stops at the first row that fails; the rows before it stay
// done (and are one step of the history).
struct BatchEdit {
    std::size_t done = 0;
    std::size_t total = 0;
    // The rows the edit made or moved.
    RowsToShow show;
    // The car packages removals wrote, in order.
    std::vector<std::string> packages;
    // Why the edit stopped before its end.
    std::optional<FileError> error;
};

// `rows` as an edit of several rows takes them: each once, ascending, and only those below
// `count`.
std::vector<std::size_t> BatchRows(std::vector<std::size_t> rows, std::size_t count);

}  // namespace gh
