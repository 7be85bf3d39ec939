#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "support/BenchRun.h"
#include "support/RatioReporter.h"

namespace gh::bench {

// Many rows at once in the Qt dialog on W3: select all and ">", its undo and redo, and one
// keystroke of the find box, each against its baseline. Registers the pairs (once the dialog is
// shown) and returns their table lines' comparisons.
std::vector<Comparison> RegisterDialogBatches(const std::filesystem::path& w3);
// Closes the dialog and the session the pairs used, once they have run.
void ReleaseDialogBatches();

// The find box's keystrokes against the 16 ms of a frame, once the pairs have run.
std::vector<std::string> FindKeystrokeLine(const BenchOptions& options, bool& met);

// The peak of the dialog after select all, install, undo and redo, in a process of its own.
std::vector<std::string> MeasureBatchMemory(const BenchOptions& options, bool& met);

// The child's side of it: `gameFolder` as the dialog's folder; prints the peak.
int ReportBatchPeak(const std::filesystem::path& gameFolder);

}  // namespace gh::bench
