#include "InputFile.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "FileError.h"

namespace gh {
namespace {
constexpr std::size_t kBufferSize = 64 * 1024;
}

InputFile::InputFile(const std::filesystem::path& nativePath, std::string name)
    : name_(std::move(name)) {
    if (int rc = sys::OpenForReading(nativePath, handle_); rc < 0) {
        throw FileError::FromSystem(-rc, name_, "open");
    }
    buffer_.resize(kBufferSize);
}

InputFile InputFile::FromBytes(std::string bytes, std::string name) {
    InputFile file;
    file.name_ = std::move(name);
    file.buffer_ = std::move(bytes);
    file.end_ = file.buffer_.size();
    file.inMemory_ = true;
    return file;
}

InputFile::InputFile(InputFile&& other) noexcept {
    *this = std::move(other);
}

InputFile& InputFile::operator=(InputFile&& other) noexcept {
    if (this != &other) {
        Close();
        handle_ = std::exchange(other.handle_, sys::kNoHandle);
        name_ = std::move(other.name_);
        buffer_ = std::move(other.buffer_);
        pos_ = std::exchange(other.pos_, 0);
        end_ = std::exchange(other.end_, 0);
        bufferStart_ = std::exchange(other.bufferStart_, 0);
        inMemory_ = std::exchange(other.inMemory_, false);
    }
    return *this;
}

InputFile::~InputFile() {
    Close();
}

void InputFile::Close() {
    if (handle_ != sys::kNoHandle) {
        sys::Close(handle_);
        handle_ = sys::kNoHandle;
    }
}

bool InputFile::Refill() {
    if (inMemory_ || handle_ == sys::kNoHandle) {
        return false;
    }
    bufferStart_ += end_;
    pos_ = end_ = 0;
    long long n = sys::ReadAt(handle_, buffer_.data(), buffer_.size(), bufferStart_);
    if (n < 0) {
        throw FileError::FromSystem(static_cast<int>(-n), name_, "read");
    }
    end_ = static_cast<std::size_t>(n);
    return end_ > 0;
}

std::size_t InputFile::Read(void* destination, std::size_t size) {
    char* out = static_cast<char*>(destination);
    std::size_t done = 0;
    while (done < size) {
        if (pos_ < end_) {
            std::size_t take = std::min(size - done, end_ - pos_);
            std::memcpy(out + done, buffer_.data() + pos_, take);
            pos_ += take;
            done += take;
            continue;
        }
        if (inMemory_ || handle_ == sys::kNoHandle) {
            break;
        }
        if (size - done >= buffer_.size()) {
            // Large reads bypass the buffer: one system call straight into the caller's memory.
            std::uint64_t at = Tell();
            long long n = sys::ReadAt(handle_, out + done, size - done, at);
            if (n < 0) {
                throw FileError::FromSystem(static_cast<int>(-n), name_, "read");
            }
            if (n == 0) {
                break;
            }
            done += static_cast<std::size_t>(n);
            bufferStart_ = at + static_cast<std::uint64_t>(n);
            pos_ = end_ = 0;
            continue;
        }
        if (!Refill()) {
            break;
        }
    }
    return done;
}

void InputFile::Seek(std::uint64_t position) {
    if (inMemory_) {
        pos_ = static_cast<std::size_t>(std::min<std::uint64_t>(position, end_));
        return;
    }
    if (position >= bufferStart_ && position <= bufferStart_ + end_) {
        pos_ = static_cast<std::size_t>(position - bufferStart_);
        return;
    }
    bufferStart_ = position;
    pos_ = end_ = 0;
}

std::uint64_t InputFile::Size() const {
    if (inMemory_) {
        return end_;
    }
    long long n = sys::SizeOf(handle_);
    if (n < 0) {
        throw FileError::FromSystem(static_cast<int>(-n), name_, "read");
    }
    return static_cast<std::uint64_t>(n);
}

}  // namespace gh
