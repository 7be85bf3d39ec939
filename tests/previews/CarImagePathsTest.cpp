/*
 * Checks that ArtworkBaseNameOf undoes the two path builders and gives no name for paths of other
 * shapes.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "previews/CarImagePaths.h"
#include "previews/TileDecoding.h"

namespace gh {
namespace {

TEST(CarImagePaths, EveryPathBuiltIsReadBackToItsBaseName) {
    // `CI` as a base makes the archive's name CICI.TWT, of which just the last CI may be taken
    // off; `Caf\xE9` holds a byte outside ASCII.
    for (const std::string base : {"x", "IMGKes", "Caf\xE9", "a.b", "CI"}) {
        SCOPED_TRACE(base);
        EXPECT_EQ(ArtworkBaseNameOf(CarImageArchivePath(base)), base);
        for (char letter : kTileLetters) {
            EXPECT_EQ(ArtworkBaseNameOf(LooseTilePath(base, letter)), base) << letter;
        }
    }
}

TEST(CarImagePaths, OnlyArtworkInTheCarImageFolderHasABaseName) {
    struct Case {
        std::string gamePath;
        std::optional<std::string> base;
    };
    // The first two show that letter case and the kind of slash do not matter, and that the base
    // keeps the path's own spelling. Among the refused are an empty base, a folder too deep, the
    // letter G and a tile whose base differs from its folder's.
    for (const Case& c : std::vector<Case>{
             {"DATA/Intrface/CARIMAGE/imgKesci.twt", "imgKes"},
             {"data\\intrface\\carimage\\oCI\\pix16\\of.pix", "o"},
             {"data\\intrface\\carimage\\CI.TWT", std::nullopt},
             {"data\\intrface\\carimage\\sub\\xCI.TWT", std::nullopt},
             {"data\\intrface\\xCI.TWT", std::nullopt},
             {"data\\intrface\\carimage\\xCI\\PIX16\\xG.PIX", std::nullopt},
             {"data\\intrface\\carimage\\xCI\\PIX16\\yA.PIX", std::nullopt},
             {"data\\intrface\\carimage\\xCI\\PIX16\\xxA.PIX", std::nullopt},
             {"data\\intrface\\carimage\\xCI\\PIX32\\xA.PIX", std::nullopt},
             {"data\\intrface\\carimage\\xCI\\PIX16\\xA.PIX\\more", std::nullopt},
             {"data\\intrface\\carimage\\xCI\\PIX16\\xA.PIX.bak", std::nullopt},
             {"Kestrel.c2c", std::nullopt},
         }) {
        EXPECT_EQ(ArtworkBaseNameOf(c.gamePath), c.base) << c.gamePath;
    }
}

}  // namespace
}  // namespace gh
