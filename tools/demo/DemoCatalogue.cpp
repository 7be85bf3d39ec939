/*
 * Builds a made-up set of game data in memory: a roster of opponents, single-car package files,
 * other text files and a list of artwork to draw. Constant tables of models and drivers are joined
 * into roster entries, while packages get their entries from literals through PackageEntry; both
 * end in MakeEntry, which fixes the order of the values. Several entries are then altered on
 * purpose, with notes, missing lines or unusual names, to give irregular input. Tables refer to
 * each other by position or by image name, so a change in one may need a change in another.
 * BuildDemoCatalogue puts the four parts together.
 */
#include "demo/DemoCatalogue.h"

#include <cstddef>
#include <string_view>

namespace gh::demo {

namespace {

using fixtures::OpponentEntry;

// The part of an entry that belongs to the car and not to its driver. It holds bare pointers:
// kModels points at literals, while PackageEntry fills a short-lived one from its arguments, which
// must outlive its use.
struct Model {
    const char* car;
    // Ties the car to its artwork: BuildArtwork lists the same name without ".PIX", so FALCON.PIX
    // belongs to the FALCON item there.
    const char* image;
    const char* engine;
    int topSpeed;  // km/h
    int weight;    // kg
    int cost;
    const char* description;
};

// Invented cars. Some share an image; "Vesper 900 Estate" names it in other letter case.
constexpr Model kModels[] = {
    {"Falcon GT", "FALCON.PIX", "3.2 litre flat six", 262, 1290, 48000,
     "A loud rear-engined coupe that punishes a lifted throttle mid-corner."},
    {"Falcon GT Clubsport", "FALCON.PIX", "3.4 litre flat six", 271, 1185, 61000,
     "The Falcon with the rear seats, the carpets and the patience taken out."},
    {"Vesper 900", "VESPER.PIX", "2.3 litre turbo four", 228, 1380, 31000,
     "A square family saloon with a turbocharger that arrives all at once."},
    {"Vesper 900 Estate", "Vesper.pix", "2.3 litre turbo four", 221, 1460, 32500,
     "The same surprise, now with room for a wardrobe."},
    {"Harrow Bulldog", "HARROW.PIX", "5.7 litre V8", 184, 2050, 26000,
     "A farm pickup that never learned to brake but is happy to push."},
    {"Quill Sparrow", "SPARROW.PIX", "1.3 litre four", 171, 790, 9500,
     "Small, light and cheap; corners like it is on rails, straights feel long."},
    {"Morrow Torrent", "TORRNT.PIX", "4.0 litre straight six", 239, 1520, 37000,
     "A grand tourer with a long bonnet and a short temper."},
    {"Cinder Ace", "CINDER.PIX", "1.8 litre twin cam", 214, 980, 22000,
     "Mid-engined and nervous, quick in the hands of someone braver."},
    {"Norland Reeve", "REEVE.PIX", "2.0 litre diesel", 176, 1610, 14000,
     "The taxi rank's favourite. Outlasts everything, overtakes nothing."},
    {"Brisk Imp", "IMP.PIX", "0.9 litre twin", 139, 610, 5200,
     "Barely a car. Fits through gaps the others have not noticed yet."},
    {"Ostrava Lynx", "LYNX.PIX", "2.5 litre V6", 236, 1270, 34000,
     "Sharp nose, soft springs, a gearbox that rewards a firm hand."},
    {"Pellam Monarch", "MONARC.PIX", "6.2 litre V12", 245, 2240, 88000,
     "A limousine with the pace of a coupe and the turning circle of a ship."},
    {"Tarn Goliath", "GOLIAT.PIX", "3.0 litre turbo diesel", 162, 2600, 19000,
     "A delivery van. Nobody expects it, everybody remembers it."},
    {"Rook Interceptor", "ROOK.PIX", "5.0 litre V8", 251, 1720, 45000,
     "Built for pursuit, now pursuing prize money instead."},
    {"Saltmarsh Eel", "EEL.PIX", "2.2 litre flat four", 219, 1090, 27500,
     "Low, slippery and happiest in the wet."},
    {"Dunmore Phantom", "GHOST.PIX", "unknown", 250, 1400, 50000,
     "Nobody has ever photographed one."},
    {"Kestrel 2000", "KESTRL.PIX", "2.0 litre sixteen valve", 226, 1040, 29000,
     "A rally homologation special with a whale-tail spoiler."},
    {"Wick Hornet", "HORNET.PIX", "1.6 litre supercharged four", 208, 880, 18500,
     "A hot hatch that sounds angrier than it is, though not by much."},
};

struct Driver {
    const char* name;
    const char* code;
    // Position in kModels, counted from 0 and not checked, so it must stay below 18. Inserting a
    // model anywhere but at the end shifts the cars of the drivers that point past it.
    std::size_t model;
    // Strength is kept as text because it goes into the entry unchanged.
    const char* strength;
    const char* network;
};

// Text is in the game's single-byte code page: "\xF6" is o-umlaut, and so on.
constexpr Driver kDrivers[] = {
    {"Ada Kessler", "1", 0, "9", "yes"},
    {"J\xF6rg M\xFCller", "2", 6, "8", "yes"},
    {"Tomas Reyna", "3", 2, "6", "yes"},
    {"Wren Abernathy", "4", 5, "4", "yes"},
    {"S\xF8ren \xC5g\xE5rd", "5", 10, "7", "yes"},
    {"Priya Lamb", "6", 7, "7", "yes"},
    {"Otto Brandvold", "7", 4, "5", "no"},
    {"Callum Fitch", "8", 1, "9", "yes"},
    {"Mireille Dufour", "9", 3, "5", "yes"},
    {"Hugo Stenning", "10", 8, "3", "no"},
    {"Jos\xE9 Pe\xF1"
     "a",
     "11", 13, "8", "yes"},
    {"Nell Garrick", "12", 9, "2", "yes"},
    {"Ivo Marek", "13", 11, "6", "no"},
    {"Dana Okafor", "14", 14, "7", "yes"},
    {"Rufus Penhallow", "15", 12, "3", "no"},
    {"Kasia Nowicka", "16", 16, "8", "yes"},
    {"Leif T\xF6rnqvist", "17", 17, "6", "yes"},
    {"Bea Hartigan", "18", 15, "9", "no"},
    {"Marco Villani", "19", 0, "8", "yes"},
    {"Ines Carvalho", "20", 10, "6", "yes"},
    {"Gus Ambler", "21", 4, "4", "no"},
    {"Yoko Arakawa", "22", 7, "7", "yes"},
    {"Fenella Brook", "23", 2, "5", "yes"},
    {"Arno Pettersen", "24", 6, "7", "yes"},
    {"Clem Dawlish", "25", 9, "1", "yes"},
    {"Zora Halloran", "26", 13, "8", "yes"},
    {"Piet Verhoef", "27", 5, "3", "yes"},
    {"Lotte Brenner", "28", 14, "6", "no"},
    {"Declan Moss", "29", 17, "5", "yes"},
    {"Rosa Delacroix", "30", 1, "10", "yes"},
};

// Joins driver and car data into one entry. The car name comes in as its own parameter and
// model.car is not read here; image, engine, speed, weight and description do come from the model,
// but the cost is again passed separately.
OpponentEntry MakeEntry(const std::string& driver, const std::string& code, const std::string& car,
                        const std::string& strength, int cost, const std::string& network,
                        const Model& model) {
    OpponentEntry entry;
    // Eleven values whose positions matter: BuildRoster overwrites number 3 (strength) and number
    // 5 (network), counting from 0, and the unfinished package drops the last one, the
    // description. Moving a value here means adjusting those places too.
    entry.values = {driver,
                    code,
                    car,
                    strength,
                    std::to_string(cost),
                    network,
                    model.image,
                    std::string("Engine: ") + model.engine,
                    "Top speed: " + std::to_string(model.topSpeed) + " km/h",
                    "Weight: " + std::to_string(model.weight) + " kg",
                    model.description};
    return entry;
}

// Makes one entry per driver in table order, so roster[n] comes from kDrivers[n]. The edits after
// the loop pick entries by that position, and reordering or inserting drivers would hand the notes
// to somebody else.
std::vector<OpponentEntry> BuildRoster() {
    std::vector<OpponentEntry> roster;
    for (const Driver& driver : kDrivers) {
        const Model& model = kModels[driver.model];
        roster.push_back(MakeEntry(driver.name, driver.code, model.car, driver.strength, model.cost,
                                   driver.network, model));
    }
    // The hand edits a roster collects over the years.
    roster[0].comments = {{1, "// Season champion, do not weaken"}};
    roster[4].comments = {{5, "// cost checked against the shop list"}};
    // Here the remark is part of the value itself, after the number, instead of standing in the
    // entry's list of comments. Whoever reads the strength has to separate the two.
    roster[7].values[3] = "9  // was 8 before the patch";
    // Entry 12 uses model 11, the Pellam Monarch with its 6.2 litre V12, which is the engine the
    // note speaks of.
    roster[12].comments = {{8, "// the V12 is thirsty: needs the long-range tank"}};
    roster[20].comments = {{12, "// next driver reserved for the endurance cup"}};
    // Overrides the "yes" this driver has in kDrivers, again with the remark inside the value. The
    // spaces before the slashes belong to the text as well.
    roster[25].values[5] = "no   // network races disabled for this one";
    return roster;
}

// Ends every line with CR LF, the last one included; an empty list gives an empty text.
std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\r\n";
    }
    return text;
}

