/*
 * Builds a throwaway game folder with known contents for the dialog's tests. The constructor
 * writes a roster, two car packages and two picture archives through Write; tests then read,
 * change or delete files by paths relative to the folder. The static entries are the source of
 * both the written files and the values a test compares with.
 */
#include "ui/qt/TestGameFolder.h"

#include <fstream>
#include <iterator>

#include "fixtures/CarArtwork.h"
#include "fixtures/FileWriter.h"
#include "fixtures/Tiles.h"

namespace gh::qt::uitest {
namespace {

// The values are positional, eleven in all; only driver, car, image and description differ between
// entries.
fixtures::OpponentEntry Entry(const std::string& driver, const std::string& car,
                              const std::string& image, const std::string& description) {
    fixtures::OpponentEntry entry;
    entry.values = {driver,
                    "7",
                    car,
                    "5",
                    "30000",
                    "yes",
                    image,
                    "Engine: V8",
                    "Top: 250 km/h",
                    "Weight: 1200 kg",
                    description};
    return entry;
}

// Fills one picture with a single colour: FalconColour() becomes red 240, green 128, blue 16.
std::string CarArchive(const char* base, QRgb colour) {
    const fixtures::Picture picture(fixtures::kPictureWidth, fixtures::kPictureHeight,
                                    fixtures::Rgb{static_cast<std::uint8_t>(qRed(colour)),
                                                  static_cast<std::uint8_t>(qGreen(colour)),
                                                  static_cast<std::uint8_t>(qBlue(colour))});
    return fixtures::BuildCarImageArchive(base, picture);
}

}  // namespace

// path_ is read from dir_, so dir_ must stay declared before it in the class. The folder is
// deleted along with dir_.
TestGameFolder::TestGameFolder() : path_(dir_.path().toStdString()) {
    Write(RosterPath(), InitialRoster());
    Write("Corvid.C2C", fixtures::EntryText(CorvidPackage()));
    Write("falcon.c2c", fixtures::EntryText(FalconPackage()));
    Write(fixtures::CarImageArchivePath("FALCON"), CarArchive("FALCON", FalconColour()));
    Write(fixtures::CarImageArchivePath("CORVID"), CarArchive("CORVID", CorvidColour()));
}

void TestGameFolder::Write(const std::filesystem::path& relative, const std::string& bytes) const {
    fixtures::WriteFile(path_ / relative, bytes);
}

// Binary mode keeps line endings as they are on disk. A file that cannot be opened reads as an
// empty string, the same as an empty file; Exists tells them apart.
std::string TestGameFolder::Read(const std::filesystem::path& relative) const {
    std::ifstream in(path_ / relative, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool TestGameFolder::Exists(const std::filesystem::path& relative) const {
    return std::filesystem::exists(path_ / relative);
}

// Removing a file that is not there is no error.
void TestGameFolder::Remove(const std::filesystem::path& relative) const {
    std::filesystem::remove(path_ / relative);
}

const fixtures::OpponentEntry& TestGameFolder::Falcon() {
    // "Jörg Müller" in the game's code page.
    static const auto entry =
        Entry("J\xF6rg M\xFCller", "Falcon GT", "FALCON.PIX", "Fast on the straights.");
    return entry;
}

// Names an image, but the constructor writes no archive for it.
const fixtures::OpponentEntry& TestGameFolder::Vesper() {
    static const auto entry = Entry("Ana Reyes", "Vesper 900", "VESPER.PIX", "No picture.");
    return entry;
}

const fixtures::OpponentEntry& TestGameFolder::Meribel() {
    // E9 is a single-byte é, not UTF-8; the escape ends at the r, which is no hex digit.
    static const auto entry = Entry("Lu Chen", "M\xE9ribel", "MERIBEL.PIX", "Mountain car.");
    return entry;
}

const fixtures::OpponentEntry& TestGameFolder::CorvidPackage() {
    static const auto entry = Entry("Ida Brook", "Corvid Nightjar", "CORVID.PIX", "Blue bird.");
    return entry;
}

// Shares car and image with Falcon() but differs in driver and description, so the two are not
// exact duplicates.
const fixtures::OpponentEntry& TestGameFolder::FalconPackage() {
    static const auto entry = Entry("Other Driver", "Falcon GT", "FALCON.PIX", "Package twin.");
    return entry;
}

std::string TestGameFolder::RosterOf(const std::vector<fixtures::OpponentEntry>& entries) {
    return fixtures::RosterText(entries);
}

std::string TestGameFolder::InitialRoster() {
    // This order must match the Installed enum: kFalcon 0, kVesper 1, kMeribel 2.
    return RosterOf({Falcon(), Vesper(), Meribel()});
}

}  // namespace gh::qt::uitest
