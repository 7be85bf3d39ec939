#include "fileio/FileStamp.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "fileio/FileError.h"

namespace gh {
namespace {

constexpr std::uint64_t kMultiplier = 0xFF51AFD7ED558CCDu;

std::uint64_t Rotate(std::uint64_t value, int bits) {
    return (value << bits) | (value >> (64 - bits));
}

std::uint64_t FinalMix(std::uint64_t value) {
    value ^= value >> 33;
    value *= kMultiplier;
    value ^= value >> 33;
    value *= 0xC4CEB9FE1A85EC53u;
    value ^= value >> 33;
    return value;
}

// The file system's time of the last change, or 0 where it does not say.
std::int64_t ModifiedTime(const GameFolder& folder, std::string_view gamePath) {
    std::error_code error;
    const auto time = std::filesystem::last_write_time(folder.Resolve(gamePath), error);
    return error ? 0 : static_cast<std::int64_t>(time.time_since_epoch().count());
}

}  // namespace

void ContentHash::Add(std::string_view bytes) {
    size_ += bytes.size();
    if (tailSize_ > 0) {
        const std::size_t take = std::min(bytes.size(), sizeof tail_ - tailSize_);
        std::memcpy(tail_ + tailSize_, bytes.data(), take);
        tailSize_ += take;
        bytes.remove_prefix(take);
        if (tailSize_ < sizeof tail_) {
            return;
        }
        std::uint64_t word;
        std::memcpy(&word, tail_, sizeof word);
        Mix(word);
        tailSize_ = 0;
    }
    // A word at a time: a big roster is hashed in a fraction of the time it takes to read it.
    while (bytes.size() >= sizeof(std::uint64_t)) {
        std::uint64_t word;
        std::memcpy(&word, bytes.data(), sizeof word);
        Mix(word);
        bytes.remove_prefix(sizeof word);
    }
    std::memcpy(tail_, bytes.data(), bytes.size());
    tailSize_ = bytes.size();
}

void ContentHash::Mix(std::uint64_t word) {
    state_ = Rotate(state_ ^ (word * kMultiplier), 29) * 0x9FB21C651E98DF25u;
}

std::uint64_t ContentHash::Value() const {
    std::uint64_t last = 0;
    std::memcpy(&last, tail_, tailSize_);
    return FinalMix(Rotate(state_ ^ (last * kMultiplier), 29) ^ size_);
}

StampedBytes ReadStamped(const GameFolder& folder, std::string_view gamePath) {
    StampedBytes result;
    // The time before the bytes: a change while they are read then shows as a change too.
    result.stamp.modified = ModifiedTime(folder, gamePath);
    InputFile file = folder.Open(gamePath);
    std::string& bytes = result.bytes;
    const std::uint64_t expected = file.Size();
    bytes.reserve(expected);
    file.Read(bytes, expected);
    // On to the end: a file that grew meanwhile is still read whole.
    while (file.Read(bytes, 64 * 1024) != 0) {
    }
    file.Close();
    ContentHash hash;
    hash.Add(bytes);
    result.stamp.exists = true;
    result.stamp.size = bytes.size();
    result.stamp.hash = hash.Value();
    return result;
}

FileStamp StampFile(const GameFolder& folder, std::string_view gamePath) {
    if (!folder.CanOpen(gamePath)) {
        // A name that exists yet is no file (a folder, a FIFO) is no roster either: opening it
        // says why.
        if (!folder.Exists(gamePath)) {
            return FileStamp{};
        }
    }
    return ReadStamped(folder, gamePath).stamp;
}

FileStamp StampWritten(const GameFolder& folder, std::string_view gamePath,
                       const ContentHash& written) {
    FileStamp stamp;
    stamp.exists = true;
    stamp.size = written.Size();
    stamp.modified = ModifiedTime(folder, gamePath);
    stamp.hash = written.Value();
    return stamp;
}

}  // namespace gh
