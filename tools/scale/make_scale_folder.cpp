// make-scale-folder W1|W2|W3|W4 DIR [--cars N] [--members N] [--megabytes N]: writes a game folder
// at collection scale for the benchmarks (see ScaleFolder.h). A folder it wrote before with the
// same options is left as it is; give --force to write it again.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "scale/ScaleFolder.h"

namespace fs = std::filesystem;

namespace {

// Holds the kind and sizes the folder was generated with, or "incomplete" while generation is
// under way.
constexpr const char* kMarker = ".make-scale-folder";

// A missing marker reads as empty text, which equals no marker main builds, so such a folder never
// counts as up to date.
std::string ReadMarker(const fs::path& root) {
    std::ifstream in(root / kMarker);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Empties a folder this tool wrote; refuses any other non-empty folder.
void PrepareFolder(const fs::path& root) {
    if (fs::exists(root) && !fs::is_directory(root)) {
        throw std::runtime_error(root.string() + " is not a folder");
    }
    if (fs::is_directory(root) && !fs::is_empty(root)) {
        if (!fs::exists(root / kMarker)) {
            throw std::runtime_error(root.string() +
                                     " is not empty and was not made by make-scale-folder");
        }
        // The old marker goes too, so main has to write a new one straight after.
        for (const fs::directory_entry& entry : fs::directory_iterator(root)) {
            fs::remove_all(entry.path());
        }
    }
    fs::create_directories(root);
}

// stoul stops at the first character that is no digit, so "20x" gives 20 with used at 2 of 3
// characters and is refused here. Text without a leading number, or too large a one, makes stoul
// itself throw; main reports either case and returns 1.
std::size_t Number(const std::string& text) {
    std::size_t used = 0;
    const unsigned long value = std::stoul(text, &used);
    if (used != text.size()) {
        throw std::invalid_argument("not a number: " + text);
    }
    return value;
}

int Usage() {
    std::cerr
        << "usage: make-scale-folder W1|W2|W3|W4 DIR [--cars N] [--members N] [--megabytes N] "
           "[--force]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        return Usage();
    }
    const std::string kind = argv[1];
    const fs::path root = argv[2];
    // W3 and W4 are W1 ten and fifty times over.
    const bool isW1Kind = kind == "W1" || kind == "W3" || kind == "W4";
    // The presets are set before the options are read, so --cars overrides them: "W3 DIR --cars
    // 500" makes 500 cars.
    gh::bench::W1Options w1 = kind == "W3"   ? gh::bench::W3Options()
                              : kind == "W4" ? gh::bench::W4Options()
                                             : gh::bench::W1Options();
    gh::bench::W2Options w2;
    bool force = false;
    try {
        // An option that needs a value but comes last fails its i + 1 test and ends in the usage
        // text, as an unknown option does.
        for (int i = 3; i < argc; ++i) {
            const std::string option = argv[i];
            if (option == "--force") {
                force = true;
            } else if (i + 1 < argc && option == "--cars") {
                w1.cars = Number(argv[++i]);
            } else if (i + 1 < argc && option == "--members") {
                w2.members = Number(argv[++i]);
            } else if (i + 1 < argc && option == "--megabytes") {
                w2.megabytes = Number(argv[++i]);
            } else {
                return Usage();
            }
        }
        // Only the options that shape this kind go into the marker: W3 by default gives "W3
        // cars=20000", while --members makes no difference to it. The kind is part of the text, so
        // W1 with 20000 cars does not match a W3 folder.
        std::string marker;
        if (isW1Kind) {
            marker = kind + " cars=" + std::to_string(w1.cars) + "\n";
        } else if (kind == "W2") {
            marker = "W2 members=" + std::to_string(w2.members) +
                     " megabytes=" + std::to_string(w2.megabytes) + "\n";
        } else {
            return Usage();
        }
        // This comes before PrepareFolder, which would empty the folder. The substr drops the
        // marker's line end for the message.
        if (!force && fs::is_directory(root) && ReadMarker(root) == marker) {
            std::cout << root.string() << ": up to date (" << marker.substr(0, marker.size() - 1)
                      << ")\n";
            return 0;
        }
        PrepareFolder(root);
        // Until the end, the folder is ours but not up to date.
        std::ofstream(root / kMarker) << "incomplete\n";
        if (isW1Kind) {
            const gh::bench::W1Summary summary = gh::bench::MakeW1(root, w1);
            std::cout << root.string() << ": " << summary.cars << " car packages, a roster of "
                      << summary.cars << " entries, " << summary.imageBases << " picture archives ("
                      << summary.archiveBytes << " bytes)\n";
        } else {
            gh::bench::MakeW2(root, w2);
            std::cout << root.string() << ": data.twt of " << w2.members << " members, "
                      << fs::file_size(root / "data.twt") << " bytes\n";
        }
        // Replaces "incomplete" only once everything is generated. An exception above skips this
        // line, so the next run finds no match and starts afresh even without --force.
        std::ofstream(root / kMarker) << marker;
    } catch (const std::exception& error) {
        std::cerr << "make-scale-folder: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
