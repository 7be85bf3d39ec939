#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "gamedata/TwtArchive.h"

namespace gh {

// How far an unpacking has come: the members and bytes written, of all that the directory holds.
struct UnpackProgress {
    std::size_t members = 0;
    std::size_t memberCount = 0;
    std::uint64_t bytes = 0;
    std::uint64_t byteCount = 0;
};

// Hears of the progress before the first member and after each member written.
using UnpackProgressListener = std::function<void(const UnpackProgress&)>;

// Counts what TwtArchive::UnpackAll reports written against the totals of its directory.
class UnpackProgressCounter {
  public:
    explicit UnpackProgressCounter(const TwtArchive::Directory& directory);

    const UnpackProgress& Written(const TwtArchive::Member& member);
    const UnpackProgress& Progress() const { return progress_; }

  private:
    UnpackProgress progress_;
};

}  // namespace gh
