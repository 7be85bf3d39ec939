#include "roster/RosterDifference.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

namespace gh {
namespace {

// Positions (in `to`) of the longest run of `order` that keeps rising: the cars that stayed in
// their relative order. Patience sorting, n log n.
std::vector<bool> InLongestRise(const std::vector<std::size_t>& order, std::size_t toSize) {
    std::vector<std::size_t> tails;  // index into order of the smallest tail per length
    std::vector<std::size_t> before(order.size(), SIZE_MAX);
    for (std::size_t i = 0; i < order.size(); ++i) {
        const auto at = std::lower_bound(
            tails.begin(), tails.end(), order[i],
            [&order](std::size_t tail, std::size_t value) { return order[tail] < value; });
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
    for (std::size_t i = tails.empty() ? SIZE_MAX : tails.back(); i != SIZE_MAX; i = before[i]) {
        stayed[order[i]] = true;
    }
    return stayed;
}

}  // namespace

RosterDifference CompareRosters(const OpponentList& from, const OpponentList& to) {
    RosterDifference difference;
    // The same name several times is several cars: the k-th of a name in one roster is the k-th
    // of it in the other.
    std::unordered_map<std::string_view, std::vector<std::size_t>> inTo;
    inTo.reserve(to.size());
    for (std::size_t i = 0; i < to.size(); ++i) {
        inTo[to[i]->m_strCar].push_back(i);
    }
    std::unordered_map<std::string_view, std::size_t> seen;
    seen.reserve(from.size());
    std::vector<bool> shared(to.size(), false);
    std::vector<std::size_t> order;  // the `to` positions of the shared cars, in `from` order
    order.reserve(std::min(from.size(), to.size()));
    for (const auto& entry : from) {
        const std::string_view name = entry->m_strCar;
        const auto found = inTo.find(name);
        std::size_t& k = seen[name];
        if (found == inTo.end() || k >= found->second.size()) {
            difference.removed.push_back(entry->m_strCar);
            continue;
        }
        const std::size_t position = found->second[k++];
        shared[position] = true;
        order.push_back(position);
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
