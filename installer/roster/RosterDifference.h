#pragma once

#include <cstdint>
#include <string>
#include <string_view>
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

// CompareRosters from one roster to many: `from` (which must outlive it) is indexed once, so that
// each comparison only looks up the names of the other.
class RosterComparer {
  public:
    explicit RosterComparer(const OpponentList& from);
    RosterDifference Compare(const OpponentList& to) const;

  private:
    static constexpr std::uint32_t kNoName = UINT32_MAX;
    // The number of a name of `from`, or kNoName.
    std::uint32_t IdOf(std::string_view name) const;
    std::string_view NameOf(std::uint32_t id) const;

    const OpponentList& from_;
    // The names, each once, side by side: looking one up touches this, not the entries.
    std::string names_;
    std::vector<std::uint32_t> nameStarts_;  // where each name starts in names_, and the end
    // An open-addressed table of the names' numbers by hash, a power of two long; each slot
    // holds the hash's upper half, to pass over most other names without reading them.
    struct Slot {
        std::uint32_t check = 0;
        std::uint32_t id = kNoName;
    };
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> starts_;     // where each name's positions start in positions_
    std::vector<std::uint32_t> positions_;  // the positions in `from` of each name, in order
};
// "3 added, 1 removed, 2 moved", or "the same" (UTF-8).
std::string DescribeDifference(const RosterDifference& difference);

}  // namespace gh
