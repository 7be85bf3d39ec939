#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QAbstractListModel>
#include <QItemSelection>
#include <QListView>

#include "roster/ListView.h"

namespace gh::qt {

// The car names of one side's rows in the game's code page, decoded when read. Rows
// come and go in runs, each one change of the model, so a view and its selection move along
// rather than being rebuilt.
class CarRowsModel : public QAbstractListModel {
  public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    void Append(const std::vector<std::string>& texts);
    // See IListRows.
    void InsertAt(const std::vector<int>& rows, const std::vector<std::string>& texts);
    void DeleteAt(const std::vector<int>& rows);
    void DeleteRange(int first, int count);
    void Replace(int first, const std::vector<std::string>& texts);
    // All rows at once, in place of those there were.
    void Reset(std::vector<std::string> rows);
    const std::vector<std::string>& Rows() const { return rows_; }
    // The rows to move out of, just before Reset() puts others in their place: a change of
    // thousands of rows then copies none of the names.
    std::vector<std::string>& RowsToMoveOut() { return rows_; }

  private:
    std::vector<std::string> rows_;
};

// One side's list box as the roster's view of a list: a list view over the rows' names. Selecting
// a row from here, or rows coming and going, is the program's doing and does not count as the
// user's selection change; the roster shows the entry itself when it wants it shown.
class ListBoxView : public IListView {
  public:
    // `showSelection` shows the selected entry's summary and picture.
    ListBoxView(QListView& list, std::function<void()> showSelection);

    // Called when the user changes the selection.
    void OnUserSelection(std::function<void()> selectionChanged);

    void AppendRow(const std::string& text) override;
    void InsertRow(int index, const std::string& text) override;
    void DeleteRow(int index) override;
    void AppendRows(const std::vector<std::string>& texts) override;
    void DeleteRows(int first, int count) override;
    void InsertRowsAt(const std::vector<int>& rows, const std::vector<std::string>& texts) override;
    void DeleteRowsAt(const std::vector<int>& rows) override;
    void ReplaceRows(int first, const std::vector<std::string>& texts) override;
    int SelectedRow() const override;
    std::vector<int> SelectedRows() const override;
    void SelectRow(int index) override;
    void SelectRows(const std::vector<int>& rows, int focus) override;
    int FocusedRow() const override;
    void FocusRow(int index) override;
    void ShowSelection() override;

  private:
    // While one lives, selection changes are the program's.
    struct Quiet {
        explicit Quiet(ListBoxView& view) : view_(view) { ++view_.quiet_; }
        ~Quiet() { --view_.quiet_; }
        ListBoxView& view_;
    };

    QModelIndex Index(int row) const { return model_->index(row, 0); }
    // Ascending `rows` as a selection of ranges.
    QItemSelection RangesOf(const std::vector<int>& rows) const;
    // Puts `rows` in the model in one go; each old row's selection, the current row and the top
    // row go where `newRowOf` says (-1: the row went, passing on to the next one that stays).
    void Rebuild(std::vector<std::string> rows, const std::vector<int>& newRowOf);

    QListView& list_;
    CarRowsModel* model_;
    std::function<void()> showSelection_;
    std::function<void()> selectionChanged_;
    int quiet_ = 0;
};

}  // namespace gh::qt
