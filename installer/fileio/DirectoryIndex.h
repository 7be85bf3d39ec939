#pragma once

#include <filesystem>
#include <initializer_list>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "fileio/SystemCalls.h"

namespace gh {

// Looks names up in directories ignoring ASCII case, reading each directory once instead of once
// per name: a folder of two thousand cars would otherwise be read two thousand times.
//
// A directory's names are read again whenever its stamp (identity, modification and change times)
// differs from when they were read, and also while those times are so recent that a further
// change could still leave them the same: file systems keep them at a coarse grain.
class DirectoryIndex {
  public:
    // The entry of `directory` equal to one of `spellings` ignoring ASCII case, the first in byte
    // order; "" when there is none, and nothing when the directory cannot be read.
    std::optional<std::string> Find(const std::filesystem::path& directory,
                                    std::initializer_list<std::string_view> spellings);

  private:
    struct Listing {
        sys::DirectoryStamp stamp;
        // Lower-case name -> the first entry in byte order with that name.
        std::unordered_map<std::string, std::string> names;
    };

    std::mutex mutex_;
    std::unordered_map<std::string, Listing> listings_;
};

}  // namespace gh
