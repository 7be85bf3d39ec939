#include "roster/SharedText.h"

#include <new>
#include <ostream>

namespace gh {

SharedText::Block* SharedText::Allocate(std::size_t size) {
    return new (::operator new(sizeof(Block) + size)) Block(1);
}

void SharedText::Release() noexcept {
    if (block_ != nullptr && block_->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        block_->~Block();
        ::operator delete(block_);
    }
}

std::ostream& operator<<(std::ostream& out, const SharedText& text) {
    return out << text.View();
}

}  // namespace gh
