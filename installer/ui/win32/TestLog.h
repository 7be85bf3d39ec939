#pragma once

#include <string>

namespace gh {

// Lines for the tests that drive the program from outside (where each control is, what was
// reported), appended to the file named by the environment variable GEARHOARD_TEST_LOG. Without
// it nothing is written.
bool TestLogEnabled();
void TestLog(const std::string& line);

}  // namespace gh
