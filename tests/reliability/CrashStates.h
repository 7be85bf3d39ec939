#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/FaultInjection.h"

namespace gh::testing {

// A folder as a crash may leave it: its files' bytes and its directories, by relative generic path.
struct FolderState {
    std::map<std::string, std::string> files;
    std::set<std::string> directories;
    auto operator<=>(const FolderState&) const = default;
};

FolderState ReadFolder(const std::filesystem::path& root);
// Writes the state into `root`, which must be empty.
void Materialise(const FolderState& state, const std::filesystem::path& root);

// Every distinct state a crash could leave in `root` at any point of the recorded operations
// (Last: only right after the last one, which is what a caller's promises must survive),
// starting from `before` (see the rules in CrashStates.cpp). The state after the last operation
// with nothing lost is among them.
enum class Moments { Every, Last };
std::set<FolderState> CrashStates(const FolderState& before, const std::filesystem::path& root,
                                  const std::vector<faults::Operation>& record,
                                  Moments moments = Moments::Every);

}  // namespace gh::testing
