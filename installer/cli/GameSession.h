#pragma once

#include <filesystem>

#include "fileio/GameFolder.h"
#include "previews/CPreviewTable.h"
#include "roster/CRoster.h"
#include "roster/MemoryListView.h"

namespace gh::cli {

// The one place where the command line wires the game folder, the preview lookup and the roster
// together, as the dialog does.
class GameSession {
  public:
    // Throws FileError when the folder is not there.
    explicit GameSession(const std::filesystem::path& folder);
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    const GameFolder& Folder() const { return folder_; }
    CRoster& Roster() { return roster_; }
    MemoryListView& AvailableView() { return availableView_; }
    MemoryListView& InstalledView() { return installedView_; }
    const PreviewLookup& Lookup() const { return lookup_; }
    CPreviewTable& Previews() { return previews_; }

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
    GameFolder folder_;
    CPreviewTable previews_;
    PreviewLookup lookup_;
    MemoryListView availableView_;
    MemoryListView installedView_;
    CRoster roster_;
};

}  // namespace gh::cli
