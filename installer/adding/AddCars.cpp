/*
 * Adds packages and zips to the game folder and records what became of them. AddCars runs one
 * Adder over the files in order: a package is checked, named and queued in memory, while a zip is
 * read member by member, its artwork written at once and its packages held back until the archive
 * is closed. CommitWritten later places a whole batch together, so a queued package already has a
 * report row that says Added. If the commit fails, the rows of packages not yet in place are
 * turned to NotAdded; queue and report are tied by row index, so rows must not be moved or removed
 * while packages wait.
 */
#include "adding/AddCars.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "adding/ZipMemberName.h"
#include "fileio/CaseFold.h"
#include "fileio/CodePage.h"
#include "fileio/GamePaths.h"
#include "fileio/InputFile.h"
#include "roster/OpponentParser.h"
#include "roster/PackageName.h"

namespace gh {
namespace {

using Outcome = AddedFile::Outcome;
using Kind = ZipMemberKind::Kind;

constexpr std::string_view kZipExtension = ".zip";

// Goes by way of u8string, so the result is UTF-8 whatever encoding the platform's own paths use.
std::string Utf8Of(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

// How file errors and findings name a file: in the game's code page, like game paths.
std::string GameTextOf(const std::string& utf8) {
    // Text the code page cannot spell stays UTF-8: these names go into messages and findings,
    // where an odd spelling is better than none.
    return Utf8ToWindows1252(utf8).value_or(utf8);
}

std::string MiB(std::uint64_t bytes) {
    // Whole MiB, rounded down: 67108864 bytes give "64 MiB".
    return std::to_string(bytes >> 20) + " MiB";
}

std::string ErrorCount(const std::vector<Finding>& findings) {
    const auto errors = std::count_if(findings.begin(), findings.end(), [](const Finding& f) {
        return f.severity == Finding::Severity::Error;
    });
    return std::to_string(errors) + (errors == 1 ? " error" : " errors");
}

// Whether the file of the game path holds exactly `bytes`.
bool HoldsBytes(const GameFolder& folder, const std::string& gamePath, std::string_view bytes) {
    // A folder of that name counts as different content, so a search for a name goes on past it
    // instead of trying to open it.
    if (folder.IsDirectory(gamePath)) {
        return false;
    }
    InputFile file = folder.Open(gamePath);
    // Sizes are compared first, so a file of another length is told apart without being read.
    if (file.Size() != bytes.size()) {
        return false;
    }
    std::string held;
    held.reserve(bytes.size());
    file.Read(held, bytes.size());
    return held == bytes;
}

void WriteDurably(const GameFolder& folder, const std::string& gamePath, std::string_view bytes) {
    AtomicOutputFile file = folder.Replace(gamePath);
    file.Write(bytes);
    file.Commit(AtomicOutputFile::Durability::Synced);
}

std::string FolderOf(const std::string& gamePath) {
    const std::size_t slash = gamePath.rfind('\\');
    // "A\B\C.PIX" gives "A\B"; a name without a backslash lies in the game folder itself and gives
    // an empty string.
    return slash == std::string::npos ? std::string() : gamePath.substr(0, slash);
}

// The state of one add. It holds references, so the folder, options, lookup and report must
// outlive it. Packages still queued when it is destroyed are dropped, so CommitWritten must be the
// last call.
class Adder {
  public:
    Adder(const GameFolder& folder, const AddOptions& options, const PreviewLookup& lookup,
          AddReport& report)
        : folder_(folder), options_(options), lookup_(lookup), report_(report) {}

    void AddFile(const std::filesystem::path& path) {
        const std::string source = Utf8Of(path);
        if (EndsWithIgnoringCase(source, kPackageExtension)) {
            InputFile file(path, GameTextOf(source));
            // Tested before the read, so that an oversized file is not taken into memory.
            if (file.Size() > kAddedFileLimit) {
                Refuse(source,
                       "it is larger than " + MiB(kAddedFileLimit) + ", which no car package is");
                return;
            }
            std::string bytes;
            file.Read(bytes, static_cast<std::size_t>(file.Size()));
            // Unlike the name for messages, a name the game cannot spell becomes empty here, which
            // makes AddPackage name the package after its car.
            const std::string fileName = Utf8ToWindows1252(Utf8Of(path.filename())).value_or("");
            AddPackage(source, fileName, bytes);
        } else if (EndsWithIgnoringCase(source, kZipExtension)) {
            AddZip(path, source);
        } else {
            Refuse(source, "only car packages (.c2c) and zips of them can be added");
        }
    }

    // Writes the packages waiting since the last commit beside their names and puts them in
    // place, durably, all at once.
    void CommitWritten() {
        // `files` holds plain pointers to what `beside` owns. Each file is on the heap, so the
        // pointers stay good while the vector grows.
        std::vector<std::unique_ptr<AtomicOutputFile>> beside;
        std::vector<AtomicOutputFile*> files;
        std::size_t placed = 0;
        try {
            for (const Written& waiting : written_) {
                // Their names were free when chosen, and the folder has not changed since but for
                // what another program did, which the listing would not show either.
                // Made in place: the file can be neither copied nor moved.
                beside.emplace_back(new AtomicOutputFile(folder_.ReplaceNew(waiting.name)));
                beside.back()->Write(waiting.bytes);
                beside.back()->CloseWritten();
                files.push_back(beside.back().get());
            }
            // The callback's index is that of `files`, which was filled in step with `written_`.
            // Counting what is in place lets the handler below leave those rows as Added: if the
            // third of five fails, `placed` is 2 and rows of the last three are changed.
            AtomicOutputFile::CommitAll(files, [this, &placed](std::size_t i) {
                report_.packages.push_back(written_[i].name);
                placed = i + 1;
            });
        } catch (const FileError&) {
            // The packages not put in place were not added after all, and are told so.
            for (std::size_t i = placed; i < written_.size(); ++i) {
                AddedFile& file = report_.files[written_[i].reportRow];
                file.outcome = Outcome::NotAdded;
                file.gamePath.clear();
                file.reason = "a file error stopped the add before it was in place";
            }
            // Emptied before the error goes on, because AddCars calls CommitWritten once more
            // after an error and would otherwise try the same packages again.
            Forget();
            throw;
        }
        Forget();
    }

  private:
    // The three members describe one queue and must be reset together. `taken_` stays, as names
    // put in place remain taken for the rest of the add.
    void Forget() {
        written_.clear();
        waiting_.clear();
        writtenBytes_ = 0;
    }

    // A package to be written beside its name and committed with others.
    struct Written {
        std::string name;
        std::string bytes;
        // An index and not a pointer, because the report's rows move in memory as more are added.
        std::size_t reportRow;
    };

    // One sync for many packages (of the file system where it can, see CommitAll) and one of the
    // folder, instead of two syncs each; the batch is bounded so that memory does not pile up.
    static constexpr std::size_t kBatchFiles = 4096;
    // The bounds are tested after a package has joined the queue, so it can pass this one: just
    // under 32 MiB waiting plus one package of 64 MiB comes to nearly 96 MiB before the commit.
    static constexpr std::size_t kBatchBytes = 32u << 20;

    // The folder's own files, by name ignoring case, listed once per add and kept up to date with
    // the names this add takes: looking each name up would read the changing folder every time.
    std::unordered_set<std::string>& Taken() {
        // Listed on first use, so an add that queues or names no package does not read the folder
        // here.
        if (!taken_) {
            taken_.emplace();
            for (const std::string& name : folder_.FindEntries("")) {
                taken_->insert(AsciiLower(name));
            }
        }
        return *taken_;
    }

    // The pointer is into `written_` and is good only until the queue next changes. A waiting
    // package is not in the folder yet, so its bytes have to be compared here and not on disk.
    const Written* Waiting(const std::string& name) const {
        const auto found = waiting_.find(AsciiLower(name));
        return found == waiting_.end() ? nullptr : &written_[found->second];
    }

    // The package to be reported next; it is in place once committed.
    void WriteBeside(const std::string& name, const std::string& bytes) {
        Taken().insert(AsciiLower(name));
        // The index is taken before the push below, so it is that of the new element.
        waiting_.emplace(AsciiLower(name), written_.size());
        // The row number is the report's present size, so the caller must push this package's row
        // next, with no other row in between.
        written_.push_back({name, bytes, report_.files.size()});
        writtenBytes_ += bytes.size();
    }

    void Refuse(std::string source, std::string reason) {
        report_.files.push_back(
            {Outcome::Refused, std::move(source), {}, std::move(reason), {}, {}, {}});
    }

    // `fileName` is the name it came under in game text; empty when the game cannot spell it.
    void AddPackage(std::string source, const std::string& fileName, const std::string& bytes) {
        AddedFile added{Outcome::Added, std::move(source), {}, {}, {}, {}, {}};
        const std::string checkedName = GameTextOf(added.source);
        // A new check for each package, so its findings speak of this file alone and no duplicates
        // of other packages in the add are looked for.
        RosterCheck check(folder_, lookup_);
        // The opener refers to `bytes` without copying, which holds because CheckPackage calls it
        // before returning and does not keep it.
        check.CheckPackage(checkedName, [&] { return InputFile::FromBytes(bytes, checkedName); });
        added.findings = check.Findings();
        if (HasErrors(added.findings)) {
            added.outcome = Outcome::Refused;
            added.reason =
                "the installer cannot read it as a car package: " + ErrorCount(added.findings);
            report_.files.push_back(std::move(added));
            return;
        }
        // "KSPYDER.C2C" gives "KSPYDER". The smaller of the two lengths is taken off, so an empty
        // name gives an empty stem instead of wrapping below zero.
        std::string stem = fileName.substr(
            0, fileName.size() - std::min(fileName.size(), std::strlen(kPackageExtension)));
        const bool fits = !stem.empty() && !PackageNameNeedsMending(stem);
        if (stem.empty()) {
            // With no usable file name, the car's own name is used. The bytes are parsed again
            // without a preview lookup, as only that name is wanted.
            InputFile input = InputFile::FromBytes(bytes, checkedName);
            const std::unique_ptr<COpponent> entry = ParseOpponent(input, {});
            stem = entry ? entry->m_strCar : std::string();
        }
        bool free = false;
        const std::string name = FirstPackageFileName(
            stem,
            [&](const std::string& tried) {
                // `free` keeps the answer for the name tried last, so after the search it tells a
                // free name from one that ended the search by holding the same bytes. The queue is
                // asked first, since its names are in Taken() too but have no file to open yet.
                const Written* waiting = Waiting(tried);
                free = !waiting && !Taken().count(AsciiLower(tried));
                // A name holding these very bytes ends the search too: the package is there.
                return free ||
                       (waiting ? waiting->bytes == bytes : HoldsBytes(folder_, tried, bytes));
            },
            fits ? fileName : std::string());
        added.gamePath = name;
        if (!free) {
            added.outcome = Outcome::Skipped;
            // Nothing is written for a skipped package, so warnings about it are not passed on.
            added.findings.clear();
            added.reason = "the game folder holds this package already";
            report_.files.push_back(std::move(added));
            return;
        }
        if (!fits) {
            added.reason = "its name cannot be a file name of the game on every system";
        } else if (name != fileName) {
            added.reason = "another package has its name";
        }
        // Must come directly before the push of the row, whose number it notes. The commit below
        // must come after that push, as a failed commit writes to the row.
        WriteBeside(name, bytes);
        report_.files.push_back(std::move(added));
        if (written_.size() >= kBatchFiles || writtenBytes_ >= kBatchBytes) {
            CommitWritten();
        }
    }

    // Artwork is written at once and not queued, so it is in place before the packages of its zip
    // are checked. The replace question is asked only when a file is there with other bytes;
    // without a callback that file is kept.
    void AddArtwork(std::string source, const ZipMemberKind& member, const std::string& bytes) {
        AddedFile added{Outcome::Added, std::move(source), ArtworkGamePath(member), {}, {}, {}, {}};
        if (folder_.Exists(added.gamePath)) {
            if (HoldsBytes(folder_, added.gamePath, bytes)) {
                added.outcome = Outcome::Skipped;
                added.reason = "the game folder holds this artwork already";
            } else if (!options_.replaceArtwork || !options_.replaceArtwork(added.gamePath)) {
                added.outcome = Outcome::Skipped;
                added.reason = "other artwork is there already and is kept";
            } else {
                WriteDurably(folder_, added.gamePath, bytes);
                added.reason = "it replaces the artwork that was there";
            }
        } else {
            folder_.MakeDirectories(FolderOf(added.gamePath));
            WriteDurably(folder_, added.gamePath, bytes);
        }
        // Pushed after the write, so a write that throws leaves no row claiming the artwork was
        // added.
        report_.files.push_back(std::move(added));
    }

    void AddZip(const std::filesystem::path& path, const std::string& source) {
        // A mistake of the calling program and not a file error, so AddCars does not catch it and
        // it reaches the caller.
        if (!options_.openArchive) {
            throw std::logic_error("a zip to add and no reader of zips handed in");
        }
        const std::uint64_t zipSize = InputFile(path, GameTextOf(source)).Size();
        // A 1 MiB zip may unpack to 200 MiB; one of 50 KiB would get under 10 MiB and is given the
        // 16 MiB floor; one of 2 MiB would get 400 MiB and is held to 256 MiB. The size is
        // compared before multiplying, so a huge zip cannot overflow the product.
        const std::uint64_t ratioLimit = std::max(
            kZipRatioFloor, zipSize > kZipUnpackLimit ? kZipUnpackLimit : zipSize * kZipRatioLimit);
        const std::uint64_t totalLimit = std::min(kZipUnpackLimit, ratioLimit);
        const std::string tooMuch =
            totalLimit == kZipUnpackLimit
                ? "the zip unpacks to more than " + MiB(kZipUnpackLimit) + " in all"
                : "the zip unpacks to more than " + std::to_string(kZipRatioLimit) +
                      " times its own size, as a zip bomb does";
        std::uint64_t unpacked = 0;
        std::unordered_set<std::string> names;
        // Added once the artwork is in, so that the check finds the artwork a package names.
        std::vector<std::pair<std::string, ZipMemberKind>> packages;
        // Runs in step with `packages`: the same index is the same member.
        std::vector<std::string> packageBytes;

        std::unique_ptr<IArchiveMembers> zip = options_.openArchive(path);
        IArchiveMembers::Member header;
        while (zip->Next(header)) {
            std::string memberSource = source + ": " + header.name;
            const ZipMemberKind member = ClassifyZipMember(header.name, header.regularFile);
            if (member.kind == Kind::Folder) {
                continue;
            }
            if (member.kind == Kind::Refused) {
                Refuse(std::move(memberSource), member.reason);
                continue;
            }
            // The name is claimed before the size is looked at, so a second member of that name is
            // refused even when the first turns out too large or is left out.
            if (!names.insert(ZipMemberKey(header.name)).second) {
                Refuse(std::move(memberSource),
                       "another member of the zip has this name, ignoring letter case");
                continue;
            }
            if (member.kind == Kind::Other) {
                report_.files.push_back({Outcome::LeftOut,
                                         std::move(memberSource),
                                         {},
                                         "neither a car package nor a car's artwork",
                                         {},
                                         {},
                                         {}});
                continue;
            }
            // Cannot wrap below zero: a read is limited to what is left, and what it gave is then
            // taken off. Members left out are not unpacked and cost nothing.
            const std::uint64_t left = totalLimit - unpacked;
            const std::uint64_t limit = std::min(kAddedFileLimit, left);
            // With 10 MiB left, a member declared as 20 MiB is refused for the zip's total, but
            // one of 100 MiB for its own size, as it would be too large in any zip.
            const std::string tooLarge = limit == kAddedFileLimit || header.size > kAddedFileLimit
                                             ? "it unpacks to more than " + MiB(kAddedFileLimit)
                                             : tooMuch;
            // The declared size spares a useless read, but it may be wrong, so Read is given the
            // same limit.
            if (header.size > limit) {
                Refuse(std::move(memberSource), tooLarge);
                continue;
            }
            std::string bytes;
            try {
                zip->Read(
                    [&bytes](const void* data, std::size_t size) {
                        bytes.append(static_cast<const char*>(data), size);
                    },
                    limit);
            } catch (const FileError& error) {
                // Only going over the limit refuses the one member; another read error ends the
                // whole add.
                if (error.Cause() != FileCause::Refused) {
                    throw;
                }
                // What was unpacked before the refusal counts too, so many oversized members
                // cannot each use the full allowance.
                unpacked += bytes.size();
                Refuse(std::move(memberSource), tooLarge);
                continue;
            }
            unpacked += bytes.size();
            if (member.kind == Kind::Package) {
                packages.emplace_back(std::move(memberSource), member);
                packageBytes.push_back(std::move(bytes));
            } else {
                AddArtwork(std::move(memberSource), member, bytes);
            }
        }
        // Closes the archive before the packages are checked and written.
        zip.reset();
        for (std::size_t i = 0; i < packages.size(); ++i) {
            AddPackage(std::move(packages[i].first), packages[i].second.baseName, packageBytes[i]);
        }
    }

    const GameFolder& folder_;
    const AddOptions& options_;
    const PreviewLookup& lookup_;
    AddReport& report_;
    std::vector<Written> written_;
    std::unordered_map<std::string, std::size_t> waiting_;  // lower-case name -> written_ index
    // Bytes of the packages in `written_`, kept so that the batch bound needs no sum over the
    // queue.
    std::size_t writtenBytes_ = 0;
    std::optional<std::unordered_set<std::string>> taken_;
};

}  // namespace

bool AddReport::AnyRefused() const {
    // Files skipped, left out or stopped by a file error do not count as refused.
    return std::any_of(files.begin(), files.end(),
                       [](const AddedFile& file) { return file.outcome == Outcome::Refused; });
}

AddReport AddCars(const GameFolder& folder, const std::vector<std::filesystem::path>& files,
                  const AddOptions& options, const PreviewLookup& previewLookup) {
    AddReport report;
    Adder adder(folder, options, previewLookup, report);
    try {
        for (const std::filesystem::path& file : files) {
            adder.AddFile(file);
        }
        // Places the last batch, which has usually reached neither bound.
        adder.CommitWritten();
    } catch (const FileError& error) {
        report.error = error;
        // What was written before the error is added all the same.
        try {
            // If the error came from a commit, the queue is already empty and nothing is tried
            // twice. A second error is dropped: the report keeps the first, and CommitWritten has
            // already marked the rows it concerns.
            adder.CommitWritten();
        } catch (const FileError&) {
        }
    }
    return report;
}

}  // namespace gh
