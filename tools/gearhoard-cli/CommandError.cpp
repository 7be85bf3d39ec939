#include "CommandError.h"

#include <functional>
#include <iostream>

#include "ConsoleText.h"
#include "fileio/FileError.h"

namespace gh::cli {

int RunReportingErrors(const std::function<void()>& command) {
    try {
        command();
        return 0;
    } catch (const FileError& error) {
        // File errors name game paths, which are in the game's code page.
        std::cerr << "gearhoard-cli: " << ToUtf8(error.Message()) << '\n';
    } catch (const CommandError& error) {
        std::cerr << "gearhoard-cli: " << error.what() << '\n';
    }
    return 1;
}

}  // namespace gh::cli
