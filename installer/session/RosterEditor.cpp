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
        shown = Replay(*change, true);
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
        shown = Replay(change, false);
    }
    return shown;
}

std::optional<RowToShow> RosterEditor::Replay(InstalledChange& change, bool takeBack) {
    using Kind = InstalledChange::Kind;
    switch (change.kind) {
        case Kind::Put:
        case Kind::Taken:
            // Taking back a put takes the entry out again, and the other way round.
            if ((change.kind == Kind::Put) != takeBack) {
                roster_.PutInstalled(change.row, std::move(change.entry));
                return RowToShow{Side::Installed, change.row};
            }
            change.entry = roster_.TakeInstalled(change.row);
            return std::nullopt;
        case Kind::MovedUp:
            return takeBack ? roster_.MoveDown(change.row) : roster_.MoveUp(change.row + 1);
        case Kind::MovedDown:
            return takeBack ? roster_.MoveUp(change.row) : roster_.MoveDown(change.row - 1);
    }
    return std::nullopt;
}

void RosterEditor::Save(CRoster::WhenChanged whenChanged) {
    roster_.Save(whenChanged);
}

}  // namespace gh