// Builds the entry of a package from literals, working out code, strength and network from the
// cost. Only the values are filled in; notes are added by the caller.
OpponentEntry PackageEntry(const std::string& driver, const std::string& car, const char* image,
                           const char* engine, int topSpeed, int weight, int cost,
                           const char* description) {
    // Borrows the characters of car without copying them, which holds because the model is not
    // used after this call returns.
    const Model model{car.c_str(), image, engine, topSpeed, weight, cost, description};
    // Codes and strengths of packages follow from their cost, so the table stays short.
    const int strength = 3 + cost / 9000 % 7;
    // The code stays between P0 and P96: a cost of 41000 gives 82 and so P82, while 52000 gives
    // 104, which wraps round to P7. Costs 48500 apart therefore share a code. Network is "no"
    // strictly above 45000; a cost of exactly 45000 still gets "yes". The strength above runs from
    // 3 to 9, as 41000 / 9000 is 4 and 4 % 7 + 3 makes 7.
    return MakeEntry(driver, "P" + std::to_string(cost / 500 % 97), car, std::to_string(strength),
                     cost, cost > 45000 ? "no" : "yes", model);
}

// Each package is a file name with the file's complete bytes. Most are the plain text of one
// entry; the commented ones each carry a particular irregularity, so tidying them up would lose
// the case they stand for. The extension is also written in both letter cases, .c2c and .C2C.
std::vector<NamedBytes> BuildCarPackages() {
    std::vector<NamedBytes> packages;
    // Takes both strings by value and moves them into the list, so callers can pass temporaries or
    // keep using a named string they passed, such as pike.
    const auto add = [&](std::string fileName, std::string bytes) {
        packages.push_back({std::move(fileName), std::move(bytes)});
    };

    add("Brennan.c2c",
        EntryText(PackageEntry("Vic Brennan", "Brennan Tempest", "TEMPST.PIX", "4.6 litre V8", 247,
                               1480, 41000, "A muscle car that was told about corners once.")));
    add("KSPYDER.C2C",
        EntryText(PackageEntry("Hal Ostergaard", "Kestrel Spyder", "KSPYDR.PIX",
                               "2.0 litre sixteen valve", 222, 990, 33000,
                               "The Kestrel with its roof cut off and its price raised.")));
    add("Tallow.C2C",
        EntryText(PackageEntry("Moira Tallow", "Tallow Mule", "MULE.PIX", "2.8 litre diesel", 151,
                               2310, 12000, "An army surplus off-roader. Ignores kerbs.")));

    // Already in the roster under the same car name.
    add("FalconGT.c2c",
        EntryText(PackageEntry("Ada Kessler", "Falcon GT", "FALCON.PIX", "3.2 litre flat six", 262,
                               1290, 48000, kModels[0].description)));

    // No file can be named after this car.
    add("arden44.c2c",
        EntryText(PackageEntry("Pip Arden", "Arden 4/4: Road & Race?", "ARDEN.PIX",
                               "1.6 litre four", 188, 720, 15500,
                               "A hand-built roadster whose name the paperwork never settled.")));

    // The file name says nothing about the car inside.
    add("newcar01.c2c",
        EntryText(PackageEntry("Orla Quince", "Orchid Sprint", "ORCHID.PIX", "1.4 litre four", 183,
                               845, 11000, "A city car with a racing stripe and ambitions.")));

    // The comment touches the car name, which so loses its last letter.
    OpponentEntry sable =
        PackageEntry("Nico Sabl\xE9", "Sable RS// street version", "SABLE.PIX", "2.5 litre V6", 231,
                     1330, 36000, "Grown-up looks, juvenile exhaust note.");
    add("Sable.c2c", EntryText(sable));

    // Ten value lines only: the description was never written.
    OpponentEntry unfinished = PackageEntry("Work In Progress", "Unfinished Special", "UNFIN.PIX",
                                            "to be decided", 0, 0, 0, "");
    // Copies all values but the last, leaving ten of the eleven. The cost of 0 still yields valid
    // derived values: code P0, strength 3 and network "yes".
    std::vector<std::string> tenLines(unfinished.values.begin(), unfinished.values.end() - 1);
    // Goes through Lines instead of EntryText because what is left is a bare list of lines and no
    // longer a full entry.
    add("Unfinished.c2c", Lines(tenLines));

    // Exported from someone's roster: header first, a note among the values.
    OpponentEntry corvid =
        PackageEntry("Edda Corvin", "Corvid Nightjar", "CORVID.PIX", "3.0 litre turbo V6", 258,
                     1350, 52000, "Black paint, black wheels, black mood.");
    corvid.comments = {{6, "// network: tested on two machines"}};
    // The header is put in front by hand and so needs its own CR LF; without it the first value
    // would run on in the same line as the header.
    add("Corvid.c2c", "// Opponent 12\r\n" + EntryText(corvid));

    // Saved by an editor that leaves the last line unterminated.
    std::string pike =
        EntryText(PackageEntry("Rhys Pike", "Pike Barracuda", "PIKE.PIX", "3.6 litre straight six",
                               241, 1410, 39000, "Long, low and far too green."));
    // Cuts exactly two bytes, which relies on EntryText ending its text with CR LF. With a
    // one-byte line end this would also take the last character of the description.
    pike.resize(pike.size() - 2);
    add("Pike.C2C", pike);

    // A variant drawn from the roster car's artwork.
    add("Bulldog-crewcab.c2c",
        EntryText(PackageEntry("Tam Harrow", "Harrow Bulldog Crew Cab", "HARROW.PIX",
                               "5.7 litre V8", 179, 2240, 28500,
                               "Four doors, five seats, no manners.")));

    // The driver's name is split after \xE9 because a hex escape takes in every hex digit that
    // follows, and the next letter, e, is one. In one piece the escape would no longer fit a
    // single byte. One name in kDrivers is split before an a for the same reason.
    add("Zephyr.c2c",
        EntryText(PackageEntry("Ren\xE9"
                               "e Lauren\xE7on",
                               "Marten Zephyr", "MARTEN.PIX", "2.2 litre five", 229, 1250, 30500,
                               "Quiet, quick and slightly smug about it.")));
    return packages;
}

