/*
 * Finds rows by car name in two independent ways: a prefix built up letter by letter in Type(),
 * and a text held anywhere in the name, for the find box. Both compare folded names, pass over
 * rows Shown() turns down, and answer through the view of the side concerned. Matches() goes
 * through the roster afresh at each call, so no row numbers are kept that an edit could make
 * stale. Open() sets the side that SetText() and Next() work on, so it comes before them.
 */
#include "ui/ListFinder.h"

#include "ui/CarNameSearch.h"

namespace gh {
namespace {

// As list boxes take letters typed in a row as one prefix.
constexpr std::uint64_t kTypingPauseMs = 1000;

std::vector<int> AsRows(const std::vector<std::size_t>& rows) {
    return {rows.begin(), rows.end()};
}

}  // namespace

ListFinder::ListFinder(const CRoster& roster, IListView& availableView, IListView& installedView)
    : roster_(roster), availableView_(availableView), installedView_(installedView) {}

IListView& ListFinder::View(Side side) const {
    return side == Side::Installed ? installedView_ : availableView_;
}

bool ListFinder::Type(Side side, char c, std::uint64_t milliseconds) {
    // The pause is counted from the last letter, not the first: letters at 0, 900 and 1800 ms make
    // one prefix, and one at 2801 begins anew. So does a change of list or a time earlier than the
    // last.
    const bool goesOn = lastTyped_ && typedIn_ == side && milliseconds >= *lastTyped_ &&
                        milliseconds - *lastTyped_ <= kTypingPauseMs;
    if (!goesOn) {
        typed_.clear();
    }
    typed_ += FoldCarNameByte(c);
    lastTyped_ = milliseconds;
    typedIn_ = side;

    const CRoster::List& list = roster_.Of(side);
    IListView& view = View(side);
    if (list.empty()) {
        return false;
    }
    // A new prefix looks past the focused row; a longer one may stay on it.
    const int focus = view.FocusedRow();
    // With the focus on row 4, a first letter looks from row 5 on and a further one from row 4.
    // The remainder below goes round the end, so a start equal to the list's size becomes row 0
    // and the focused row is still tried, last.
    const std::size_t start = focus < 0 ? 0 : static_cast<std::size_t>(focus) + (goesOn ? 0 : 1);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::size_t row = (start + i) % list.size();
        if (StartsWithFolded(list[row]->m_strCar, typed_) && Shown(side, *list[row])) {
            view.SelectRow(static_cast<int>(row));
            view.ShowSelection();
            return true;
        }
    }
    return false;
}

void ListFinder::Open(Side side) {
    open_ = true;
    side_ = side;
    folded_.clear();
}

void ListFinder::Close() {
    open_ = false;
    folded_.clear();
}

std::vector<std::size_t> ListFinder::Matches() const {
    std::vector<std::size_t> rows;
    if (folded_.empty()) {
        return rows;
    }
    const CRoster::List& list = roster_.Of(side_);
    for (std::size_t row = 0; row < list.size(); ++row) {
        if (ContainsFolded(list[row]->m_strCar, folded_) && Shown(side_, *list[row])) {
            rows.push_back(row);
        }
    }
    return rows;
}

void ListFinder::SetText(std::string_view gameText) {
    folded_ = FoldCarName(gameText);
    const std::vector<std::size_t> rows = Matches();
    IListView& view = View(side_);
    view.SelectRows(AsRows(rows), rows.empty() ? -1 : static_cast<int>(rows.front()));
    if (!rows.empty()) {
        view.ShowSelection();
    }
}

bool ListFinder::Next(bool backwards) {
    const std::vector<std::size_t> rows = Matches();
    if (rows.empty()) {
        return false;
    }
    IListView& view = View(side_);
    const int focus = view.FocusedRow();
    // The far end is taken when no match lies beyond the focus: with matches 2, 5 and 9, going on
    // from 9 gives 2 and going back from 2 gives 9. The focused row need not match: from 6, they
    // give 9 and 5.
    std::size_t next = backwards ? rows.back() : rows.front();
    if (focus >= 0) {
        const auto at = static_cast<std::size_t>(focus);
        if (backwards) {
            for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
                if (*row < at) {
                    next = *row;
                    break;
                }
            }
        } else {
            for (const std::size_t row : rows) {
                if (row > at) {
                    next = row;
                    break;
                }
            }
        }
    }
    view.FocusRow(static_cast<int>(next));
    view.ShowSelection();
    return true;
}

}  // namespace gh
