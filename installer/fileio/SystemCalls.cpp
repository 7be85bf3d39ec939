// The calls of the table that name a file, tried again while another program holds it: a virus
// scanner, an indexer or a backup client opens new and changed files for a moment, and Windows
// then refuses to open, replace or remove them. Only a held file is tried again (and, on Windows, a
// rename or removal it denies), never a file that is missing or on a failing disk, and only for as
// long as kInUseWaits adds up to; the last answer is the one told.
#include "fileio/SystemCalls.h"

namespace gh::sys {
namespace {

// Windows also answers "access denied" to a rename or removal of a file another program is
// deleting, which cannot be told apart from a file we may not change: those are tried again too,
// within the same time. Elsewhere that answer is always final.
#ifdef _WIN32
constexpr bool kDeniedWhileDeleted = true;
#else
constexpr bool kDeniedWhileDeleted = false;
#endif

enum class Denied { Final, MayPass };

template <typename Call>
int WhileHeld(Denied denied, Call call) {
    int rc = call();
    for (const int wait : kInUseWaits) {
        const bool held =
            rc == -kInUse || (denied == Denied::MayPass && kDeniedWhileDeleted && rc == -EACCES);
        if (!held) {
            break;
        }
        calls.sleep(wait);
        rc = call();
    }
    return rc;
}

}  // namespace

int OpenForReading(const std::filesystem::path& path, Handle& handle, std::uint64_t& size) {
    return WhileHeld(Denied::Final, [&] { return calls.openForReading(path, handle, size); });
}

int CreateExclusive(const std::filesystem::path& path, Handle& handle) {
    return WhileHeld(Denied::Final, [&] { return calls.createExclusive(path, handle); });
}

int Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    return WhileHeld(Denied::MayPass, [&] { return calls.rename(from, to); });
}

int RenameNew(const std::filesystem::path& from, const std::filesystem::path& to) {
    return WhileHeld(Denied::MayPass, [&] { return calls.renameNew(from, to); });
}

int Remove(const std::filesystem::path& path) {
    return WhileHeld(Denied::MayPass, [&] { return calls.remove(path); });
}

int Link(const std::filesystem::path& from, const std::filesystem::path& to) {
    return WhileHeld(Denied::Final, [&] { return calls.link(from, to); });
}

int SyncFile(const std::filesystem::path& path) {
    return WhileHeld(Denied::Final, [&] { return calls.syncFile(path); });
}

}  // namespace gh::sys
