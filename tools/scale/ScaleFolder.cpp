/*
 * Derives a whole game folder from car indexes and fixed constants. ScaleEntry turns an index into
 * an entry by taking remainders over word tables, and ScaleEntryText renders it; packages and
 * rosters both go through that text, so a car reads the same in each. MakeW1 writes packages,
 * picture archives and two copies of the roster, with no random numbers at all. MakeW2 builds one
 * archive instead, and there the order of draws from Random matters: sizes first, then contents.
 */
#include "scale/ScaleFolder.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <stdexcept>
#include <string_view>

#include "fixtures/CarArtwork.h"
#include "fixtures/FileWriter.h"
#include "fixtures/OpponentText.h"
#include "fixtures/TwtBuilder.h"

namespace gh::bench {

namespace fs = std::filesystem;

namespace {

// Table sizes and order feed the remainders below, so adding or moving a word changes the text of
// generated cars.
constexpr std::array<std::string_view, 16> kMakes = {
    "Marlow",  "Vesper", "Harrow", "Quill", "Morrow",    "Cinder",  "Norland", "Brisk",
    "Ostrava", "Pellam", "Tarn",   "Rook",  "Saltmarsh", "Dunmore", "Kestrel", "Wick"};
constexpr std::array<std::string_view, 24> kModels = {
    "Falcon", "Nightjar", "Bulldog", "Sparrow", "Torrent", "Ace",    "Reeve",   "Imp",
    "Lynx",   "Monarch",  "Goliath", "Eel",     "Phantom", "Hornet", "Tempest", "Spyder",
    "Mule",   "Sprint",   "Heron",   "Badger",  "Comet",   "Warden", "Drifter", "Lark"};
// Accented letters are single Windows-1252 bytes, not UTF-8. A hex escape takes in any hex digits
// after it, so a letter from a to f straight after one needs a split literal.
constexpr std::array<std::string_view, 12> kFirstNames = {"Ada",       "Vic",  "Hal",   "Moira",
                                                          "Pip",       "Orla", "Nico",  "J\xF6rg",
                                                          "Am\xE9lie", "Tove", "Rufus", "Ines"};
constexpr std::array<std::string_view, 10> kLastNames = {
    "Kessler", "Brennan",  "Ostergaard", "Tallow", "Arden",
    "Quince",  "Sabl\xE9", "M\xFCller",  "Roux",   "Lindqvist"};
constexpr std::array<std::string_view, 8> kEngines = {
    "3.2 litre flat six", "2.3 litre turbo four",       "5.7 litre V8",
    "1.3 litre four",     "4.0 litre straight six",     "2.0 litre diesel",
    "6.2 litre V12",      "1.6 litre supercharged four"};
constexpr std::array<std::string_view, 6> kDescriptions = {
    "Fast on the straights.",
    "Glides over the kerbs the others bounce off.",
    "Heavy, thirsty and very hard to overtake on a narrow track.",
    "A car for drivers who brake late and apologise later.",
    "Light enough to carry through the corners, if the tyres hold.",
    "Nobody knows who built it; everybody knows when it is behind them."};

// Small, fast and the same everywhere: the bytes of a folder must not depend on the library.
class Random {
  public:
    // The added 1 lets seed 0 start from state 1; a state of 0 would yield 0 for ever, as shifts
    // and XORs cannot leave it.
    explicit Random(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    std::uint64_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return state_;
    }

