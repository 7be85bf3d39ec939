/*
 * Words the rows of the earlier rosters and decides what the window's controls do. OnCommand
 * answers whether the window is to close and stores the chosen row before it says so; Chosen is
 * read after that. The row is an index into the rows given at construction, so the caller must
 * keep its rosters in the same order.
 */
#include "EarlierRostersForm.h"

#include <ctime>

#include "ResourceIds.h"

namespace gh {

std::string LocalTimeText(std::int64_t nanoseconds) {
    constexpr std::int64_t kPerSecond = 1'000'000'000;
    std::int64_t seconds = nanoseconds / kPerSecond;
    // Division rounds towards zero, so times before the epoch need a step down: -1 nanosecond
    // gives 0 seconds with a remainder of -1, and belongs to second -1.
    if (nanoseconds % kPerSecond < 0) {
        --seconds;
    }
    const auto time = static_cast<std::time_t>(seconds);
    // The dialog's one thread is the only caller, so the shared result of localtime is safe.
    const std::tm* local = std::localtime(&time);
    char text[32] = "";
    // localtime gives null for a time it cannot represent, and strftime gives 0 when the text does
    // not fit; the row then shows "?" in place of a time.
    if (local == nullptr || std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", local) == 0) {
        return "?";
    }
    return text;
}

std::string EarlierRosterRow(const RosterEditor::EarlierRosterSummary& kept) {
    constexpr const char* kDash = " \xE2\x80\x94 ";
    // A kept roster with a problem has its text in place of the count and the difference, but
    // still gets a row, so rows and rosters stay in step.
    if (!kept.problem.empty()) {
        return LocalTimeText(kept.roster.replacedAt) + kDash + kept.problem;
    }
    const std::string opponents =
        std::to_string(kept.opponents) + (kept.opponents == 1 ? " opponent" : " opponents");
    return LocalTimeText(kept.roster.replacedAt) + kDash + opponents + kDash +
           DescribeDifference(kept.difference);
}

bool EarlierRostersForm::CanChoose(int selectedRow) const {
    // The sign is tested first: cast to size_t, -1 would become a huge number.
    return selectedRow >= 0 && static_cast<std::size_t>(selectedRow) < rows_.size();
}

bool EarlierRostersForm::OnCommand(int controlId, Notification notification, int selectedRow) {
    const bool choose =
        (controlId == res::kOkCommand && notification == Notification::Clicked) ||
        (controlId == res::kEarlierRostersList && notification == Notification::DoubleClicked);
    if (choose) {
        // With no valid row selected the window stays open and an earlier choice is left alone.
        if (!CanChoose(selectedRow)) {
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