// Text files that accompany the roster, all with CR LF line ends. The counts in CLASSES 4, RACES 6
// and GROUPS 3 are typed by hand and match the lines below them, so adding or removing a line
// means changing the number too.
std::vector<NamedBytes> BuildOtherData() {
    return {
        {"cars.txt",
         Lines({"// Car physics classes", "CLASSES 4", "light    0.82 1.10", "medium   1.00 1.00",
                "heavy    1.24 0.88", "utility  1.41 0.79", "END"})},
        {"races.txt", Lines({"// Championship calendar", "RACES 6", "Harbour Loop        3 laps",
                             "Quarry Run          5 laps", "Old Airfield        4 laps",
                             "Marsh Causeway      6 laps", "Pine Ridge Descent  2 laps",
                             "City Night Circuit  8 laps", "END"})},
        {"general.txt",
         Lines({"// General settings", "START_MONEY 20000", "PRIZE_FIRST 9000", "PRIZE_SECOND 5000",
                "PRIZE_THIRD 2500", "OPPONENTS_PER_RACE 5", "DAMAGE_SCALE 1.0", "END"})},
        {"pedestrn.txt",
         Lines({"// Pedestrian groups", "GROUPS 3", "harbour 12", "city 30", "airfield 4", "END"})},
        {"version.txt", Lines({"Data version 1.02", "Built for the patched executable"})},
    };
}

