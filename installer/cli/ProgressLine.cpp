#include "cli/ProgressLine.h"

#include <cstdio>
#include <iostream>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace gh::cli {
namespace {

bool StandardErrorIsTerminal() {
#ifdef _WIN32
    return _isatty(_fileno(stderr)) != 0;
#else
    return ::isatty(STDERR_FILENO) != 0;
#endif
}

// Bytes in the unit that suits the whole: kB below a megabyte, MB above.
std::string Amount(std::uint64_t bytes, double unit) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(bytes) / unit);
    return text;
}

}  // namespace

ProgressLine::ProgressLine(std::ostream& out, bool terminal) : out_(&out), terminal_(terminal) {}

ProgressLine::~ProgressLine() {
    Clear();
}

ProgressLine ProgressLine::OnStandardError() {
    return ProgressLine(std::cerr, StandardErrorIsTerminal());
}

void ProgressLine::Show(const std::string& text) {
    if (!terminal_) {
        return;
    }
    // Standard output may share the terminal: what it holds goes first.
    std::cout.flush();
    // Spaces rather than an erase sequence, which not every console understands.
    std::string line = "\r" + text;
    if (text.size() < shown_) {
        line.append(shown_ - text.size(), ' ');
        line.append("\r" + text);
    }
    *out_ << line << std::flush;
    shown_ = text.size();
}

void ProgressLine::Clear() {
    if (!terminal_ || shown_ == 0) {
        return;
    }
    *out_ << '\r' << std::string(shown_, ' ') << '\r' << std::flush;
    shown_ = 0;
}

std::string ProgressText(const std::string& label, const UnpackProgress& progress) {
    const bool megabytes = progress.byteCount >= 1'000'000;
    const double unit = megabytes ? 1e6 : 1e3;
    return label + ": " + std::to_string(progress.members) + " of " +
           std::to_string(progress.memberCount) + " members, " + Amount(progress.bytes, unit) +
           " of " + Amount(progress.byteCount, unit) + (megabytes ? " MB" : " kB");
}

}  // namespace gh::cli
