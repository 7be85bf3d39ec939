#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace gh {

// A downloaded archive (a zip) read member by member, by a library outside the core.
class IArchiveMembers {
  public:
    struct Member {
        std::string name;        // as stored (UTF-8 where the archive says so)
        std::uint64_t size = 0;  // uncompressed, as the archive declares it
        bool regularFile = true;
    };
    virtual ~IArchiveMembers() = default;
    // The next member's header; false after the last. Throws FileError naming the archive.
    virtual bool Next(Member& member) = 0;
    // The current member's bytes, piece by piece; throws FileError when they cannot be read, and
    // FileError with cause Refused when they would pass `limit` bytes, whatever the header
    // declared (the pieces before it were handed out).
    virtual void Read(const std::function<void(const void* data, std::size_t size)>& piece,
                      std::uint64_t limit) = 0;
};

// Opens an archive; throws FileError naming it.
using ArchiveOpener =
    std::function<std::unique_ptr<IArchiveMembers>(const std::filesystem::path& archive)>;

}  // namespace gh
