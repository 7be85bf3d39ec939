#pragma once

#include <atomic>
#include <cstddef>
#include <cstring>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>

namespace gh {

// Text whose bytes never change once made, so that a copy shares them instead of copying them:
// a car installed twenty thousand times holds its package's text once. Giving one copy other
// text gives it a buffer of its own and leaves the others as they were.
class SharedText {
  public:
    SharedText() = default;
    explicit SharedText(std::string_view text) {
        *this = Made(text.size(), [text](char* to) { std::memcpy(to, text.data(), text.size()); });
    }
    SharedText& operator=(std::string_view text) { return *this = SharedText(text); }

    SharedText(const SharedText& other) noexcept : block_(other.block_), size_(other.size_) {
        if (block_ != nullptr) {
            block_->refs.fetch_add(1, std::memory_order_relaxed);
        }
    }
    SharedText(SharedText&& other) noexcept
        : block_(std::exchange(other.block_, nullptr)), size_(std::exchange(other.size_, 0)) {}
    SharedText& operator=(const SharedText& other) noexcept {
        SharedText(other).Swap(*this);
        return *this;
    }
    SharedText& operator=(SharedText&& other) noexcept {
        SharedText(std::move(other)).Swap(*this);
        return *this;
    }
    ~SharedText() {
        // The one holder of a buffer takes no atomic step: nothing can take a share of it
        // meanwhile. Most texts are held once, and a roster of 100,000 entries frees 200,000.
        if (block_ != nullptr && (block_->refs.load(std::memory_order_acquire) == 1 ||
                                  block_->refs.fetch_sub(1, std::memory_order_acq_rel) == 1)) {
            Free(block_);
        }
    }

    // A buffer of `size` bytes that `fill(char*)` writes, once, before anything shares it: for
    // text put together from pieces without a copy in between.
    template <class Fill>
    static SharedText Made(std::size_t size, Fill&& fill) {
        SharedText text;
        if (size != 0) {
            text.block_ = Allocate(size);
            text.size_ = size;
            fill(BytesOf(text.block_));
        }
        return text;
    }

    const char* Data() const { return block_ != nullptr ? BytesOf(block_) : ""; }
    std::size_t Size() const { return size_; }
    bool Empty() const { return size_ == 0; }
    std::string_view View() const { return std::string_view(Data(), size_); }
    // Implicit: wherever text is read it is read as a view.
    operator std::string_view() const { return View(); }
    // A copy of the bytes, for whoever keeps a string of its own.
    operator std::string() const { return std::string(View()); }

    // Whether the two hold the very same buffer (both empty counts too).
    bool SharesBufferWith(const SharedText& other) const { return block_ == other.block_; }

    friend bool operator==(const SharedText& a, const SharedText& b) {
        return a.SharesBufferWith(b) || a.View() == b.View();
    }
    friend bool operator==(const SharedText& a, std::string_view b) { return a.View() == b; }

  private:
    // The count of texts holding the buffer, with its bytes right behind: one allocation a text,
    // as a string makes, eight bytes larger.
    struct Block {
        explicit Block(std::size_t count) : refs(count) {}
        std::atomic<std::size_t> refs;
    };
    static Block* Allocate(std::size_t size);
    static char* BytesOf(Block* block) { return reinterpret_cast<char*>(block + 1); }
    static void Free(Block* block) noexcept;
    void Swap(SharedText& other) noexcept {
        std::swap(block_, other.block_);
        std::swap(size_, other.size_);
    }

    Block* block_ = nullptr;  // none when empty
    std::size_t size_ = 0;
};

std::ostream& operator<<(std::ostream& out, const SharedText& text);

}  // namespace gh
