#pragma once

namespace gh {

// Where the game keeps what the installer reads and writes, as game paths: relative to the game
// folder, with backslashes, found in any letter case (GameFolder).

// The main archive, unpacked into kDataFolder on first use and then kept under another name.
inline constexpr const char* kMainArchivePath = "data.twt";
inline constexpr const char* kRetiredArchivePath = "data.twat";
inline constexpr const char* kDataFolder = "data";

// The roster, its backup made once on first use, and where restoring that backup keeps the
// roster it replaces.
inline constexpr const char* kRosterPath = "data\\opponent.txt";
inline constexpr const char* kRosterBackupPath = "data\\OPPONENT.OLD";
inline constexpr const char* kBeforeRestorePath = "data\\opponent.before-restore.txt";

// Car packages lie in the game folder itself, one entry each.
inline constexpr const char* kPackageExtension = ".c2c";

// The dialog's choices (ChoicesFile), kept in the game folder so that they go with it wherever it
// is copied and nothing is kept outside it.
inline constexpr const char* kChoicesPath = "data\\gearhoard.ini";

// The cars' preview artwork (picture archives and loose tiles).
inline constexpr const char* kCarImageFolder = "data\\intrface\\carimage";

}  // namespace gh
