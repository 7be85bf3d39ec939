/*
 * Keeps replaced rosters as files whose names carry the time, and works out the history from those
 * names alone: List() reads the folder afresh at each call, and Find(), KeepUnsynced() and
 * Rotate() build on it. A save calls KeepUnsynced(), then FinishKeeping(), and Forget() if it
 * stops before the new roster goes in; Rotate() comes last. The keeping steps share unfinished_
 * and needsSync_, which describe the copy made by the latest KeepUnsynced().
 */
#include "roster/RosterHistory.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>

#include "fileio/CaseFold.h"
#include "fileio/FileError.h"
#include "fileio/GamePaths.h"
#include "fileio/LazyRemove.h"
#include "fileio/LinkOrCopy.h"
#include "fileio/WallClock.h"

namespace gh {
namespace {

constexpr std::string_view kPrefix = "opponent-";
constexpr std::string_view kSuffix = ".txt";
constexpr std::size_t kStampLength = 15;  // "YYYYMMDD-HHMMSS"
constexpr std::int64_t kSecond = 1000000000;
constexpr std::int64_t kDay = 86400;

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar, and back.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Counting years from March puts the leap day last, so one formula gives the day of the year.
    // 1970-01-01 becomes year 1969, era 4, day 135080 of that era, and 4 * 146097 + 135080 -
    // 719468 is 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, std::int64_t& y, unsigned& m, unsigned& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // The leap days are taken out before the division, or the last day of a leap year would run
    // into the next. Day 135080 of an era gives 134991 / 365 = 369.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2);
}

std::string StampOf(std::int64_t nanoseconds) {
    std::int64_t seconds = nanoseconds / kSecond;
    // Division truncates toward zero, so times before 1970 are rounded down by hand: -1 ns becomes
    // second -1, then day -1 at 86399 seconds, "19691231-235959".
    if (nanoseconds % kSecond < 0) {
        --seconds;
    }
    std::int64_t days = seconds / kDay;
    std::int64_t inDay = seconds % kDay;
    if (inDay < 0) {
        inDay += kDay;
        --days;
    }
    std::int64_t year = 0;
    unsigned month = 0;
    unsigned day = 0;
    CivilFromDays(days, year, month, day);
    char text[32];
    std::snprintf(text, sizeof text, "%04lld%02u%02u-%02lld%02lld%02lld",
                  static_cast<long long>(year), month, day, static_cast<long long>(inDay / 3600),
                  static_cast<long long>(inDay / 60 % 60), static_cast<long long>(inDay % 60));
    return text;
}

bool Digits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

unsigned Number(std::string_view digits) {
    unsigned value = 0;
    // The result is not checked: callers pass at most six characters already tested by Digits(),
    // which fit an unsigned.
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
}

// An ID as this history names its rosters, split into its stamp and its count within that
// second (1 for the first); nothing for any other name, which is never touched.
struct ParsedId {
    std::string stamp;
    unsigned count = 1;
};

std::optional<ParsedId> ParseId(std::string_view id) {
    if (id.size() < kStampLength || id[8] != '-' || !Digits(id.substr(0, 8)) ||
        !Digits(id.substr(9, 6))) {
        return std::nullopt;
    }
    ParsedId parsed{std::string(id.substr(0, kStampLength))};
    if (id.size() > kStampLength) {
        const std::string_view count = id.substr(kStampLength + 1);
        // Accepts just the spelling IdOf() writes, so "-1", "-02" and a bare "-" are refused.
        // Digits() must come before count[0], as the count may be empty.
        if (id[kStampLength] != '-' || !Digits(count) || count.size() > 6 || count[0] == '0' ||
            Number(count) < 2) {
            return std::nullopt;
        }
        parsed.count = Number(count);
    }
    return parsed;
}

std::int64_t TimeOf(std::string_view stamp) {
    const auto field = [stamp](std::size_t at, std::size_t length) {
        return static_cast<std::int64_t>(Number(stamp.substr(at, length)));
    };
    const std::int64_t days = DaysFromCivil(field(0, 4), static_cast<unsigned>(field(4, 2)),
                                            static_cast<unsigned>(field(6, 2)));
    // Reads the first fifteen characters alone, so a whole ID will do, and IDs that differ just in
    // their count get the same time.
    return ((days * kDay) + field(9, 2) * 3600 + field(11, 2) * 60 + field(13, 2)) * kSecond;
}

std::string IdOf(const std::string& stamp, unsigned count) {
    return count < 2 ? stamp : stamp + "-" + std::to_string(count);
}

std::string GamePathOf(std::string_view id) {
    return JoinGamePath(kHistoryFolder,
                        std::string(kPrefix) + std::string(id) + std::string(kSuffix));
}

}  // namespace

RosterHistory::RosterHistory(const GameFolder& folder) : folder_(folder) {}

