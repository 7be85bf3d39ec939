#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fileio/GameFolder.h"

namespace gh {

// A hash of bytes that may arrive in pieces: the same bytes give the same value however they are
// split. Tells whether a file still holds what was read from it, within one run of a program; not
// kept anywhere, and not meant to withstand someone who wants two files to collide.
class ContentHash {
  public:
    void Add(std::string_view bytes);
    std::uint64_t Value() const;
    std::uint64_t Size() const { return size_; }

  private:
    void Mix(std::uint64_t word);

    std::uint64_t state_ = 0x9E3779B97F4A7C15u;
    std::uint64_t size_ = 0;
    unsigned char tail_[8] = {};
    std::size_t tailSize_ = 0;
};

// What a file held when a program read or wrote it, to see before replacing it whether someone
// else changed it since.
struct FileStamp {
    bool exists = false;
    std::uint64_t size = 0;
    std::int64_t modified = 0;  // the file system's time, in its clock's ticks
    std::uint64_t hash = 0;     // ContentHash of the bytes

    // Whether the bytes differ. A file saved again with the same bytes has a new time but lost
    // nothing, so the time alone does not count as a change.
    bool HoldsOtherBytesThan(const FileStamp& other) const {
        return exists != other.exists || size != other.size || hash != other.hash;
    }
};

// A file's bytes and the stamp of exactly those bytes.
struct StampedBytes {
    std::string bytes;
    FileStamp stamp;
};

// Reads the whole file of a game path. Throws FileError when it cannot be opened or read.
StampedBytes ReadStamped(const GameFolder& folder, std::string_view gamePath);
// The stamp of what the file holds now; `exists` is false when there is no such file. Throws
// FileError when it exists yet cannot be read.
FileStamp StampFile(const GameFolder& folder, std::string_view gamePath);
// The stamp of a file just written with the bytes `written` was given.
FileStamp StampWritten(const GameFolder& folder, std::string_view gamePath,
                       const ContentHash& written);

}  // namespace gh
