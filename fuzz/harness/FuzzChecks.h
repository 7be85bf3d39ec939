#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// What must hold for any input of the core's parsers, checked the same way by the fuzz targets
// (which abort on a broken promise) and by the replay tests (which run the kept inputs under
// GoogleTest). Each returns "" when everything held, else what went wrong. A crash or an
// unexpected exception is left to escape: that is a finding too.
namespace gh::fuzz {

// The bytes as a roster file: the count line, then entry after entry until the parser gives up;
// and as a car package (its first entry). Saving what was read and reading it back must give
// the same entries.
std::string CheckRosterText(std::string_view bytes);

// The bytes as a block size (the first byte) and a roster read entry after entry: the entry
// parser, in memory (as it stands, and stretched so that lines with several "//" span several
// blocks of the one-pass reader) and from a file read that many bytes at a time, must give
// exactly what the plain reading of the format (tests/support) gives, entry for entry, and leave
// the file where it does after every entry.
std::string CheckEntryParsers(std::string_view bytes, const std::filesystem::path& scratch);

// The bytes as a ".TWT" archive in a game folder below `scratch`: the directory walk, Find of
// the members' names and UnpackAll into "data". Nothing may be written but whole members inside
// "data".
std::string CheckArchive(std::string_view bytes, const std::filesystem::path& scratch);

// The bytes as a base-name length, a base name and a "PIXIES.P16" member (see PixiesInput.h):
// the walk must find what a plain reading of the record layout finds.
std::string CheckPixiesWalk(std::string_view bytes);

// The bytes as a car's artwork files (see PreviewInput.h) in a game folder below `scratch`: a
// whole preview build, and every tile loaded one at a time.
std::string CheckPreviewBuild(std::string_view bytes, const std::filesystem::path& scratch);

// The bytes as a name from the game's files (a car, an archive member, an image base name): the
// file names made of it must stay inside their folders.
std::string CheckGameNames(std::string_view bytes, const std::filesystem::path& scratch);

// The bytes as a zip added to a game folder below `scratch` (Linux builds, which read zips):
// nothing may be written outside the game folder, nothing inside it but packages and artwork,
// and every file reported added must be there.
std::string CheckZipAdd(std::string_view bytes, const std::filesystem::path& scratch);

}  // namespace gh::fuzz
