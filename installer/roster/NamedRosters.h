#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fileio/GameFolder.h"
#include "roster/COpponent.h"
#include "roster/RosterDifference.h"
#include "roster/RosterHistory.h"

namespace gh {

// Where the rosters the player keeps under names of their own live. They are never rotated out.
inline constexpr const char* kNamedRostersFolder = "data\\rosters";

// A roster kept under a name: a whole roster in the roster's own format, so it needs no package
// to come back, with its name kept inside the file. The file's name is the name mended by the
// package-name rules (and " (2)", " (3)", ... when another name mends to it too), so names that
// differ only in letter case or in mended characters never share a file.
struct NamedRoster {
    std::string name;      // game text, exactly as the player gave it
    std::string gamePath;  // "data\rosters\FILE.txt"
};

// A named roster, read and compared with the current roster.
struct NamedRosterSummary {
    NamedRoster roster;  // a file whose name cannot be read has its file name (no extension)
    std::optional<std::size_t> opponents;        // none when it cannot be read
    std::optional<RosterDifference> difference;  // from the current roster to it, when compared
    std::string problem;                         // why it cannot be read (UTF-8); else empty
};

// The named rosters of one game folder. Every change is durable when it returns; a roster that a
// change replaces or deletes is first kept in the history (data\history), durably, so it can be
// brought back. Each throws FileError and leaves the folder as it was; a name that is taken
// (Save without Replace, Rename) or not there is refused with FileCause::Refused (NotFound).
class NamedRosters {
  public:
    explicit NamedRosters(const GameFolder& folder);

    // In name order, blind to letter case; each compared with `current` (none: not compared).
    // One that cannot be read is listed with why and hides none of the others. None when the
    // folder is not there; throws FileError when it cannot be listed.
    std::vector<NamedRosterSummary> List(const OpponentList* current) const;
    // The named roster called `name`, byte for byte, letter case included.
    std::optional<NamedRoster> Find(std::string_view name) const;
    // The same, or FileError (NotFound) when no roster has that name.
    NamedRoster Get(std::string_view name) const;
    // Its opponents (their previews found through `previewLookup`). Throws FileError when it
    // cannot be read whole.
    OpponentList Read(const NamedRoster& roster, const PreviewLookup& previewLookup = {}) const;

    enum class WhenTaken { Refuse, Replace };
    // Keeps `entries` under `name`. Replace: a named roster of that name is replaced (and kept in
    // the history first). A name the game's code page cannot hold, or an empty one, is refused.
    NamedRoster Save(std::string_view name, const OpponentList& entries,
                     WhenTaken whenTaken = WhenTaken::Refuse);
    // The same with kept roster `kept`'s opponents.
    NamedRoster SaveFromKept(std::string_view name, const KeptRoster& kept,
                             WhenTaken whenTaken = WhenTaken::Refuse);
    // Gives named roster `from` the name `to`, which must not be taken (another letter case of
    // the same name is not taken: that renames it in place).
    NamedRoster Rename(std::string_view from, std::string_view to);
    // Deletes named roster `name` once it is kept in the history; returns it as kept there.
    KeptRoster Delete(std::string_view name);

  private:
    const GameFolder& folder_;
};

}  // namespace gh
