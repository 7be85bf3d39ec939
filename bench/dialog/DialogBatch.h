#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "support/BenchRun.h"
#include "support/RatioReporter.h"

namespace gh::bench {

// Many rows at once in the Qt dialog on a big folder (`name` "W3" or "W4"): select all and ">",
// select all and "<", the undo and redo of each, and one keystroke of the find box, each against
// its baseline. Registers the pairs (once the dialog is shown) and returns their table lines'
// comparisons.
std::vector<Comparison> RegisterDialogBatches(const std::string& name,
                                              const std::filesystem::path& folder);
// Closes the dialogs and the sessions the pairs used, once they have run.
void ReleaseDialogBatches();

// The find and filter boxes' keystrokes against the 16 ms of a frame, once the pairs have run.
std::vector<std::string> FindKeystrokeLines(const BenchOptions& options, bool& met);

// The peak of the dialog after select all, install, undo and redo, in a process of its own.
std::vector<std::string> MeasureBatchMemory(const BenchOptions& options, bool& met);

// The child's side of it: `gameFolder` as the dialog's folder; prints the peak.
int ReportBatchPeak(const std::filesystem::path& gameFolder);

}  // namespace gh::bench
