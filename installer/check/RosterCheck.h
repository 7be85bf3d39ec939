#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fileio/GameFolder.h"
#include "fileio/InputFile.h"
#include "roster/COpponent.h"

namespace gh {

// Something the installer will do with a file that its author may not expect.
struct Finding {
    enum class Severity { Warning, Error };

    std::string file;        // the name the file was checked under
    std::uint64_t line = 0;  // from 1; 0 when it is about the file as a whole
    Severity severity = Severity::Warning;
    std::string kind;     // a fixed short name for tools: "no-entry", "lost-character", ...
    std::string message;  // game text (windows-1252), like the values it quotes
};

bool HasErrors(const std::vector<Finding>& findings);

// Reads car packages and rosters the way the installer does, through the same line reader,
// entry parser and count-line rule, and tells where that reading differs from what the text
// appears to say. Only reads.
class RosterCheck {
  public:
    // Opens the file to check; may throw FileError, which becomes a finding.
    using Opener = std::function<InputFile()>;

    // `previewLookup` is the installer's (an entry it gives -1 has no artwork); without one the
    // artwork is not checked.
    RosterCheck(const GameFolder& folder, PreviewLookup previewLookup);

    void CheckPackage(const std::string& name, const Opener& open);
    void CheckRoster(const std::string& name, const Opener& open);
    // A package the installer lists as well, not itself checked: its car only counts when
    // looking for cars that several packages hold.
    void AddOtherPackage(const std::string& name, const Opener& open);

    // A finding of the caller's own, in its place among the files.
    void Add(Finding finding);

    // File by file in the order checked, each file's by line.
    std::vector<Finding> Findings() const;

  private:
    struct FileFindings {
        std::string name;
        std::vector<Finding> findings;
    };
    struct PackageCar {
        std::string car;
        std::size_t file;    // index into files_, or npos for another package
        std::string name;    // the package's name
        std::uint64_t line;  // of the car's value line
        // A checked package's bytes, compared with those of the others of its car; another
        // package is read again from the game folder when its car is held twice.
        std::shared_ptr<const std::string> bytes;
    };
    class Report;

    void AddDuplicateFindings(std::vector<FileFindings>& files) const;

    const GameFolder& folder_;
    PreviewLookup previewLookup_;
    std::vector<FileFindings> files_;
    std::vector<PackageCar> cars_;
};

}  // namespace gh
