/*
 * Adds an arbitrary zip to a nearly empty game folder and checks where its files went.
 * CheckZipAdd() puts the zip beside the game folder and runs AddCars() on it. It then checks that
 * nothing new lies outside the folder, that the files inside have an allowed shape, and that those
 * reported as added can be opened. MayBeWritten() judges the shape from the lower-cased parts of a
 * path.
 */
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "adding/AddCars.h"
#include "harness/FuzzChecks.h"
#include "harness/ScratchGame.h"
#include "zip/LibarchiveZip.h"

namespace gh::fuzz {
namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lower;
}

// "a/b.c2c" gives "a" and "b.c2c". There is at least one part even for an empty path, so parts[0]
// can be read without a test.
std::vector<std::string> PartsOf(const std::string& file) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t slash; (slash = file.find('/', from)) != std::string::npos; from = slash + 1) {
        parts.push_back(file.substr(from, slash - from));
    }
    parts.push_back(file.substr(from));
    return parts;
}

// The text must be longer than the tail, so a bare ".c2c" or "ci.twt" with no name in front is
// refused.
bool EndsWith(const std::string& text, std::string_view tail) {
    return text.size() > tail.size() && text.ends_with(tail);
}

// Whether a file the add may have written, judged by the few shapes the game reads, spelled out
// here rather than asked of the code under test (any letter case, <b> a car's image base name):
//   <name>.c2c                                  a package, in the game folder itself
//   data/intrface/carimage/<b>ci.twt            a picture archive
//   data/intrface/carimage/<b>ci/pix16/<b><A-F>.pix   a loose tile
bool MayBeWritten(const std::string& file) {
    const std::vector<std::string> parts = PartsOf(Lower(file));
    if (parts.size() == 1) {
        return EndsWith(parts[0], ".c2c");
    }
    if (parts.size() < 4 || parts[0] != "data" || parts[1] != "intrface" ||
        parts[2] != "carimage") {
        return false;
    }
    if (parts.size() == 4) {
        return EndsWith(parts[3], "ci.twt");
    }
    if (parts.size() != 6 || !EndsWith(parts[3], "ci") || parts[4] != "pix16") {
        return false;
    }
    // Takes off the "ci"; EndsWith() has made sure that at least one character is left.
    const std::string base = parts[3].substr(0, parts[3].size() - 2);
    const std::string& tile = parts[5];
    // The five extra characters are the tile letter and ".pix": base "kes" has 3, "kesa.pix" has
    // 8. The length test comes first and keeps tile[base.size()] in range.
    return tile.size() == base.size() + 5 && tile.starts_with(base) && tile.ends_with(".pix") &&
           tile[base.size()] >= 'a' && tile[base.size()] <= 'f';
}

}  // namespace

std::string CheckZipAdd(std::string_view bytes, const std::filesystem::path& scratch) {
    const ScratchGame game(scratch);
    // A roster with a count of 0 and no entries. The shape check below passes over this file by
    // name.
    game.Write("data/opponent.txt", "0\r\n\r\nEND\r\n");
    // The zip lies outside the game folder, so Escaped() lists it too and the loop below has to
    // leave it out.
    const std::filesystem::path zip = scratch / "up1" / "up2" / "in.zip";
    std::ofstream(zip, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));

    const AddReport report =
        AddCars(GameFolder(game.Root()), {zip},
                {OpenZipWithLibarchive(), [](std::string_view) { return true; }});

    std::vector<std::string> escaped;
    for (const std::string& path : game.Escaped()) {
        if (path != "up1/up2/in.zip") {
            escaped.push_back(path);
        }
    }
    if (!escaped.empty()) {
        return "written outside the game folder: " + JoinForMessage(escaped);
    }
    for (const std::string& file : game.Files()) {
        if (file != "data/opponent.txt" && !MayBeWritten(file)) {
            return "an add wrote " + Printable(file) + ", neither a package nor artwork";
        }
    }
    const GameFolder folder(game.Root());
    // Only the outcome Added claims that a file is there, so files with other outcomes are not
    // looked for.
    for (const AddedFile& file : report.files) {
        if (file.outcome == AddedFile::Outcome::Added && !folder.CanOpen(file.gamePath)) {
            return "reported " + Printable(file.gamePath) + " as added, but it is not there";
        }
    }
    return {};
}

}  // namespace gh::fuzz
