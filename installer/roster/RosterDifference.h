#pragma once

#include <string>
#include <vector>

#include "roster/COpponent.h"

namespace gh {

// What differs between two rosters, by car name (game text): the cars only the second holds,
// those only the first holds, and those both hold in another order.
struct RosterDifference {
    std::vector<std::string> added;
    std::vector<std::string> removed;
    std::vector<std::string> moved;
    bool Empty() const { return added.empty() && removed.empty() && moved.empty(); }
};

RosterDifference CompareRosters(const OpponentList& from, const OpponentList& to);

// "3 added, 1 removed, 2 moved", or "the same" (UTF-8).
std::string DescribeDifference(const RosterDifference& difference);

}  // namespace gh
