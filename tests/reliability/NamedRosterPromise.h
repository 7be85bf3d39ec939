#pragma once

#include <map>
#include <string>

namespace gh::testing {

// Files below a game folder by generic relative path, with their bytes.
using FileBytes = std::map<std::string, std::string>;

// What a folder left part way through a change of named roster `path` (saving, replacing or
// deleting it) breaks of the promises, or "": the roster is as it was or as the change leaves it,
// whole; a roster it no longer holds is kept in the history, whole; every other file is as it was,
// and the history loses none of its rosters. Temporary files beside their targets are passed over.
std::string BrokenNamedRosterPromise(const FileBytes& before, const FileBytes& after,
                                     const FileBytes& now, const std::string& path);

}  // namespace gh::testing
