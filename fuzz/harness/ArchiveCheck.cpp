/*
 * Feeds one byte string to the archive reader and compares what it reports and writes with those
 * same bytes. CheckArchive() stores the bytes as "in.twt" in a scratch game and opens that once;
 * the directory walk, Find() and UnpackAll() then run on the same open archive. The members the
 * walk gives are what Find() is held against. An empty string means a stage held, and the first
 * failure skips the later stages.
 */
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "fileio/FileError.h"
#include "fileio/GameFileName.h"
#include "fileio/GameFolder.h"
#include "gamedata/TwtArchive.h"
#include "harness/FuzzChecks.h"
#include "harness/ScratchGame.h"

namespace gh::fuzz {
namespace {

constexpr std::uint64_t kHeadSize = 8;
constexpr std::uint64_t kEntrySize = 56;

// Reads through the standard library instead of the code under test. A file that cannot be opened
// reads as empty, which differs from the expected bytes unless the member is empty too.
std::string ReadNative(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string CheckDirectory(std::string_view bytes, const TwtArchive::Directory& directory) {
    // The member count is the single byte at index 4, and an input too short to have it counts as
    // 0. The cast keeps a byte such as 200 from turning negative and then into a huge size.
    const std::size_t count = bytes.size() > 4 ? static_cast<unsigned char>(bytes[4]) : 0;
    if (directory.members.size() > count) {
        return "the walk reached " + std::to_string(directory.members.size()) + " members of " +
               std::to_string(count);
    }
    // A list shorter than the count is accepted when the walk reports damage, since a cut-off
    // archive may still yield its first members.
    if (directory.members.size() < count && !directory.damage) {
        return "the walk ended early without saying why";
    }
    // Member data starts behind the whole directory, so 2 members put it at 8 + 56 × 2 = 120. The
    // stored count is used, not the number of members reached, because a walk cut short does not
    // move the data.
    std::uint64_t data = kHeadSize + kEntrySize * count;
    for (const TwtArchive::Member& member : directory.members) {
        if (member.offset != data) {
            return "member " + Printable(member.name) + " lies at " +
                   std::to_string(member.offset) + ", not " + std::to_string(data);
        }
        if (member.name.size() > TwtArchive::kMaxNameLength ||
            member.name.find('\0') != std::string::npos) {
            return "a member name of " + std::to_string(member.name.size()) + " bytes";
        }
        // Data is padded to a multiple of 4: a size of 5 moves the next member by 8, a size of 8
        // by 8 and a size of 0 not at all. Widening before the addition keeps a size near the top
        // of a narrower type from wrapping.
        data += (static_cast<std::uint64_t>(member.size) + 3) / 4 * 4;
    }
    return {};
}

// The expected answer is the first member whose name matches byte for byte, so with duplicate
// names Find() must give the earliest one, and for an absent name nothing.
std::string CheckFind(TwtArchive& archive, const std::vector<TwtArchive::Member>& members) {
    std::set<std::string> names;
    for (const TwtArchive::Member& member : members) {
        names.insert(member.name);
        // Stops at the ninth distinct name, which bounds the searches on a large directory;
        // repeated names do not count towards it.
        if (names.size() > 8) {
            break;
        }
    }
    // Added whether or not the archive holds it, so a lookup that should find nothing is usually
    // tried as well.
    names.insert("PIXIES.P16");
    for (const std::string& name : names) {
        const std::optional<TwtArchive::Member> found = archive.Find(name);
        const TwtArchive::Member* first = nullptr;
        for (const TwtArchive::Member& member : members) {
            if (member.name == name) {
                first = &member;
                break;
            }
        }
        if (found.has_value() != (first != nullptr) ||
            (found && (found->offset != first->offset || found->size != first->size))) {
            return "Find(" + Printable(name) + ") disagrees with the directory walk";
        }
    }
    return {};
}

// Unpacks into "data"; afterwards every file there is a member that was reported written, whole.
std::string CheckUnpack(std::string_view bytes, const ScratchGame& game, TwtArchive& archive) {
    const GameFolder folder(game.Root());
    std::filesystem::create_directory(game.Root() / "data");
    // Where each member went, resolved the moment it was in place; a later member may land on
    // the same file (a name equal ignoring case), and then the last one wins.
    std::map<std::filesystem::path, TwtArchive::Member> last;
    try {
        archive.UnpackAll(folder, "data", [&](const TwtArchive::Member& member) {
            last[folder.Resolve(JoinGamePath("data", member.name))] = member;
        });
    } catch (const FileError& error) {
        // Damaged archives, and names this file system cannot hold, stop the unpacking.
        if (error.Cause() != FileCause::Damaged && error.Cause() != FileCause::BadPath) {
            return "unpacking failed with " + error.Message();
        }
    }
    // Runs after a tolerated error too: members reported before the unpacking stopped must still
    // be whole and in place.
    for (const auto& [path, member] : last) {
        if (!IsGameFileName(member.name)) {
            return "unpacked the unsafe name " + Printable(member.name);
        }
        if (path.parent_path() != game.Root() / "data") {
            return "member " + Printable(member.name) + " went to " + path.string();
        }
        if (ReadNative(path) != bytes.substr(member.offset, member.size)) {
            return "member " + Printable(member.name) + " was not written whole";
        }
    }
    std::vector<std::string> files = game.Files();
    // The archive under test lies in the same game folder and was not unpacked. Once it is
    // removed, the counts match when there is one file for each distinct path reported; a leftover
    // from an unfinished member makes them differ.
    std::erase(files, "in.twt");
    if (files.size() != last.size()) {
        return "unpacked " + std::to_string(last.size()) + " names into the files " +
               JoinForMessage(files);
    }
    return {};
}

}  // namespace

std::string CheckArchive(std::string_view bytes, const std::filesystem::path& scratch) {
    const ScratchGame game(scratch);
    game.Write("in.twt", bytes);
    TwtArchive archive;
    archive.Open(GameFolder(game.Root()), "in.twt");

    // A FileError is caught around UnpackAll() alone. One thrown by opening, walking or finding
    // leaves this function and counts as a finding.
    const TwtArchive::Directory directory = archive.ReadDirectory();
    std::string failure = CheckDirectory(bytes, directory);
    if (failure.empty()) {
        failure = CheckFind(archive, directory.members);
    }
    if (failure.empty()) {
        failure = CheckUnpack(bytes, game, archive);
    }
    archive.Close();
    if (failure.empty()) {
        // Looked at last, so that it covers whatever the earlier stages wrote; an earlier failure
        // is reported in preference to it.
        if (const std::vector<std::string> escaped = game.Escaped(); !escaped.empty()) {
            failure = "written outside the game folder: " + JoinForMessage(escaped);
        }
    }
    return failure;
}

}  // namespace gh::fuzz
