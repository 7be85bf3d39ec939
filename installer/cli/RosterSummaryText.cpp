/*
 * Renders one roster's summary as JSON fields or as the tail of a text line, taking a missing
 * opponents count to mean that the roster could not be read.
 */
#include "cli/RosterSummaryText.h"

namespace gh::cli {

void AddSummaryJson(nlohmann::json& item, const RosterSummaryFields& summary) {
    // Set to null first, so these four keys are present whatever is known; "error" and
    // "difference" appear only when they apply.
    item["opponents"] = nullptr;
    item["added"] = nullptr;
    item["removed"] = nullptr;
    item["moved"] = nullptr;
    if (summary.opponents) {
        item["opponents"] = *summary.opponents;
    } else {
        item["error"] = summary.problem;
    }
    if (summary.difference) {
        item["added"] = summary.difference->added.size();
        item["removed"] = summary.difference->removed.size();
        item["moved"] = summary.difference->moved.size();
        item["difference"] = DescribeDifference(*summary.difference);
    }
}

std::string SummaryLineEnd(const RosterSummaryFields& summary) {
    if (!summary.opponents) {
        return "  unreadable: " + summary.problem;
    }
    std::string end = "  " + std::to_string(*summary.opponents) + " opponents";
    if (summary.difference) {
        end += ", " + DescribeDifference(*summary.difference);
    }
    return end;
}

}  // namespace gh::cli
