#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "roster/COpponent.h"
#include "roster/ListView.h"
#include "ui/CarNameSearch.h"

namespace gh {

// Whether `entry`'s car name, or a value of its summary (its driver among them, each without the
// label the summary gives it), holds `folded` (FoldCarName), as find compares names.
bool FilterMatches(const COpponent& entry, std::string_view folded);
bool FilterMatches(const COpponent& entry, const FoldedSearch& search);
// What FilterMatches() looks through, folded: the car name, then each summary value after a line
// break. A folded text without a line break is in it exactly when FilterMatches() finds it.
std::string FilterText(const COpponent& entry);

// One list narrowed to the rows that hold a text, between the roster and the list view that shows
// it. The roster and the edits see every row of the list; the view behind sees only the rows
// shown. The rows of the roster's notifications go to the view at their shown places, and every
// selection passes through, so that an edit acts on the rows shown and selected and the list
// behind keeps its order.
//
// A row an edit brings into the list (an install, an exported package, a row put back) is shown
// even when it does not hold the text, so the user sees what the edit did, until the text changes.
class ListFilter : public IListView {
  public:
    explicit ListFilter(IListView& shown) : view_(shown) {}

    // The list the roster's rows stand for; given before any row comes.
    void Watch(const OpponentList& list) { list_ = &list; }

    // Shows only the rows that hold `gameText` (windows-1252); all of them for "". A text that
    // holds the one before needs only the rows shown to be looked at again.
    void SetText(std::string_view gameText);
    // Keeps each row's FilterText() from now on, kept up to date as rows come and go, so that
    // each text typed is looked for in one folded copy instead of in each entry's own text.
    // SetText() prepares so too.
    void Prepare();
    // Shows every row and lets the copy go.
    void Release();
    // Whether some row may be hidden.
    bool IsSet() const { return !folded_.empty(); }
    // Whether `entry`, a row of the list, is shown.
    bool Shows(const COpponent& entry) const;
    // Shows(), or empty while no text is set (every row is shown): what moves pass over.
    std::function<bool(const COpponent&)> ShownRows() const;
    // The rows shown, ascending, as rows of the list.
    std::vector<std::size_t> Rows() const;

    // The roster's rows, passed on to the view at their shown places.
    void AppendRow(const std::string& text) override;
    void InsertRow(int index, const std::string& text) override;
    void DeleteRow(int index) override;
    void AppendRows(const std::vector<std::string>& texts) override;
    void DeleteRows(int first, int count) override;
    void InsertRowsAt(const std::vector<int>& rows, const std::vector<std::string>& texts) override;
    void DeleteRowsAt(const std::vector<int>& rows) override;
    void ReplaceRows(int first, const std::vector<std::string>& texts) override;

    // The view's selection and focus, as rows of the list; a hidden row cannot be selected.
    int SelectedRow() const override;
    std::vector<int> SelectedRows() const override;
    void SelectRow(int index) override;
    void SelectRows(const std::vector<int>& rows, int focus) override;
    int FocusedRow() const override;
    void FocusRow(int index) override;
    void ShowSelection() override;

  private:
    std::size_t Size() const { return list_ == nullptr ? 0 : list_->size(); }
    // The shown place of list row `row`; -1 when it is hidden.
    int ShownPlaceOf(std::size_t row) const;
    int ListRowOf(int place) const;
    bool RowMatches(std::size_t row) const;
    // The rows' texts after `rows` came in (each where it ends up) or went (as they were).
    void KeepTexts(const std::vector<int>& rows, bool inserted);
    // Shows `rows` (ascending) in place of shown_, telling the view which rows go and come.
    void ShowOnly(std::vector<std::size_t> rows);

    IListView& view_;
    const OpponentList* list_ = nullptr;
    std::string folded_;
    FoldedSearch search_;
    bool newlineInText_ = false;
    // While prepared: FilterText() of each row.
    std::vector<std::string> texts_;
    bool prepared_ = false;
    // While a text is set: the list rows shown, ascending; place i of the view is row shown_[i].
    std::vector<std::size_t> shown_;
    // Rows an edit brought in that do not hold the text, shown until it changes.
    std::unordered_set<const COpponent*> broughtIn_;
};

}  // namespace gh
