/*
 * Judges a folder found part way through a change against its files before and after that change.
 * The changed roster's own file is checked first, then every other file found, then every file
 * there was before, and the first breach is returned as a sentence.
 */
#include "reliability/NamedRosterPromise.h"

#include <vector>

#include "reliability/NestedGame.h"

namespace gh::testing {
namespace {

constexpr const char* kHistory = "data/history/";

// The pointer goes into `files` and lasts no longer than that map; null means no such file, which
// an empty file is not.
const std::string* FileIn(const FileBytes& files, const std::string& path) {
    const auto found = files.find(path);
    return found != files.end() ? &found->second : nullptr;
}

bool IsTemporary(const std::string& path) {
    return !TemporaryFiles(std::vector<std::string>{path}).empty();
}

}  // namespace

std::string BrokenNamedRosterPromise(const FileBytes& before, const FileBytes& after,
                                     const FileBytes& now, const std::string& path) {
    const std::string* old = FileIn(before, path);
    const std::string* changed = FileIn(after, path);
    const std::string* held = FileIn(now, path);
    // An absent file passes here; whether it may be gone is settled at the end by `oldKept`.
    if (held && !(old && *held == *old) && !(changed && *held == *changed)) {
        return path + " is neither the roster it was nor the one the change makes";
    }
    bool oldKept = false;
    for (const auto& [file, bytes] : now) {
        if (file == path || IsTemporary(file)) {
            continue;
        }
        const std::string* was = FileIn(before, file);
        if (file.rfind(kHistory, 0) == 0 && !was) {
            // When a first save has no old roster, any new history file is a breach.
            if (!old || bytes != *old) {
                return file + " is kept in the history but is not the roster replaced";
            }
            oldKept = true;
        } else if (!was || bytes != *was) {
            return file + " changed";
        }
    }
    for (const auto& [file, bytes] : before) {
        if (file != path && !FileIn(now, file)) {
            return file + " is lost";
        }
    }
    if (old && (!held || *held != *old) && !oldKept) {
        return path + " no longer holds its roster, and the history does not either";
    }
    return "";
}

}  // namespace gh::testing
