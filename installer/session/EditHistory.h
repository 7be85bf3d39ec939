#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "roster/COpponent.h"

namespace gh {

// One change of the installed list, as it can be taken back and made again. What changes on the
// disk or in the available list (a car package a removal exported) is never taken back: nothing
// written is deleted.
struct InstalledChange {
    enum class Kind {
        Put,        // an opponent came into `row`
        Taken,      // the opponent at `row` left
        MovedUp,    // the opponent now at `row` came from the row below
        MovedDown,  // the opponent now at `row` came from the row above
    };
    Kind kind;
    std::size_t row;
    // A taken opponent while it is out of the list: held here so that taking the change back
    // puts the very same entry back. Also a put one while the change is taken back.
    std::unique_ptr<COpponent> entry;
};

// What one user action changed, in order; taken back as a whole.
using EditStep = std::vector<InstalledChange>;

// The steps made since the lists were loaded: those that can be taken back, and those taken back
// that can be made again until a new step is made.
class EditHistory {
  public:
    void Record(EditStep step);
    bool CanUndo() const { return !done_.empty(); }
    bool CanRedo() const { return !undone_.empty(); }
    // The step to take back or make again, moved to the other side; callers check first.
    EditStep& TakeUndo();
    EditStep& TakeRedo();
    void Clear();

  private:
    std::vector<EditStep> done_;
    std::vector<EditStep> undone_;
};

}  // namespace gh
