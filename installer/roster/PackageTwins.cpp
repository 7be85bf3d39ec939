#include "roster/PackageTwins.h"

#include <algorithm>
#include <map>
#include <optional>

#include "fileio/CaseFold.h"
#include "roster/WholeFile.h"

namespace gh {

void PackageTwins::Add(std::string_view car, std::string package) {
    Holders& holders = byCar_.try_emplace(std::string(car)).first->second;
    const auto at = std::upper_bound(
        holders.packages.begin(), holders.packages.end(), package,
        [](const std::string& a, const std::string& b) { return LessIgnoringCaseThenBytes(a, b); });
    holders.packages.insert(at, std::move(package));
    holders.contents.clear();
}

void PackageTwins::Remove(std::string_view car, std::string_view package) {
    Holders* holders = Find(car);
    if (holders == nullptr) {
        return;
    }
    const auto at = std::find(holders->packages.begin(), holders->packages.end(), package);
    if (at != holders->packages.end()) {
        holders->packages.erase(at);
        holders->contents.clear();
    }
    if (holders->packages.empty()) {
        byCar_.erase(byCar_.find(std::string(car)));
    }
}

bool PackageTwins::HeldTwice(std::string_view car) const {
    const auto found = byCar_.find(std::string(car));
    return found != byCar_.end() && found->second.packages.size() > 1;
}

std::vector<std::string> PackageTwins::OthersHolding(std::string_view car,
                                                     std::string_view package) const {
    std::vector<std::string> others;
    if (const auto found = byCar_.find(std::string(car)); found != byCar_.end()) {
        for (const std::string& other : found->second.packages) {
            if (other != package) {
                others.push_back(other);
            }
        }
    }
    return others;
}

std::vector<Twin> PackageTwins::TwinsOf(std::string_view car, std::string_view package) {
    std::vector<Twin> twins;
    Holders* holders = Find(car);
    if (holders == nullptr || holders->packages.size() < 2) {
        return twins;
    }
    Compare(*holders);
    const auto self = std::find(holders->packages.begin(), holders->packages.end(), package);
    const std::optional<std::size_t> own =
        self == holders->packages.end()
            ? std::nullopt
            : std::optional(
                  holders->contents[static_cast<std::size_t>(self - holders->packages.begin())]);
    for (std::size_t i = 0; i < holders->packages.size(); ++i) {
        if (holders->packages[i] != package) {
            twins.push_back({holders->packages[i], own && holders->contents[i] == *own});
        }
    }
    return twins;
}

std::vector<std::string> PackageTwins::IdenticalTo(std::string_view car, std::string_view package) {
    std::vector<std::string> identical;
    for (const Twin& twin : TwinsOf(car, package)) {
        if (twin.sameBytes) {
            identical.push_back(twin.package);
        }
    }
    identical.emplace_back(package);
    std::sort(identical.begin(), identical.end(), [](const std::string& a, const std::string& b) {
        return LessIgnoringCaseThenBytes(a, b);
    });
    return identical;
}

std::vector<std::vector<std::string>> PackageTwins::IdenticalSets() {
    std::vector<std::vector<std::string>> sets;
    for (auto& [car, holders] : byCar_) {
        if (holders.packages.size() < 2) {
            continue;
        }
        Compare(holders);
        std::map<std::size_t, std::vector<std::string>> byContents;
        for (std::size_t i = 0; i < holders.packages.size(); ++i) {
            byContents[holders.contents[i]].push_back(holders.packages[i]);
        }
        for (auto& [contents, packages] : byContents) {
            if (packages.size() > 1) {
                sets.push_back(std::move(packages));
            }
        }
    }
    std::sort(sets.begin(), sets.end(), [](const auto& a, const auto& b) {
        return LessIgnoringCaseThenBytes(a.front(), b.front());
    });
    return sets;
}

PackageTwins::Holders* PackageTwins::Find(std::string_view car) {
    const auto found = byCar_.find(std::string(car));
    return found == byCar_.end() ? nullptr : &found->second;
}

void PackageTwins::Compare(Holders& holders) {
    if (holders.contents.size() == holders.packages.size()) {
        return;
    }
    const std::size_t count = holders.packages.size();
    std::vector<std::uint64_t> sizes(count);
    for (std::size_t i = 0; i < count; ++i) {
        sizes[i] = open_(holders.packages[i]).Size();
    }
    // Only packages of one size are read, each once, and told apart by their bytes.
    std::vector<std::size_t> contents(count);
    std::vector<std::size_t> firsts;  // the first package of each contents
    std::vector<std::optional<std::string>> bytes(count);
    const auto read = [&](std::size_t i) -> const std::string& {
        if (!bytes[i]) {
            InputFile file = open_(holders.packages[i]);
            bytes[i] = ReadWhole(file);
        }
        return *bytes[i];
    };
    for (std::size_t i = 0; i < count; ++i) {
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
    holders.contents = std::move(contents);
}

}  // namespace gh
