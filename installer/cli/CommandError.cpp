#include "cli/CommandError.h"

#include <functional>
#include <iostream>

#include "fileio/FileError.h"

namespace gh::cli {

int RunReportingErrors(const std::function<void()>& command) {
    try {
        command();
        return 0;
    } catch (const FileError& error) {
        // The message is already UTF-8 (the file layer converts the game path in it).
        std::cerr << "gearhoard-cli: " << error.Message() << '\n';
    } catch (const CommandError& error) {
        std::cerr << "gearhoard-cli: " << error.what() << '\n';
    }
    return 1;
}

}  // namespace gh::cli
