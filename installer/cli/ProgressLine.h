#pragma once

#include <cstddef>
#include <ostream>
#include <string>

#include "gamedata/UnpackProgress.h"

namespace gh::cli {

// One line of progress on a terminal, rewritten in place and cleared when the work ends. Where
// the stream is no terminal (a pipe, a file) it writes nothing at all.
class ProgressLine {
  public:
    ProgressLine(std::ostream& out, bool terminal);
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // On standard error, when that is a terminal.
    static ProgressLine OnStandardError();

    void Show(const std::string& text);
    // Empties the line, so that other output can be written; the next Show() draws it again.
    void Clear();

  private:
    std::ostream* out_;
    bool terminal_;
    std::size_t shown_ = 0;  // characters on the line now
};

// "LABEL: 12 of 255 members, 3.1 of 200.0 MB" (kB for less than a megabyte).
std::string ProgressText(const std::string& label, const UnpackProgress& progress);

}  // namespace gh::cli
