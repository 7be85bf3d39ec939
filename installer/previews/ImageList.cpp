#include "previews/ImageList.h"

#include <stdexcept>
#include <utility>

namespace gh {

const Picture& ImageList::At(int index) const {
    if (index < 0 || index >= Count()) {
        throw std::out_of_range("no picture with this preview index");
    }
    return pictures_[static_cast<std::size_t>(index)];
}

int ImageList::Add(Picture picture) {
    pictures_.push_back(std::move(picture));
    return Count() - 1;
}

}  // namespace gh
