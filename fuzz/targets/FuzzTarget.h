#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

// What every fuzz target shares: its input as bytes, a scratch folder of its own for the
// process's life, and an abort (a finding for libFuzzer) when a check reports a broken promise.
namespace gh::fuzz {

inline std::string_view Bytes(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

class ProcessScratch {
  public:
    ProcessScratch()
        : path_(std::filesystem::temp_directory_path() /
                ("gh-fuzz-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path_);
    }
    ~ProcessScratch() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
};

inline const std::filesystem::path& Scratch() {
    static const ProcessScratch scratch;
    return scratch.Path();
}

inline void Expect(const std::string& failure) {
    if (!failure.empty()) {
        std::fprintf(stderr, "broken promise: %s\n", failure.c_str());
        std::abort();
    }
}

}  // namespace gh::fuzz
