/*
 * Finds the directory entry that matches one of several spellings, from listings cached per
 * directory path. Find stamps the directory first, then either scans it and keeps nothing, or
 * refreshes the cached listing when its stamp differs and searches that. AddName and ScanName
 * collect entries for the two routes, and both keep the bytewise smallest match, so the routes
 * agree.
 */
#include "fileio/DirectoryIndex.h"

#include <algorithm>

#include "fileio/CaseFold.h"
#include "fileio/SystemCalls.h"

namespace gh {

namespace {

// Longer than the coarsest grain of modification times in use (two seconds on FAT).
constexpr std::int64_t kSettledAfter = 3'000'000'000;

// Lower-case name -> the first entry in byte order with that name.
using Names = std::unordered_map<std::string, std::string>;

void AddName(const char* name, sys::EntryKind, void* context) {
    // A new key starts as an empty string, which marks a name not seen yet. "Data" and "DATA"
    // share the key "data", and "DATA" stays because 'A' sorts before 'a'.
    std::string& best = (*static_cast<Names*>(context))[AsciiLower(name)];
    if (best.empty() || name < std::string_view(best)) {
        best = name;
    }
}

struct Scan {
    std::initializer_list<std::string_view> spellings;
    std::string best;
};

void ScanName(const char* name, sys::EntryKind, void* context) {
    Scan& scan = *static_cast<Scan*>(context);
    for (std::string_view spelling : scan.spellings) {
        if (EqualsIgnoringCase(name, spelling) && (scan.best.empty() || name < scan.best)) {
            scan.best = name;
        }
    }
}

}  // namespace

std::optional<std::string> DirectoryIndex::Find(const std::filesystem::path& directory,
                                                std::initializer_list<std::string_view> spellings) {
    const std::lock_guard<std::mutex> lock(mutex_);
    sys::DirectoryStamp stamp;
    if (sys::StampOf(directory, stamp) != 0) {
        listings_.erase(directory.native());
        return std::nullopt;
    }
    // A time ahead of the clock gives a negative difference and so counts as recent too.
    if (sys::Now() - std::max(stamp.modified, stamp.changed) < kSettledAfter) {
        // Changed a moment ago, and may change again unseen: read it, keep nothing.
        listings_.erase(directory.native());
        Scan scan{spellings, {}};
        if (sys::ListDirectory(directory, ScanName, &scan) != 0) {
            return std::nullopt;
        }
        return scan.best;
    }
    auto [at, added] = listings_.try_emplace(directory.native());
    Listing& listing = at->second;
    if (added || !(listing.stamp == stamp)) {
        // The stamp was taken before the names are read, so a change during the reading shows as a
        // different stamp on the next call.
        listing.stamp = stamp;
        listing.names.clear();
        if (sys::ListDirectory(directory, AddName, &listing.names) != 0) {
            // A half-read listing left under a matching stamp would be taken as complete next
            // time.
            listings_.erase(at);
            return std::nullopt;
        }
    }
    std::string best;
    for (std::string_view spelling : spellings) {
        const auto found = listing.names.find(AsciiLower(spelling));
        if (found != listing.names.end() && (best.empty() || found->second < best)) {
            best = found->second;
        }
    }
    return best;
}

}  // namespace gh
