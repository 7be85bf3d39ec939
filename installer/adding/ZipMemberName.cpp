/*
 * Sorts the members of a zip into kinds by name, and turns car artwork names into game paths and
 * back. ClassifyZipMember first refuses a hostile name, then tries folder, package, image archive
 * and loose tile in turn, leaving the rest as Other. For artwork it keeps only a checked base name
 * and a tile letter, and ArtworkGamePath builds the path from those two. ArtworkBaseNameOf goes
 * the other way, from a game path to the base name. The functions share no state.
 */
#include "adding/ZipMemberName.h"

#include <algorithm>
#include <vector>

#include "fileio/CaseFold.h"
#include "fileio/CodePage.h"
#include "fileio/DeviceName.h"
#include "fileio/GameFolder.h"
#include "fileio/GamePathParts.h"
#include "fileio/GamePaths.h"
#include "fileio/QuotedText.h"
#include "previews/CarImagePaths.h"

namespace gh {
namespace {

using Kind = ZipMemberKind::Kind;

constexpr std::string_view kArchiveTail = "CI.TWT";
constexpr std::string_view kTileFolder = "PIX16";
constexpr std::string_view kTileExtension = ".PIX";

bool IsSeparator(char c) {
    return c == '/' || c == '\\';
}

ZipMemberKind Refuse(std::string reason) {
    return {Kind::Refused, std::move(reason), {}, 0};
}

// Why the name may not be used at all, or nothing when it may.
std::optional<std::string> HostileName(std::string_view name,
                                       const std::vector<std::string_view>& parts) {
    // The cast matters where char is signed: a byte of 0x80 or more would be negative there, and
    // each accented letter would count as a control character.
    if (std::any_of(name.begin(), name.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; })) {
        return "its name holds a control character";
    }
    if (!name.empty() && IsSeparator(name.front())) {
        return "its name is an absolute path";
    }
    // Tested before the general colon check so that "C:cars" gets the more exact reason; a colon
    // further on, as in "a.c2c:x", falls to the next test.
    if (name.size() >= 2 && name[1] == ':') {
        return "its name starts with a drive";
    }
    if (name.find(':') != std::string_view::npos) {
        return "its name holds a colon";
    }
    for (std::string_view part : parts) {
        if (part == "..") {
            return "its name leads out of its folder (\"..\")";
        }
        if (IsDeviceName(part)) {
            return "its name holds the device name \"" + std::string(part) + "\"";
        }
    }
    // ClassifyZipMember calls parts.back() without a test of its own and relies on this refusal.
    if (parts.empty()) {
        return "it has no name";
    }
    return std::nullopt;
}

// The image base name as game text, when it can name artwork files on every system.
std::optional<std::string> ArtworkBase(std::string_view utf8) {
    std::optional<std::string> base = Utf8ToWindows1252(utf8);
    // The device name test is made with "CI" appended, because the names written carry it: base
    // "FOO" becomes "FOOCI.TWT" or the folder "FOOCI".
    if (!base || base->empty() || !IsSafeImageBaseName(*base) ||
        base->find_first_of("<>\"|?*") != std::string::npos || IsDeviceName(*base + "CI")) {
        return std::nullopt;
    }
    return base;
}

ZipMemberKind Artwork(Kind kind, std::string_view base, char letter = 0) {
    std::optional<std::string> gameBase = ArtworkBase(base);
    if (!gameBase) {
        return Refuse("its name cannot name the game's artwork on every system");
    }
    return {kind, {}, std::move(*gameBase), letter};
}

// Strictly longer, so a bare "CI.TWT" does not match and the callers' substr leaves at least one
// character of base name.
bool EqualsTail(std::string_view text, std::string_view tail) {
    return text.size() > tail.size() && EndsWithIgnoringCase(text, tail);
}

}  // namespace

