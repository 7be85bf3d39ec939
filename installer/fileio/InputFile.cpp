/*
 * Reads a file through a window of bytes: data_ holds end_ bytes starting at file offset
 * bufferStart_, and pos_ marks the next one to hand out. Reads use up the window first, then
 * either Refill() it or, for large requests, go straight to the system. Each step that moves the
 * window keeps bufferStart_ + pos_ equal to the logical position, on which Tell() and Seek() rely.
 * Bytes from memory are a single window at offset 0 that is never refilled.
 */
#include "fileio/InputFile.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "fileio/FileError.h"
#include "fileio/SystemCalls.h"

namespace gh {
InputFile::InputFile(const std::filesystem::path& nativePath, std::string name,
                     std::size_t blockSize)
    : name_(std::move(name)) {
    if (int rc = sys::OpenForReading(nativePath, handle_, sizeAtOpen_); rc < 0) {
        throw FileError::FromSystem(-rc, name_, "open");
    }
    AllocateBlock(blockSize);
}

std::optional<InputFile> InputFile::OpenIfPossible(const std::filesystem::path& nativePath,
                                                   std::string name, int* systemError) {
    std::optional<InputFile> file(InputFile{});
    if (const int rc = sys::OpenForReading(nativePath, file->handle_, file->sizeAtOpen_); rc < 0) {
        // Drops whatever the failed call left there, so the destructor has nothing to close.
        file->handle_ = sys::kNoHandle;
        if (systemError != nullptr) {
            *systemError = -rc;
        }
        return std::nullopt;
    }
    file->name_ = std::move(name);
    file->AllocateBlock(kDefaultBlockSize);
    return file;
}

void InputFile::AllocateBlock(std::size_t size) {
    // A small file gets a block a byte larger than itself: thousands of packages are read one
    // after another, and the first read of each then shows its end.
    constexpr std::size_t kSmallestBlock = 512;
    // With the default block, a file of 100 bytes gets 512 and one of 3000 gets 3001; a requested
    // size smaller than that is kept as it is.
    if (sizeAtOpen_ < size) {
        size = std::min(size, std::max<std::size_t>(sizeAtOpen_ + 1, kSmallestBlock));
    }
    // Left uninitialised: only bytes read into it are ever handed out.
    block_.reset(new char[size]);
    data_ = block_.get();
    capacity_ = size;
}

InputFile InputFile::FromBytes(std::string bytes, std::string name) {
    InputFile file;
    file.name_ = std::move(name);
    file.bytes_ = std::move(bytes);
    // Taken only after the move, since the string's bytes may lie elsewhere before it.
    file.data_ = file.bytes_.data();
    file.end_ = file.bytes_.size();
    file.inMemory_ = true;
    return file;
}

InputFile::InputFile(InputFile&& other) noexcept {
    *this = std::move(other);
}

InputFile& InputFile::operator=(InputFile&& other) noexcept {
    if (this != &other) {
        Close();
        // The other file is left without a handle, so only one of the two ever closes it.
        handle_ = std::exchange(other.handle_, sys::kNoHandle);
        name_ = std::move(other.name_);
        bytes_ = std::move(other.bytes_);
        block_ = std::move(other.block_);
        // A short string's bytes live inside it, so they moved.
        data_ = other.inMemory_ ? bytes_.data() : block_.get();
        other.data_ = nullptr;
        capacity_ = std::exchange(other.capacity_, 0);
        pos_ = std::exchange(other.pos_, 0);
        end_ = std::exchange(other.end_, 0);
        bufferStart_ = std::exchange(other.bufferStart_, 0);
        sizeAtOpen_ = std::exchange(other.sizeAtOpen_, sys::kUnknownSize);
        endSeenAt_ = std::exchange(other.endSeenAt_, sys::kUnknownSize);
        // Reset only now, because choosing data_ above still needs the other's value.
        inMemory_ = std::exchange(other.inMemory_, false);
    }
    return *this;
}

InputFile::~InputFile() {
    Close();
}

// May be called repeatedly. Bytes already in the window can still be read afterwards, but no more
// are fetched.
void InputFile::Close() {
    if (handle_ != sys::kNoHandle) {
        sys::CloseReading(handle_);
        handle_ = sys::kNoHandle;
    }
}

// Call it only when pos_ has reached end_: the window is replaced, and unread bytes in it would be
// skipped. False means that no byte follows.
bool InputFile::Refill() {
    if (inMemory_ || handle_ == sys::kNoHandle) {
        return false;
    }
    // As pos_ equalled end_, Tell() gives the same offset before and after this step.
    bufferStart_ += end_;
    pos_ = end_ = 0;
    // Asking again where the end was met would only say so again: thousands of small packages
    // are each read to their end.
    if (bufferStart_ == endSeenAt_) {
        return false;
    }
    long long n = sys::ReadAt(handle_, block_.get(), capacity_, bufferStart_);
    if (n < 0) {
        throw FileError::FromSystem(static_cast<int>(-n), name_, "read");
    }
    end_ = static_cast<std::size_t>(n);
    // A regular file reads short only at its end; the size it had when opened confirms that this
    // is the end and not a file still being filled.
    if (end_ < capacity_ && sizeAtOpen_ != sys::kUnknownSize &&
        bufferStart_ + end_ >= sizeAtOpen_) {
        endSeenAt_ = bufferStart_ + end_;
    }
    return end_ > 0;
}

// Loops because one request may take several sources: with a block of 512 and 200 bytes buffered,
// a read of 1000 copies the 200, then asks the system for the other 800 directly.
std::size_t InputFile::Read(void* destination, std::size_t size) {
    char* out = static_cast<char*>(destination);
    std::size_t done = 0;
    while (done < size) {
        if (pos_ < end_) {
            std::size_t take = std::min(size - done, end_ - pos_);
            std::memcpy(out + done, data_ + pos_, take);
            pos_ += take;
            done += take;
            continue;
        }
        if (inMemory_ || handle_ == sys::kNoHandle) {
            break;
        }
        if (size - done >= capacity_) {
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
            // The window becomes empty just past the bytes delivered, so Tell() and the next
            // Refill() carry on from there.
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

std::size_t InputFile::Read(std::string& out, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        if (pos_ < end_) {
            const std::size_t take = std::min(size - done, end_ - pos_);
            out.append(data_ + pos_, take);
            pos_ += take;
            done += take;
        } else if (inMemory_ || handle_ == sys::kNoHandle) {
            break;
        } else if (size - done >= capacity_) {
            // Large reads go straight into the string, as in Read() above.
            const std::size_t start = out.size();
            // Grown to the full remaining request first, then cut back to what arrived.
            out.resize(start + (size - done));
            const std::size_t got = Read(out.data() + start, size - done);
            out.resize(start + got);
            done += got;
            // The other Read() falls short only at the end of the file, so there is nothing left
            // to try.
            break;
        } else if (!Refill()) {
            break;
        }
    }
    return done;
}

// With a block of 512, pos_ at 500 and 20 bytes wanted, the last 12 move to the front,
// bufferStart_ grows by 500 and the file fills in behind them. Tell() does not change, but earlier
// views into the block no longer hold.
std::string_view InputFile::Peek(std::size_t size) {
    if (end_ - pos_ < size && !inMemory_ && handle_ != sys::kNoHandle) {
        // Keep what is left of the block and fill the rest of it from the file.
        std::memmove(block_.get(), data_ + pos_, end_ - pos_);
        bufferStart_ += pos_;
        end_ -= pos_;
        pos_ = 0;
        // The block cannot hold more than its capacity, so a larger request is cut to that.
        const std::size_t wanted = std::min(size, capacity_);
        while (end_ < wanted) {
            const long long n =
                sys::ReadAt(handle_, block_.get() + end_, capacity_ - end_, bufferStart_ + end_);
            if (n < 0) {
                throw FileError::FromSystem(static_cast<int>(-n), name_, "read");
            }
            if (n == 0) {
                break;
            }
            end_ += static_cast<std::size_t>(n);
        }
    }
    return std::string_view(data_ + pos_, std::min(size, end_ - pos_));
}

// Searches a window at a time and appends each piece. For "ab\ncd" and a newline, the calls append
// "ab\n", then "cd", both returning true, and the third returns false.
bool InputFile::ReadUntil(char delimiter, std::string& out) {
    bool any = false;
    while (pos_ < end_ || Refill()) {
        any = true;
        const char* from = data_ + pos_;
        const auto* found = static_cast<const char*>(std::memchr(from, delimiter, end_ - pos_));
        const std::size_t take =
            found != nullptr ? static_cast<std::size_t>(found - from) + 1 : end_ - pos_;
        out.append(from, take);
        pos_ += take;
        if (found != nullptr) {
            break;
        }
    }
    return any;
}

bool InputFile::ReadUntilAcrossBlocks(char delimiter, std::string& spill, std::string_view& bytes) {
    // ReadUntil() appends, so the previous line has to go first.
    spill.clear();
    if (!ReadUntil(delimiter, spill)) {
        return false;
    }
    bytes = spill;
    return true;
}

void InputFile::Seek(std::uint64_t position) {
    if (inMemory_) {
        pos_ = static_cast<std::size_t>(std::min<std::uint64_t>(position, end_));
        return;
    }
    // The end of the window counts as inside: with 500 bytes from offset 1000, seeking to 1500
    // sets pos_ to 500, and the next Refill() continues there. Stepping back within the window
    // costs no system call.
    if (position >= bufferStart_ && position <= bufferStart_ + end_) {
        pos_ = static_cast<std::size_t>(position - bufferStart_);
        return;
    }
    // Nothing is read yet; the empty window only marks where the next read begins.
    bufferStart_ = position;
    pos_ = end_ = 0;
}

std::uint64_t InputFile::Size() const {
    if (inMemory_) {
        return end_;
    }
    // Asked of the system each time, so it may differ from sizeAtOpen_ if the file has changed
    // since.
    long long n = sys::SizeOf(handle_);
    if (n < 0) {
        throw FileError::FromSystem(static_cast<int>(-n), name_, "read");
    }
    return static_cast<std::uint64_t>(n);
}

}  // namespace gh
