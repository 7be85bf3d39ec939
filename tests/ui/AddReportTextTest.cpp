// What the dialog's box tells of an add whose car another package holds already.
#include "ui/AddReportText.h"

#include <gtest/gtest.h>

namespace gh {
namespace {

// Leaves `car` and `carAlsoIn` as AddedFile defaults them, which makes a plain add; a test wanting
// more to be told fills them in afterwards.
AddedFile Added(std::string source, std::string gamePath) {
    AddedFile file;
    file.source = std::move(source);
    file.gamePath = std::move(gamePath);
    return file;
}

TEST(AddReportText, ACarAnotherPackageHoldsIsToldAndAPlainAddIsNot) {
    AddReport report;
    report.files.push_back(Added("/dl/Osprey.c2c", "Osprey.c2c"));
    EXPECT_EQ(AddReportText(report), std::nullopt);

    AddedFile kestrel = Added("/dl/Kestrel.c2c", "Kestrel (2).C2C");
    // The car's name holds é as the single byte E9, while the told text must carry it as UTF-8, C3
    // A9.
    kestrel.car = "K\xE9strel";
    kestrel.carAlsoIn = {"Kestrel.c2c"};
    report.files.push_back(kestrel);
    const std::optional<ToldText> told = AddReportText(report);
    ASSERT_TRUE(told);
    // The headline counts both files, the plain Osprey add included, though the detail names only
    // Kestrel.
    EXPECT_EQ(told->headline, "All 2 files were added.");
    EXPECT_EQ(told->detail,
              "Added: /dl/Kestrel.c2c as Kestrel (2).C2C: car \"K\xC3\xA9strel\" is also in "
              "Kestrel.c2c, so the available list shows it twice.");
}

}  // namespace
}  // namespace gh
