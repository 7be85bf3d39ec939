#pragma once

#include <string>
#include <vector>

#include "fixtures/OpponentText.h"
#include "roster/COpponent.h"

namespace gh::testing {

// An entry whose value lines tell which car they belong to, so a line out of place shows; `image`
// is value line 7 less ".PIX".
inline fixtures::OpponentEntry CarEntry(const std::string& car, const std::string& image) {
    return fixtures::SampleEntry(car, "D" + car.substr(0, 3), image);
}

inline fixtures::OpponentEntry CarEntry(const std::string& car) {
    return CarEntry(car, "IMG" + car.substr(0, 3));
}

inline std::string CarText(const std::string& car) {
    return fixtures::EntryText(CarEntry(car));
}

// A roster file holding these cars' entries, in this order.
inline std::string RosterOf(const std::vector<std::string>& cars) {
    std::vector<std::string> texts;
    for (const std::string& car : cars) {
        texts.push_back(CarText(car));
    }
    return fixtures::RosterText(texts);
}

inline std::vector<std::string> Cars(const OpponentList& list) {
    std::vector<std::string> cars;
    for (const auto& entry : list) {
        cars.push_back(entry->m_strCar);
    }
    return cars;
}

}  // namespace gh::testing
