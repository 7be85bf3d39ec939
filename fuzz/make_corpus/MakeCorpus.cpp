// Writes the fuzz targets' seed inputs, each a small valid file of its kind (or a classic way of
// being invalid), built with the test fixtures: make_corpus FOLDER writes FOLDER/<target>/<name>.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "fixtures/CarArtwork.h"
#include "fixtures/FileWriter.h"
#include "fixtures/OpponentText.h"
#include "fixtures/Tiles.h"
#include "fixtures/TwtBuilder.h"
#include "fixtures/ZipBuilder.h"
#include "harness/FuzzInputs.h"

namespace {

using namespace gh::fixtures;
using gh::fuzz::JoinPixiesInput;
using gh::fuzz::JoinPreviewInput;
using gh::fuzz::PreviewInput;

OpponentEntry Entry(const std::string& car, const std::string& image) {
    return SampleEntry(car, "D1", image);
}

// Each channel follows the position in its own way, so a tile drawn in the wrong place changes the
// picture. The casts keep the low eight bits: 300 becomes 44.
Picture Artwork() {
    Picture picture(kPictureWidth, kPictureHeight);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            picture.at(x, y) = {static_cast<std::uint8_t>(x * 5), static_cast<std::uint8_t>(y * 7),
                                static_cast<std::uint8_t>((x ^ y) * 3)};
        }
    }
    return picture;
}

// Writes each seed to its target's folder and counts it. Names must differ within a target, since
// the name is the file's path.
class Corpus {
  public:
    explicit Corpus(std::filesystem::path root) : root_(std::move(root)) {}
    void Add(const std::string& target, const std::string& name, const std::string& bytes) {
        WriteFile(root_ / target / name, bytes);
        ++count_;
    }
    int Count() const { return count_; }

  private:
    std::filesystem::path root_;
    int count_ = 0;
};

void RosterText(Corpus& corpus) {
    // The values count from 0 and the parser's lines from 1, so values[2] is the third line, the
    // car name.
    OpponentEntry commented = Entry("Viper", "VIPER");
    commented.values[2] += "   // the car";
    commented.comments = {{6, "// between 5 and 6"}, {12, "// after the last"}};
    OpponentEntry glued = Entry("Mamba", "MB");
    // No blank stands between the value and its comment here, unlike the car line above.
    glued.values[3] = "4// glued comment";
    glued.comments = {{1, "x// empty value"}};
    // The qualifier is needed: the function of the same name in this file hides the fixture's.
    corpus.Add("roster_text", "two-entries", gh::fixtures::RosterText({commented, glued}));
    corpus.Add("roster_text", "empty-roster", gh::fixtures::RosterText(std::vector<std::string>{}));
    // A package has no count line: a marker line comes first, then a single entry.
    corpus.Add("roster_text", "package", "// Opponent 7\r\n" + EntryText(commented));
    std::string bare = EntryText(Entry("Falcon", "FAL"));
    std::erase(bare, '\r');
    corpus.Add("roster_text", "lf-only-no-count", bare);
}

// A block size (the first byte, less one) before roster text.
std::string WithBlockSize(std::size_t blockSize, const std::string& text) {
    // Sizes 1 to 256 fit the one byte; 7 is stored as 6.
    return static_cast<char>(blockSize - 1) + text;
}

