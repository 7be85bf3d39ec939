/*
 * Sorts zip members into folders, packages, artwork, other files and refusals, and gives artwork
 * its game path. ClassifyZipMember turns away hostile names first, so the tests after that can
 * rely on at least one name part. Artwork base names come out in game text and checked, ready for
 * ArtworkGamePath.
 */
#include "adding/ZipMemberName.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "fileio/CaseFold.h"
#include "fileio/CodePage.h"
#include "fileio/DeviceName.h"
#include "fileio/GamePathParts.h"
#include "fileio/GamePaths.h"
#include "previews/CarImagePaths.h"

namespace gh {
namespace {

using Kind = ZipMemberKind::Kind;

bool IsSeparator(char c) {
    return c == '/' || c == '\\';
}

ZipMemberKind Refuse(std::string reason) {
    return {Kind::Refused, std::move(reason), {}, 0};
}

// Why the name may not be used at all, or nothing when it may.
std::optional<std::string> HostileName(std::string_view name,
                                       const std::vector<std::string_view>& parts) {
    if (std::any_of(name.begin(), name.end(), IsControlByte)) {
        return "its name holds a control character";
    }
    if (!name.empty() && IsSeparator(name.front())) {
        return "its name is an absolute path";
    }
    // Tested before the general colon below, so that "C:x.c2c" gets the more telling reason.
    if (name.size() >= 2 && name[1] == ':') {
        return "its name starts with a drive";
    }
    if (name.find(':') != std::string_view::npos) {
        return "its name holds a colon";
    }
    for (std::string_view part : parts) {
        // Only a whole part counts: "a..b" passes.
        if (part == "..") {
            return "its name leads out of its folder (\"..\")";
        }
        if (IsDeviceName(part)) {
            return "its name holds the device name \"" + std::string(part) + "\"";
        }
    }
    if (parts.empty()) {
        return "it has no name";
    }
    return std::nullopt;
}

// The image base name as game text, when it can name artwork files on every system.
std::optional<std::string> ArtworkBase(std::string_view utf8) {
    std::optional<std::string> base = Utf8ToWindows1252(utf8);
    if (!base || base->empty() || !IsSafeImageBaseName(*base)) {
        return std::nullopt;
    }
    return base;
}

// `letter` stays 0 for an image archive, which has no tile.
ZipMemberKind Artwork(Kind kind, std::string_view base, char letter = 0) {
    std::optional<std::string> gameBase = ArtworkBase(base);
    if (!gameBase) {
        return Refuse("its name cannot name the game's artwork on every system");
    }
    return {kind, {}, std::move(*gameBase), letter};
}

}  // namespace

ZipMemberKind ClassifyZipMember(std::string_view name, bool regularFile) {
    const std::vector<std::string_view> parts = SplitGamePath(name);
    if (std::optional<std::string> hostile = HostileName(name, parts)) {
        return Refuse(std::move(*hostile));
    }
    // Comes before the test for a regular file, which a folder entry need not pass.
    if (IsSeparator(name.back())) {
        return {Kind::Folder, {}, {}, 0};
    }
    if (!regularFile) {
        return Refuse("it is not a plain file (a link or a device)");
    }
    const std::string_view last = parts.back();
    // Something must stand before the extension: a member called just ".c2c" is no package.
    if (last.size() > std::strlen(kPackageExtension) &&
        EndsWithIgnoringCase(last, kPackageExtension)) {
        // A name the game cannot spell is mended from the car's name when it is added.
        return {Kind::Package, {}, Utf8ToWindows1252(last).value_or(std::string()), 0};
    }
    if (const std::optional<ArtworkFile> artwork = ArtworkFileOf(parts)) {
        const bool archive = artwork->kind == ArtworkFile::Kind::Archive;
        return Artwork(archive ? Kind::ImageArchive : Kind::LooseTile, artwork->baseName,
                       artwork->tileLetter);
    }
    return {Kind::Other, {}, {}, 0};
}

// "Cars\A.c2c" and "cars/a.C2C" both give "cars/a.c2c", so the second is seen as a repeat.
std::string ZipMemberKey(std::string_view name) {
    std::string key = AsciiLower(name);
    std::replace(key.begin(), key.end(), '\\', '/');
    return key;
}

std::string ArtworkGamePath(const ZipMemberKind& member) {
    // Whatever is not a loose tile gets the archive path, so call this for the two artwork kinds
    // only.
    return member.kind == Kind::LooseTile ? LooseTilePath(member.baseName, member.tileLetter)
                                          : CarImageArchivePath(member.baseName);
}

}  // namespace gh
