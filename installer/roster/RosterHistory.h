#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fileio/GameFolder.h"
#include "fileio/GamePaths.h"

namespace gh {

// Where the rosters that saves replaced are kept, and how many.
inline constexpr const char* kHistoryFolder = "data\\history";
inline constexpr std::size_t kHistoryKept = 30;

// A roster a save (or a restore) replaced, or a named roster replaced or deleted, kept as
// "data\history\opponent-ID.txt".
struct KeptRoster {
    // The time it was replaced, in UTC, as "YYYYMMDD-HHMMSS" (with "-2", "-3", ... for more in
    // the same second): sorts as the times do, and names it on the command line.
    std::string id;
    std::string gamePath;
    std::int64_t replacedAt = 0;  // nanoseconds since the epoch
};

// The kept rosters of one game folder. Each is made durable before the roster that replaces it
// goes in, and the oldest beyond kHistoryKept are removed only after that.
class RosterHistory {
  public:
    explicit RosterHistory(const GameFolder& folder);
    // Newest first. Throws FileError when the folder cannot be read; none when there is none.
    std::vector<KeptRoster> List() const;
    std::optional<KeptRoster> Find(std::string_view id) const;
    // Keeps the roster file `gamePath` ("data\opponent.txt" unless another is named) as it is on
    // the disk now, durably; none when there is no such file. Throws FileError, leaving the
    // history as it was.
    std::optional<KeptRoster> Keep(std::string_view gamePath = kRosterPath);
    // Keep() in two steps, for a save that syncs its new roster in between, so that the system
    // may write both out at once: KeepUnsynced() names the roster as kept, FinishKeeping() makes
    // that durable (both throw FileError, leaving the history as it was), and Forget() takes it
    // back when the save goes no further.
    // `bytesOnDisk`: the roster kept is known to be synced (a save of this program wrote it, and
    // the disk still holds those bytes), so only its new name needs to be.
    std::optional<KeptRoster> KeepUnsynced(std::string_view gamePath = kRosterPath);
    void FinishKeeping(bool bytesOnDisk = false);
    void Forget() noexcept;
    // Removes all but the newest kHistoryKept. Throws FileError.
    void Rotate();

  private:
    const GameFolder& folder_;
    std::optional<KeptRoster> unfinished_;  // kept by this save, which may not go on
    bool needsSync_ = false;
};

}  // namespace gh
