/*
 * Checks how a car's name becomes the file name of its package: first a name that Windows accepts,
 * then one not yet taken in the game folder.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "roster/PackageName.h"
#include "support/TempFolder.h"

namespace gh {
namespace {

TEST(PackageName, MakesTheCarNameASafeFileName) {
    struct Case {
        std::string car;
        std::string file;
    };
    // Each forbidden or control character becomes one underscore, trailing dots and spaces are
    // dropped, and a name left empty becomes "_". A device name gets a leading underscore even
    // with an extension, as in "Aux.car", but not as part of a longer word.
    for (const Case& c : std::vector<Case>{
             {"Falcon GT", "Falcon GT.C2C"},
             {"a<b>c:d\"e/f\\g|h?i*j", "a_b_c_d_e_f_g_h_i_j.C2C"},
             {std::string("tab\there\x01\x1F\0", 11), "tab_here___.C2C"},
             {"..\\..\\etc\\passwd", ".._.._etc_passwd.C2C"},
             {"Dot ends. . ", "Dot ends.C2C"},
             {"..", "_.C2C"},
             {" ", "_.C2C"},
             {"", "_.C2C"},
             {"CON", "_CON.C2C"},
             {"nul", "_nul.C2C"},
             {"Aux.car", "_Aux.car.C2C"},
             {"com1", "_com1.C2C"},
             {"LPT9", "_LPT9.C2C"},
             {"COM\xB9", "_COM\xB9.C2C"},  // superscript one
             {"LPT0", "LPT0.C2C"},
             {"COM10", "COM10.C2C"},
             {"CONSOLE", "CONSOLE.C2C"},
             {"Prn Special", "Prn Special.C2C"},
             {"Caf\xE9 R\xF6mer", "Caf\xE9 R\xF6mer.C2C"},  // code page bytes stay as they are
         }) {
        EXPECT_EQ(PackageFileName(c.car), c.file) << '"' << c.car << '"';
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
    // Numbering starts at 2; that is taken by a file in other letter case and 3 by a folder, so 4
    // is the first free.
    EXPECT_EQ(FreePackageFileName(folder, "Viper"), "Viper (4).C2C");
    // The search runs on the cleaned name, "Viper_", which nothing has taken.
    EXPECT_EQ(FreePackageFileName(folder, "Viper/"), "Viper_.C2C");
}

}  // namespace
}  // namespace gh
