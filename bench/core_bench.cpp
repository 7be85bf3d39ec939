// bench-core --w1 DIR --w2 DIR --scratch DIR [--only load,unpack,save,parsing]: the core's load,
// unpack, save and parsing, each against the plainest code that moves the same bytes (see
// support/PlainIo.h).
#include <filesystem>
#include <iostream>
#include <stdexcept>

#include "fileio/GameFolder.h"
#include "gamedata/TwtArchive.h"
#include "roster/CRoster.h"
#include "roster/LineReader.h"
#include "roster/MemoryListView.h"
#include "roster/OpponentParser.h"
#include "roster/RosterFormat.h"
#include "scale/ScaleFolder.h"
#include "support/BenchRun.h"
#include "support/CoreLoad.h"
#include "support/PlainIo.h"

namespace fs = std::filesystem;
using namespace gh;
using namespace gh::bench;

namespace {

void Check(bool condition, const std::string& what) {
    if (!condition) {
        throw std::runtime_error("benchmark check failed: " + what);
    }
}

std::string Count(std::size_t n) {
    const std::string digits = std::to_string(n);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            grouped += ',';
        }
        grouped += digits[i];
    }
    return grouped;
}

std::vector<Comparison> RegisterLoad(const fs::path& w1) {
    const std::vector<fs::path> files = FilesOfLoad(w1);
    const CoreLoadResult expected = LoadCore(w1);
    const std::uint64_t bytes = ReadEveryByte(files);
    Check(expected.available > 0 && expected.installed > 0 && expected.pictures > 0, "W1 loads");
    RegisterPair(
        "load",
        [w1, expected] {
            CoreLoadResult result;
            const double seconds = SecondsOf([&] { result = LoadCore(w1); });
            Check(result.available == expected.available && result.pictures == expected.pictures,
                  "load repeats itself");
            return seconds;
        },
        [files, bytes] {
            std::uint64_t read = 0;
            const double seconds = SecondsOf([&] { read = ReadEveryByte(files); });
            Check(read == bytes, "every byte read");
            return seconds;
        });
    return {{"load: LoadAvailable + LoadInstalled on W1 (" + Count(expected.available) +
                 " packages, " + Count(expected.installed) + " roster entries, " +
                 Count(static_cast<std::size_t>(expected.pictures)) +
                 " previews built) vs reading every byte of its " + Count(files.size()) +
                 " files (open, read, close each)",
             "load", 2.0}};
}

std::vector<Comparison> RegisterUnpack(const fs::path& w2) {
    const fs::path archivePath = w2 / "data.twt";
    const std::vector<PlainMember> members = ListArchive(archivePath);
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
    Check(unpack() == members.size(), "every member unpacked");
    copy();
    RegisterPair(
        "unpack", [unpack] { return SecondsOf(unpack); }, [copy] { return SecondsOf(copy); });
    return {{"unpack: UnpackAll of W2's data.twt (" + Count(members.size()) + " members, " +
                 Count(fs::file_size(archivePath) / 1000000) +
                 " MB) vs copying the same bytes into the same folder in 1 MiB blocks",
             "unpack", 1.3}};
}

std::vector<Comparison> RegisterSave(const fs::path& w1, const fs::path& scratch) {
    const fs::path folderPath = scratch / "save";
    fs::create_directories(folderPath / "data");
    fs::copy_file(w1 / "data" / "opponent.txt", folderPath / "data" / "opponent.txt",
                  fs::copy_options::overwrite_existing);
    // Lives as long as the benchmarks: it is what Save() writes out.
    static const GameFolder folder(folderPath);
    static MemoryListView available;
    static MemoryListView installed;
    static CRoster roster(folder, available, installed);
    roster.LoadInstalled();
    const std::string bytes = FormatRoster(roster.Installed());
    const fs::path target = folderPath / "data" / "opponent.txt";
    roster.Save();
    Check(ReadWholeFile(target) == bytes, "Save() writes the formatted roster");

    const auto save = [] { return SecondsOf([] { roster.Save(); }); };
    const auto saveUnsynced = [] {
        return SecondsOf([] {
            AtomicOutputFile file = folder.Replace(CRoster::kRosterPath);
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
    const std::string text = ScaleRosterText(megabytes << 20);
    const fs::path rosterPath = folderPath / "data" / "opponent.txt";
    WriteOnce(rosterPath, text, false);
    auto parse = [folderPath] {
        const GameFolder folder(folderPath);
        InputFile file = folder.Open(CRoster::kRosterPath);
        SkipCountLine(file);
        std::size_t entries = 0;
        while (ParseOpponent(file, {})) {
            ++entries;
        }
        return entries;
    };
    const std::size_t entries = parse();
    const std::uint64_t lines = CountLines(rosterPath);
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
             "parse", 3.0}};
}

}  // namespace

int main(int argc, char** argv) {
    const BenchOptions options = ParseOptions(argc, argv, {"w1", "w2", "scratch"});
    try {
        const fs::path scratch = options.folders.at("scratch");
        fs::create_directories(scratch);
        std::vector<Comparison> comparisons;
        const auto add = [&](const std::vector<Comparison>& part) {
            comparisons.insert(comparisons.end(), part.begin(), part.end());
        };
        if (Wanted(options, "load")) {
            add(RegisterLoad(options.folders.at("w1")));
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
        return RunComparisons(options, comparisons);
    } catch (const std::exception& error) {
        std::cerr << "bench-core: " << error.what() << "\n";
        return 2;
    }
}
