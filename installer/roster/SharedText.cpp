/*
 * Makes and frees shared buffers and prints texts.
 */
#include "roster/SharedText.h"

#include <new>
#include <ostream>

namespace gh {

SharedText::Block* SharedText::Allocate(std::size_t size) {
    return new (::operator new(sizeof(Block) + size)) Block(1);
}

void SharedText::Free(Block* block) noexcept {
    // Allocate() used placement new, so destruction and raw deallocation are separate steps.
    block->~Block();
    ::operator delete(block);
}

std::ostream& operator<<(std::ostream& out, const SharedText& text) {
    return out << text.View();
}

}  // namespace gh
