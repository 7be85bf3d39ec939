#pragma once

#include <string>
#include <vector>

#include "fixtures/OpponentText.h"
#include "fixtures/Tiles.h"

namespace gh::demo {

enum class BodyStyle { Coupe, Saloon, Hatch, Pickup, Van, Roadster };
enum class ArtworkSource { Archive, LooseTiles };

// The artwork of one image base name; several entries may share it.
struct CarArt {
    std::string base;
    std::string label;  // written on the picture
    fixtures::Rgb colour;
    BodyStyle style = BodyStyle::Coupe;
    ArtworkSource source = ArtworkSource::Archive;
    std::string archiveFileName;  // empty: the game's usual "<BASE>CI.TWT"
};

struct NamedBytes {
    std::string name;
    std::string bytes;
};

// Everything the demo folder holds, as plain data.
struct DemoCatalogue {
    std::vector<fixtures::OpponentEntry> roster;
    std::vector<NamedBytes> carPackages;  // file name in the folder root, exact file bytes
    std::vector<NamedBytes> otherData;    // further members of "data.twt"
    std::vector<CarArt> artwork;
};

DemoCatalogue BuildDemoCatalogue();

}  // namespace gh::demo
