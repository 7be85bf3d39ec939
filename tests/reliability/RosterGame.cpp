/*
 * Turns the two lists and the views that mirror them into plain values, so a test can compare two
 * moments with ==.
 */
#include "reliability/RosterGame.h"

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

// Filled by position: the order must follow ListsState's fields, several of which share a type.
ListsState RosterGame::State() const {
    return {Texts(roster.Available()), Texts(roster.Installed()),   availableView.Rows(),
            installedView.Rows(),      availableView.SelectedRow(), installedView.SelectedRow()};
}

}  // namespace gh::testing
