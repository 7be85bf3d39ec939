/*
 * Keeps whole and deferred pictures in one index sequence, where a null slot marks a picture that
 * At still has to build.
 */
#include "previews/ImageList.h"

#include <stdexcept>
#include <utility>

namespace gh {

const Picture& ImageList::At(int index) const {
    if (index < 0 || index >= Count()) {
        throw std::out_of_range("no picture with this preview index");
    }
    std::unique_ptr<Picture>& slot = pictures_[static_cast<std::size_t>(index)];
    // Without a builder the slot gets a black picture; if the builder throws, it stays null and
    // the next call tries again.
    if (!slot) {
        slot = std::make_unique<Picture>(builder_ ? builder_(index) : Picture());
    }
    return *slot;
}

bool ImageList::IsBuilt(int index) const {
    return index >= 0 && index < Count() && pictures_[static_cast<std::size_t>(index)] != nullptr;
}

int ImageList::Add(Picture picture) {
    // Owned here first, so a push_back that throws frees it.
    auto built = std::make_unique<Picture>(std::move(picture));
    pictures_.push_back(std::move(built));
    return Count() - 1;
}

int ImageList::AddToBeBuilt() {
    pictures_.emplace_back();
    return Count() - 1;
}

}  // namespace gh