// Small blocks make lines, CR LF pairs and "//" fall across block edges; a block of one byte
// splits all of them.
void EntryParsers(Corpus& corpus) {
    OpponentEntry commented = Entry("Viper", "VIPER");
    commented.values[2] += "   // the car";
    // Starts with "// Opponen", the prefix of lines that are kept out of an entry's text, yet it
    // is an ordinary comment after the last value.
    commented.comments = {{6, "// between 5 and 6"}, {12, "// Opponents below"}};
    OpponentEntry odd = Entry("Mamba", "MB.PIX");
    odd.values[3] = "4// glued comment";
    // A CR without an LF in the middle of a value, then a comment. The 96 characters reach over at
    // least three blocks of the 33-byte seed.
    odd.values[10] = std::string(40, 'd') + "\r inside // and a comment " + std::string(30, 'c');
    // The second of these is a line of nothing but blanks and a tab, which must not count as a
    // value.
    odd.comments = {{1, "x// empty value"}, {4, "  \t "}};
    const std::string roster = gh::fixtures::RosterText({commented, odd});
    corpus.Add("entry_parsers", "roster-in-7-byte-blocks", WithBlockSize(7, roster));
    corpus.Add("entry_parsers", "roster-in-1-byte-blocks", WithBlockSize(1, roster));
    corpus.Add("entry_parsers", "package-in-33-byte-blocks",
               WithBlockSize(33, "// Opponent 7\r\n" + EntryText(odd)));
    // Lines of two and three blocks of the one-pass reader and more, with "//" in several.
    OpponentEntry wide = Entry("Marlow Falcon", "MARLOW");
    // Adds 175 characters, with the second "//" 83 after the first, so the two can't share a
    // 64-byte block. The value ends at the first one.
    wide.values[2] +=
        " // as raced " + std::string(70, 'r') + " // in 1998 " + std::string(80, 'x');
    // The first "//" comes after 77 characters, so here the value itself is longer than a 64-byte
    // block, and two thirds of the line is comment.
    wide.values[10] = "Quick " + std::string(70, 'q') + " // on the straights " +
                      std::string(70, 's') + " // and in the wet " + std::string(60, 'w');
    wide.comments = {{5, "// " + std::string(130, 'n') + " // a note // on a note"}};
    corpus.Add("entry_parsers", "long-lines-with-several-comments",
               WithBlockSize(64, gh::fixtures::RosterText({wide, commented})));
    std::string bare = EntryText(Entry("Falcon", "FAL"));
    std::erase(bare, '\r');
    // With the CRs gone the last character is an LF; without it the last line is ended only by the
    // end of the input.
    corpus.Add("entry_parsers", "lf-only-without-last-lf",
               WithBlockSize(16, bare.substr(0, bare.size() - 1)));
}

void TwtArchive(Corpus& corpus) {
    corpus.Add("twt_archive", "three-members",
               TwtBuilder().add("a.txt", "12345").add("B.BIN", "12345678").add("c", "123").build());
    corpus.Add("twt_archive", "empty", TwtBuilder().build());
    // The count claims 200 members while the archive holds one.
    corpus.Add("twt_archive", "lying-count", TwtBuilder().add("ONE", "1").setCount(200).build());
    // The second member claims 0x10000, or 65536, bytes but brings only two; the honest one before
    // it should still be readable.
    corpus.Add("twt_archive", "lying-size",
               TwtBuilder()
                   .add("FIRST", "1111")
                   .add(TwtEntry{"SECOND", "22", 0x10000, std::nullopt})
                   .build());
    // The name is 52 letters with no NUL among them. The member after it shows whether the reader
    // keeps its place.
    corpus.Add("twt_archive", "long-name",
               TwtBuilder()
                   .add(TwtEntry{"", "data", std::nullopt, std::string(52, 'N')})
                   .add("next", "x")
                   .build());
    // Two names are exactly alike and a third differs only in case. Each has other data, so it
    // shows which member a lookup took.
    corpus.Add("twt_archive", "twins-and-case",
               TwtBuilder()
                   .add("PIXIES.P16", "one")
                   .add("pixies.p16", "two")
                   .add("PIXIES.P16", "3")
                   .build());
}

// Tiles 0 and 3 belong to the letters A and D. The small "d" relies on names being compared
// without regard to case, and the other four tiles stay missing.
std::vector<PixiesRecord> TwoRecords(const std::string& base) {
    const std::array<std::string, 6> tiles = SplitIntoTiles(Artwork());
    return {{base + "A", tiles[0]}, {base + "d", tiles[3]}};
}

void PixiesWalk(Corpus& corpus) {
    corpus.Add("pixies_walk", "records-a-and-d",
               JoinPixiesInput("car", BuildPixies(TwoRecords("CAR"))));
    // Holds 100 tile bytes where the layout has 8192. The walk needs only the name and its NUL, so
    // tile B is still found and has to be decoded from too little data.
    std::string cut = BuildPixies({{"carB", std::string(100, '\x5A')}});
    corpus.Add("pixies_walk", "short-record", JoinPixiesInput("car", cut));
    std::string noNul = BuildPixies({{"car", ""}});
    // Cuts right after the three letters of "car", before the NUL, so the walk ends without
    // finding a tile.
    noNul.resize(kPixiesHeadSize + kPixiesRecordHeadSize + 3);
    corpus.Add("pixies_walk", "name-without-nul", JoinPixiesInput("car", noNul));
}

