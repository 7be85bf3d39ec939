#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fileio/CodePage.h"
#include "fileio/GameFileName.h"

namespace gh {
namespace {

struct NameCase {
    std::string name;  // game text
    bool accepted;
    std::string mended;
};

std::vector<NameCase> NameCases() {
    return {
        {"Falcon GT", true, "Falcon GT"},
        // The code page's upper half, and the bytes it leaves undefined, name files everywhere.
        {"Caf\xE9 R\xF6mer \x80", true, "Caf\xE9 R\xF6mer \x80"},
        {"\x81\x8D\x8F\x90\x9D", true, "\x81\x8D\x8F\x90\x9D"},
        // Separators, the drive and stream colon, and what Windows holds in no name.
        {"a<b>c:d\"e/f\\g|h?i*j", false, "a_b_c_d_e_f_g_h_i_j"},
        {"..\\..\\etc\\passwd", false, ".._.._etc_passwd"},
        {"C:x", false, "C_x"},
        // Control characters, NUL and DEL included.
        {std::string("tab\there\x01\x1F\0", 11), false, "tab_here___"},
        {"red\x1B[31m\x7F", false, "red_[31m_"},
        // Windows drops trailing dots and spaces; "." and ".." are names of folders already.
        {"Dot ends. . ", false, "Dot ends"},
        {". x .", false, ". x"},
        {".hidden", true, ".hidden"},
        {" leading", true, " leading"},
        {".", false, "_"},
        {"..", false, "_"},
        {"...", false, "_"},
        {" ", false, "_"},
        {"", false, "_"},
        // Devices, in any letter case, with any extension, and after trailing spaces.
        {"CON", false, "_CON"},
        {"nul", false, "_nul"},
        {"Aux.car", false, "_Aux.car"},
        {"com1", false, "_com1"},
        {"LPT9", false, "_LPT9"},
        {"COM\xB9", false, "_COM\xB9"},  // superscript one
        {"CON .txt", false, "_CON .txt"},
        {"CON.", false, "_CON"},
        {"LPT0", true, "LPT0"},
        {"COM10", true, "COM10"},
        {"CONSOLE", true, "CONSOLE"},
        {"Prn Special", true, "Prn Special"},
        // 255 bytes of UTF-8 at most; a name too long is refused but never cut.
        {std::string(255, 'A'), true, std::string(255, 'A')},
        {std::string(256, 'A'), false, std::string(256, 'A')},
        {std::string(127, '\xE9'), true, std::string(127, '\xE9')},   // 254 bytes in UTF-8
        {std::string(128, '\xE9'), false, std::string(128, '\xE9')},  // 256
        {std::string(85, '\x80'), true, std::string(85, '\x80')},     // the euro sign: 255
        {std::string(86, '\x80'), false, std::string(86, '\x80')},    // 258
    };
}

TEST(GameFileName, AcceptsOnlyNamesEverySystemHoldsAndMendsTheOthers) {
    for (const NameCase& c : NameCases()) {
        SCOPED_TRACE(::testing::PrintToString(c.name.substr(0, 40)));
        EXPECT_EQ(IsGameFileName(c.name), c.accepted);
        EXPECT_EQ(MendGameFileName(c.name), c.mended);
        if (c.accepted) {
            EXPECT_EQ(c.mended, c.name);
        }
        // A mended name needs no more mending, and only its length can still be refused.
        EXPECT_EQ(MendGameFileName(c.mended), c.mended);
        EXPECT_EQ(IsGameFileName(c.mended),
                  Windows1252ToUtf8(c.mended).size() <= kMaxGameFileNameBytes);
    }
}

}  // namespace
}  // namespace gh
