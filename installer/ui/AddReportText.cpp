/*
 * Turns the outcome of an add into the texts of a message box. AddReportText() first asks whether
 * a file gives reason for a box at all, then gathers the detail lines, picks one headline from the
 * counts and joins the lines up to a limit. AddErrorHeadline() words the case where a file error
 * stopped the add, from the number of files added before it. No state is kept between calls: the
 * texts depend on the report alone.
 */
#include "ui/AddReportText.h"

#include <algorithm>
#include <cstddef>

#include "adding/CarAlsoInText.h"
#include "fileio/CodePage.h"

namespace gh {

namespace {

using Outcome = AddedFile::Outcome;

// A box higher than the screen helps no one: the rest is counted.
constexpr std::size_t kMostLines = 40;

std::size_t Count(const AddReport& report, Outcome outcome) {
    return static_cast<std::size_t>(
        std::count_if(report.files.begin(), report.files.end(),
                      [outcome](const AddedFile& file) { return file.outcome == outcome; }));
}

std::string Files(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " file" : " files");
}

const char* OutcomeName(const AddedFile& file) {
    switch (file.outcome) {
        case Outcome::Added:
            return file.findings.empty() ? "Added" : "Added with warnings";
        case Outcome::Skipped:
            return "Skipped";
        case Outcome::Refused:
            return "Refused";
        case Outcome::LeftOut:
            return "Left out";
        case Outcome::NotAdded:
            return "Not added";
    }
    // Reached only by a value outside the enumerators. Without a default case, compilers can warn
    // when a new outcome is not handled above.
    return "";
}

// Adds one line for the file, then an indented one for each finding. A full first line reads
// "Added with warnings: SOURCE as PATH: REASON; ALSO-IN."; without a reason the last part follows
// a colon instead. The game path and the messages are windows-1252 and are converted for the UTF-8
// box, while the source and the reason go in as they are.
void AddLines(const AddedFile& file, std::vector<std::string>& lines) {
    std::string line = std::string(OutcomeName(file)) + ": " + file.source;
    if (file.outcome == Outcome::Added && !file.gamePath.empty()) {
        line += " as " + Windows1252ToUtf8(file.gamePath);
    }
    if (!file.reason.empty()) {
        line += ": " + file.reason;
    }
    if (const std::string alsoIn = CarAlsoInText(file); !alsoIn.empty()) {
        line += (file.reason.empty() ? ": " : "; ") + alsoIn;
    }
    lines.push_back(line + ".");
    for (const Finding& finding : file.findings) {
        std::string where = finding.line != 0 ? "line " + std::to_string(finding.line) + ": " : "";
        lines.push_back("    " + where +
                        (finding.severity == Finding::Severity::Error ? "error: " : "warning: ") +
                        Windows1252ToUtf8(finding.message));
    }
}

// A car added without artwork is common and shows as a car without a picture: that alone is
// no reason for a box.
bool WorthTelling(const AddedFile& file) {
    return file.outcome != Outcome::Added || !file.reason.empty() || !file.carAlsoIn.empty() ||
           std::any_of(file.findings.begin(), file.findings.end(),
                       [](const Finding& finding) { return finding.kind != "no-artwork"; });
}

}  // namespace

std::optional<ToldText> AddReportText(const AddReport& report) {
    // An empty report ends here too, as none_of is true of no files; below, there is at least one.
    if (std::none_of(report.files.begin(), report.files.end(), WorthTelling)) {
        return std::nullopt;
    }
    std::vector<std::string> lines;
    for (const AddedFile& file : report.files) {
        // Wider than WorthTelling(): once there is a box, a file whose only finding is the missing
        // artwork is listed as well.
        if (file.outcome != Outcome::Added || !file.reason.empty() || !file.findings.empty() ||
            !file.carAlsoIn.empty()) {
            AddLines(file, lines);
        }
    }
    const std::size_t all = report.files.size();
    const std::size_t added = Count(report, Outcome::Added);
    const std::size_t refused = Count(report, Outcome::Refused);
    std::string headline;
    // A refusal decides the headline even when other files were added: of 5 files with 3 added and
    // 2 refused it says "2 of 5 files were refused."
    if (refused > 0) {
        headline = all == 1 ? "The file was refused."
                            : std::to_string(refused) + " of " + Files(all) + " were refused.";
    } else if (added < all) {
        headline = std::to_string(added) + " of " + Files(all) + (added == 1 ? " was" : " were") +
                   " added.";
    } else {
        headline = all == 1 ? "The file was added." : "All " + Files(all) + " were added.";
    }
    ToldText told{headline, ""};
    // The limit counts lines, not files: 45 lines give 40 and "(5 more lines)", and the cut may
    // part a file from its findings.
    const std::size_t shown = std::min(lines.size(), kMostLines);
    for (std::size_t i = 0; i < shown; ++i) {
        told.detail += (i ? "\n" : "") + lines[i];
    }
    if (shown < lines.size()) {
        told.detail += "\n(" + std::to_string(lines.size() - shown) + " more lines)";
    }
    return told;
}

std::string AddErrorHeadline(const AddReport& report) {
    const std::size_t added = Count(report, Outcome::Added);
    if (added == 0) {
        return "The files could not be added.";
    }
    return added == 1 ? "The files could not all be added; the one added before stays."
                      : "The files could not all be added; the " + std::to_string(added) +
                            " added before stay.";
}

}  // namespace gh
