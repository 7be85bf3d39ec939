// Preloaded into gearhoard-cli by the tests: another program changing the roster while the CLI
// runs. On the GH_CHANGE_AT_OPEN-th opening of a file named "opponent.txt" it first writes the
// bytes of the file GH_CHANGE_WITH over it, so the change lands between two of the CLI's reads.
#include <dlfcn.h>
#include <fcntl.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int opened = 0;

void ChangeBeforeOpening(const char* path) {
    const char* at = std::getenv("GH_CHANGE_AT_OPEN");
    const char* with = std::getenv("GH_CHANGE_WITH");
    const char* name = std::strrchr(path, '/');
    if (at == nullptr || with == nullptr ||
        std::strcmp(name ? name + 1 : path, "opponent.txt") != 0 || ++opened != std::atoi(at)) {
        return;
    }
    // The stdio calls below open files inside the C library, without coming back here.
    std::FILE* from = std::fopen(with, "rb");
    std::FILE* to = std::fopen(path, "wb");
    char buffer[4096];
    while (from != nullptr && to != nullptr) {
        const std::size_t got = std::fread(buffer, 1, sizeof buffer, from);
        if (got == 0) {
            break;
        }
        std::fwrite(buffer, 1, got, to);
    }
    if (from != nullptr) {
        std::fclose(from);
    }
    if (to != nullptr) {
        std::fclose(to);
    }
}

using OpenFunction = int (*)(const char*, int, ...);

int Open(const char* symbol, const char* path, int flags, std::va_list arguments) {
    const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) != 0 ? va_arg(arguments, mode_t) : 0;
    ChangeBeforeOpening(path);
    static OpenFunction realOpen = nullptr;
    static OpenFunction realOpen64 = nullptr;
    OpenFunction& real = std::strcmp(symbol, "open") == 0 ? realOpen : realOpen64;
    if (real == nullptr) {
        real = reinterpret_cast<OpenFunction>(dlsym(RTLD_NEXT, symbol));
    }
    return real(path, flags, mode);
}

}  // namespace

extern "C" int open(const char* path, int flags, ...) {
    std::va_list arguments;
    va_start(arguments, flags);
    const int handle = Open("open", path, flags, arguments);
    va_end(arguments);
    return handle;
}

extern "C" int open64(const char* path, int flags, ...) {
    std::va_list arguments;
    va_start(arguments, flags);
    const int handle = Open("open64", path, flags, arguments);
    va_end(arguments);
    return handle;
}
