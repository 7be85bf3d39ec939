#include "RosterGame.h"

namespace gh::testing {
namespace {

std::vector<std::string> Texts(const OpponentList& list) {
    std::vector<std::string> texts;
    for (const auto& entry : list) {
        texts.push_back(entry->m_strText);
    }
    return texts;
}

}  // namespace

fixtures::OpponentEntry CarEntry(const std::string& car, const std::string& image) {
    fixtures::OpponentEntry entry;
    entry.values = {"Driver of " + car,
                    "D1",
                    car,
                    "3",
                    "25000",
                    "Y",
                    image + ".PIX",
                    "Top speed 200",
                    "Weight 900",
                    "Engine V8",
                    "The car " + car};
    return entry;
}

std::string CarText(const std::string& car) {
    return fixtures::EntryText(CarEntry(car));
}

std::string RosterOf(const std::vector<std::string>& cars) {
    std::vector<std::string> texts;
    for (const std::string& car : cars) {
        texts.push_back(CarText(car));
    }
    return fixtures::RosterText(texts);
}

std::vector<std::string> Cars(const OpponentList& list) {
    std::vector<std::string> cars;
    for (const auto& entry : list) {
        cars.push_back(entry->m_strCar);
    }
    return cars;
}

ListsState RosterGame::State() const {
    return {Texts(roster.Available()), Texts(roster.Installed()),   availableView.Rows(),
            installedView.Rows(),      availableView.SelectedRow(), installedView.SelectedRow()};
}

}  // namespace gh::testing
