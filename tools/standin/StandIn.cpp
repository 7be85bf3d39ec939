// A Windows stand-in for the programs the launcher starts (the game, the track installer, the
// car installer): copied under their names into a test game folder, it appends one line
// "NAME<TAB>WORKING DIRECTORY<TAB>ARGUMENTS" (UTF-8) to standin-calls.txt in the folder it is
// started in, and one line "NAME<TAB>WINEPREFIX" (empty when not set, as on Windows) to
// standin-wineprefix.txt, and ends. NAME is the file name it was started as.

#include <windows.h>

#include <cwchar>
#include <string>

namespace {

std::string Utf8(const std::wstring& text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), out.data(), size,
                        nullptr, nullptr);
    return out;
}

// The command line after the program's own name, as it was given.
std::wstring Arguments() {
    const wchar_t* line = GetCommandLineW();
    bool quoted = false;
    for (; *line != L'\0'; ++line) {
        if (*line == L'"') {
            quoted = !quoted;
        } else if (!quoted && (*line == L' ' || *line == L'\t')) {
            break;
        }
    }
    while (*line == L' ' || *line == L'\t') {
        ++line;
    }
    return line;
}

std::wstring Variable(const wchar_t* name) {
    const DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
    if (size == 0) {
        return {};
    }
    std::wstring value(size, L'\0');
    value.resize(GetEnvironmentVariableW(name, value.data(), size));
    return value;
}

bool Append(const wchar_t* fileName, const std::string& line) {
    // Programs started together append to the same file: each waits its turn (up to 10 s) rather
    // than lose its line, and no two lines mix.
    HANDLE file = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 500; ++attempt) {
        file = CreateFileW(fileName, FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_SHARING_VIOLATION) {
            break;
        }
        Sleep(20);
    }
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    DWORD written = 0;
    const BOOL ok =
        WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    CloseHandle(file);
    return ok != FALSE && written == line.size();
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    wchar_t module[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, module, MAX_PATH);
    std::wstring name(module, length);
    name = name.substr(name.find_last_of(L"\\/") + 1);

    wchar_t directory[MAX_PATH];
    const DWORD directoryLength = GetCurrentDirectoryW(MAX_PATH, directory);

    const std::string line = Utf8(name) + '\t' + Utf8(std::wstring(directory, directoryLength)) +
                             '\t' + Utf8(Arguments()) + '\n';
    // The prefix first: whoever waits for the call line then finds both.
    const std::string prefix = Utf8(name) + '\t' + Utf8(Variable(L"WINEPREFIX")) + '\n';
    return Append(L"standin-wineprefix.txt", prefix) && Append(L"standin-calls.txt", line) ? 0 : 1;
}