std::vector<KeptRoster> RosterHistory::List() const {
    std::vector<KeptRoster> kept;
    if (!folder_.IsDirectory(kHistoryFolder)) {
        return kept;
    }
    std::vector<std::pair<ParsedId, KeptRoster>> found;
    for (std::string& name : folder_.FindFiles(kHistoryFolder, kSuffix)) {
        // At least one character must be left for the ID, or the length computed below could wrap.
        // A name of 28 characters less 9 and 4 leaves the 15 of a plain stamp.
        if (name.size() <= kPrefix.size() + kSuffix.size() ||
            !EqualsIgnoringCase(std::string_view(name).substr(0, kPrefix.size()), kPrefix)) {
            continue;
        }
        KeptRoster roster;
        roster.id = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
        roster.gamePath = JoinGamePath(kHistoryFolder, name);
        if (std::optional<ParsedId> parsed = ParseId(roster.id)) {
            roster.replacedAt = TimeOf(roster.id);
            found.emplace_back(std::move(*parsed), std::move(roster));
        }
    }
    // Newest first; "-10" after "-9", which the names alone would not sort so.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        // Stamps have a fixed width, so comparing them as text compares their times.
        if (a.first.stamp != b.first.stamp) {
            return a.first.stamp > b.first.stamp;
        }
        return a.first.count > b.first.count;
    });
    kept.reserve(found.size());
    for (auto& entry : found) {
        kept.push_back(std::move(entry.second));
    }
    return kept;
}

std::optional<KeptRoster> RosterHistory::Find(std::string_view id) const {
    for (KeptRoster& roster : List()) {
        // The ID is compared with listed ones and no path is built from it, so an unknown ID
        // simply finds nothing.
        if (roster.id == id) {
            return std::move(roster);
        }
    }
    return std::nullopt;
}

std::optional<KeptRoster> RosterHistory::Keep(std::string_view gamePath) {
    std::optional<KeptRoster> kept = KeepUnsynced(gamePath);
    FinishKeeping();
    return kept;
}

std::optional<KeptRoster> RosterHistory::KeepUnsynced(std::string_view gamePath) {
    // Cleared first, so that after an early return or a throw the later steps cannot act on a copy
    // from an earlier call.
    unfinished_.reset();
    needsSync_ = false;
    if (!folder_.Exists(gamePath)) {
        return std::nullopt;
    }
    folder_.MakeDirectories(kHistoryFolder);
    const std::vector<KeptRoster> kept = List();
    const std::int64_t now = WallClockNow();
    std::string stamp = StampOf(now);
    unsigned count = 1;
    if (!kept.empty()) {
        // A clock set back must not make the roster kept now the oldest, the first to go.
        const ParsedId newest = *ParseId(kept.front().id);
        // If the newest is "20240105-093000-2" and the clock shows that second or an earlier one,
        // the new ID is "20240105-093000-3".
        if (newest.stamp >= stamp) {
            stamp = newest.stamp;
            count = newest.count + 1;
        }
    }
    for (;; ++count) {
        KeptRoster roster{IdOf(stamp, count), "", now};
        roster.gamePath = GamePathOf(roster.id);
        try {
            needsSync_ = LinkOrCopyLater(folder_, gamePath, roster.gamePath);
            // Set only once the copy has its name, so Forget() cannot remove a file this call did
            // not make.
            unfinished_ = roster;
            return roster;
        } catch (const FileError& error) {
            // Taken by a name the listing did not show (another letter case, not a file).
            if (error.SystemError() != EEXIST || count > 1000) {
                throw;
            }
        }
    }
}

void RosterHistory::FinishKeeping(bool bytesOnDisk) {
    if (unfinished_ && needsSync_) {
        // Cleared before the attempt, so a second call does nothing. After success unfinished_
        // stays set, and a save refused later can still take the copy back.
        needsSync_ = false;
        try {
            SyncLinked(folder_, unfinished_->gamePath, bytesOnDisk);
        } catch (const FileError&) {
            unfinished_.reset();  // removed again
            throw;
        }
    }
}

void RosterHistory::Forget() noexcept {
    if (unfinished_) {
        try {
            RemoveLazily(folder_, unfinished_->gamePath);
        } catch (const FileError&) {
            // A kept copy of the roster that stays is no harm; the save's own error is the news.
        }
        unfinished_.reset();
    }
}

void RosterHistory::Rotate() {
    const std::vector<KeptRoster> kept = List();
    // Oldest first: a failure part way leaves the newest. Not waited for: one that comes back
    // after a crash goes at the next save, and the wait would slow every save.
    for (std::size_t i = kept.size(); i > kHistoryKept; --i) {
        // With 32 kept, entries 31 and 30 go and 0 to 29 stay.
        RemoveLazily(folder_, kept[i - 1].gamePath);
    }
}

}  // namespace gh
