/*
 * Groups a car's packages by their bytes and answers two questions from that grouping: which
 * others equal a given package, and which sets are identical. Both go through ContentsOf, which
 * gives each package a number that equal files share and keeps the result per car. With fewer than
 * two packages there is nothing to compare, so no file is opened.
 */
#include "roster/PackageTwins.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>

#include "fileio/CaseFold.h"
#include "roster/WholeFile.h"

namespace gh {

void SortPackageNames(std::vector<std::string>& packages) {
    std::sort(packages.begin(), packages.end(), [](const std::string& a, const std::string& b) {
        return LessIgnoringCaseThenBytes(a, b);
    });
}

std::vector<Twin> PackageTwins::TwinsAmong(std::string_view car,
                                           const std::vector<std::string>& packages,
                                           std::string_view package) {
    std::vector<Twin> twins;
    if (packages.size() < 2) {
        return twins;
    }
    const std::vector<std::size_t>& contents = ContentsOf(car, packages);
    const auto self = std::find(packages.begin(), packages.end(), package);
    // Stays empty when `package` is not in the list; the others are then all returned with
    // sameBytes false.
    const std::optional<std::size_t> own =
        self == packages.end()
            ? std::nullopt
            : std::optional(contents[static_cast<std::size_t>(self - packages.begin())]);
    for (std::size_t i = 0; i < packages.size(); ++i) {
        if (packages[i] != package) {
            twins.push_back({packages[i], own && contents[i] == *own});
        }
    }
    return twins;
}

std::vector<std::vector<std::string>> PackageTwins::IdenticalAmong(
    std::string_view car, const std::vector<std::string>& packages) {
    std::vector<std::vector<std::string>> sets;
    if (packages.size() < 2) {
        return sets;
    }
    const std::vector<std::size_t>& contents = ContentsOf(car, packages);
    std::map<std::size_t, std::vector<std::string>> byContents;
    for (std::size_t i = 0; i < packages.size(); ++i) {
        byContents[contents[i]].push_back(packages[i]);
    }
    // The map runs by ascending number, and numbers are given in order of first appearance, so the
    // sets come out in the order of their first packages.
    for (auto& [number, same] : byContents) {
        if (same.size() > 1) {
            sets.push_back(std::move(same));
        }
    }
    return sets;
}

const std::vector<std::size_t>& PackageTwins::ContentsOf(std::string_view car,
                                                         const std::vector<std::string>& packages) {
    Compared& compared = compared_[std::string(car)];
    // The names and their order are compared, not the files, so an unchanged list is answered
    // without opening a package until Clear is called.
    if (compared.packages == packages) {
        return compared.contents;
    }
    const std::size_t count = packages.size();
    std::vector<std::uint64_t> sizes(count);
    for (std::size_t i = 0; i < count; ++i) {
        sizes[i] = open_(packages[i]).Size();
    }
    // Only packages of one size are read, each once, and told apart by their bytes.
    std::vector<std::size_t> contents(count);
    std::vector<std::size_t> firsts;  // the first package of each contents
    std::vector<std::optional<std::string>> bytes(count);
    const auto read = [&](std::size_t i) -> const std::string& {
        if (!bytes[i]) {
            InputFile file = open_(packages[i]);
            bytes[i] = ReadWhole(file);
        }
        return *bytes[i];
    };
    for (std::size_t i = 0; i < count; ++i) {
        // Starts as the next unused number and is replaced when an earlier package matches. For A,
        // B, C with A and C equal, the numbers become 0, 1, 0 and firsts holds the positions 0 and
        // 1.
        contents[i] = firsts.size();
        for (const std::size_t first : firsts) {
            if (sizes[first] == sizes[i] && read(first) == read(i)) {
                contents[i] = contents[first];
                break;
            }
        }
        if (contents[i] == firsts.size()) {
            firsts.push_back(i);
        }
    }
    // Stored only once every package has been compared: an error thrown above leaves the previous
    // list and numbers together.
    compared.packages = packages;
    compared.contents = std::move(contents);
    return compared.contents;
}

}  // namespace gh
