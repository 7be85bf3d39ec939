/*
 * Stands between a list of entries and the view that shows it, so that callers go on using row
 * numbers of the whole list while the view holds only the rows matching a text. While a text is
 * set, shown_ lists the shown row numbers in ascending order, and a row's position in it is its
 * place in the view. Edits arrive after the list itself has changed; they update shown_ and the
 * folded texts in texts_ first, and then pass the view just the places it has to change. Selection
 * and focus are translated between the two numberings on their way through.
 */
#include "ui/ListFilter.h"

#include <algorithm>
#include <numeric>

#include "roster/EntryFormat.h"
#include "ui/CarNameSearch.h"

namespace gh {
namespace {

// A summary line without the label the summary put before its value ("Driver: "): the labels
// are in every row, so a text of theirs would match them all.
std::string_view ValueOfSummaryLine(std::string_view line) {
    for (const ValueLabel& label : kValueLabels) {
        // An empty label would fit the start of every line and end the search with nothing cut
        // off, so it is passed over.
        if (!label.summaryLabel.empty() && line.starts_with(label.summaryLabel)) {
            return line.substr(label.summaryLabel.size());
        }
    }
    return line;
}

}  // namespace

bool FilterMatches(const COpponent& entry, const FoldedSearch& search) {
    // No value holds a line's end: a text with one matches nothing.
    if (search.Folded().find_first_of("\r\n") != std::string::npos) {
        return false;
    }
    if (search.AnyIn(entry.m_strCar, [](std::size_t) { return true; })) {
        return true;
    }
    const std::string_view summary = entry.m_strSummary;
    // In the summary a hit counts only when it starts in a line's value; one that starts inside
    // the label is turned down.
    return search.AnyIn(summary, [summary](std::size_t at) {
        std::size_t start = at;
        while (start > 0 && summary[start - 1] != '\n') {
            --start;
        }
        const std::string_view line = summary.substr(start);
        // The difference of the two sizes is the label's length, although line runs on to the end
        // of the summary. With the label "Driver: " it is 8, so a hit 3 bytes into the line is
        // refused and one at 8 is taken.
        return at - start >= line.size() - ValueOfSummaryLine(line).size();
    });
}

bool FilterMatches(const COpponent& entry, std::string_view folded) {
    // Expects text that is already folded, and builds a search for this one entry; a loop over
    // many rows should build one FoldedSearch and use the other overload.
    return FilterMatches(entry, FoldedSearch(std::string(folded)));
}

// Joins what FilterMatches looks through into one string: the folded car name, then each summary
// value on a line of its own without its label. The line breaks between them keep a text from
// matching across the end of one value and the start of the next.
std::string FilterText(const COpponent& entry) {
    const std::string_view summary = entry.m_strSummary;
    std::string text;
    // Each line break written stands for one in the summary; the extra byte is for a last line
    // that has none.
    text.reserve(entry.m_strCar.size() + summary.size() + 1);
    text += FoldCarName(entry.m_strCar);
    for (std::size_t at = 0; at < summary.size();) {
        std::size_t end = summary.find('\n', at);
        if (end == std::string_view::npos) {
            end = summary.size();
        }
        std::string_view line = summary.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        text += '\n';
        for (const char c : ValueOfSummaryLine(line)) {
            text += FoldCarNameByte(c);
        }
        at = end + 1;
    }
    return text;
}

// Folds every row once, so that later texts need only a plain find. From then on texts_ must have
// one string for each list row, in list order, which the edit methods below keep up.
void ListFilter::Prepare() {
    if (prepared_ || list_ == nullptr) {
        return;
    }
    texts_.reserve(list_->size());
    for (const auto& entry : *list_) {
        texts_.push_back(FilterText(*entry));
    }
    prepared_ = true;
}

void ListFilter::Release() {
    SetText({});
    // Swapping with an empty vector gives the memory back, which clear() would not do.
    std::vector<std::string>().swap(texts_);
    prepared_ = false;
}

bool ListFilter::RowMatches(std::size_t row) const {
    if (!prepared_) {
        return FilterMatches(*(*list_)[row], search_);
    }
    // The prepared string has line breaks between its values, so a text with one could match here;
    // it is refused to give the same answer as FilterMatches.
    return !newlineInText_ && texts_[row].find(folded_) != std::string::npos;
}

// Brings texts_ back in step with the list after an edit, moving the old strings and folding only
// rows that are new. The rows must be ascending: final places for an insertion, places before the
// edit for a deletion.
void ListFilter::KeepTexts(const std::vector<int>& rows, bool inserted) {
    if (!prepared_) {
        return;
    }
    std::vector<std::string> kept;
    kept.reserve(inserted ? texts_.size() + rows.size() : texts_.size());
    std::size_t next = 0;
    std::size_t old = 0;
    if (inserted) {
        // Each row where it ends up, as the roster put them in.
        while (next < rows.size() || old < texts_.size()) {
            // A new row goes in when the count kept so far reaches its number. Three old texts and
            // rows {1, 3} give old, new, old, new, old. Once the old ones run out, the remaining
            // new ones follow.
            if (next < rows.size() &&
                (old == texts_.size() || static_cast<std::size_t>(rows[next]) == kept.size())) {
                kept.push_back(FilterText(*(*list_)[static_cast<std::size_t>(rows[next++])]));
            } else {
                kept.push_back(std::move(texts_[old++]));
            }
        }
    } else {
        for (; old < texts_.size(); ++old) {
            if (next < rows.size() && static_cast<std::size_t>(rows[next]) == old) {
                ++next;
            } else {
                kept.push_back(std::move(texts_[old]));
            }
        }
    }
    texts_ = std::move(kept);
}

bool ListFilter::Shows(const COpponent& entry) const {
    return !IsSet() || broughtIn_.count(&entry) != 0 || FilterMatches(entry, search_);
}

// Without a filter the function returned is empty and must be tested before it is called.
// Otherwise it refers to this object, so it must not outlive it, and it answers by the text set at
// the time of the call.
std::function<bool(const COpponent&)> ListFilter::ShownRows() const {
    if (!IsSet()) {
        return {};
    }
    return [this](const COpponent& entry) { return Shows(entry); };
}

std::vector<std::size_t> ListFilter::Rows() const {
    if (IsSet()) {
        return shown_;
    }
    std::vector<std::size_t> all(Size());
    std::iota(all.begin(), all.end(), std::size_t{0});
    return all;
}

void ListFilter::SetText(std::string_view gameText) {
    std::string folded = FoldCarName(gameText);
    if (folded == folded_ || list_ == nullptr) {
        return;
    }
    // Rows that hold the longer text are among those that hold the shorter one.
    const bool narrows = IsSet() && folded.find(folded_) != std::string::npos;
    // Taken before the text changes, because Rows() answers by the filter in force. It then
    // becomes shown_, the state of the view that ShowOnly compares with, even when no filter was
    // set until now.
    std::vector<std::size_t> before = Rows();
    folded_ = std::move(folded);
    search_ = FoldedSearch(folded_);
    newlineInText_ = folded_.find_first_of("\r\n") != std::string::npos;
    // Rows shown in spite of the old text have to match the new one like any other.
    broughtIn_.clear();
    shown_ = std::move(before);
    // Rows() now gives the whole list, so ShowOnly brings back the hidden rows; after that shown_
    // is not needed.
    if (!IsSet()) {
        ShowOnly(Rows());
        shown_.clear();
        return;
    }
    std::vector<std::size_t> rows;
    const OpponentList& list = *list_;
    Prepare();
    // Going from "an" to "ann" tests only the rows still shown; any other change has to go through
    // the whole list.
    if (narrows) {
        for (const std::size_t row : shown_) {
            if (RowMatches(row)) {
                rows.push_back(row);
            }
        }
    } else {
        for (std::size_t row = 0; row < list.size(); ++row) {
            if (RowMatches(row)) {
                rows.push_back(row);
            }
        }
    }
    ShowOnly(std::move(rows));
}

// Walks the old and new row numbers side by side, both ascending, and sends the view only the
// differences. From {0, 2, 5} to {2, 3, 5}, place 0 goes and place 1 comes. Deleting must be done
// first, since the places of the coming rows are counted in the finished view.
void ListFilter::ShowOnly(std::vector<std::size_t> rows) {
    // The rows that go, by their places now; then those that come, each where it ends up.
    std::vector<int> going;
    std::vector<int> coming;
    std::vector<std::string> texts;
    std::size_t old = 0;
    for (std::size_t next = 0; next < rows.size(); ++next) {
        while (old < shown_.size() && shown_[old] < rows[next]) {
            going.push_back(static_cast<int>(old++));
        }
        if (old < shown_.size() && shown_[old] == rows[next]) {
            ++old;
        } else {
            coming.push_back(static_cast<int>(next));
            texts.push_back((*list_)[rows[next]]->m_strCar);
        }
    }
    while (old < shown_.size()) {
        going.push_back(static_cast<int>(old++));
    }
    shown_ = std::move(rows);
    if (!going.empty()) {
        view_.DeleteRowsAt(going);
    }
    if (!coming.empty()) {
        view_.InsertRowsAt(coming, texts);
    }
}

// The binary search relies on shown_ being ascending. A hidden row gives -1.
int ListFilter::ShownPlaceOf(std::size_t row) const {
    if (!IsSet()) {
        return static_cast<int>(row);
    }
    const auto at = std::lower_bound(shown_.begin(), shown_.end(), row);
    return at != shown_.end() && *at == row ? static_cast<int>(at - shown_.begin()) : -1;
}

// A negative place, such as one for no row, is handed back unchanged; a place past the shown rows
// gives -1.
int ListFilter::ListRowOf(int place) const {
    if (!IsSet() || place < 0) {
        return place;
    }
    return static_cast<std::size_t>(place) < shown_.size()
               ? static_cast<int>(shown_[static_cast<std::size_t>(place)])
               : -1;
}

void ListFilter::AppendRow(const std::string& text) {
    AppendRows({text});
}

void ListFilter::InsertRow(int index, const std::string& text) {
    InsertRowsAt({index}, {text});
}

void ListFilter::DeleteRow(int index) {
    DeleteRowsAt({index});
}

void ListFilter::DeleteRows(int first, int count) {
    // A range can go straight to the view only while neither shown_ nor texts_ has to follow;
    // otherwise it is spelled out row by row for DeleteRowsAt.
    if (!IsSet() && !prepared_) {
        view_.DeleteRows(first, count);
        return;
    }
    std::vector<int> rows(static_cast<std::size_t>(std::max(count, 0)));
    std::iota(rows.begin(), rows.end(), first);
    DeleteRowsAt(rows);
}

void ListFilter::AppendRows(const std::vector<std::string>& texts) {
    if (prepared_) {
        // The new entries must already be at the end of the list, as its last texts.size() rows.
        for (std::size_t row = Size() - texts.size(); row < Size(); ++row) {
            texts_.push_back(FilterText(*(*list_)[row]));
        }
    }
    if (!IsSet()) {
        view_.AppendRows(texts);
        return;
    }
    const std::size_t first = Size() - texts.size();
    for (std::size_t row = first; row < Size(); ++row) {
        const COpponent& entry = *(*list_)[row];
        // An added row is shown even when it does not match; remembering its entry lets Shows()
        // accept it until the text changes.
        if (!FilterMatches(entry, search_)) {
            broughtIn_.insert(&entry);
        }
        shown_.push_back(row);
    }
    view_.AppendRows(texts);
}

void ListFilter::InsertRowsAt(const std::vector<int>& rows, const std::vector<std::string>& texts) {
    KeepTexts(rows, true);
    if (!IsSet()) {
        view_.InsertRowsAt(rows, texts);
        return;
    }
    // One pass, as the roster puts them in: each row that comes shifts the shown ones below it.
    std::vector<std::size_t> merged;
    merged.reserve(shown_.size() + rows.size());
    std::vector<int> places;
    places.reserve(rows.size());
    std::size_t next = 0;
    for (const std::size_t row : shown_) {
        // Here row + next is where the shown row stands after the insertions so far, and a new row
        // with that number or a lower one goes above it. With {1, 4} shown and rows {1, 3} coming,
        // shown_ becomes {1, 2, 3, 6} and the new rows take places 0 and 2.
        while (next < rows.size() && static_cast<std::size_t>(rows[next]) <= row + next) {
            places.push_back(static_cast<int>(merged.size()));
            merged.push_back(static_cast<std::size_t>(rows[next++]));
        }
        merged.push_back(row + next);
    }
    for (; next < rows.size(); ++next) {
        places.push_back(static_cast<int>(merged.size()));
        merged.push_back(static_cast<std::size_t>(rows[next]));
    }
    shown_ = std::move(merged);
    for (const int row : rows) {
        const COpponent& entry = *(*list_)[static_cast<std::size_t>(row)];
        if (!FilterMatches(entry, search_)) {
            broughtIn_.insert(&entry);
        }
    }
    view_.InsertRowsAt(places, texts);
}

// Takes ascending row numbers from before the deletion. Deleting rows {0, 3} with {1, 3, 6} shown
// removes place 1 from the view and leaves {0, 4}.
void ListFilter::DeleteRowsAt(const std::vector<int>& rows) {
    KeepTexts(rows, false);
    if (!IsSet()) {
        view_.DeleteRowsAt(rows);
        return;
    }
    std::vector<int> places;
    std::size_t kept = 0;
    std::size_t next = 0;
    for (std::size_t place = 0; place < shown_.size(); ++place) {
        const std::size_t row = shown_[place];
        while (next < rows.size() && static_cast<std::size_t>(rows[next]) < row) {
            ++next;
        }
        if (next < rows.size() && static_cast<std::size_t>(rows[next]) == row) {
            places.push_back(static_cast<int>(place));
            continue;
        }
        // By now next counts the deleted rows above this one, hidden ones included, and the row
        // moves up by that many.
        shown_[kept++] = row - next;
    }
    shown_.resize(kept);
    if (!places.empty()) {
        view_.DeleteRowsAt(places);
    }
}

void ListFilter::ReplaceRows(int first, const std::vector<std::string>& texts) {
    if (prepared_) {
        for (std::size_t row = static_cast<std::size_t>(first);
             row < static_cast<std::size_t>(first) + texts.size(); ++row) {
            texts_[row] = FilterText(*(*list_)[row]);
        }
    }
    if (!IsSet()) {
        view_.ReplaceRows(first, texts);
        return;
    }
    // The same entries among themselves: as many of them are shown as before, maybe elsewhere.
    const auto from = static_cast<std::size_t>(first);
    const auto end = from + texts.size();
    // From low up to high are the shown places whose rows lie in the replaced range.
    const auto low = std::lower_bound(shown_.begin(), shown_.end(), from);
    const auto high = std::lower_bound(low, shown_.end(), end);
    std::vector<std::size_t> inRange;
    std::vector<std::string> shownTexts;
    for (std::size_t row = from; row < end; ++row) {
        if (Shows(*(*list_)[row])) {
            inRange.push_back(row);
            shownTexts.push_back(texts[row - from]);
        }
    }
    if (inRange.size() != static_cast<std::size_t>(high - low)) {
        std::vector<std::size_t> rows(shown_.begin(), low);
        rows.insert(rows.end(), inRange.begin(), inRange.end());
        rows.insert(rows.end(), high, shown_.end());
        ShowOnly(std::move(rows));
        return;
    }
    const int place = static_cast<int>(low - shown_.begin());
    // With equal counts the new numbers fit over the old ones and shown_ stays ascending. If {1,
    // 4, 9} is shown and rows 3 to 5 are replaced so that the matching entry is now at 5, shown_
    // becomes {1, 5, 9} and only place 1 is rewritten.
    std::copy(inRange.begin(), inRange.end(), low);
    if (!shownTexts.empty()) {
        view_.ReplaceRows(place, shownTexts);
    }
}

int ListFilter::SelectedRow() const {
    return ListRowOf(view_.SelectedRow());
}

std::vector<int> ListFilter::SelectedRows() const {
    std::vector<int> rows = view_.SelectedRows();
    if (IsSet()) {
        for (int& row : rows) {
            row = ListRowOf(row);
        }
        // Drops places that had no shown row, so callers get only usable row numbers.
        rows.erase(std::remove(rows.begin(), rows.end(), -1), rows.end());
    }
    return rows;
}

void ListFilter::SelectRow(int index) {
    SelectRows({index}, index);
}

void ListFilter::SelectRows(const std::vector<int>& rows, int focus) {
    if (!IsSet()) {
        view_.SelectRows(rows, focus);
        return;
    }
    std::vector<int> places;
    places.reserve(rows.size());
    for (const int row : rows) {
        // The sign is tested before the cast, which would turn -1 into a huge row number. Hidden
        // rows are left out of the selection, and a hidden focus row is passed on as -1.
        const int place = row < 0 ? -1 : ShownPlaceOf(static_cast<std::size_t>(row));
        if (place >= 0) {
            places.push_back(place);
        }
    }
    view_.SelectRows(places, focus < 0 ? -1 : ShownPlaceOf(static_cast<std::size_t>(focus)));
}

int ListFilter::FocusedRow() const {
    return ListRowOf(view_.FocusedRow());
}

void ListFilter::FocusRow(int index) {
    const int place = index < 0 ? -1 : ShownPlaceOf(static_cast<std::size_t>(index));
    // For a hidden row the view's focus stays where it is.
    if (place >= 0) {
        view_.FocusRow(place);
    }
}

void ListFilter::ShowSelection() {
    view_.ShowSelection();
}

}  // namespace gh
