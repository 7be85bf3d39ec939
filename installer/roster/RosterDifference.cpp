/*
 * Compares two rosters by car name and reports the cars added, removed and moved. The constructor
 * numbers the distinct names of the first roster, finds them through a hash table and groups their
 * positions by name. Compare then pairs the second roster's cars with those positions, and the
 * longest run of pairs in rising order decides which cars stayed; the other paired ones count as
 * moved. Compare changes no member, so one comparer serves many rosters.
 */
#include "roster/RosterDifference.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string_view>

namespace gh {
namespace {

// Positions (in `to`) of the longest run of `order` that keeps rising: the cars that stayed in
// their relative order. Patience sorting, n log n.
std::vector<bool> InLongestRise(const std::vector<std::size_t>& order, std::size_t toSize) {
    // For `from` A B C and `to` B C A, order is 2, 0, 1. The longest rise is 0, 1, so B and C
    // stayed and only A moved.
    std::vector<std::size_t> tails;  // index into order of the smallest tail per length
    std::vector<std::size_t> before(order.size(), SIZE_MAX);
    for (std::size_t i = 0; i < order.size(); ++i) {
        const auto at = std::lower_bound(
            tails.begin(), tails.end(), order[i],
            [&order](std::size_t tail, std::size_t value) { return order[tail] < value; });
        // Links this element to the tail of the run one shorter, so that the run can be walked
        // back once its end is known.
        if (at != tails.begin()) {
            before[i] = *(at - 1);
        }
        if (at == tails.end()) {
            tails.push_back(i);
        } else {
            *at = i;
        }
    }
    std::vector<bool> stayed(toSize, false);
    // tails holds only the ends of runs, not one whole run, so the longest is recovered backwards
    // through `before`; SIZE_MAX marks its start, and an empty order skips the loop.
    for (std::size_t i = tails.empty() ? SIZE_MAX : tails.back(); i != SIZE_MAX; i = before[i]) {
        stayed[order[i]] = true;
    }
    return stayed;
}

}  // namespace

RosterComparer::RosterComparer(const OpponentList& from) : from_(from) {
    std::size_t capacity = 16;
    // At least twice as many slots as entries, so some slot stays empty and every probe ends: 100
    // entries give 256 slots. A power of two lets a mask replace the remainder.
    while (capacity < from.size() * 2) {
        capacity *= 2;
    }
    slots_.resize(capacity);
    nameStarts_.push_back(0);
    std::vector<std::uint32_t> idOf(from.size());
    for (std::size_t i = 0; i < from.size(); ++i) {
        const std::string_view name = from[i]->m_strCar;
        const std::uint64_t hash = std::hash<std::string_view>{}(name);
        const auto check = static_cast<std::uint32_t>(hash >> 32);
        std::size_t at = hash & (capacity - 1);
        for (;; at = (at + 1) & (capacity - 1)) {
            Slot& slot = slots_[at];
            if (slot.id == kNoName) {
                slot = {check, static_cast<std::uint32_t>(nameStarts_.size() - 1)};
                names_.append(name);
                nameStarts_.push_back(static_cast<std::uint32_t>(names_.size()));
                break;
            }
            if (slot.check == check && NameOf(slot.id) == name) {
                break;
            }
        }
        idOf[i] = slots_[at].id;
    }
    // The positions of each name, grouped by name in one array: no list of its own per name.
    const std::size_t ids = nameStarts_.size() - 1;
    starts_.assign(ids + 1, 0);
    // Counts go one place up so that the running sum turns them into starts. Names A B A have the
    // ids 0, 1, 0: the counts 0, 2, 1 become the starts 0, 2, 3, and positions_ becomes 0, 2, 1.
    for (const std::uint32_t id : idOf) {
        ++starts_[id + 1];
    }
    for (std::size_t id = 0; id < ids; ++id) {
        starts_[id + 1] += starts_[id];
    }
    positions_.resize(from.size());
    // A copy serves as the write cursors, because starts_ itself must keep the group boundaries
    // for Compare.
    std::vector<std::uint32_t> filled(starts_.begin(), starts_.end() - 1);
    for (std::size_t i = 0; i < from.size(); ++i) {
        positions_[filled[idOf[i]]++] = static_cast<std::uint32_t>(i);
    }
}

std::string_view RosterComparer::NameOf(std::uint32_t id) const {
    // nameStarts_ has one more element than there are names, so id + 1 is valid for the last name
    // too; kNoName must not be passed.
    return std::string_view(names_).substr(nameStarts_[id], nameStarts_[id + 1] - nameStarts_[id]);
}

std::uint32_t RosterComparer::IdOf(std::string_view name) const {
    const std::uint64_t hash = std::hash<std::string_view>{}(name);
    const auto check = static_cast<std::uint32_t>(hash >> 32);
    const std::size_t mask = slots_.size() - 1;
    // Must probe as the constructor does, from the same slot and in the same steps. An empty slot
    // proves the name absent, since nothing is ever taken out of the table, and its id is already
    // kNoName.
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        const Slot& slot = slots_[at];
        if (slot.id == kNoName || (slot.check == check && NameOf(slot.id) == name)) {
            return slot.id;
        }
    }
}

RosterDifference RosterComparer::Compare(const OpponentList& to) const {
    RosterDifference difference;
    // The same name several times is several cars: the k-th of a name in one roster is the k-th
    // of it in the other.
    std::vector<std::uint32_t> taken(nameStarts_.size() - 1, 0);
    std::vector<std::size_t> paired(from_.size(), SIZE_MAX);  // the `to` position of each
    std::vector<bool> shared(to.size(), false);
    for (std::size_t i = 0; i < to.size(); ++i) {
        const std::uint32_t id = IdOf(to[i]->m_strCar);
        if (id == kNoName) {
            continue;
        }
        const std::uint32_t k = taken[id];
        // Once a name's positions are used up, further cars of that name count as added: with two
        // A in `from` and three in `to`, the third A is added.
        if (starts_[id] + k < starts_[id + 1]) {
            paired[positions_[starts_[id] + k]] = i;
            taken[id] = k + 1;
            shared[i] = true;
        }
    }
    // Each `to` position is paired at most once, so the values are distinct and a strict rise
    // loses no car.
    std::vector<std::size_t> order;  // the `to` positions of the shared cars, in `from` order
    order.reserve(std::min(from_.size(), to.size()));
    for (std::size_t i = 0; i < from_.size(); ++i) {
        if (paired[i] == SIZE_MAX) {
            difference.removed.push_back(from_[i]->m_strCar);
        } else {
            order.push_back(paired[i]);
        }
    }
    const std::vector<bool> stayed = InLongestRise(order, to.size());
    for (std::size_t i = 0; i < to.size(); ++i) {
        if (!shared[i]) {
            difference.added.push_back(to[i]->m_strCar);
        } else if (!stayed[i]) {
            difference.moved.push_back(to[i]->m_strCar);
        }
    }
    return difference;
}

RosterDifference CompareRosters(const OpponentList& from, const OpponentList& to) {
    return RosterComparer(from).Compare(to);
}

std::string DescribeDifference(const RosterDifference& difference) {
    if (difference.Empty()) {
        return "the same";
    }
    std::string text;
    const auto part = [&text](std::size_t count, const char* what) {
        if (count == 0) {
            return;
        }
        if (!text.empty()) {
            text += ", ";
        }
        text += std::to_string(count) + " " + what;
    };
    part(difference.added.size(), "added");
    part(difference.removed.size(), "removed");
    part(difference.moved.size(), "moved");
    return text;
}

}  // namespace gh