void PreviewBuild(Corpus& corpus) {
    const std::string archive =
        TwtBuilder().add(std::string(kPixiesMemberName), BuildPixies(TwoRecords("car"))).build();
    // A single tile is enough, since the check writes the same bytes to each loose file.
    const std::string tile = BuildLoosePix(SplitIntoTiles(Artwork())[1]);
    corpus.Add("preview_build", "archive", JoinPreviewInput(PreviewInput::kArchive, archive, ""));
    // Sets both loose flags, so all six tiles exist, under upper-case names that a case-sensitive
    // file system finds only by a search that ignores case.
    corpus.Add("preview_build", "loose-tiles",
               JoinPreviewInput(PreviewInput::kLooseA | PreviewInput::kLooseOthers |
                                    PreviewInput::kUpperCaseFiles,
                                "", tile));
    // The archive has no tile records, yet it still decides the source, so the loose tile A beside
    // it must not be used. That tile is also cut to 500 bytes.
    corpus.Add("preview_build", "archive-without-pixies",
               JoinPreviewInput(PreviewInput::kArchive | PreviewInput::kLooseA,
                                TwtBuilder().add("OTHER", "x").build(), tile.substr(0, 500)));
}

void GameNames(Corpus& corpus) {
    // Names that climb, start at a root or drive, or mean a device on Windows, where COM with a
    // superscript one (B9) counts as COM1. The control name holds an escape sequence that clears a
    // terminal. Windows drops dots and blanks at the end of a name. The last one has the same
    // accented letter in Windows-1252 (E9) and in UTF-8 (C3 A9).
    const std::vector<std::pair<std::string, std::string>> names = {
        {"climb", "..\\..\\x"},
        {"slash", "../x/y"},
        {"absolute", "/tmp/x"},
        {"drive", "C:\\x"},
        {"device", "CON"},
        {"device-ext", "com\xB9 .txt"},
        {"control", "a\x01\x1B[2Jb"},
        {"dots", "..."},
        {"trailing", "name. . "},
        {"cp1252", "Caf\xE9 \xC3\xA9"},
    };
    for (const auto& [file, name] : names) {
        corpus.Add("game_names", file, name);
    }
}

void ZipAdd(Corpus& corpus) {
    const std::string car = EntryText(Entry("Kestrel", "KES"));
    // The first member is a folder: 040755 is the Unix mode of a directory with the usual
    // permissions. The artwork lies in two different folder layouts, and the text file is neither
    // package nor artwork.
    corpus.Add("zip_add", "package-and-artwork",
               BuildZip({{"Kestrel/", "", std::nullopt, std::nullopt, 040755},
                         {"Kestrel/Kestrel.c2c", car},
                         {"Kestrel/carimage/KESCI.TWT", "artwork"},
                         {"Osprey/OSPCI/PIX16/OSPA.PIX", "tile"},
                         {"read me.txt", "thanks"}}));
    // Each package here holds the same valid entry, so only its name can make a difference. The
    // last member is a link that points out of the folder.
    corpus.Add("zip_add", "hostile-names",
               BuildZip({{"../up.c2c", car},
                         {"/abs.c2c", car},
                         {"C:\\drive.c2c", car},
                         {"NUL.c2c", car},
                         {"ctl\x01.c2c", car},
                         ZipMember::Link("link.c2c", "../../outside")}));
    // Artwork in every shape the game reads, and members one step away from each.
    corpus.Add("zip_add", "artwork-shapes",
               BuildZip({{"cars/WASPCI.TWT", "archive"},
                         {"WASPCI/PIX16/waspf.pix", "tile"},
                         {"WASPCI/PIX16/WASPG.PIX", "no such tile"},
                         {"WASPCI/PIX16/HORNETA.PIX", "another car's tile"},
                         {"WASPCI/PIX32/WASPA.PIX", "another folder"},
                         {"WASPCI/WASPA.PIX", "no tile folder"},
                         {"CI.TWT", "no base name"},
                         {"WASP.TWT", "no CI"}}));
    // The names differ only in case, so they are one file to the game but two on a case-sensitive
    // disk. The extra "x" tells their contents apart.
    corpus.Add("zip_add", "twins", BuildZip({{"Twin.c2c", car}, {"TWIN.C2C", car + "x"}}));
    // States a size of 1 for 100 bytes of data.
    corpus.Add("zip_add", "lying-size",
               BuildZip({{"Liar.c2c", std::string(100, 'x'), std::nullopt, 1}}));
    corpus.Add("zip_add", "empty", BuildZip({}));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS-FOLDER\n", argv[0]);
        return 2;
    }
    // The calls may come in any order, as each function writes only to its own target's folder.
    Corpus corpus(argv[1]);
    RosterText(corpus);
    EntryParsers(corpus);
    TwtArchive(corpus);
    PixiesWalk(corpus);
    PreviewBuild(corpus);
    GameNames(corpus);
    ZipAdd(corpus);
    std::printf("make_corpus: %d seed inputs in %s\n", corpus.Count(), argv[1]);
    return 0;
}
