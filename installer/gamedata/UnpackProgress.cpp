/*
 * Sums a directory's members and bytes once as totals, then adds each written member to the
 * running counts.
 */
#include "gamedata/UnpackProgress.h"

namespace gh {

UnpackProgressCounter::UnpackProgressCounter(const TwtArchive::Directory& directory) {
    progress_.memberCount = directory.members.size();
    for (const TwtArchive::Member& member : directory.members) {
        progress_.byteCount += member.size;
    }
}

// Returns the counter's own record, which the next call changes.
const UnpackProgress& UnpackProgressCounter::Written(const TwtArchive::Member& member) {
    ++progress_.members;
    progress_.bytes += member.size;
    return progress_;
}

}  // namespace gh
