#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "fileio/FileError.h"
#include "fileio/GameFolder.h"
#include "fileio/InputFile.h"

namespace gh {

// Reader of the game's ".TWT" archives: a member count at byte 4, 56-byte directory entries
// (size, NUL-ended name), then member data, each member padded to a multiple of 4.
//
// The bytes are never trusted: a directory that ends early, claims a size of 2 GiB or more or
// holds a name longer than kMaxNameLength ends the walk there, and unpacking refuses member names
// that are not file names of the game (IsGameFileName): leaving the target directory, naming a
// device, or naming a file some system cannot hold.
class TwtArchive {
  public:
    // A name may run on past its 52-byte field; one this long cannot be a file name anywhere, and
    // the limit keeps 255 such names from filling memory.
    static constexpr std::size_t kMaxNameLength = 4096;

    struct Member {
        std::string name;
        std::uint64_t offset = 0;  // of its data, from the start of the archive file
        std::uint32_t size = 0;
    };

    // The members a walk reached, and why it stopped short when it did (cause Damaged).
    struct Directory {
        std::vector<Member> members;
        std::optional<FileError> damage;
    };

    // Opens a game path, or a native path named `name` in errors. Throws FileError.
    void Open(const GameFolder& folder, std::string_view gamePath);
    void Open(const std::filesystem::path& nativePath, std::string name);
    void Close();
    bool IsOpen() const { return file_.has_value(); }

    // The first member whose name is byte for byte `name`, among those the walk reaches.
    std::optional<Member> Find(std::string_view name);
    Directory ReadDirectory();
    // Every member the directory walk reaches, in directory order.
    std::vector<Member> Members() { return ReadDirectory().members; }

    // Writes every member, in directory order, as a file of the same name in the game directory
    // (which must exist), each one whole or not at all, and durably: when it returns, every
    // member and its name are on the disk. A damaged directory, a member the file does not wholly
    // hold or an unsafe member name is a FileError (Damaged) at that member: the members before
    // it stay written. `written` hears of each member once it is in place; `copied` hears of it
    // as soon as its bytes are written, before the members are synced together, so progress moves
    // with the copying. Members named alike but for letter case are one file, as on Windows: it
    // keeps the spelling of the file already there or else of the first of them, and ends up
    // holding the last one. Returns the number of members written.
    std::size_t UnpackAll(const GameFolder& folder, std::string_view gameDirectory,
                          const std::function<void(const Member&)>& written = {},
                          const std::function<void(const Member&)>& copied = {});

    // Reads `size` bytes at `offset` of the archive (fewer at its end).
    std::string ReadAt(std::uint64_t offset, std::size_t size);
    // The same as a view that lasts until the archive is read again. Small members are viewed where
    // the file's buffer holds them, without a copy.
    std::string_view View(std::uint64_t offset, std::size_t size);
    InputFile& File();
    // The archive's name as errors give it.
    const std::string& Name() const { return name_; }

  private:
    // Calls `visit` for each member reached until it returns true; returns why the walk ended
    // early, if it did.
    std::optional<FileError> Walk(const std::function<bool(const Member&)>& visit);
    FileError Damaged(std::string_view action, std::string reason) const;
    // The file each member of an unpacking goes to, by its name in lower case.
    using PlacedFiles = std::unordered_map<std::string, std::filesystem::path>;
    // The member written to a temporary file beside its target, still to be committed; a member
    // named like one before it but for letter case goes to that one's file.
    std::unique_ptr<AtomicOutputFile> WriteMember(const GameFolder& folder,
                                                  std::string_view gameDirectory,
                                                  const Member& member, std::size_t index,
                                                  PlacedFiles& placed);

    std::optional<InputFile> file_;
    std::string name_;
    std::string viewed_;  // what View() shows when the file's buffer cannot hold it
};

}  // namespace gh
