#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fileio/FileHandle.h"

namespace gh {

// A file opened for reading in byte mode. Reads are buffered, yet Tell() is always the logical
// position just past the last byte handed out, so a reader may step back to where a line began.
// Every failure is a FileError naming the file as given.
class InputFile {
  public:
    // It reads `blockSize` bytes ahead at a time; tests make that small, so that what they read
    // stands across the ends of blocks.
    static constexpr std::size_t kDefaultBlockSize = 64 * 1024;
    InputFile(const std::filesystem::path& nativePath, std::string name,
              std::size_t blockSize = kDefaultBlockSize);
    // The same without an error: none when the file cannot be opened (and why, in
    // `systemError`, when asked).
    static std::optional<InputFile> OpenIfPossible(const std::filesystem::path& nativePath,
                                                   std::string name, int* systemError = nullptr);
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
        return static_cast<unsigned char>(data_[pos_++]);
    }
    // Reads up to `size` bytes; fewer only at the end of the file.
    std::size_t Read(void* destination, std::size_t size);
    // The same, appended to `out`.
    std::size_t Read(std::string& out, std::size_t size);
    // The next bytes, without reading past them: up to `size` (fewer at the end of the file, and no
    // more than BlockSize() from a file on disk). The view lasts until the next read or seek.
    std::string_view Peek(std::size_t size);
    std::size_t BlockSize() const { return inMemory_ ? end_ : capacity_; }
    // The bytes read ahead and not handed out yet, for scanners that look at them in place; Skip()
    // hands out the first `count` of them.
    std::string_view Buffered() const { return std::string_view(data_ + pos_, end_ - pos_); }
    void Skip(std::size_t count) { pos_ += count; }
    // Appends the bytes up to and including the next `delimiter`, or up to the end of the file, to
    // `out`; false when the file had no byte left. The same as ReadByte() in a loop, only faster.
    bool ReadUntil(char delimiter, std::string& out);
    // The same bytes as a view: into the file's buffer where it holds them all (until the next
    // read or seek), otherwise into `spill`. Inline, as parsers call it for every line.
    bool ReadUntil(char delimiter, std::string& spill, std::string_view& bytes) {
        if (pos_ < end_) {
            const char* from = data_ + pos_;
            if (const void* found = std::memchr(from, delimiter, end_ - pos_)) {
                const auto size =
                    static_cast<std::size_t>(static_cast<const char*>(found) - from) + 1;
                pos_ += size;
                bytes = std::string_view(from, size);
                return true;
            }
        }
        return ReadUntilAcrossBlocks(delimiter, spill, bytes);
    }
    std::uint64_t Tell() const { return bufferStart_ + pos_; }
    void Seek(std::uint64_t position);
    std::uint64_t Size() const;
    const std::string& Name() const { return name_; }
    void Close();

  private:
    InputFile() = default;
    void AllocateBlock(std::size_t size);
    bool Refill();
    bool ReadUntilAcrossBlocks(char delimiter, std::string& spill, std::string_view& bytes);

    sys::Handle handle_ = sys::kNoHandle;
    std::string name_;
    // The bytes of FromBytes(), or a block of the file; `data_` points at whichever it is.
    std::string bytes_;
    std::unique_ptr<char[]> block_;
    const char* data_ = nullptr;
    std::size_t capacity_ = 0;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    std::uint64_t bufferStart_ = 0;  // file offset of data_[0]
    std::uint64_t sizeAtOpen_ = sys::kUnknownSize;
    std::uint64_t endSeenAt_ = sys::kUnknownSize;  // where a read met the end of the file
    bool inMemory_ = false;
};

}  // namespace gh
