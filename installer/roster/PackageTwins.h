#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "fileio/InputFile.h"

namespace gh {

// Another package holding the same car as the one asked about.
struct Twin {
    std::string package;
    bool sameBytes = false;  // the very bytes of the one asked about
};

// Which packages of one car hold the very same bytes. Identical bytes make the same first entry
// and so the same car, so only the packages of one car are ever compared, sizes first. Nothing is
// kept of the cars held once: a collection of 100,000 packages costs no index. What was found for
// a car is kept for as long as it has the same packages.
class PackageTwins {
  public:
    // Opens a package by the name it was added under; may throw FileError.
    using Opener = std::function<InputFile(const std::string& package)>;

    explicit PackageTwins(Opener open) : open_(std::move(open)) {}

    void Clear() { compared_.clear(); }
    // `packages` are all that hold `car`, in file name order. The others than `package`, each
    // with whether it holds `package`'s bytes. Throws FileError when one cannot be read.
    std::vector<Twin> TwinsAmong(std::string_view car, const std::vector<std::string>& packages,
                                 std::string_view package);
    // The sets of two or more of `packages` with the same bytes, each in file name order.
    std::vector<std::vector<std::string>> IdenticalAmong(std::string_view car,
                                                         const std::vector<std::string>& packages);

  private:
    struct Compared {
        std::vector<std::string> packages;
        // Packages with equal numbers hold the same bytes.
        std::vector<std::size_t> contents;
    };
    const std::vector<std::size_t>& ContentsOf(std::string_view car,
                                               const std::vector<std::string>& packages);

    Opener open_;
    std::unordered_map<std::string, Compared> compared_;
};

// The packages in file name order, as the available list and the check list them.
void SortPackageNames(std::vector<std::string>& packages);

}  // namespace gh
