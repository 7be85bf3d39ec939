/*
 * Runs a write path over and over, disturbing a later file operation each time, until one run
 * finishes without reaching the disturbed one. Both sweeps share a shape: prepare, arm, attempt,
 * read the counters, disarm, then judge the outcome by the caller's checks. Whether those checks
 * held is found by comparing the running test's failure count before and after them, so sweeps
 * must run inside a test. Results pass through one function that adds them to a process-wide
 * tally, which is printed once the tests end.
 */
#include "reliability/FaultSweep.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iostream>
#include <optional>

#include "fileio/SystemCalls.h"
#include "support/FaultInjection.h"

namespace gh::testing {
namespace {

struct Tally {
    long injected = 0;
    long survived = 0;
};

// A local static is built on first use, so the tally is ready whichever sweep or teardown asks
// first.
Tally& ProcessTally() {
    static Tally tally;
    return tally;
}

class FaultSummary : public ::testing::Environment {
  public:
    void TearDown() override {
        const Tally& tally = ProcessTally();
        if (tally.injected > 0) {
            std::cout << "fault injection: " << tally.injected << " faults injected, "
                      << tally.survived << " survived\n";
        }
    }
};

// Registered during static initialisation, before the tests run. GoogleTest takes ownership of the
// environment, so nothing here deletes it.
[[maybe_unused]] ::testing::Environment* const summary =
    ::testing::AddGlobalTestEnvironment(new FaultSummary);

// Counts failed parts, fatal and non-fatal, recorded so far in the running test. Callers compare
// two readings, so earlier failures in the same test do not matter.
int FailureCount() {
    const ::testing::TestResult* result =
        ::testing::UnitTest::GetInstance()->current_test_info()->result();
    int failed = 0;
    for (int i = 0; i < result->total_part_count(); ++i) {
        failed += result->GetTestPartResult(i).failed() ? 1 : 0;
    }
    return failed;
}

const char* ErrorName(int systemError) {
    switch (systemError) {
        case EIO:
            return "EIO";
        case ENOSPC:
            return "ENOSPC";
        case EACCES:
            return "EACCES";
        case EROFS:
            return "EROFS";
        default:
            return std::strerror(systemError);
    }
}

// Adds a finished sweep to the process's tally and says what it did.
SweepResult Counted(const std::string& sweep, const char* done, const SweepResult& result) {
    // Zero operations means that the loop ran out of its limit without a clean attempt, or that
    // the attempt did no counted operation. Either way the sweep proved nothing.
    EXPECT_GT(result.operations, 0) << sweep << ": never got through";
    ProcessTally().injected += result.injected;
    ProcessTally().survived += result.survived;
    std::cout << "[  faults  ] " << sweep << ": " << result.injected << " " << done << ", "
              << result.survived << " survived\n";
    return result;
}

}  // namespace

std::vector<faults::Op> RecordedSteps() {
    std::vector<faults::Op> steps;
    for (const faults::Operation& op : faults::Recorded()) {
        // Compares with the last step kept, so Create, Write, Write, Sync becomes Create, Write,
        // Sync, while writes separated by another step stay apart.
        if (!(op.op == faults::Op::Write && !steps.empty() && steps.back() == faults::Op::Write)) {
            steps.push_back(op.op);
        }
    }
    return steps;
}

std::string Describe(const std::vector<faults::Op>& steps) {
    std::string text;
    for (faults::Op op : steps) {
        text += (text.empty() ? "" : ", ") + std::string(faults::Name(op));
    }
    return text;
}

SweepResult SweepFaults(const std::string& what, int systemError,
                        const std::function<void()>& prepare, const std::function<void()>& attempt,
                        const std::function<void(const FileError&)>& promise,
                        const std::vector<faults::Op>& expected) {
    // Far more than any operation here needs: a sweep that never ends is a failure.
    constexpr long kMostOperations = 10000;
    SweepResult result;
    // With six operations, n = 1 to 6 each inject a fault; at n = 7 only six are seen, so the loop
    // ends with injected and operations both 6. Without `prepare`, an attempt starts from whatever
    // the previous one and its promise left.
    for (long n = 1; n <= kMostOperations; ++n) {
        SCOPED_TRACE(what + ", operation " + std::to_string(n) + " failing with " +
                     ErrorName(systemError));
        if (prepare) {
            prepare();
        }
        std::optional<FileError> error;
        // Armed after `prepare`, so that the setup runs with no fault pending.
        faults::Arm(n, systemError);
        faults::StartRecording();
        try {
            attempt();
        } catch (const FileError& caught) {
            error = caught;
        }
        faults::StopRecording();
        const long seen = faults::Count();
        faults::Disarm();
        if (seen < n) {
            EXPECT_FALSE(error) << "failed with nothing failing: " << error->Message();
            // Compared as text so that a mismatch prints readable step names. The recording must
            // outlast both StopRecording() and Disarm().
            EXPECT_EQ(Describe(RecordedSteps()), Describe(expected)) << "the operations done";
            result.operations = seen;
            break;
        }
        ++result.injected;
        // Read after the attempt, so only failures from the checks below count against survival.
        const int failuresBefore = FailureCount();
        if (!error) {
            ADD_FAILURE() << "the fault did not reach the caller";
        } else {
            EXPECT_EQ(error->SystemError(), systemError) << error->Message();
            EXPECT_EQ(error->Cause(), CauseFromSystemError(systemError)) << error->Message();
            promise(*error);
        }
        if (FailureCount() == failuresBefore) {
            ++result.survived;
        }
    }
    return Counted(what + ", " + ErrorName(systemError), "injected", result);
}

SweepResult SweepHolds(const std::string& what, long tries, const std::function<void()>& prepare,
                       const std::function<void()>& attempt,
                       const std::function<void(const FileError&)>& promise,
                       const std::function<void()>& succeeded) {
    constexpr long kMostCalls = 10000;
    // What the waits between all the tries add up to, and the little a human notices past it.
    constexpr long kLongestWait = 2000;
    // Equal counts as outlasting: when every try the file layer makes is refused, none is left to
    // succeed. One fewer, and the last try must get through.
    const bool outlasts = tries >= sys::kMostTries;
    SweepResult result;
    for (long n = 1; n <= kMostCalls; ++n) {
        SCOPED_TRACE(what + ", call " + std::to_string(n) + " held for " + std::to_string(tries) +
                     " tries");
        if (prepare) {
            prepare();
        }
        std::optional<FileError> error;
        faults::Hold(n, tries);
        try {
            attempt();
        } catch (const FileError& caught) {
            error = caught;
        }
        const long seen = faults::HoldableCount();
        const long held = faults::HeldTries();
        const long waited = faults::WaitedMilliseconds();
        const std::string call = faults::HeldCall();
        faults::Disarm();
        if (seen < n) {
            EXPECT_FALSE(error) << "failed with nothing held: " << error->Message();
            result.operations = seen;
            break;
        }
        ++result.injected;
        const int failuresBefore = FailureCount();
        // Stays in scope to the end of this pass, so failures inside `promise` or `succeeded` also
        // name the held call.
        SCOPED_TRACE("held: " + call);
        EXPECT_LE(waited, kLongestWait);
        if (!outlasts) {
            // An exact match shows that the call was retried until the hold ran out.
            EXPECT_EQ(held, tries);
            if (error) {
                ADD_FAILURE() << "a file held for a moment failed: " << error->Message();
            } else {
                succeeded();
            }
        } else if (!error) {
            ADD_FAILURE() << "a file held for good did not fail";
        } else {
            // However long the hold, the file layer must stop at its own limit.
            EXPECT_EQ(held, sys::kMostTries);
            EXPECT_EQ(error->Cause(), FileCause::InUse) << error->Message();
            EXPECT_NE(error->Message().find("in use by another program"), std::string::npos)
                << error->Message();
            promise(*error);
        }
        if (FailureCount() == failuresBefore) {
            ++result.survived;
        }
    }
    return Counted(what + ", held for " + std::to_string(tries) + " tries", "held", result);
}

}  // namespace gh::testing
