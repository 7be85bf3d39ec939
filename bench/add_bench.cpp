// bench-add --w1 DIR --scratch DIR: adding 1,000 of W1's car packages to an empty game folder
// against copying the same files into a folder and syncing once.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <stdexcept>

#include "adding/AddCars.h"
#include "fileio/GameFolder.h"
#include "support/BenchRun.h"
#include "support/PlainIo.h"

namespace fs = std::filesystem;
using namespace gh;
using namespace gh::bench;

namespace {

void EmptyFolder(const fs::path& folder) {
    fs::remove_all(folder);
    fs::create_directories(folder);
}

// Reads and writes each file whole into `folder` (no temporary file, no check), then one sync of
// the file system for all of them.
void CopyThenSyncOnce(const std::vector<fs::path>& files, const fs::path& folder) {
    for (const fs::path& file : files) {
        WriteOnce(folder / file.filename(), ReadWholeFile(file), false);
    }
    const int handle = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (handle < 0 || ::syncfs(handle) != 0) {
        throw std::runtime_error("cannot sync " + folder.string());
    }
    ::close(handle);
}

}  // namespace

int main(int argc, char** argv) {
    const BenchOptions options = ParseOptions(argc, argv, {"w1", "scratch"});
    try {
        std::vector<fs::path> packages = FilesEndingWith(options.folders.at("w1"), ".c2c");
        std::sort(packages.begin(), packages.end());
        packages.resize(std::min<std::size_t>(packages.size(), options.smoke ? 50 : 1000));
        const fs::path game = options.folders.at("scratch") / "add-game";
        const fs::path copy = options.folders.at("scratch") / "add-copy";

        const auto add = [packages, game] {
            EmptyFolder(game);
            AddReport report;
            const double seconds =
                SecondsOf([&] { report = AddCars(GameFolder(game), packages, {}); });
            Check(!report.error && report.packages.size() == packages.size(),
                  "every package added");
            return seconds;
        };
        const auto copyFiles = [packages, copy] {
            EmptyFolder(copy);
            return SecondsOf([&] { CopyThenSyncOnce(packages, copy); });
        };
        RegisterPair("add", add, copyFiles);
        const std::string count = std::to_string(packages.size());
        return RunComparisons(
            options,
            {{"add: AddCars() of " + count +
                  " car packages into an empty game folder (each checked and written beside; "
                  "then one sync of the file system, every rename, one sync of the folder) vs "
                  "copying the same files into a folder, then syncing the file system once",
              "add", 1.3}});
    } catch (const std::exception& error) {
        std::cerr << "bench-add: " << error.what() << "\n";
        return 2;
    }
}
