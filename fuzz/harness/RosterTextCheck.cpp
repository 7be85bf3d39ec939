/*
 * Feeds arbitrary bytes to the roster parser and checks the entries by themselves and by a round
 * trip. The bytes are read as a roster, formatted with FormatRoster() and read again, which must
 * give equal entries in the same order. Then the same bytes are read as a car package, whose one
 * entry goes through a like round trip by way of its own text. The helpers return a message, empty
 * when nothing is wrong, and CheckRosterText() stops at the first one.
 */
#include <memory>
#include <string>
#include <vector>

#include "fileio/FileError.h"
#include "fileio/InputFile.h"
#include "harness/FuzzChecks.h"
#include "harness/ScratchGame.h"
#include "roster/LineReader.h"
#include "roster/OpponentParser.h"
#include "roster/RosterFormat.h"

namespace gh::fuzz {
namespace {

// A lookup whose answer depends on the whole name, so a parser handing over the wrong name shows.
std::int32_t Lookup(const std::string& imageBaseName) {
    // The remainder runs from 0 to 999, so the answers run from -1 to 998 and take in the -1 that
    // stands for no preview.
    return static_cast<std::int32_t>(std::hash<std::string>{}(imageBaseName) % 1000) - 1;
}

// What every entry must look like, whatever the text it came from.
std::string CheckEntry(const COpponent& entry) {
    if (entry.m_strCar.empty()) {
        return "an entry without a car name";
    }
    // The name must fill its summary line to the CR LF, so a summary with a longer name does not
    // pass.
    if (entry.m_strSummary.View().find("Car: " + entry.m_strCar + "\r\n") == std::string::npos) {
        return "the summary lacks the car " + Printable(entry.m_strCar);
    }
    if (entry.m_nImage != Lookup(entry.m_strImageName)) {
        return "the preview index is not the lookup's answer for " +
               Printable(entry.m_strImageName);
    }
    // Each turn takes one line and its CR LF off the front. "a\r\nb\r\n" passes in two turns,
    // while "a\r\nb" fails in the second. An empty text passes.
    std::string_view text = entry.m_strText;
    while (!text.empty()) {
        const std::size_t end = text.find("\r\n");
        if (end == std::string_view::npos) {
            return "entry text not ended by CR LF: " + Printable(text);
        }
        const std::string_view line = text.substr(0, end);
        // The search stops at the first CR LF pair, so a lone CR or LF could still sit inside the
        // line. Such a line, like a blank, untrimmed or marker line, might not come back the same
        // when the text is read again.
        if (line.empty() || line != TrimWhiteSpace(line) ||
            line.find_first_of("\r\n") != std::string_view::npos ||
            line.starts_with("// Opponen")) {
            return "entry text holds the line " + Printable(line);
        }
        text.remove_prefix(end + 2);
    }
    return {};
}

// Compares every field the parser fills, the preview index among them; Lookup() gives equal names
// equal answers within a run.
std::string Compare(const COpponent& read, const COpponent& reread) {
    if (read.m_strCar != reread.m_strCar || read.m_strImageName != reread.m_strImageName ||
        read.m_strSummary != reread.m_strSummary || read.m_strText != reread.m_strText ||
        read.m_nImage != reread.m_nImage) {
        return "read back differently: " + Printable(read.m_strText) + " became " +
               Printable(reread.m_strText);
    }
    return {};
}

// Reads a roster as the roster loader does; "" or what went wrong.
std::string ReadRoster(std::string_view bytes, OpponentList& entries) {
    InputFile file = InputFile::FromBytes(std::string(bytes), "roster");
    try {
        SkipCountLine(file);
    } catch (const FileError& error) {
        // Running out of input while skipping the count line is the one accepted failure, and it
        // must carry the name given to FromBytes(). The list then stays empty.
        if (error.Cause() != FileCause::EndOfFile || error.FileName() != "roster") {
            return "a roster without lines gave " + error.Message();
        }
        return {};
    }
    const PreviewLookup lookup = Lookup;
    for (;;) {
        const std::uint64_t before = file.Tell();
        std::unique_ptr<COpponent> entry = ParseOpponent(file, lookup);
        if (!entry) {
            return {};
        }
        // Every entry must use up input, or this loop could go on without end.
        if (file.Tell() <= before) {
            return "an entry was read without moving on";
        }
        if (std::string failure = CheckEntry(*entry); !failure.empty()) {
            return failure;
        }
        entries.push_back(std::move(entry));
    }
}

}  // namespace

std::string CheckRosterText(std::string_view bytes) {
    OpponentList entries;
    if (std::string failure = ReadRoster(bytes, entries); !failure.empty()) {
        return failure;
    }
    OpponentList reread;
    // The saved text goes through the same entry checks, so a fault in formatting shows here even
    // before the two lists are compared.
    if (std::string failure = ReadRoster(FormatRoster(entries), reread); !failure.empty()) {
        return "saved roster: " + failure;
    }
    if (reread.size() != entries.size()) {
        return "saved " + std::to_string(entries.size()) + " entries, read back " +
               std::to_string(reread.size());
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (std::string failure = Compare(*entries[i], *reread[i]); !failure.empty()) {
            return "entry " + std::to_string(i) + " " + failure;
        }
    }

    // A car package: its first entry only, and exporting it gives a package that reads the same.
    InputFile package = InputFile::FromBytes(std::string(bytes), "package.c2c");
    // No count line is skipped here: a package starts with its entry, so the same bytes can give
    // another entry than the roster reading did.
    const std::unique_ptr<COpponent> car = ParseOpponent(package, Lookup);
    if (!car) {
        return {};
    }
    if (std::string failure = CheckEntry(*car); !failure.empty()) {
        return "package: " + failure;
    }
    // The entry's text alone is the exported package, with no count line or marker put in front.
    InputFile exported = InputFile::FromBytes(std::string(car->m_strText), "exported.c2c");
    const std::unique_ptr<COpponent> again = ParseOpponent(exported, Lookup);
    if (!again) {
        return "an exported package holds no entry: " + Printable(car->m_strText);
    }
    if (std::string failure = Compare(*car, *again); !failure.empty()) {
        return "exported package " + failure;
    }
    return {};
}

}  // namespace gh::fuzz
