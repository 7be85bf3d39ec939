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
    return fixtures::SampleEntry(car, "D1", image);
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
