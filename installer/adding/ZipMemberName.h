#pragma once

#include <string>
#include <string_view>

namespace gh {

// What a zip member is to an add, judged by its name alone. The name only classifies the member:
// the game path written is built from the validated base name, never from the name itself.
struct ZipMemberKind {
    enum class Kind {
        Refused,       // a name that could reach outside the game folder or no system can hold
        Folder,        // a folder entry: nothing to add
        Package,       // "*.c2c" at any depth
        ImageArchive,  // "...<b>CI.TWT"
        LooseTile,     // "...<b>CI/PIX16/<b><A-F>.PIX"
        Other,
    };
    Kind kind = Kind::Other;
    std::string reason;    // why it is refused
    std::string baseName;  // game text: the package's file name, or the artwork's image base name
    char tileLetter = 0;   // upper case, for a loose tile
};

// `name` as the zip stores it (UTF-8), and whether the zip says it is a regular file.
ZipMemberKind ClassifyZipMember(std::string_view name, bool regularFile);

// The key under which two member names are the same file to a system that ignores letter case.
std::string ZipMemberKey(std::string_view name);

// The game path the artwork of `baseName` is written to, for a member of that kind.
std::string ArtworkGamePath(const ZipMemberKind& member);

}  // namespace gh
