// bench-core --w1 DIR --w2 DIR --w3 DIR [--w4 DIR] --scratch DIR --cli GEARHOARD-CLI
// [--only load,unpack,save,parsing,memory,list]: the core's load, unpack, save and parsing, each
// against the plainest code that moves the same bytes (see support/PlainIo.h), and the peak memory
// and the growth of gearhoard-cli listing a collection.
#include <filesystem>
#include <iostream>
#include <stdexcept>

#include "fileio/GameFolder.h"
#include "fileio/GamePaths.h"
#include "gamedata/TwtArchive.h"
#include "roster/CRoster.h"
#include "roster/LineReader.h"
#include "roster/OpponentParser.h"
#include "roster/RosterFormat.h"
#include "scale/ScaleFolder.h"
#include "support/BenchRun.h"
#include "support/ChildPeak.h"
#include "support/CoreLoad.h"
#include "support/PeakMemory.h"
#include "support/PlainIo.h"

namespace fs = std::filesystem;
using namespace gh;
using namespace gh::bench;

namespace {

// The load on W4, against the same baseline: how it grows on to the largest collections.
std::vector<Comparison> RegisterLoadW4(const fs::path& w4) {
    // The lists, counts and byte totals are gathered once, outside the timer, and the closures
    // copy them, so neither side depends on locals of this function when it runs later.
    const std::vector<fs::path> texts = PackagesAndRoster(w4);
    const std::vector<fs::path> archives = PictureArchives(w4);
    const CoreLoadResult expected = LoadCore(w4);
    const std::uint64_t textBytes = ReadEveryByte(texts);
    RegisterPair(
        "load-w4",
        [=] {
            CoreLoadResult result;
            const double seconds = SecondsOf([&] { result = LoadCore(w4); });
            // Compared after the timer has stopped, so the check adds nothing to the load's
            // seconds. A load that finds a different number of packages would make the two sides
            // do unequal work.
            Check(result.available == expected.available, "load repeats itself");
            return seconds;
        },
        [=] {
            return SecondsOf([&] {
                Check(ReadEveryByte(texts) == textBytes, "every byte read");
                Check(CountExisting(archives) == archives.size(), "the artwork is there");
            });
        });
    PlotPair("load-w4", "load", expected.available);
    // The last value is 0 where judged pairs carry a ratio such as 1.3, as with the other pairs
    // given for information.
    return {{"load on W4 (" + Count(expected.available) + " packages, " +
                 Count(expected.installed) + " roster entries, " +
                 Count(static_cast<std::size_t>(expected.pictures)) +
                 " pictures) vs the same baseline on W4",
             "load-w4", 0}};
}

// `gearhoard-cli list --json` on W4 against W3, each per car, in processes of their own: a
// listing that grows as the collection does gives 1.
std::vector<Comparison> RegisterListGrowth(const fs::path& cli, const fs::path& w3,
                                           const fs::path& w4) {
    const auto cars = [](const fs::path& folder) {
        // One of the listed files is the roster, so 1,001 files mean 1,000 cars. The folder must
        // hold at least one package, since the result is used as a divisor below.
        return static_cast<double>(PackagesAndRoster(folder).size() - 1);
    };
    const double cars3 = cars(w3);
    const double cars4 = cars(w4);
    // Takes the time of a whole run of the program, so starting the process counts as well as the
    // listing.
    const auto list = [cli](const fs::path& folder) {
        return SecondsOfProgram({cli.string(), "-C", folder.string(), "list", "--json"});
    };
    // One run on each folder with its time thrown away, so that the first measured run of neither
    // side is the first to touch that folder's files.
    list(w3);
    list(w4);
    // Each side divides its seconds by its own number of cars. With 1,000 cars in 2 s and 10,000
    // in 20 s, both give 0.002 and the ratio is 1; a listing that grew with the square of the cars
    // would take 200 s and give 10.
    RegisterPair(
        "list-growth", [=] { return list(w4) / cars4; }, [=] { return list(w3) / cars3; });
    return {
        {"growth: `gearhoard-cli list --json` on W4, per car, vs the same on W3, per car (a "
         "process of its own each; times given per car)",
         "list-growth", 1.1}};
}

// Registers four pairs over two folders: W1 against the least work a load can do, W1 against
// reading the artwork as well, W3 against its own least work, and W3 against W1 per entry. The
// reference loads and byte totals are taken first, and each later run has to reproduce them. W1
// must hold packages, roster entries and pictures, or the first check fails.
std::vector<Comparison> RegisterLoad(const fs::path& w1, const fs::path& w3) {
    const std::vector<fs::path> texts = PackagesAndRoster(w1);
    const std::vector<fs::path> archives = PictureArchives(w1);
    // Packages, roster and picture archives in one list, used only by the baseline that reads the
    // artwork too.
    std::vector<fs::path> everything = texts;
    everything.insert(everything.end(), archives.begin(), archives.end());
    const std::vector<fs::path> texts3 = PackagesAndRoster(w3);
    const std::vector<fs::path> archives3 = PictureArchives(w3);
    const CoreLoadResult expected = LoadCore(w1);
    const CoreLoadResult expected3 = LoadCore(w3);
    const std::uint64_t textBytes = ReadEveryByte(texts);
    const std::uint64_t textBytes3 = ReadEveryByte(texts3);
    const std::uint64_t allBytes = ReadEveryByte(everything);
    Check(expected.available > 0 && expected.installed > 0 && expected.pictures > 0, "W1 loads");
    // The baseline only looks whether the artwork exists. If loading built pictures, the pair
    // would set that building against a mere look, and the ratio would no longer describe the
    // load.
    Check(expected.built == 0 && expected3.built == 0, "loading builds no picture");
    Check(CountExisting(archives) == archives.size(), "W1's artwork is there");

    // Shared by the W1, W3 and growth pairs. Both the package count and the picture count must
    // match the reference load of the same folder, and they are compared outside the timer.
    const auto load = [](const fs::path& folder, const CoreLoadResult& wanted) {
        CoreLoadResult result;
        const double seconds = SecondsOf([&] { result = LoadCore(folder); });
        Check(result.available == wanted.available && result.pictures == wanted.pictures,
              "load repeats itself");
        return seconds;
    };
    // What the load has to do at the least: read the packages and the roster, and look once
    // whether each picture's artwork is there.
    const auto readAndLook = [](const std::vector<fs::path>& files, std::uint64_t bytes,
                                const std::vector<fs::path>& artwork) {
        // The checks sit inside the timer because they consume the results on the spot; each costs
        // one integer comparison beside the file work.
        return SecondsOf([&] {
            Check(ReadEveryByte(files) == bytes, "every byte read");
            Check(CountExisting(artwork) == artwork.size(), "the artwork is there");
        });
    };
    RegisterPair(
        "load", [=] { return load(w1, expected); },
        [=] { return readAndLook(texts, textBytes, archives); });
    RegisterPair(
        "load-vs-reading-artwork", [=] { return load(w1, expected); },
        [=] {
            return SecondsOf([&] { Check(ReadEveryByte(everything) == allBytes, "all read"); });
        });
    RegisterPair(
        "load-w3", [=] { return load(w3, expected3); },
        [=] { return readAndLook(texts3, textBytes3, archives3); });
    // Per car, so that a load that grows as the collection does gives 1.
    const double cars1 = static_cast<double>(expected.available + expected.installed);
    const double cars3 = static_cast<double>(expected3.available + expected3.installed);
    // Only the W3 side is scaled, which leaves the baseline as W1's plain seconds. With 1,000
    // entries in W1 and 10,000 in W3, a W3 load of 0.5 s counts as 0.05 s, and the ratio is 1 if
    // W1 loads in 0.05 s. Available and installed entries are added together, so a car in both
    // lists counts twice.
    RegisterPair(
        "load-growth", [=] { return load(w3, expected3) * cars1 / cars3; },
        [=] { return load(w1, expected); });

    // Both pairs go under the one plot name "load", each at its own package count; RegisterLoadW4
    // adds its point under the same name.
    PlotPair("load", "load", expected.available);
    PlotPair("load-w3", "load", expected3.available);
    const auto folderText = [](const CoreLoadResult& result) {
        return Count(result.available) + " packages, " + Count(result.installed) +
               " roster entries, " + Count(static_cast<std::size_t>(result.pictures)) + " pictures";
    };
    return {
        {"load: LoadAvailable + LoadInstalled on W1 (" + folderText(expected) +
             ") vs reading every byte of its " + Count(texts.size()) +
             " packages and roster (open, read, close each) and looking once whether each of "
             "its " +
             Count(archives.size()) + " picture archives exists",
         "load", 1.3},
        {"load on W1 vs reading every byte of those files and of the picture archives too "
         "(the baseline before pictures were built when first drawn)",
         "load-vs-reading-artwork", 0},
        {"load on W3 (" + folderText(expected3) + ") vs the same baseline on W3", "load-w3", 0},
        {"growth: load on W3, per car, vs load on W1, per car (both given per W1's " +
             Count(static_cast<std::size_t>(cars1)) + " entries)",
         "load-growth", 1.2},
    };
}

// Compares unpacking an archive with a plain copy of its members. Both sides write to the data
// folder inside W2 itself, so this folder is changed by the run.
std::vector<Comparison> RegisterUnpack(const fs::path& w2) {
    const fs::path archivePath = w2 / "data.twt";
    const std::vector<PlainMember> members = ListArchive(archivePath);
    // Opening the folder and the archive, making the target folder and closing are all part of the
    // timed work. The returned count is used by the check below; the timed runs discard it.
    auto unpack = [w2] {
        const GameFolder folder(w2);
        TwtArchive archive;
        archive.Open(folder, "data.twt");
        folder.MakeDirectories("data");
        const std::size_t written = archive.UnpackAll(folder, "data");
        archive.Close();
        return written;
    };
    auto copy = [archivePath, members, w2] { CopyMembers(archivePath, members, w2 / "data"); };
    // Both sides run once before the pair is registered. The output files then exist already, and
    // neither side's first timed run has to fill an empty folder.
    Check(unpack() == members.size(), "every member unpacked");
    copy();
    RegisterPair(
        "unpack", [unpack] { return SecondsOf(unpack); }, [copy] { return SecondsOf(copy); });
    return {{"unpack: UnpackAll of W2's data.twt (" + Count(members.size()) + " members, " +
                 Count(fs::file_size(archivePath) / 1000000) +
                 " MB) vs copying the same bytes into the same folder in 1 MiB blocks, then "
                 "syncing once",
             "unpack", 1.3}};
}

// Saves a copy of W1's roster under the scratch folder, so W1 itself is only read. The roster is
// loaded once and not edited, which keeps the bytes the same in each repetition.
std::vector<Comparison> RegisterSave(const fs::path& w1, const fs::path& scratch) {
    const fs::path folderPath = scratch / "save";
    fs::create_directories(folderPath / "data");
    // Without overwrite_existing the copy would throw when the scratch folder still holds the
    // roster of an earlier run.
    fs::copy_file(w1 / "data" / "opponent.txt", folderPath / "data" / "opponent.txt",
                  fs::copy_options::overwrite_existing);
    // Lives as long as the benchmarks: it is what Save() writes out.
    static const GameFolder folder(folderPath);
    // Both statics are initialised on the first call only, so a second call with another scratch
    // folder would still save into the first. Being static, they also need no capture in the
    // closures below.
    static CRoster roster(folder);
    roster.LoadInstalled();
    const std::string bytes = FormatRoster(roster.Installed());
    const fs::path target = folderPath / "data" / "opponent.txt";
    roster.Save();
    // Shows that the plain writes, which get these bytes ready made, put down the same content as
    // Save().
    Check(ReadWholeFile(target) == bytes, "Save() writes the formatted roster");

    const auto save = [] { return SecondsOf([] { roster.Save(); }); };
    // Goes through the temporary file and the rename by hand, but commits with Flushed, to show
    // what those steps cost without the sync. Formatting the roster is inside this timer, whereas
    // the plain writes receive formatted bytes.
    const auto saveUnsynced = [] {
        return SecondsOf([] {
            AtomicOutputFile file = folder.Replace(kRosterPath);
            file.Write(FormatRoster(roster.Installed()));
            file.Commit(AtomicOutputFile::Durability::Flushed);
        });
    };
    const auto writeSynced = [target, bytes] {
        return SecondsOf([&] { WriteOnce(target, bytes, true); });
    };
    const auto write = [target, bytes] {
        return SecondsOf([&] { WriteOnce(target, bytes, false); });
    };
    // The first pair syncs on both sides, the second on Save()'s side only, and the third on
    // neither, so together they separate the price of the sync from that of the other steps.
    RegisterPair("save", save, writeSynced);
    RegisterPair("save-vs-unsynced-write", save, write);
    RegisterPair("save-unsynced", saveUnsynced, write);
    const std::string entries =
        Count(roster.Installed().size()) + " entries, " + Count(bytes.size() / 1000) + " kB";
    return {
        {"save: Save() of " + entries +
             " (temporary file, fsync, rename) vs writing the same bytes once, also with fsync",
         "save", 2.0},
        {"save: Save() vs writing the same bytes once without fsync", "save-vs-unsynced-write", 0},
        {"save without its fsync (the same steps, Durability::Flushed) vs writing the bytes once "
         "without fsync",
         "save-unsynced", 0},
    };
}

std::vector<Comparison> RegisterParsing(const fs::path& scratch, std::size_t megabytes) {
    const fs::path folderPath = scratch / "parse";
    fs::create_directories(folderPath / "data");
    // The shift counts in units of 1,048,576 bytes while the label divides by 1,000,000: a text of
    // 20 << 20 = 20,971,520 bytes is shown as 20 MB, the fraction being dropped.
    const std::string text = ScaleRosterText(megabytes << 20);
    const fs::path rosterPath = folderPath / "data" / "opponent.txt";
    WriteOnce(rosterPath, text, false);
    // Opens the file anew for each run, since parsing consumes it. The count line has to be
    // skipped before the first entry is parsed, and the loop ends at the first call that yields no
    // entry. Entries are counted and dropped, so keeping a roster in memory is not measured.
    auto parse = [folderPath] {
        const GameFolder folder(folderPath);
        InputFile file = folder.Open(kRosterPath);
        SkipCountLine(file);
        std::size_t entries = 0;
        while (ParseOpponent(file, {})) {
            ++entries;
        }
        return entries;
    };
    const std::size_t entries = parse();
    const std::uint64_t lines = CountLines(rosterPath);
    // Bounds the entries by the size of the text: 1,000 entries are accepted only if the file has
    // more than 11,000 lines.
    Check(entries > 0 && lines > entries * 11, "the roster parses");
    RegisterPair(
        "parse",
        [parse, entries] {
            std::size_t parsed = 0;
            const double seconds = SecondsOf([&] { parsed = parse(); });
            Check(parsed == entries, "parsing repeats itself");
            return seconds;
        },
        [rosterPath, lines] {
            std::uint64_t counted = 0;
            const double seconds = SecondsOf([&] { counted = CountLines(rosterPath); });
            Check(counted == lines, "line count repeats itself");
            return seconds;
        });
    return {{"parsing: ParseOpponent over a " + Count(text.size() / 1000000) + " MB roster (" +
                 Count(entries) + " entries, in the page cache) vs counting its " + Count(lines) +
                 " lines in one pass",
             "parse", 2.0}};
}

// The peak memory of `gearhoard-cli list --json`.
std::vector<std::string> MeasureListMemory(const BenchOptions& options, bool& met) {
    const std::string cli = options.folders.at("cli").string();
    return MeasurePeakMemory(
        options,
        {"list-memory", 32 << 20,
         [](const std::string& name, std::size_t packages) {
             return "peak memory: `gearhoard-cli list --json` on " + name + " (" + Count(packages) +
                    " packages and their roster), in a process of its own (maximum resident set) "
                    "vs the bytes of those files";
         },
         [cli](const fs::path& folder) {
             // Peak resident size is a high-water mark of a whole process, so the listing runs in
             // a child; measured here, it would include what the other benchmarks had used.
             return PeakMemoryOfProgram({cli, "-C", folder.string(), "list", "--json"});
         }},
        met);
}

}  // namespace