ZipMemberKind ClassifyZipMember(std::string_view name, bool regularFile) {
    const std::vector<std::string_view> parts = SplitGamePath(name);
    if (std::optional<std::string> hostile = HostileName(name, parts)) {
        return Refuse(std::move(*hostile));
    }
    // Comes before the plain file test, so a folder entry is passed over rather than refused when
    // the zip says it is not a regular file.
    if (IsSeparator(name.back())) {
        return {Kind::Folder, {}, {}, 0};
    }
    if (!regularFile) {
        return Refuse("it is not a plain file (a link or a device)");
    }
    const std::string_view last = parts.back();
    if (EqualsTail(last, kPackageExtension)) {
        // A name the game cannot spell is mended from the car's name when it is added.
        return {Kind::Package, {}, Utf8ToWindows1252(last).value_or(std::string()), 0};
    }
    if (EqualsTail(last, kArchiveTail)) {
        // The folders above the file play no part: "x/y/FOOCI.TWT" gives the base "FOO", nine
        // characters less six.
        return Artwork(Kind::ImageArchive, last.substr(0, last.size() - kArchiveTail.size()));
    }
    // Three parts are needed because the folder two levels above the file is read below. A tile
    // that fails a test here ends as Other, not as Refused.
    if (parts.size() >= 3 && EqualsTail(last, kTileExtension) &&
        EqualsIgnoringCase(parts[parts.size() - 2], kTileFolder)) {
        const std::string_view folder = parts[parts.size() - 3];
        if (EqualsTail(folder, "CI")) {
            const std::string_view base = folder.substr(0, folder.size() - 2);
            const std::string_view stem = last.substr(0, last.size() - kTileExtension.size());
            // Lowers the letter and shifts it to upper case, so "a" and "A" both give 'A'. A
            // character that is no letter lands outside A to F and fails the range test.
            const char letter = static_cast<char>(AsciiLower(stem.back()) - 'a' + 'A');
            // For "FOOCI/PIX16/fooB.PIX" the base is "FOO" and the stem "fooB": four characters
            // are three plus one, the first three match, and the letter is 'B'.
            if (stem.size() == base.size() + 1 &&
                EqualsIgnoringCase(stem.substr(0, base.size()), base) && letter >= 'A' &&
                letter <= 'F') {
                return Artwork(Kind::LooseTile, base, letter);
            }
        }
    }
    return {Kind::Other, {}, {}, 0};
}

std::string ZipMemberKey(std::string_view name) {
    std::string key = AsciiLower(name);
    std::replace(key.begin(), key.end(), '\\', '/');
    return key;
}

// Takes any kind but LooseTile for an image archive, so pass only a member classified as artwork.
std::string ArtworkGamePath(const ZipMemberKind& member) {
    return member.kind == Kind::LooseTile ? LooseTilePath(member.baseName, member.tileLetter)
                                          : CarImageArchivePath(member.baseName);
}

std::optional<std::string> ArtworkBaseNameOf(std::string_view gamePath) {
    const std::string folder = std::string(kCarImageFolder) + "\\";
    if (gamePath.size() <= folder.size() ||
        !EqualsIgnoringCase(gamePath.substr(0, folder.size()), folder)) {
        return std::nullopt;
    }
    const std::string_view rest = gamePath.substr(folder.size());
    // Only the first folder below the image folder counts: "FOOCI\PIX16\FOOA.PIX" gives "FOO", and
    // what follows the backslash is not examined. A path without a further backslash must be the
    // archive itself.
    const std::size_t slash = rest.find('\\');
    if (slash == std::string_view::npos) {
        if (EqualsTail(rest, kArchiveTail)) {
            return std::string(rest.substr(0, rest.size() - kArchiveTail.size()));
        }
        return std::nullopt;
    }
    const std::string_view tileFolder = rest.substr(0, slash);
    if (!EqualsTail(tileFolder, "CI")) {
        return std::nullopt;
    }
    return std::string(tileFolder.substr(0, tileFolder.size() - 2));
}

}  // namespace gh
