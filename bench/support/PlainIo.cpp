/*
 * Reads, counts, writes and unpacks files through stdio and POSIX calls with as little as possible
 * around them. ListArchive works out where each member lies and CopyMembers copies by those
 * offsets and sizes; FilesEndingWith finds the files whose bytes the other functions read or add
 * up. A file that cannot be opened ends in Fail, which throws with the path in its message.
 */
#include "support/PlainIo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace gh::bench {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fail(const std::string& what, const fs::path& file) {
    throw std::runtime_error(what + " " + file.string());
}

int OpenOrFail(const fs::path& file, int flags) {
    // The mode matters only when O_CREAT makes a new file, and the umask still narrows it.
    const int fd = ::open(file.c_str(), flags, 0666);
    if (fd < 0) {
        Fail("cannot open", file);
    }
    return fd;
}

// One write may take fewer bytes than it was given, so the loop goes on from where it stopped.
// With a size of 0 nothing is written.
void WriteAllOrFail(int fd, const char* data, std::size_t size, const fs::path& file) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n <= 0) {
            Fail("cannot write", file);
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

// The lowest byte comes first: 01 02 00 00 is 1 + 2 × 256 = 513. The top byte is made unsigned
// before the shift, since as an int a value of 128 or more would run into the sign bit.
std::uint32_t Le32(const unsigned char* bytes) {
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

}  // namespace

std::uint64_t ReadEveryByte(const std::vector<fs::path>& files) {
    static char block[64 * 1024];
    std::uint64_t total = 0;
    for (const fs::path& file : files) {
        std::FILE* in = std::fopen(file.c_str(), "rb");
        if (in == nullptr) {
            Fail("cannot open", file);
        }
        for (std::size_t n; (n = std::fread(block, 1, sizeof block, in)) > 0;) {
            total += n;
        }
        std::fclose(in);
    }
    return total;
}

std::size_t CountExisting(const std::vector<fs::path>& files) {
    std::size_t existing = 0;
    for (const fs::path& file : files) {
        struct stat status {};
        // Whatever makes stat fail counts as not existing.
        existing += ::stat(file.c_str(), &status) == 0 ? 1 : 0;
    }
    return existing;
}

std::uint64_t TotalSize(const std::vector<fs::path>& files) {
    std::uint64_t total = 0;
    for (const fs::path& file : files) {
        total += fs::file_size(file);
    }
    return total;
}

std::uint64_t CountLines(const fs::path& file) {
    static char block[64 * 1024];
    const int fd = OpenOrFail(file, O_RDONLY);
    std::uint64_t lines = 0;
    for (ssize_t n; (n = ::read(fd, block, sizeof block)) > 0;) {
        // LF bytes are counted, not lines of text: "a\nb" gives 1, as its last line has no LF.
        lines += static_cast<std::uint64_t>(std::count(block, block + n, '\n'));
    }
    ::close(fd);
    return lines;
}

void WriteOnce(const fs::path& file, std::string_view bytes, bool sync) {
    const int fd = OpenOrFail(file, O_WRONLY | O_CREAT | O_TRUNC);
    WriteAllOrFail(fd, bytes.data(), bytes.size(), file);
    // The sync needs the open descriptor, so it comes before the close, and its time falls within
    // the call.
    if (sync && ::fsync(fd) != 0) {
        Fail("cannot sync", file);
    }
    ::close(fd);
}

std::vector<PlainMember> ListArchive(const fs::path& archive) {
    const std::string bytes = ReadWholeFile(archive);
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t count = data[4];
    std::vector<PlainMember> members;
    // The members' data starts after 8 bytes of head and a 56-byte entry for each member: with 2
    // members at 8 + 112 = 120.
    std::uint64_t offset = 8 + 56 * count;
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned char* entry = data + 8 + 56 * i;
        PlainMember member;
        // An entry starts with the size in four bytes; the name follows and is read up to its zero
        // byte.
        member.size = Le32(entry);
        member.name = reinterpret_cast<const char*>(entry + 4);
        member.offset = offset;
        // Each member's data takes up a multiple of four bytes: one of 10 bytes moves the offset
        // by 12. `size` stays 10, so the padding is not copied.
        offset += (member.size + 3) / 4 * 4;
        members.push_back(std::move(member));
    }
    return members;
}

void CopyMembers(const fs::path& archive, const std::vector<PlainMember>& members,
                 const fs::path& directory) {
    constexpr std::size_t kBlock = 1 << 20;
    const std::unique_ptr<char[]> block(new char[kBlock]);
    const int in = OpenOrFail(archive, O_RDONLY);
    for (const PlainMember& member : members) {
        const fs::path target = directory / member.name;
        const int out = OpenOrFail(target, O_WRONLY | O_CREAT | O_TRUNC);
        // A member of size 0 skips the loop but still leaves an empty file. Two members of the
        // same name leave the later one's bytes, since each open truncates.
        for (std::uint64_t done = 0; done < member.size;) {
            const std::size_t want = std::min<std::uint64_t>(kBlock, member.size - done);
            // pread takes its position from the offset, so no seek is needed between members. It
            // may return less than asked, and `done` then moves on by what came. A 0 means the
            // archive ends before the member does.
            const ssize_t n =
                ::pread(in, block.get(), want, static_cast<off_t>(member.offset + done));
            if (n <= 0) {
                Fail("cannot read", archive);
            }
            WriteAllOrFail(out, block.get(), static_cast<std::size_t>(n), target);
            done += static_cast<std::uint64_t>(n);
        }
        ::close(out);
    }
    ::close(in);
    // Then the disk holds them, with their names: one sync of the file system for all of them.
    const int folder = OpenOrFail(directory, O_RDONLY | O_DIRECTORY);
    // This also writes out whatever else is pending on that file system.
    if (::syncfs(folder) != 0) {
        Fail("cannot sync", directory);
    }
    ::close(folder);
}

std::vector<fs::path> FilesEndingWith(const fs::path& directory, std::string_view suffix) {
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
        const std::string name = entry.path().filename().string();
        // The length is checked first: for a name shorter than the suffix, the start of the
        // comparison would lie before the name.
        if (entry.is_regular_file() && name.size() >= suffix.size() &&
            std::equal(suffix.begin(), suffix.end(), name.end() - suffix.size(),
                       [](char a, char b) { return std::tolower(a) == std::tolower(b); })) {
            files.push_back(entry.path());
        }
    }
    // A directory is listed in no fixed order; sorting makes every run handle the files in the
    // same one.
    std::sort(files.begin(), files.end());
    return files;
}

std::string ReadWholeFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Fail("cannot open", file);
    }
    std::ostringstream bytes;
    // For an empty file this sets the output stream's fail bit, as no character was inserted, but
    // str() still returns the empty string.
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace gh::bench
