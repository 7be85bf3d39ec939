// hold-file.exe FILE MILLISECONDS COMMAND [ARGUMENT...]: plays another program (a virus scanner,
// an indexer) that has FILE open without sharing it. Takes the file, starts COMMAND, lets go of
// the file MILLISECONDS later, and ends with COMMAND's exit code once COMMAND has ended. Says on
// stdout what Windows answers an open of FILE while it holds it, as the installer opens it, so a
// test can tell that the system really refuses it (ERROR_SHARING_VIOLATION). Only for the tests.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

// Quoted as CommandLineToArgvW reads it back.
std::wstring Quoted(const wchar_t* argument) {
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t* c = argument; *c != L'\0'; ++c) {
        if (*c == L'\\') {
            ++backslashes;
            continue;
        }
        quoted.append(*c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += *c;
    }
    quoted.append(backslashes * 2, L'\\');
    return quoted + L"\"";
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 4) {
        std::fputs("usage: hold-file FILE MILLISECONDS COMMAND [ARGUMENT...]\n", stderr);
        return 2;
    }
    const DWORD holdFor = static_cast<DWORD>(std::wcstoul(argv[2], nullptr, 10));
    // Share mode 0: no other open of any kind, no rename over it and no removal while it is held.
    HANDLE held = ::CreateFileW(argv[1], GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (held == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "hold-file: cannot open the file: error %lu\n", ::GetLastError());
        return 2;
    }
    HANDLE probe =
        ::CreateFileW(argv[1], GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    const DWORD answer = probe == INVALID_HANDLE_VALUE ? ::GetLastError() : 0;
    if (probe != INVALID_HANDLE_VALUE) {
        ::CloseHandle(probe);
    }
    std::printf("hold-file: holding; an open of it answers %lu\n", answer);
    std::fflush(stdout);

    std::wstring command;
    for (int i = 3; i < argc; ++i) {
        command += (i > 3 ? L" " : L"") + Quoted(argv[i]);
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                          &startup, &process)) {
        std::fprintf(stderr, "hold-file: cannot start the command: error %lu\n", ::GetLastError());
        ::CloseHandle(held);
        return 2;
    }
    ::Sleep(holdFor);
    ::CloseHandle(held);
    std::puts("hold-file: let go");
    std::fflush(stdout);
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 2;
    ::GetExitCodeProcess(process.hProcess, &code);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return static_cast<int>(code);
}
