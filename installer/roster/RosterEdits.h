#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fileio/FileError.h"
#include "roster/COpponent.h"

namespace gh {

// Which of the roster's two lists.
enum class Side { Available, Installed };

// The row an edit leaves to be selected and shown, as selecting it by hand would.
struct RowToShow {
    Side side;
    std::size_t row;

    bool operator==(const RowToShow&) const = default;
};

// The rows an edit of several rows leaves selected, ascending; the last of them is shown. None:
// the selection stays as it was.
struct RowsToShow {
    Side side = Side::Installed;
    std::vector<std::size_t> rows;

    bool operator==(const RowsToShow&) const = default;
};

// What a removal did.
struct Removal {
    // The opponent taken out of the installed list (null when there was none at that row).
    std::unique_ptr<COpponent> removed;
    // The car package it wrote first ("" when a car of that name was available already).
    std::string package;
    // The new available row of that package's car, to be shown.
    std::optional<RowToShow> show;
};

// What a removal of several rows did; it stops at the first package that cannot be written.
struct Removals {
    // The installed rows taken out, ascending, as they were before, and their opponents.
    std::vector<std::size_t> rows;
    std::vector<std::unique_ptr<COpponent>> removed;
    // The car packages written first, in order, and the available rows of their cars.
    std::vector<std::string> packages;
    std::vector<std::size_t> shown;
    std::optional<FileError> error;
};

}  // namespace gh
