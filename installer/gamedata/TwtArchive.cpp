/*
 * Walks an archive's directory entry by entry and serves lookups, raw reads and unpacking from it.
 * Entries store no offsets, so Walk derives each member's place by adding up the padded sizes
 * before it. Find stops that walk at a match, while ReadDirectory lets it run to the end and keeps
 * any damage beside the members reached. UnpackAll first stages every member through WriteMember,
 * then commits them together. An archive must be opened before any read, and all reads share one
 * file position.
 */
#include "gamedata/TwtArchive.h"

#include <algorithm>

#include "fileio/CaseFold.h"
#include "fileio/CodePage.h"
#include "fileio/GameFileName.h"
#include "fileio/QuotedText.h"
#include "gamedata/CopyBytes.h"

namespace gh {
namespace {
constexpr std::uint64_t kCountOffset = 4;
constexpr std::uint64_t kHeadSize = 8;
constexpr std::uint64_t kEntrySize = 56;
// Sizes are signed 32-bit numbers to the game.
constexpr std::uint32_t kMaxMemberSize = 0x7FFFFFFF;

// Rounds up to a multiple of 4: 5 becomes 8, while 8 stays 8. Widening first keeps the addition
// from wrapping.
std::uint64_t PaddedSize(std::uint32_t size) {
    return (static_cast<std::uint64_t>(size) + 3) / 4 * 4;
}

std::string MemberLabel(std::size_t index) {
    return "member " + std::to_string(index);
}

}  // namespace

void TwtArchive::Open(const GameFolder& folder, std::string_view gamePath) {
    Close();
    file_.emplace(folder.Open(gamePath));
    name_ = gamePath;
}

void TwtArchive::Open(const std::filesystem::path& nativePath, std::string name) {
    Close();
    file_.emplace(nativePath, name);
    name_ = std::move(name);
}

void TwtArchive::Close() {
    file_.reset();
    name_.clear();
}

InputFile& TwtArchive::File() {
    if (!file_) {
        throw FileError(FileCause::Generic, 0, name_, "read", "archive is not open");
    }
    return *file_;
}

// Only builds the error: Walk returns it so that the members already found survive, while
// WriteMember throws it.
FileError TwtArchive::Damaged(std::string_view action, std::string reason) const {
    return FileError(FileCause::Damaged, 0, name_, action, "damaged archive: " + reason);
}

std::optional<FileError> TwtArchive::Walk(const std::function<bool(const Member&)>& visit) {
    InputFile& file = File();
    file.Seek(kCountOffset);
    const int count = file.ReadByte();
    if (count < 0) {
        return Damaged("read", "it ends inside its member count");
    }
    // Data starts right after the last entry: with 3 members, at 8 + 56 * 3 = 176.
    std::uint64_t data = kHeadSize + kEntrySize * static_cast<std::uint64_t>(count);
    for (int i = 0; i < count; ++i) {
        const std::size_t index = static_cast<std::size_t>(i);
        file.Seek(kHeadSize + kEntrySize * index);
        unsigned char sizeBytes[4];
        if (file.Read(sizeBytes, sizeof sizeBytes) < sizeof sizeBytes) {
            return Damaged("read", "its directory ends inside the size of " + MemberLabel(index));
        }
        // Little-endian. The top byte is widened to unsigned before its shift, as a value of 128
        // or more would not fit a signed int.
        const std::uint32_t size = sizeBytes[0] | sizeBytes[1] << 8 | sizeBytes[2] << 16 |
                                   static_cast<std::uint32_t>(sizeBytes[3]) << 24;
        if (size > kMaxMemberSize) {
            return Damaged("read", MemberLabel(index) + " claims " + std::to_string(size) +
                                       " bytes, 2 GiB or more");
        }
        Member member;
        member.offset = data;
        member.size = size;
        // The name runs to its NUL wherever that lies; the next entry is read from its own offset.
        for (int c = file.ReadByte(); c != 0; c = file.ReadByte()) {
            if (c < 0) {
                return Damaged("read",
                               "its directory ends inside the name of " + MemberLabel(index));
            }
            // Tested before appending, so a name of exactly kMaxNameLength bytes passes if its NUL
            // follows.
            if (member.name.size() == kMaxNameLength) {
                return Damaged("read", "the name of " + MemberLabel(index) + " runs on past " +
                                           std::to_string(kMaxNameLength) + " bytes");
            }
            member.name += static_cast<char>(c);
        }
        if (visit(member)) {
            break;
        }
        // Advanced only after the visit, so it held this member's own start. With data at 176 and
        // sizes 5 and 10, the second member starts at 184 and the third at 196.
        data += PaddedSize(size);
    }
    return std::nullopt;
}

std::optional<TwtArchive::Member> TwtArchive::Find(std::string_view name) {
    std::optional<Member> found;
    // The walk's damage is dropped here: a name beyond the damaged entry simply counts as not
    // found.
    Walk([&](const Member& member) {
        if (member.name == name) {
            found = member;
            return true;
        }
        return false;
    });
    return found;
}

TwtArchive::Directory TwtArchive::ReadDirectory() {
    Directory directory;
    directory.damage = Walk([&](const Member& member) {
        directory.members.push_back(member);
        return false;
    });
    return directory;
}

std::unique_ptr<AtomicOutputFile> TwtArchive::WriteMember(const GameFolder& folder,
                                                          std::string_view gameDirectory,
                                                          const Member& member, std::size_t index,
                                                          PlacedFiles& placed) {
    if (!IsGameFileName(member.name)) {
        throw Damaged("unpack", MemberLabel(index) + " has an unsafe name " +
                                    Quoted(Windows1252ToUtf8(member.name)));
    }
    InputFile& file = File();
    const std::string endsEarly = "it ends inside the data of " + MemberLabel(index) + " " +
                                  Quoted(Windows1252ToUtf8(member.name));
    // Checked before any output is created. The 64-bit offset keeps the sum from wrapping.
    if (member.offset + member.size > file.Size()) {
        throw Damaged("unpack", endsEarly);
    }
    // The members written before this one are not in the folder until they are all committed, so
    // the folder alone would give a twin in another letter case a file of its own.
    const std::string gamePath = JoinGamePath(gameDirectory, member.name);
    const auto twin = placed.find(AsciiLower(member.name));
    std::unique_ptr<AtomicOutputFile> out(twin == placed.end()
                                              ? new AtomicOutputFile(folder.Replace(gamePath))
                                              : new AtomicOutputFile(twin->second, gamePath));
    // emplace leaves an existing entry alone, so later twins keep going to the first one's target.
    placed.emplace(AsciiLower(member.name), out->Target());
    file.Seek(member.offset);
    if (CopyBytes(file, member.size, *out) < member.size) {
        throw Damaged("unpack", endsEarly);
    }
    out->FinishWriting();
    return out;
}

std::size_t TwtArchive::UnpackAll(const GameFolder& folder, std::string_view gameDirectory,
                                  const std::function<void(const Member&)>& written,
                                  const std::function<void(const Member&)>& copied) {
    const Directory directory = ReadDirectory();
    // All written first, then synced and renamed together: one wait for the disk, not one per
    // member.
    std::vector<std::unique_ptr<AtomicOutputFile>> staged;
    PlacedFiles placed;
    // Entry i of staged was made from directory member i, so the index CommitAll passes back also
    // picks the member to report.
    const auto commit = [&] {
        std::vector<AtomicOutputFile*> files;
        for (const auto& out : staged) {
            files.push_back(out.get());
        }
        AtomicOutputFile::CommitAll(files, [&](std::size_t i) {
            if (written) {
                written(directory.members[i]);
            }
        });
    };
    try {
        for (std::size_t i = 0; i < directory.members.size(); ++i) {
            staged.push_back(WriteMember(folder, gameDirectory, directory.members[i], i, placed));
            if (copied) {
                copied(directory.members[i]);
            }
        }
    } catch (const FileError&) {
        // The members before the failing one stay written, as they would one by one.
        commit();
        throw;
    }
    commit();
    // Damage is raised only after the commit, so the members listed before the damaged entry are
    // already in place.
    if (directory.damage) {
        throw *directory.damage;
    }
    return directory.members.size();
}

std::string TwtArchive::ReadAt(std::uint64_t offset, std::size_t size) {
    InputFile& file = File();
    const std::uint64_t fileSize = file.Size();
    const std::uint64_t available = offset < fileSize ? fileSize - offset : 0;
    // Limited to what the file holds before reserving, so a false size cannot ask for a huge
    // buffer. In a 100-byte file, offset 90 and size 50 give 10; an offset past the end gives 0.
    const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(size, available));
    std::string bytes;
    bytes.reserve(wanted);
    file.Seek(offset);
    file.Read(bytes, wanted);
    return bytes;
}

std::string_view TwtArchive::View(std::uint64_t offset, std::size_t size) {
    InputFile& file = File();
    // Peek is used only for sizes that fit the file's block; larger ones are copied into viewed_,
    // which the next large view overwrites.
    if (size <= file.BlockSize()) {
        file.Seek(offset);
        return file.Peek(size);
    }
    viewed_ = ReadAt(offset, size);
    return viewed_;
}

}  // namespace gh
