#pragma once

#include <filesystem>

#include "session/RosterEditor.h"

namespace gh::cli {

// The command line's editing session: the one the dialogs use, with what the command line says
// when the folder is not a game's or the lists could not all be loaded.
class GameSession {
  public:
    // Throws FileError when the folder is not there.
    explicit GameSession(const std::filesystem::path& folder);
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    const GameFolder& Folder() const { return editor_.Folder(); }
    RosterEditor& Editor() { return editor_; }
    const CRoster& Roster() const { return editor_.Roster(); }
    const PreviewLookup& Lookup() const { return lookup_; }
    CPreviewTable& Previews() { return editor_.Previews(); }

    // Throws FileError naming the folder when it holds no game data at all.
    void RequireGameFolder() const;
    // Loads the available list, then the installed list, as the dialog does when it is shown.
    // Throws FileError.
    void Load();
    // Load() for a command that goes on to change the folder, after PrepareGameData as the dialog
    // does: it stops at any file error, so nothing is changed after an incomplete load. Throws
    // CommandError, saying what becomes of the roster, when the lists could not all be loaded.
    void LoadForEditing();

  private:
    RosterEditor editor_;
    PreviewLookup lookup_;
};

}  // namespace gh::cli