  private:
    std::uint64_t state_;
};

// Car `index` shares the image base of the car before it when it is the fifth of its group.
std::size_t BaseNumberOf(std::size_t index) {
    // Cars 3 and 4 both give 3, cars 8 and 9 both give 8, so numbers ending in 4 or 9 are never
    // bases and 20,000 cars need 16,000 pictures.
    return index % 5 == 4 ? index - 1 : index;
}

bool IsLowerCaseBase(std::size_t baseNumber) {
    return baseNumber % 10 == 3;
}

// Pads to four digits: 7 gives CAR0007 and 12345 gives CAR12345. The size test keeps the unsigned
// subtraction from wrapping for longer numbers.
std::string BaseName(std::size_t baseNumber) {
    std::string digits = std::to_string(baseNumber);
    return "CAR" + std::string(digits.size() < 4 ? 4 - digits.size() : 0, '0') + digits;
}

std::string Lower(std::string text) {
    // Changes ASCII capitals only, so the result does not depend on the locale.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
    return text;
}

// The make changes fastest, then the model, then the mark: 0 is "Marlow Falcon", 16 is "Marlow
// Nightjar", and after 16 * 24 = 384 names 384 is "Marlow Falcon Mk2". No two indexes share a
// name, which matters because package files are named by it.
std::string CarName(std::size_t index) {
    std::string name = std::string(kMakes[index % kMakes.size()]) + " " +
                       std::string(kModels[(index / kMakes.size()) % kModels.size()]);
    const std::size_t mark = index / (kMakes.size() * kModels.size());
    return mark == 0 ? name : name + " Mk" + std::to_string(mark + 1);
}

fixtures::OpponentEntry ScaleEntry(std::size_t index) {
    const std::size_t base = BaseNumberOf(index);
    const std::string image =
        IsLowerCaseBase(base) ? Lower(BaseName(base)) + ".pix" : BaseName(base) + ".PIX";
    fixtures::OpponentEntry entry;
    // The order of the values is the order of the entry's lines. Differing divisors keep the
    // fields from repeating together; for car 3 the fifth value is 5000 + (111 % 90) * 1000 =
    // 26000.
    entry.values = {
        std::string(kFirstNames[index % kFirstNames.size()]) + " " +
            std::string(kLastNames[(index / 3) % kLastNames.size()]),
        std::to_string(10 + index % 80),
        CarName(index) + (index % 7 == 0 ? "   // as raced in the first season" : ""),
        std::to_string(1 + index % 9),
        std::to_string(5000 + (index * 37 % 90) * 1000),
        index % 4 == 0 ? "no" : "yes",
        image,
        "Engine: " + std::string(kEngines[index % kEngines.size()]),
        "Top speed: " + std::to_string(140 + index % 130) + " km/h",
        "Weight: " + std::to_string(700 + index * 13 % 1800) + " kg",
        std::string(kDescriptions[index % kDescriptions.size()]),
    };
    // Multiples of 77, 0 included, carry both this comment line and the trailing comment on the
    // name.
    if (index % 11 == 0) {
        entry.comments.push_back({6, "// availability as of the last update"});
    }
    return entry;
}

std::string PackageFileName(std::size_t index) {
    // Mixes the case of the extension, so a case-sensitive search for either spelling finds only
    // part of the packages.
    return CarName(index) + (index % 3 == 0 ? ".C2C" : ".c2c");
}

fixtures::Picture ScalePicture(std::size_t baseNumber) {
    fixtures::Picture picture(fixtures::kPictureWidth, fixtures::kPictureHeight);
    // The multiplier is odd, so bases below 2^24 differ in the low 24 bits of the seed. Those bits
    // shift the three colour channels, which makes each such base's picture different; the casts
    // below wrap modulo 256.
    const auto seed = static_cast<unsigned>(baseNumber * 2654435761u);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            picture.at(x, y) = {static_cast<std::uint8_t>(x * 255 / picture.width + seed),
                                static_cast<std::uint8_t>(y * 2 + (seed >> 8)),
                                static_cast<std::uint8_t>((x ^ y) + (seed >> 16))};
        }
    }
    return picture;
}

std::string MemberName(std::size_t index) {
    static constexpr std::array<std::string_view, 5> kKinds = {"TRACK", "TEXTURE", "SOUND", "CAR",
                                                               "MENU"};
    static constexpr std::array<std::string_view, 5> kExtensions = {".TWK", ".P16", ".WAV", ".TXT",
                                                                    ".PIX"};
    // Kind and extension share a remainder and so stay paired, as in TEXTURE1.P16 and TRACK5.TWK;
    // the index keeps the names distinct.
    return std::string(kKinds[index % kKinds.size()]) + std::to_string(index) +
           std::string(kExtensions[index % kExtensions.size()]);
}

// Fills whole 8-byte words first, then spends one draw on each leftover byte: 13 bytes take 1 + 5
// = 6 draws. The size therefore decides where the generator stands for the next member.
void RandomBytes(Random& random, std::string& out, std::size_t size) {
    out.resize(size);
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        const std::uint64_t word = random.Next();
        std::copy_n(reinterpret_cast<const char*>(&word), 8, out.data() + i);
    }
    for (; i < size; ++i) {
        out[i] = static_cast<char>(random.Next());
    }
}

}  // namespace

