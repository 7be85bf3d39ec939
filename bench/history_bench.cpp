// bench-history --w3 DIR --scratch DIR: a save that keeps the roster it replaces in the history
// against the same save keeping nothing, comparing a kept roster with the installed list against
// counting the names of both, and listing 100 named rosters with their differences against
// reading their files, on W3's roster, in pairs.
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "fileio/GameFolder.h"
#include "roster/CRoster.h"
#include "roster/NamedRosters.h"
#include "roster/RosterDifference.h"
#include "roster/RosterFile.h"
#include "roster/RosterHistory.h"
#include "support/BenchRun.h"

namespace fs = std::filesystem;
using namespace gh;
using namespace gh::bench;

namespace {

std::vector<Comparison> RegisterKeep(const fs::path& w3, const fs::path& scratch) {
    const fs::path folderPath = scratch / "history";
    fs::remove_all(folderPath);
    fs::create_directories(folderPath / "data");
    fs::copy_file(w3 / "data" / "opponent.txt", folderPath / "data" / "opponent.txt");
    // Lives as long as the benchmarks: it is what the saves write out.
    static const GameFolder folder(folderPath);
    static CRoster roster(folder);
    roster.LoadInstalled();
    if (roster.Installed().size() < 2) {
        throw std::runtime_error("W3's roster holds fewer than two opponents");
    }
    // Each save has a change to keep: the first two opponents swap places every time. A full
    // history first, so that every measured save also removes the oldest.
    const auto save = [](CRoster::History history) {
        roster.MoveDown(0);
        return SecondsOf([history] { roster.Save(CRoster::WhenChanged::Refuse, history); });
    };
    for (std::size_t i = 0; i < kHistoryKept; ++i) {
        save(CRoster::History::Keep);
    }
    if (RosterHistory(folder).List().size() != kHistoryKept) {
        throw std::runtime_error("the history does not hold what the saves kept");
    }
    RegisterPair(
        "save-keeping-history", [save] { return save(CRoster::History::Keep); },
        [save] { return save(CRoster::History::Skip); });
    // The first save after a load cannot know who wrote the roster, nor whether it was synced: it
    // syncs those bytes once more before they are only the history's.
    const auto saveAfterLoad = [save](CRoster::History history) {
        roster.LoadInstalled();
        return save(history);
    };
    RegisterPair(
        "first-save-keeping-history",
        [saveAfterLoad] { return saveAfterLoad(CRoster::History::Keep); },
        [saveAfterLoad] { return saveAfterLoad(CRoster::History::Skip); });
    const std::string opponents = std::to_string(roster.Installed().size()) + " opponents";
    return {{"save keeping the replaced roster in the history (a second name of it, the name "
             "synced; the oldest of 30 removed) vs the same save keeping nothing, " +
                 opponents,
             "save-keeping-history", 1.3},
            {"the same for the first save after a load (the replaced roster's bytes synced too)",
             "first-save-keeping-history", 0}};
}

// Every kept roster is compared with the installed list whenever the history is shown. W3's
// roster against itself reversed with one car more: every car but one of each name moves, the
// most work the longest rise can have. The least any comparison by name does is look each name
// of both lists up once, which is the baseline: work growing faster than the lists shows as a
// ratio that grows with them.
std::vector<Comparison> RegisterCompare(const OpponentList& installed) {
    static OpponentList from;
    static OpponentList to;
    for (const auto& entry : installed) {
        from.push_back(std::make_unique<COpponent>(entry->Copy()));
    }
    for (auto entry = installed.rbegin(); entry != installed.rend(); ++entry) {
        to.push_back(std::make_unique<COpponent>((*entry)->Copy()));
    }
    to.push_back(std::make_unique<COpponent>(COpponent{-1, "A car no roster holds", {}, {}, {}}));
    const RosterDifference expected = CompareRosters(from, to);
    Check(expected.added.size() == 1 && expected.removed.empty() && !expected.moved.empty(),
          "the reversed roster differs by its order and one car");
    RegisterPair(
        "compare-rosters",
        [expected] {
            RosterDifference difference;
            const double seconds = SecondsOf([&] { difference = CompareRosters(from, to); });
            Check(difference.moved == expected.moved, "the comparison repeats itself");
            return seconds;
        },
        [] {
            return SecondsOf([] {
                std::unordered_map<std::string_view, std::size_t> names;
                names.reserve(from.size() + to.size());
                for (const OpponentList* list : {&from, &to}) {
                    for (const auto& entry : *list) {
                        ++names[entry->m_strCar];
                    }
                }
                Check(names.size() > 1, "the names counted");
            });
        });
    return {{"comparing a kept roster with the installed list (`CompareRosters`, W3's " +
                 std::to_string(from.size()) +
                 " opponents against them reversed and one more) vs looking each name of both "
                 "up once in a hash table",
             "compare-rosters", 5}};
}

// The named rosters window, and `gearhoard-cli rosters`, read every named roster and compare it
// with the installed list. A hundred line-ups of W3's size, each W3's roster with a few cars moved
// to its end and a few left out, against reading the same files as rosters, which the listing
// cannot do without: what the names, the comparisons and the order add shows as the ratio.
std::vector<Comparison> RegisterNamedList(const OpponentList& installed, const fs::path& scratch) {
    constexpr std::size_t kRosters = 100;
    const fs::path folderPath = scratch / "named";
    fs::remove_all(folderPath);
    fs::create_directories(folderPath / "data");
    static const GameFolder folder(folderPath);
    NamedRosters rosters(folder);
    for (std::size_t i = 0; i < kRosters; ++i) {
        OpponentList lineUp;
        for (const auto& entry : installed) {
            lineUp.push_back(std::make_unique<COpponent>(entry->Copy()));
        }
        std::rotate(lineUp.begin(), lineUp.begin() + static_cast<std::ptrdiff_t>(i % 7),
                    lineUp.end());
        lineUp.resize(lineUp.size() - i % 5);
        rosters.Save("Line-up " + std::to_string(kRosters - i), lineUp);
    }
    static const OpponentList* current = &installed;
    RegisterPair(
        "list-named-rosters",
        [] {
            std::vector<NamedRosterSummary> listed;
            const double seconds = SecondsOf([&] { listed = NamedRosters(folder).List(current); });
            Check(listed.size() == kRosters && listed.front().difference &&
                      listed.back().problem.empty(),
                  "every named roster listed and compared");
            return seconds;
        },
        [] {
            std::size_t opponents = 0;
            const double seconds = SecondsOf([&] {
                for (const std::string& name : folder.FindFiles(kNamedRostersFolder, ".txt")) {
                    opponents +=
                        ReadRosterFile(folder, JoinGamePath(kNamedRostersFolder, name)).size();
                }
            });
            Check(opponents >= kRosters * (current->size() - 4), "every named roster read");
            return seconds;
        },
        5);
    return {{"listing 100 named rosters of " + Count(installed.size()) +
                 " opponents each with their differences against W3's roster "
                 "(`NamedRosters::List`) vs reading their files as rosters",
             "list-named-rosters", 1.5}};
}

}  // namespace

int main(int argc, char** argv) {
    const BenchOptions options = ParseOptions(argc, argv, {"w3", "scratch"});
    try {
        const fs::path scratch = options.folders.at("scratch");
        fs::create_directories(scratch);
        std::vector<Comparison> comparisons = RegisterKeep(options.folders.at("w3"), scratch);
        const GameFolder w3(options.folders.at("w3"));
        CRoster roster(w3);
        roster.LoadInstalled();
        for (Comparison& comparison : RegisterCompare(roster.Installed())) {
            comparisons.push_back(std::move(comparison));
        }
        for (Comparison& comparison : RegisterNamedList(roster.Installed(), scratch)) {
            comparisons.push_back(std::move(comparison));
        }
        return RunComparisons(options, comparisons);
    } catch (const std::exception& error) {
        std::cerr << "bench-history: " << error.what() << "\n";
        return 2;
    }
}