// Each wanted part prepares its data and registers its pairs, and the descriptions it returns are
// gathered in one list. RunComparisons comes after all of them, because it needs that complete
// list.
int main(int argc, char** argv) {
    const BenchOptions options =
        ParseOptions(argc, argv, {"w1", "w2", "w3", "scratch", "cli"}, {"w4"});
    const bool hasW4 = options.folders.count("w4") != 0;
    try {
        const fs::path scratch = options.folders.at("scratch");
        fs::create_directories(scratch);
        std::vector<Comparison> comparisons;
        const auto add = [&](const std::vector<Comparison>& part) {
            comparisons.insert(comparisons.end(), part.begin(), part.end());
        };
        if (Wanted(options, "load")) {
            add(RegisterLoad(options.folders.at("w1"), options.folders.at("w3")));
            if (hasW4) {
                add(RegisterLoadW4(options.folders.at("w4")));
            }
        }
        // Growth needs two sizes of collection, so without W4 this part adds nothing, even when it
        // is asked for by name.
        if (Wanted(options, "list") && hasW4) {
            add(RegisterListGrowth(options.folders.at("cli"), options.folders.at("w3"),
                                   options.folders.at("w4")));
        }
        if (Wanted(options, "unpack")) {
            add(RegisterUnpack(options.folders.at("w2")));
        }
        if (Wanted(options, "save")) {
            add(RegisterSave(options.folders.at("w1"), scratch));
        }
        if (Wanted(options, "parsing")) {
            add(RegisterParsing(scratch, options.smoke ? 1 : 20));
        }
        // The memory measurement is not a timed pair, so it is handed over as a callback that
        // returns its own table lines and reports through `met`. Capturing by reference is enough,
        // as options outlives the call.
        if (Wanted(options, "memory")) {
            return RunComparisons(options, comparisons,
                                  [&](bool& met) { return MeasureListMemory(options, met); });
        }
        return RunComparisons(options, comparisons);
    } catch (const std::exception& error) {
        // An exception while preparing or running ends the program with exit code 2 and its
        // message on the error stream.
        std::cerr << "bench-core: " << error.what() << "\n";
        return 2;
    }
}
