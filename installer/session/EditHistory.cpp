/*
 * Keeps done and undone steps as two stacks and moves the latest across, so a reference handed out
 * is to be used before the history next changes.
 */
#include "session/EditHistory.h"

#include <utility>

namespace gh {

void EditHistory::Record(EditStep step) {
    if (step.empty()) {
        return;
    }
    done_.push_back(std::move(step));
    undone_.clear();
}

EditStep& EditHistory::TakeUndo() {
    undone_.push_back(std::move(done_.back()));
    done_.pop_back();
    return undone_.back();
}

EditStep& EditHistory::TakeRedo() {
    done_.push_back(std::move(undone_.back()));
    undone_.pop_back();
    return done_.back();
}

void EditHistory::Clear() {
    done_.clear();
    undone_.clear();
}

}  // namespace gh
