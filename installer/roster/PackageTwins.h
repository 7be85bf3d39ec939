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

// Which car packages hold the same car, and which of those hold the very same bytes. Identical
// bytes make the same first entry and so the same car, so bytes are only ever compared among the
// packages of one car, sizes first, and only when asked: a collection of 100,000 packages is not
// read twice to be listed. A car's comparison is kept until a package of it comes or goes.
class PackageTwins {
  public:
    // Opens a package by the name it was added under; may throw FileError.
    using Opener = std::function<InputFile(const std::string& package)>;

    explicit PackageTwins(Opener open) : open_(std::move(open)) {}

    void Clear() { byCar_.clear(); }
    void Add(std::string_view car, std::string package);
    void Remove(std::string_view car, std::string_view package);

    // The other packages holding `car` (game text, byte for byte), in file name order, each with
    // whether it holds `package`'s bytes. Throws FileError when one cannot be read.
    std::vector<Twin> TwinsOf(std::string_view car, std::string_view package);
    // The other packages holding `car`, in file name order; reads nothing.
    std::vector<std::string> OthersHolding(std::string_view car, std::string_view package) const;
    // Whether any other package holds `car` at all; reads nothing.
    bool HeldTwice(std::string_view car) const;
    // The packages of `car` holding `package`'s bytes, `package` among them, in file name order;
    // just `package` when none other does. Throws FileError.
    std::vector<std::string> IdenticalTo(std::string_view car, std::string_view package);
    // Every set of two or more packages with the same bytes, each in file name order, the sets in
    // the order of their first packages. Throws FileError.
    std::vector<std::vector<std::string>> IdenticalSets();

  private:
    struct Holders {
        std::vector<std::string> packages;  // in file name order
        // Packages with equal numbers hold the same bytes; empty until compared.
        std::vector<std::size_t> contents;
    };
    Holders* Find(std::string_view car);
    void Compare(Holders& holders);

    Opener open_;
    // Looked up by a copy of the name: only questions look up, and each asks about one car.
    std::unordered_map<std::string, Holders> byCar_;
};

}  // namespace gh
