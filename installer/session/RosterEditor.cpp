#include "session/RosterEditor.h"

#include <utility>

namespace gh {
namespace {

EditStep OneChange(InstalledChange::Kind kind, std::size_t row,
                   std::unique_ptr<COpponent> entry = nullptr) {
    EditStep step;
    step.push_back({kind, row, std::move(entry)});
    return step;
}

}  // namespace

RosterEditor::RosterEditor(std::filesystem::path gameFolder, IListRows* availableRows,
                           IListRows* installedRows)
    : folder_(std::move(gameFolder)),
      previews_(folder_),
      roster_(
          folder_,
          [this](const std::string& baseName) { return previews_.GetPreviewIndex(baseName); },
          availableRows, installedRows),
      lock_(folder_) {}

void RosterEditor::RequireGameData(std::string_view advice) const {
    gh::RequireGameData(folder_, advice);
}

PrepareReport RosterEditor::Prepare(const UnpackProgressListener& progress) {
    return PrepareGameData(folder_, progress);
}

void RosterEditor::Load() {
    history_.Clear();
    roster_.LoadAvailable();
    roster_.LoadInstalled();
}

void RosterEditor::Clear() {
    history_.Clear();
    roster_.Clear();
}

std::optional<RowToShow> RosterEditor::Install(std::size_t availableRow) {
    return Recorded(InstalledChange::Kind::Put, roster_.Install(availableRow));
}

Removal RosterEditor::Uninstall(std::size_t installedRow) {
    Removal removal = roster_.Uninstall(installedRow);
    if (removal.removed) {
        history_.Record(
            OneChange(InstalledChange::Kind::Taken, installedRow, std::move(removal.removed)));
    }
    return removal;
}

std::optional<RowToShow> RosterEditor::MoveUp(std::size_t installedRow) {
    return Recorded(InstalledChange::Kind::MovedUp, roster_.MoveUp(installedRow));
}

std::optional<RowToShow> RosterEditor::MoveDown(std::size_t installedRow) {
    return Recorded(InstalledChange::Kind::MovedDown, roster_.MoveDown(installedRow));
}

std::optional<RowToShow> RosterEditor::Recorded(InstalledChange::Kind kind,
                                                std::optional<RowToShow> shown) {
    // An edit that changed nothing (no such row, already at the edge) is no step.
    if (shown) {
        history_.Record(OneChange(kind, shown->row));
    }
    return shown;
}

std::optional<RowToShow> RosterEditor::Undo() {
    if (!history_.CanUndo()) {
        return std::nullopt;
    }
    EditStep& step = history_.TakeUndo();
    std::optional<RowToShow> shown;
    for (auto change = step.rbegin(); change != step.rend(); ++change) {
        switch (change->kind) {
            case InstalledChange::Kind::Put:
                change->entry = roster_.TakeInstalled(change->row);
                shown.reset();
                break;
            case InstalledChange::Kind::Taken:
                roster_.PutInstalled(change->row, std::move(change->entry));
                shown = RowToShow{Side::Installed, change->row};
                break;
            case InstalledChange::Kind::MovedUp:
                shown = roster_.MoveDown(change->row);
                break;
            case InstalledChange::Kind::MovedDown:
                shown = roster_.MoveUp(change->row);
                break;
        }
    }
    return shown;
}

std::optional<RowToShow> RosterEditor::Redo() {
    if (!history_.CanRedo()) {
        return std::nullopt;
    }
    EditStep& step = history_.TakeRedo();
    std::optional<RowToShow> shown;
    for (InstalledChange& change : step) {
        switch (change.kind) {
            case InstalledChange::Kind::Put:
                roster_.PutInstalled(change.row, std::move(change.entry));
                shown = RowToShow{Side::Installed, change.row};
                break;
            case InstalledChange::Kind::Taken:
                change.entry = roster_.TakeInstalled(change.row);
                shown.reset();
                break;
            case InstalledChange::Kind::MovedUp:
                shown = roster_.MoveUp(change.row + 1);
                break;
            case InstalledChange::Kind::MovedDown:
                shown = roster_.MoveDown(change.row - 1);
                break;
        }
    }
    return shown;
}

void RosterEditor::Save(CRoster::WhenChanged whenChanged) {
    roster_.Save(whenChanged);
}

}  // namespace gh
