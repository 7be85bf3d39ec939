#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "roster/CRoster.h"
#include "roster/ListView.h"

namespace gh {

// Finding cars by name in either list: by typing a name's first letters in the list, as list
// boxes do, and with the find box, which selects every row whose name holds its text.
class ListFinder {
  public:
    ListFinder(const CRoster& roster, IListView& availableView, IListView& installedView);
    // Looks only at the rows `shown` holds for their side (every row without it), as a filtered
    // list shows them.
    using ShownRows = std::function<bool(Side, const COpponent&)>;
    void LookOnlyAt(ShownRows shown) { shown_ = std::move(shown); }

    // `c` (windows-1252) typed in the list of `side` at `milliseconds`: letters typed within a
    // second of each other make one prefix. Selects and shows the next row whose car name starts
    // with it; false when no row does.
    bool Type(Side side, char c, std::uint64_t milliseconds);

    // The find box of the list of `side`, empty.
    void Open(Side side);
    void Close();
    bool IsOpen() const { return open_; }
    Side OpenOn() const { return side_; }
    // Selects every row whose car name holds `gameText`, the focus on the first, and shows it;
    // with no text, none.
    void SetText(std::string_view gameText);
    // Moves the focus to the next (previous) row that holds the text, from the focused one on,
    // and shows it; false when none does.
    bool Next(bool backwards);

  private:
    IListView& View(Side side) const;
    std::vector<std::size_t> Matches() const;
    bool Shown(Side side, const COpponent& entry) const { return !shown_ || shown_(side, entry); }

    const CRoster& roster_;
    IListView& availableView_;
    IListView& installedView_;
    std::string typed_;
    std::optional<std::uint64_t> lastTyped_;
    Side typedIn_ = Side::Available;
    bool open_ = false;
    Side side_ = Side::Available;
    std::string folded_;
    ShownRows shown_;
};

}  // namespace gh
