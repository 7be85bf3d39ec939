/*
 * Words two things about cars held by more than one package: the note naming the other packages,
 * and the question before exact copies are moved away. Both name at most thirty packages and count
 * the rest, so that the box stays readable.
 */
#include "ui/ExactDuplicatesText.h"

#include <algorithm>
#include <cstddef>

#include "fileio/CodePage.h"
#include "roster/RemovedPackages.h"

namespace gh {
namespace {

// A box higher than the screen helps no one: the rest is counted.
constexpr std::size_t kMostNamed = 30;

}  // namespace

std::string AlsoInText(std::string_view summary, const std::vector<Twin>& twins) {
    if (twins.empty()) {
        return {};
    }
    // A line of its own after a blank one, whether or not the summary ends its last line.
    std::string text =
        summary.ends_with("\r\n") || summary.empty() ? "\r\nAlso in: " : "\r\n\r\nAlso in: ";
    // With 34 twins, 30 are named and " and 4 more" follows.
    const std::size_t shown = std::min(twins.size(), kMostNamed);
    for (std::size_t i = 0; i < shown; ++i) {
        text += (i == 0 ? "" : ", ") + twins[i].package +
                (twins[i].sameBytes ? " (the same bytes)" : "");
    }
    if (shown < twins.size()) {
        text += " and " + std::to_string(twins.size() - shown) + " more";
    }
    return text;
}

Question RemoveDuplicatesQuestion(const std::vector<std::vector<std::string>>& sets) {
    std::size_t moving = 0;
    std::string detail;
    std::size_t named = 0;
    for (const std::vector<std::string>& set : sets) {
        // The first of each set stays, so a set of 3 moves 2. A set must not be empty: the
        // unsigned size would wrap.
        moving += set.size() - 1;
        for (std::size_t i = 0; i < set.size(); ++i) {
            // Counts on past the limit, because the line after the loop needs the full number: 33
            // names give 30 lines and "(and 3 more)".
            if (named++ < kMostNamed) {
                detail += (i == 0 ? "Kept: " : "Moved: ") + Windows1252ToUtf8(set[i]) + "\n";
            }
        }
    }
    if (named > kMostNamed) {
        detail += "(and " + std::to_string(named - kMostNamed) + " more)\n";
    }
    detail += std::string("\nNothing is deleted: moving a package back from ") + kRemovedFolder +
              " into the game folder brings its car back.";
    return {"Move " +
                (moving == 1 ? std::string("1 package that holds")
                             : std::to_string(moving) + " packages that hold") +
                " the very bytes of another to " + kRemovedFolder + "?",
            detail,
            {"Move them", "Keep them"},
            kKeepThem,
            kKeepThem};
}

}  // namespace gh
