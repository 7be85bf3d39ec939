#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace gh::cli {

// The command line as UTF-8, which is what the commands expect of car names. Windows hands main()
// its arguments in the ANSI code page, so there they are read again from the wide command line.
class Utf8Arguments {
  public:
    Utf8Arguments(int argc, char** argv);

    int Count() const { return static_cast<int>(pointers_.size()) - 1; }
    char** Values() { return pointers_.data(); }

  private:
    std::vector<std::string> arguments_;
    std::vector<char*> pointers_;
};

// A path given on the command line. A narrow string would be widened byte by byte on Windows, so
// there the UTF-8 is converted to UTF-16 instead.
std::filesystem::path PathFromArgument(const std::string& utf8);

// Makes a Windows console show the UTF-8 the commands print; nothing elsewhere.
void UseUtf8Console();

}  // namespace gh::cli