std::string ScaleEntryText(std::size_t index) {
    return fixtures::EntryText(ScaleEntry(index));
}

std::string ScaleRosterText(std::size_t bytes) {
    std::vector<std::string> texts;
    std::size_t total = 0;
    // Stops at the first entry that reaches the target by this estimate; a target of 0 gives no
    // entries.
    for (std::size_t i = 0; total < bytes; ++i) {
        texts.push_back(ScaleEntryText(i));
        // Each entry also gets a header and two blank lines.
        total += texts.back().size() + 20;
    }
    return fixtures::RosterText(texts);
}

W1Summary MakeW1(const fs::path& root, const W1Options& options) {
    W1Summary summary;
    summary.cars = options.cars;
    for (std::size_t i = 0; i < options.cars; ++i) {
        fixtures::WriteFile(root / PackageFileName(i), ScaleEntryText(i));
        const std::size_t base = BaseNumberOf(i);
        // Only the first car of a shared base writes the archive; car 4 relies on the one from car
        // 3. 2000 cars thus give 1600 archives.
        if (base == i) {
            const std::string archive =
                fixtures::BuildCarImageArchive(BaseName(base), ScalePicture(base));
            fixtures::WriteFile(root / fixtures::CarImageArchivePath(BaseName(base)), archive);
            summary.archiveBytes += archive.size();
            ++summary.imageBases;
        }
    }
    // Every car once, in an order unrelated to the packages'.
    std::vector<std::string> roster;
    for (std::size_t i = 0; i < options.cars; ++i) {
        // 7919 is prime, so this visits each index once as long as the car count is not a multiple
        // of it. With 2000 cars the order starts 17, 1936, 1855.
        roster.push_back(ScaleEntryText((i * 7919 + 17) % options.cars));
    }
    const std::string rosterText = fixtures::RosterText(roster);
    fixtures::WriteFile(root / "data" / "opponent.txt", rosterText);
    fixtures::WriteFile(root / "data" / "OPPONENT.OLD", rosterText);
    return summary;
}

void MakeW2(const fs::path& root, const W2Options& options) {
    // The roster counts as a member, so the loops below start at 1 and a count of 1 leaves the
    // roster alone in the archive.
    if (options.members == 0 || options.members > 255) {
        throw std::invalid_argument("a game archive holds 1 to 255 members");
    }
    Random random(options.members * 1000003 + options.megabytes);
    fixtures::TwtBuilder archive;
    archive.add("opponent.txt", ScaleRosterText(200 * 1000));
    // Mostly small files and a few big ones, as a game's data is; sizes are often not a multiple
    // of 4, so the padding is exercised.
    std::vector<double> weights;
    double totalWeight = 0;
    for (std::size_t i = 1; i < options.members; ++i) {
        const double u = static_cast<double>(random.Next() % 1000000) / 1000000.0;
        // Cubing skews the sizes towards small: u = 0.1 weighs 0.07, u = 0.5 weighs 2.55, and the
        // largest come near 20. The 0.05 keeps the total above zero when it divides below.
        weights.push_back(0.05 + u * u * u * 20);
        totalWeight += weights.back();
    }
    const double totalBytes = static_cast<double>(options.megabytes) * 1000 * 1000;
    std::string data;
    for (std::size_t i = 1; i < options.members; ++i) {
        // Each member gets its share of the total, which is why all weights are drawn before any
        // data. The added byte keeps members from being empty, even at 0 megabytes; the roster's
        // size comes on top.
        const auto size = static_cast<std::size_t>(totalBytes * weights[i - 1] / totalWeight) + 1;
        RandomBytes(random, data, size);
        archive.add(MemberName(i), std::move(data));
        // Gives the moved-from string a known state before it is filled again.
        data = {};
    }
    // Creates root too if needed, so it must come before the archive is opened there.
    fs::create_directories(root / "data");
    const fs::path target = root / "data.twt";
    fs::path temporary = target;
    // Written under another name and renamed only when complete, so a failed write does not leave
    // a partial data.twt.
    temporary += ".writing";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        archive.write(out);
        // Closing flushes the last buffered bytes, so the check after it also catches a disk that
        // fills up at the end.
        out.close();
        if (!out) {
            throw std::runtime_error("cannot write " + target.string());
        }
    }
    fs::rename(temporary, target);
}

}  // namespace gh::bench
