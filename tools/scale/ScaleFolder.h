#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace gh::bench {

// Game folders at collection scale, for the benchmarks. Everything is generated from fixed seeds,
// so two runs write the same bytes.
//
// W1: a collection that has been prepared once already (no "data.twt"; "data\OPPONENT.OLD" is
// there): `cars` car packages, a roster naming every car once in a shuffled order, and a picture
// archive of six tiles per image base. Every fifth car shares the image base of the car before it,
// and every tenth base is spelled in lower case in the entries while its archive keeps capitals,
// as collections gathered from Windows do.
struct W1Options {
    std::size_t cars = 2000;
};
// W3: W1 at ten times the size, 20,000 cars and 16,000 pictures, where what grows faster than the
// collection shows.
inline W1Options W3Options() {
    return {.cars = 20000};
}
// W4: W1 fifty times over, 100,000 cars and 80,000 pictures (about 4 GB), where the dialog's lists
// and the roster meet what the largest collections players keep.
inline W1Options W4Options() {
    return {.cars = 100000};
}

// W2: a "data.twt" of `members` members (at most 255) of varied sizes adding up to about
// `megabytes` MB of random bytes, and a roster inside it, beside an empty "data\".
struct W2Options {
    std::size_t members = 255;
    std::size_t megabytes = 200;
};

// What a generated folder holds, for the benchmarks' baselines and for checking their figures.
struct W1Summary {
    std::size_t cars = 0;
    std::size_t imageBases = 0;  // distinct spellings, so distinct preview pictures
    std::uint64_t archiveBytes = 0;
};

W1Summary MakeW1(const std::filesystem::path& root, const W1Options& options = {});
void MakeW2(const std::filesystem::path& root, const W2Options& options = {});

// The opponent text of car `index` of the W1 collection: eleven value lines with the odd trailing
// comment and comment line, as car packages hold it (CR LF, no header).
std::string ScaleEntryText(std::size_t index);

// A roster in the installer's layout of at least `bytes` bytes, entries as in W1 over and over.
std::string ScaleRosterText(std::size_t bytes);

}  // namespace gh::bench
