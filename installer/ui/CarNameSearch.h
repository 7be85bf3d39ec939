#pragma once

#include <cstring>
#include <string>
#include <string_view>

namespace gh {

// Car names compared as the game compares them: blind to letter case in windows-1252, the
// accented capitals (0xC0-0xDE, and the code page's Š, Œ, Ž, Ÿ) included.
char FoldCarNameByte(char c);
std::string FoldCarName(std::string_view name);
// `folded` is already folded.
bool StartsWithFolded(std::string_view name, std::string_view folded);
bool ContainsFolded(std::string_view name, std::string_view folded);

// A folded text looked for in many texts, as ContainsFolded() looks: the places where a text may
// hold it are found by the bytes its first character stands for (memchr), so that a long text is
// passed over as fast as memory gives it.
class FoldedSearch {
  public:
    explicit FoldedSearch(std::string folded = {});
    const std::string& Folded() const { return folded_; }
    // Calls `accept(position)` for each place of `text` that holds the text, until it returns
    // true; returns whether one did. An empty text is nowhere.
    template <class Accept>
    bool AnyIn(std::string_view text, Accept&& accept) const {
        if (folded_.empty() || text.size() < folded_.size()) {
            return false;
        }
        const std::size_t last = text.size() - folded_.size();
        for (int k = 0; k < firstCount_; ++k) {
            for (std::size_t at = 0; at <= last;) {
                const void* found = std::memchr(text.data() + at, firsts_[k], last + 1 - at);
                if (found == nullptr) {
                    break;
                }
                at = static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
                if (HoldsRestAt(text, at) && accept(at)) {
                    return true;
                }
                ++at;
            }
        }
        return false;
    }

  private:
    bool HoldsRestAt(std::string_view text, std::size_t at) const;

    std::string folded_;
    // Every byte that folds to the text's first byte.
    char firsts_[8] = {};
    int firstCount_ = 0;
};

}  // namespace gh
