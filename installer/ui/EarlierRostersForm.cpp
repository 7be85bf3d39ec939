/*
 * Backs the window of earlier rosters: makes the text of its rows and decides which commands close
 * it. OnCommand records the choice, which the caller reads once the window is closed; keeping a
 * row under a name goes through a callback and leaves the window open.
 */
#include "ui/EarlierRostersForm.h"

#include "fileio/WallClock.h"
#include "ui/ResourceIds.h"

namespace gh {

// A roster whose opponents could not be counted shows its problem in place of the count and the
// difference.
std::string EarlierRosterRow(const KeptRosterSummary& kept) {
    constexpr const char* kDash = " \xE2\x80\x94 ";
    const std::string when = TimeText(kept.roster.replacedAt, TimeZone::Local);
    if (!kept.opponents) {
        return when + kDash + kept.problem;
    }
    const std::string opponents =
        std::to_string(*kept.opponents) + (*kept.opponents == 1 ? " opponent" : " opponents");
    return when + kDash + opponents + kDash +
           (kept.difference ? DescribeDifference(*kept.difference) : std::string());
}

// -1 must fail before the cast, which would turn it into a huge index.
bool EarlierRostersForm::CanChoose(int selectedRow) const {
    return selectedRow >= 0 && static_cast<std::size_t>(selectedRow) < rows_.size();
}

void EarlierRostersForm::OnKeepAs(int selectedRow, IFormWindow& window) {
    if (keepAs_ && CanChoose(selectedRow)) {
        keepAs_(static_cast<std::size_t>(selectedRow), window);
    }
}

bool EarlierRostersForm::OnCommand(int controlId, Notification notification, int selectedRow) {
    const bool choose =
        (controlId == res::kOkCommand && notification == Notification::Clicked) ||
        (controlId == res::kEarlierRostersList && notification == Notification::DoubleClicked);
    if (choose) {
        if (!CanChoose(selectedRow)) {
            // With no row to choose, the window stays open.
            return false;
        }
        chosen_ = static_cast<std::size_t>(selectedRow);
        return true;
    }
    if (controlId == res::kCancelCommand && notification == Notification::Clicked) {
        chosen_.reset();
        return true;
    }
    return false;
}

}  // namespace gh
