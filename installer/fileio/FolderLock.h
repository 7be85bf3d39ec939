#pragma once

#include <cstdint>

#include "fileio/GameFolder.h"

namespace gh {

// Marks a game folder as open in an editor for as long as the object lives, so a second editor
// on the same folder can tell. The folder is known by its identity, not its spelling, and the
// system drops the mark when the program ends, however it ends: a crash leaves nothing behind.
class FolderLock {
  public:
    enum class State {
        Held,           // ours now
        HeldElsewhere,  // another editor has the folder open
        Unavailable,    // the file system cannot say (e.g. a network share): nothing is known
    };

    // Never throws: a folder that cannot be marked is simply not marked.
    explicit FolderLock(const GameFolder& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    State GetState() const { return state_; }

  private:
    State state_ = State::Unavailable;
    std::intptr_t handle_ = -1;
};

}  // namespace gh
