#pragma once

#include <functional>
#include <string>
#include <vector>

#include "fileio/FileError.h"
#include "support/FaultInjection.h"

namespace gh::testing {

struct SweepResult {
    long injected = 0;    // attempts in which the armed operation was reached
    long survived = 0;    // of those, the ones after which every promise held
    long operations = 0;  // file operations of the attempt that nothing failed
};

// Fails the n-th counted file operation (create, write, close, rename, remove, mkdir) with
// `systemError`, for n = 1, 2, ... until an attempt gets through without reaching it. `prepare`
// (may be empty) readies each attempt. A fault must reach the caller as a FileError carrying the
// injected code; `promise` then checks what must still hold, given that error. A fault counts as
// survived when the error reached the caller and the promise added no test failure.
//
// The attempt that got through must have done exactly the operations `expected`, in that order
// (writes in a row count as one): a step left out, such as a sync, fails the sweep.
//
// Prints one line per sweep and adds to the process's total, printed when the tests end.
SweepResult SweepFaults(const std::string& what, int systemError,
                        const std::function<void()>& prepare, const std::function<void()>& attempt,
                        const std::function<void(const FileError&)>& promise,
                        const std::vector<faults::Op>& expected);

// Holds the n-th call that names a file (faults::Hold()) for `tries` tries, as another program
// holding it open would, for n = 1, 2, ... until an attempt gets through without reaching it.
// `prepare` (may be empty) readies each attempt. Held for fewer tries than the file layer makes,
// the attempt must succeed all the same, and `succeeded` checks it; held longer, it must fail with
// the in-use cause, and `promise` checks what must still hold. Either way the file layer waits
// at most about two seconds in all. `injected` counts the calls held, `survived` those after which
// every promise held.
SweepResult SweepHolds(const std::string& what, long tries, const std::function<void()>& prepare,
                       const std::function<void()>& attempt,
                       const std::function<void(const FileError&)>& promise,
                       const std::function<void()>& succeeded);

// The operations of the last recording, writes in a row counted as one.
std::vector<faults::Op> RecordedSteps();
std::string Describe(const std::vector<faults::Op>& steps);

}  // namespace gh::testing
