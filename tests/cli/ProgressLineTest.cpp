// The progress line: drawn in place on a terminal, cleared at the end, absent elsewhere.
#include "cli/ProgressLine.h"

#include <gtest/gtest.h>

#include <sstream>

namespace gh::cli {
namespace {

TEST(ProgressLine, RewritesOneLineInPlaceAndClearsItAtTheEnd) {
    std::ostringstream terminal;
    {
        ProgressLine line(terminal, true);
        line.Show("unpacking: 1 of 2");
        line.Show("done");  // shorter: the rest of the longer text is blanked
    }
    EXPECT_EQ(terminal.str(),
              "\runpacking: 1 of 2"
              "\rdone             \rdone"
              "\r    \r");
}

TEST(ProgressLine, WritesNothingWhereTheOutputIsNoTerminal) {
    std::ostringstream pipe;
    {
        ProgressLine line(pipe, false);
        line.Show("unpacking: 1 of 2");
        line.Clear();
    }
    EXPECT_EQ(pipe.str(), "");
}

TEST(ProgressLine, TextCountsMembersAndBytesInTheUnitOfTheWhole) {
    EXPECT_EQ(ProgressText("unpacking data.twt", {12, 255, 3'140'000, 200'000'000}),
              "unpacking data.twt: 12 of 255 members, 3.1 of 200.0 MB");
    EXPECT_EQ(ProgressText("extracting a.twt", {1, 6, 1'240, 4'800}),
              "extracting a.twt: 1 of 6 members, 1.2 of 4.8 kB");
}

}  // namespace
}  // namespace gh::cli
