#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "adding/ArchiveMembers.h"
#include "fileio/FileError.h"

namespace gh::testing {

// A zip's members held in memory, for tests of adding that are about the game folder, not zips.
class MemoryArchive : public IArchiveMembers {
  public:
    using Members = std::vector<std::pair<std::string, std::string>>;  // name, bytes

    explicit MemoryArchive(Members members) : members_(std::move(members)) {}

    bool Next(Member& member) override {
        if (next_ == members_.size()) {
            return false;
        }
        const auto& [name, bytes] = members_[next_++];
        member = {name, bytes.size(), true};
        return true;
    }
    void Read(const std::function<void(const void*, std::size_t)>& piece,
              std::uint64_t limit) override {
        const std::string& bytes = members_.at(next_ - 1).second;
        if (bytes.size() > limit) {
            throw FileError(FileCause::Refused, 0, "memory archive", "read", "past the limit");
        }
        piece(bytes.data(), bytes.size());
    }

  private:
    Members members_;
    std::size_t next_ = 0;
};

// Opens every archive as these members (the archive file itself must exist: its size is read).
inline ArchiveOpener MemoryArchiveOpener(MemoryArchive::Members members) {
    return [members](const std::filesystem::path&) {
        return std::make_unique<MemoryArchive>(members);
    };
}

}  // namespace gh::testing
