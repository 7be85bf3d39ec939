/*
 * Checks that the preview command writes a car's picture as a PNG, and that list tells which cars
 * have one. Fixture artwork is packed into an archive in the game folder, the program runs there,
 * and its PNG is decoded with libpng and compared with the expected pixels.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "fixtures/CarArtwork.h"
#include "fixtures/OpponentText.h"
#include "previews/PreviewTestSupport.h"
#include "support/CliRun.h"
#include "support/TempFolder.h"

namespace gh {
namespace {

using testing::Outcome;

// A decoded PNG, or the reason it could not be decoded.
struct DecodedPng {
    std::string error;
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    Picture picture;  // as blue, green, red, to compare with the table's pictures
};

DecodedPng DecodePng(const std::filesystem::path& file) {
    DecodedPng decoded;
    png_image image{};
    // libpng refuses the read when the version is not set beforehand.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) {
        decoded.error = image.message;
        return decoded;
    }
    decoded.width = image.width;
    decoded.height = image.height;
    // Set between the two libpng calls: the first fills in the file's own format, and the second
    // converts to the one requested here.
    image.format = PNG_FORMAT_BGR;
    // The size is checked first because the second call fills a buffer made for exactly one
    // Picture. A larger image would run past its end.
    if (image.width != Picture::kWidth || image.height != Picture::kHeight ||
        !png_image_finish_read(&image, nullptr, decoded.picture.bgr.data(), Picture::kRowBytes,
                               nullptr)) {
        decoded.error = image.message;
        // When the size check fails, the second call never runs, so what the first one allocated
        // has to be released here.
        png_image_free(&image);
    }
    return decoded;
}

// The game folder lives inside the test's folder, so the output file lies outside it.
class PreviewCommand : public ::testing::Test {
  protected:
    testing::TempFolder outside_;
    // Built from outside_, which must therefore stay declared before it, as members are
    // initialised in the order of declaration.
    std::filesystem::path game_ = outside_.Path() / "game";
    const fixtures::Picture artwork_ = testing::ArtworkPicture(1);

    void SetUp() override { std::filesystem::create_directory(game_); }

    Outcome Gearhoard(const std::vector<std::string>& args) {
        return testing::RunCli(GEARHOARD_CLI, game_, args, outside_);
    }
    void Write(const std::filesystem::path& relative, const std::string& bytes) {
        outside_.Write("game" / relative, bytes);
    }
};

TEST_F(PreviewCommand, writesThePictureAsAnRgbPng) {
    // The archive's path, the name inside it and the command's argument spell the car in three
    // different cases, and all must match.
    Write(fixtures::CarImageArchivePath("VIPER"),
          fixtures::BuildCarImageArchive("Viper", artwork_));
    const std::filesystem::path png = outside_.Path() / "viper.png";

    const Outcome run = Gearhoard({"preview", "viper", "-o", png.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;

    const std::string bytes = outside_.Read("viper.png");
    // The 8-byte signature, the 8-byte chunk header and two 4-byte sizes come first, which puts
    // the bit depth at byte 24 and the colour type at 25. Both are read from the raw bytes because
    // DecodePng converts the pixels to its own format.
    ASSERT_GT(bytes.size(), 26u);
    EXPECT_EQ(bytes[24], 8) << "bit depth";
    EXPECT_EQ(bytes[25], PNG_COLOR_TYPE_RGB) << "colour type";
    const DecodedPng decoded = DecodePng(png);
    ASSERT_EQ(decoded.error, "");
    EXPECT_TRUE(testing::SamePixels(decoded.picture, testing::ExpectedPicture(artwork_)));
}

TEST_F(PreviewCommand, failsWithoutWritingWhenTheCarHasNoPicture) {
    Write(fixtures::CarImageArchivePath("x"), fixtures::BuildCarImageArchive("x", artwork_));
    // Only x has an archive. A name that merely ends in x after a folder part must fail just as
    // bolt does.
    for (const char* base : {"bolt", "sub\\x", "..\\..\\..\\game\\data\\intrface\\carimage\\x"}) {
        SCOPED_TRACE(base);
        const Outcome run =
            Gearhoard({"preview", base, "-o", (outside_.Path() / "p.png").string()});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err.rfind("gearhoard-cli: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(base), std::string::npos) << run.err;
        EXPECT_FALSE(outside_.Exists("p.png"));
    }
    // Even for a car with a picture, leaving out -o is a usage error.
    EXPECT_EQ(Gearhoard({"preview", "x"}).exitCode, 2);
}

TEST_F(PreviewCommand, listReportsWhichCarsHaveAPicture) {
    const auto package = [](const std::string& car, const std::string& image) {
        fixtures::OpponentEntry entry;
        // Only the car and its image name vary. VIPER.PIX has an archive, written under a
        // lower-case name, and BOLT.PIX has none, which gives the flags expected below.
        entry.values = {"Driver", "DRV",   car,    "5",      "1000", "Y",
                        image,    "Speed", "Mass", "Engine", "About"};
        return fixtures::EntryText(entry);
    };
    Write("data/opponent.txt", fixtures::RosterText(std::vector<std::string>{
                                   package("Bolt", "BOLT.PIX"), package("Viper", "VIPER.PIX")}));
    Write("viper.c2c", package("Viper", "VIPER.PIX"));
    Write(fixtures::CarImageArchivePath("viper"),
          fixtures::BuildCarImageArchive("VIPER", artwork_));

    const Outcome run = Gearhoard({"list", "--json"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json list = nlohmann::json::parse(run.out);
    ASSERT_EQ(list["available"].size(), 1u) << run.out;
    ASSERT_EQ(list["installed"].size(), 2u) << run.out;
    EXPECT_EQ(list["available"][0]["picture"], true);
    EXPECT_EQ(list["installed"][0]["picture"], false);
    EXPECT_EQ(list["installed"][1]["picture"], true);
}

}  // namespace
}  // namespace gh
