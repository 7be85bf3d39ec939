#pragma once

#include <functional>
#include <stdexcept>
#include <string>

namespace gh::cli {

// A command that cannot be carried out as asked (an unknown car, a row that does not exist).
// Thrown before anything was changed. The message is UTF-8.
class CommandError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Runs a command and turns its failure into the exit code: 0, or 1 after a message on stderr.
int RunReportingErrors(const std::function<void()>& command);

}  // namespace gh::cli
