/*
 * Appends lines to a file chosen by the environment, opening and closing it for each line, so
 * nothing stays buffered between calls.
 */
#include "TestLog.h"

#include <cstdlib>
#include <fstream>

namespace gh {

namespace {

const char* LogPath() {
    static const char* const path = std::getenv("GEARHOARD_TEST_LOG");
    return path;
}

}  // namespace

bool TestLogEnabled() {
    return LogPath() != nullptr && *LogPath() != '\0';
}

void TestLog(const std::string& line) {
    if (TestLogEnabled()) {
        std::ofstream(LogPath(), std::ios::app) << line << '\n';
    }
}

}  // namespace gh
