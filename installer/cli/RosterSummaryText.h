#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "roster/RosterDifference.h"

namespace gh::cli {

// What the listings of kept and named rosters say of each roster read and compared with the
// current one: its opponents and difference, or why it cannot be read.
struct RosterSummaryFields {
    const std::optional<std::size_t>& opponents;
    const std::optional<RosterDifference>& difference;
    const std::string& problem;
};

// "opponents", "added", "removed", "moved" (null when unknown), "difference" when compared, and
// "error" when it cannot be read, into `item`.
void AddSummaryJson(nlohmann::json& item, const RosterSummaryFields& summary);
// "  23 opponents, 3 added" or "  unreadable: WHY", for the end of a listing's line.
std::string SummaryLineEnd(const RosterSummaryFields& summary);

}  // namespace gh::cli
