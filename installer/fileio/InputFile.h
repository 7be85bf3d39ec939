#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "SystemCalls.h"

namespace gh {

// A file opened for reading in byte mode. Reads are buffered, yet Tell() is always the logical
// position just past the last byte handed out, so a reader may step back to where a line began.
// Every failure is a FileError naming the file as given.
class InputFile {
  public:
    InputFile(const std::filesystem::path& nativePath, std::string name);
    // The same interface over bytes already in memory (parsers of untrusted data, tests).
    static InputFile FromBytes(std::string bytes, std::string name);

    InputFile(InputFile&& other) noexcept;
    InputFile& operator=(InputFile&& other) noexcept;
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    ~InputFile();

    // The next byte, or -1 at the end of the file.
    int ReadByte() {
        if (pos_ == end_ && !Refill()) {
            return -1;
        }
        return static_cast<unsigned char>(buffer_[pos_++]);
    }
    // Reads up to `size` bytes; fewer only at the end of the file.
    std::size_t Read(void* destination, std::size_t size);
    std::uint64_t Tell() const { return bufferStart_ + pos_; }
    void Seek(std::uint64_t position);
    std::uint64_t Size() const;
    const std::string& Name() const { return name_; }
    void Close();

  private:
    InputFile() = default;
    bool Refill();

    sys::Handle handle_ = sys::kNoHandle;
    std::string name_;
    std::string buffer_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    std::uint64_t bufferStart_ = 0;  // file offset of buffer_[0]
    bool inMemory_ = false;
};

}  // namespace gh