// One item per image, not per car: FALCON serves both Falcons, VESPER both Vespers and HARROW the
// Bulldog and its crew cab package. The first fifteen belong to roster cars, the rest to packages.
// A new image name in a model or package needs an item here, unless it is meant to go without
// artwork.
std::vector<CarArt> BuildArtwork() {
    using enum BodyStyle;
    using enum ArtworkSource;
    // The items can say Coupe or Archive without a prefix thanks to the using enum lines above.
    // The last field is empty except for LYNX, which gives its own file name.
    return {
        {"FALCON", "Falcon GT", {200, 30, 30}, Coupe, Archive, ""},
        {"VESPER", "Vesper 900", {30, 60, 140}, Saloon, Archive, ""},
        {"HARROW", "Harrow Bulldog", {40, 120, 50}, Pickup, Archive, ""},
        {"SPARROW", "Quill Sparrow", {240, 200, 40}, Hatch, Archive, ""},
        {"TORRNT", "Morrow Torrent", {120, 20, 60}, Coupe, Archive, ""},
        {"CINDER", "Cinder Ace", {240, 120, 20}, Roadster, Archive, ""},
        {"REEVE", "Norland Reeve", {200, 200, 190}, Saloon, Archive, ""},
        {"IMP", "Brisk Imp", {80, 200, 220}, Hatch, Archive, ""},
        // Copied from a case-insensitive file system: the file name is in lower case.
        {"LYNX", "Ostrava Lynx", {150, 150, 160}, Coupe, Archive, "lynxci.twt"},
        {"MONARC", "Pellam Monarch", {40, 40, 50}, Saloon, Archive, ""},
        {"GOLIAT", "Tarn Goliath", {230, 230, 230}, Van, Archive, ""},
        {"ROOK", "Rook Interceptor", {20, 30, 80}, Saloon, Archive, ""},
        {"EEL", "Saltmarsh Eel", {20, 140, 130}, Coupe, Archive, ""},
        {"KESTRL", "Kestrel 2000", {250, 250, 250}, Hatch, LooseTiles, ""},
        {"HORNET", "Wick Hornet", {250, 220, 0}, Hatch, LooseTiles, ""},
        {"TEMPST", "Brennan Tempest", {90, 10, 10}, Coupe, Archive, ""},
        {"KSPYDR", "Kestrel Spyder", {200, 210, 230}, Roadster, Archive, ""},
        {"MULE", "Tallow Mule", {110, 110, 60}, Pickup, LooseTiles, ""},
        {"ARDEN", "Arden 4/4", {20, 80, 40}, Roadster, Archive, ""},
        {"ORCHID", "Orchid Sprint", {200, 100, 200}, Hatch, Archive, ""},
        {"SABLE", "Sable RS", {60, 40, 30}, Saloon, Archive, ""},
        {"CORVID", "Corvid Nightjar", {25, 25, 30}, Coupe, Archive, ""},
        {"PIKE", "Pike Barracuda", {60, 180, 60}, Coupe, Archive, ""},
        {"MARTEN", "Marten Zephyr", {170, 130, 90}, Saloon, Archive, ""},
        // GHOST (Dunmore Phantom) and UNFIN have no artwork at all.
    };
}

}  // namespace

DemoCatalogue BuildDemoCatalogue() {
    // The parts are matched to the catalogue's members by position. Packages and other data have
    // the same type, so swapping those two would still compile and put the files in the wrong
    // list.
    return {BuildRoster(), BuildCarPackages(), BuildOtherData(), BuildArtwork()};
}

}  // namespace gh::demo
