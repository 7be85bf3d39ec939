/*
 * Gets the command line as UTF-8 and turns such text into file system paths. The constructor fills
 * arguments_ and then points into its strings, which gives the parser an argv-shaped array backed
 * by the object itself.
 */
#include "cli/Utf8Arguments.h"

#ifdef _WIN32
#include <windows.h>
// windows.h first: shellapi.h needs its types.
#include <shellapi.h>
#endif

namespace gh::cli {
namespace {

#ifdef _WIN32
// The first call only measures. A length of -1 counts the terminating zero too, so "abc" measures
// 4 and is cut back to 3.
std::string Utf8Of(const wchar_t* wide) {
    int size = ::WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 0) {
        return {};
    }
    std::string utf8(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide, -1, utf8.data(), size, nullptr, nullptr);
    utf8.pop_back();  // the terminating zero
    return utf8;
}
#endif

}  // namespace

Utf8Arguments::Utf8Arguments(int argc, char** argv) {
#ifdef _WIN32
    int count = 0;
    if (LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count)) {
        for (int i = 0; i < count; ++i) {
            arguments_.push_back(Utf8Of(wide[i]));
        }
        ::LocalFree(wide);
    }
#endif
    // Taken on other systems, and on Windows when the wide command line could not be split.
    if (arguments_.empty()) {
        arguments_.assign(argv, argv + argc);
    }
    // Only once the last string is in place: a growing vector may move its strings and leave
    // earlier pointers dangling.
    for (std::string& argument : arguments_) {
        pointers_.push_back(argument.data());
    }
    // An argv array ends in a null pointer, which Count() leaves out.
    pointers_.push_back(nullptr);
}

std::filesystem::path PathFromArgument(const std::string& utf8) {
#ifdef _WIN32
    int size =
        ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size > 0 ? size : 0), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                          size);
    return wide;
#else
    return utf8;
#endif
}

void UseUtf8Console() {
#ifdef _WIN32
    ::SetConsoleOutputCP(CP_UTF8);
#endif
}

}  // namespace gh::cli
