#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The baselines: the plainest code that moves the same bytes, with no checks, no case-insensitive
// paths and no atomic replacement. What ours costs beyond these is what the benchmarks report.
namespace gh::bench {

// Opens, reads in 64 KiB blocks through stdio and closes each file; returns the bytes read.
std::uint64_t ReadEveryByte(const std::vector<std::filesystem::path>& files);

// Looks once whether each file exists (stat); returns how many do.
std::size_t CountExisting(const std::vector<std::filesystem::path>& files);
// The bytes the files hold together.
std::uint64_t TotalSize(const std::vector<std::filesystem::path>& files);

// Counts the LF bytes of a file with one pass over it in 64 KiB blocks.
std::uint64_t CountLines(const std::filesystem::path& file);

// Creates or truncates the file and writes the bytes with one call; `sync` adds an fsync.
void WriteOnce(const std::filesystem::path& file, std::string_view bytes, bool sync);

struct PlainMember {
    std::string name;
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
};
// The members of a well-formed ".TWT" archive, read without any check.
std::vector<PlainMember> ListArchive(const std::filesystem::path& archive);
// Copies each member into a file of its name in `directory` (created or truncated) in 1 MiB
// blocks, then syncs once.
void CopyMembers(const std::filesystem::path& archive, const std::vector<PlainMember>& members,
                 const std::filesystem::path& directory);

// Every file whose name ends with `suffix` ignoring case, directly in `directory`.
std::vector<std::filesystem::path> FilesEndingWith(const std::filesystem::path& directory,
                                                   std::string_view suffix);

std::string ReadWholeFile(const std::filesystem::path& file);

}  // namespace gh::bench
