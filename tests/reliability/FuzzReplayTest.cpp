// The fuzz targets' checks over every input kept in the repository: the seed corpora and the
// inputs that once broke a target (fuzz/regressions/<target>/, one file per finding).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "harness/FuzzChecks.h"
#include "support/TempFolder.h"

namespace gh {
namespace {

using Check = std::function<std::string(std::string_view, const std::filesystem::path&)>;

// The check of the fuzz target whose seeds are corpus/<target>.
Check CheckOf(const std::string& target) {
    // Fits a check that needs only the bytes to the Check signature by dropping the scratch
    // folder.
    const auto withoutScratch = [](std::string (*check)(std::string_view)) {
        return
            [check](std::string_view bytes, const std::filesystem::path&) { return check(bytes); };
    };
    if (target == "roster_text") {
        return withoutScratch(fuzz::CheckRosterText);
    }
    if (target == "pixies_walk") {
        return withoutScratch(fuzz::CheckPixiesWalk);
    }
    if (target == "entry_parsers") {
        return fuzz::CheckEntryParsers;
    }
    if (target == "twt_archive") {
        return fuzz::CheckArchive;
    }
    if (target == "preview_build") {
        return fuzz::CheckPreviewBuild;
    }
    if (target == "zip_add") {
        return fuzz::CheckZipAdd;
    }
    // The target game_names has no branch of its own. Any name not matched above lands here too,
    // so a new target needs its branch before this line or its inputs run through the wrong check.
    return fuzz::CheckGameNames;
}

std::vector<std::filesystem::path> KeptInputs(const std::string& target) {
    std::vector<std::filesystem::path> inputs;
    for (const char* kind : {"corpus", "regressions"}) {
        const std::filesystem::path folder = std::filesystem::path(GH_FUZZ_INPUTS) / kind / target;
        // A target may lack one of the two folders, and directory_iterator would throw on a
        // missing one.
        if (!std::filesystem::is_directory(folder)) {
            continue;
        }
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.is_regular_file()) {
                inputs.push_back(entry.path());
            }
        }
    }
    // Directory order is unspecified; sorting makes each run go through the inputs in the same
    // order.
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FuzzReplay : public ::testing::TestWithParam<std::string> {};

TEST_P(FuzzReplay, EveryKeptInputKeepsEveryPromise) {
    const std::vector<std::filesystem::path> inputs = KeptInputs(GetParam());
    // Without inputs the loop below would pass having checked nothing, so an empty or misplaced
    // folder has to end the test here.
    ASSERT_FALSE(inputs.empty()) << "no seed inputs for " << GetParam();
    const Check check = CheckOf(GetParam());
    // One folder serves all inputs of a target, and nothing here empties it between two checks.
    testing::TempFolder scratch;
    for (const std::filesystem::path& input : inputs) {
        // A check returns "" when its input keeps the promises, otherwise text that the failure
        // shows beside the path. EXPECT lets the remaining inputs run.
        EXPECT_EQ(check(ReadAll(input), scratch.Path()), "") << input;
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay,
                         ::testing::Values("roster_text", "entry_parsers", "twt_archive",
                                           "pixies_walk", "preview_build", "game_names", "zip_add"),
                         [](const ::testing::TestParamInfo<std::string>& param) {
                             // Names each test after its target instead of a number. GoogleTest
                             // accepts only letters, digits and underscores here, so target names
                             // must keep to those.
                             return param.param;
                         });

}  // namespace
}  // namespace gh
