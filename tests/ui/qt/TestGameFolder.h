#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <QRgb>
#include <QTemporaryDir>

#include "fixtures/OpponentText.h"

namespace gh::qt::uitest {

// A small game folder in a temporary directory:
// - roster "data\opponent.txt": Falcon GT (artwork), Vesper 900 (none), Méribel (none);
// - packages "Corvid.C2C" (Corvid Nightjar, artwork) and "falcon.c2c" (another Falcon GT);
// - picture archives for FALCON (one flat colour) and CORVID (another).
// Available rows, in file-name order: 0 Corvid Nightjar, 1 Falcon GT.
class TestGameFolder {
  public:
    enum Installed { kFalcon = 0, kVesper = 1, kMeribel = 2 };
    enum Available { kCorvidPackage = 0, kFalconPackage = 1 };

    TestGameFolder();

    const std::filesystem::path& Path() const { return path_; }
    bool IsValid() const { return dir_.isValid(); }

    void Write(const std::filesystem::path& relative, const std::string& bytes) const;
    std::string Read(const std::filesystem::path& relative) const;
    bool Exists(const std::filesystem::path& relative) const;
    void Remove(const std::filesystem::path& relative) const;

    static const fixtures::OpponentEntry& Falcon();
    static const fixtures::OpponentEntry& Vesper();
    static const fixtures::OpponentEntry& Meribel();
    static const fixtures::OpponentEntry& CorvidPackage();
    static const fixtures::OpponentEntry& FalconPackage();

    // The roster as written, in the layout the installer saves.
    static std::string RosterOf(const std::vector<fixtures::OpponentEntry>& entries);
    static std::string InitialRoster();
    static std::filesystem::path RosterPath() {
        return std::filesystem::path("data") / "opponent.txt";
    }

    // The flat colours of the two pictures, as the game's 4-bit channels keep them.
    static QRgb FalconColour() { return qRgb(0xF0, 0x80, 0x10); }
    static QRgb CorvidColour() { return qRgb(0x20, 0x40, 0xE0); }

  private:
    QTemporaryDir dir_;
    std::filesystem::path path_;
};

}  // namespace gh::qt::uitest
