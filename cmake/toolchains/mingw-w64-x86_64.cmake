# Windows x86_64 programs from Debian's mingw-w64 (posix threads), linked statically so they run
# without the compiler's DLLs. Tests run under Wine through wine-run.sh.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(GH_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${GH_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${GH_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${GH_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${GH_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
# The windows preset builds at -O2: GCC 12 at -O3 reports std::string copies as overlapping
# (-Wrestrict) where they are not.

set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh)
# Listing the tests needs Wine; do it when ctest runs rather than on every build.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)

# Header-only libraries come from the build machine's packages (see header-only/).
set(CLI11_DIR ${CMAKE_CURRENT_LIST_DIR}/header-only)
set(nlohmann_json_DIR ${CMAKE_CURRENT_LIST_DIR}/header-only)

# The programs are linked statically: zlib's archive, not its DLL's import library.
set(ZLIB_USE_STATIC_LIBS ON)
