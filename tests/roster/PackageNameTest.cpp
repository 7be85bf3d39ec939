/*
 * Checks how a car name becomes the file name of a package. The name is mended first, then gets a
 * number from 2 upwards and the extension. FreePackageFileName looks for the first such name not
 * taken in a folder, and FirstPackageFileName leaves that decision to a callback.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "roster/PackageName.h"
#include "support/TempFolder.h"

namespace gh {
namespace {

// How a car name is made a file name is the file layer's (GameFileNameTest); here what a package
// adds to it.
TEST(PackageName, IsTheMendedCarNameNumberedFromTwo) {
    struct Case {
        std::string car;
        long number;
        std::string file;
        bool mended;
    };
    // The number goes after the mended name: "Dot ends. " with 3 first loses its dot and space,
    // then becomes "Dot ends (3).C2C". The flag tells about the car name alone, so a number does
    // not set it.
    for (const Case& c : std::vector<Case>{
             {"Falcon GT", 1, "Falcon GT.C2C", false},
             {"Falcon GT", 2, "Falcon GT (2).C2C", false},
             {"Falcon GT", 12, "Falcon GT (12).C2C", false},
             {"a?b", 1, "a_b.C2C", true},
             {"Dot ends. ", 3, "Dot ends (3).C2C", true},
             {"CON", 2, "_CON (2).C2C", true},
             {"", 1, "_.C2C", true},
             {"Caf\xE9 R\xF6mer", 1, "Caf\xE9 R\xF6mer.C2C", false},
         }) {
        EXPECT_EQ(PackageFileName(c.car, c.number), c.file) << '"' << c.car << '"';
        // Left out, the number is 1, which adds nothing to the name.
        if (c.number == 1) {
            EXPECT_EQ(PackageFileName(c.car), c.file);
        }
        EXPECT_EQ(PackageNameNeedsMending(c.car), c.mended);
    }
}

TEST(PackageName, SkipsNamesTakenInAnyLetterCase) {
    testing::TempFolder temp;
    GameFolder folder(temp.Path());
    EXPECT_EQ(FreePackageFileName(folder, "Viper"), "Viper.C2C");

    temp.Write("viper.c2c", "another car");
    EXPECT_EQ(FreePackageFileName(folder, "Viper"), "Viper (2).C2C");

    temp.Write("VIPER (2).C2C", "a third car");
    std::filesystem::create_directory(temp.Path() / "Viper (3).c2c");  // not a file, still taken
    EXPECT_EQ(FreePackageFileName(folder, "Viper"), "Viper (4).C2C");
    // "Viper/" is mended before the folder is searched, and "Viper_" is still free.
    EXPECT_EQ(FreePackageFileName(folder, "Viper/"), "Viper_.C2C");
}

TEST(PackageName, AGivenNameIsTriedFirstAsItIsSpelled) {
    std::vector<std::string> tried;
    const auto acceptsThird = [&tried](const std::string& name) {
        tried.push_back(name);
        return tried.size() == 3;
    };
    // The given name stands in for the unnumbered one, so "Kestrel.C2C" is not tried at all.
    EXPECT_EQ(FirstPackageFileName("Kestrel", acceptsThird, "kestrel.c2c"), "Kestrel (3).C2C");
    EXPECT_EQ(tried,
              (std::vector<std::string>{"kestrel.c2c", "Kestrel (2).C2C", "Kestrel (3).C2C"}));
    // The callback accepts by the length of this list, so it must be empty for the count to start
    // again.
    tried.clear();
    EXPECT_EQ(FirstPackageFileName("Kes?trel", acceptsThird), "Kes_trel (3).C2C");
    EXPECT_EQ(tried.front(), "Kes_trel.C2C");
}

}  // namespace
}  // namespace gh
