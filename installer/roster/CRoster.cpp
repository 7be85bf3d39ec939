#include "roster/CRoster.h"

#include <algorithm>
#include <utility>

#include "fileio/CaseFold.h"
#include "fileio/FileError.h"
#include "fileio/GamePaths.h"
#include "roster/OpponentParser.h"
#include "roster/PackageName.h"
#include "roster/RosterFormat.h"
#include "roster/RosterHistory.h"
#include "roster/RosterReplacement.h"

namespace gh {

CRoster::CRoster(const GameFolder& folder, PreviewLookup previewLookup, IListRows* availableRows,
                 IListRows* installedRows)
    : folder_(folder),
      previewLookup_(std::move(previewLookup)),
      availableRows_(availableRows),
      installedRows_(installedRows) {}

void CRoster::LoadAvailable() {
    RemoveAll(available_, availableRows_);
    availablePackages_.clear();
    try {
        for (const std::string& name : folder_.FindFiles("", kPackageExtension)) {
            InputFile file = folder_.Open(name);
            // A package holds one car; anything after its first entry is not read.
            if (auto entry = ParseOpponent(file, previewLookup_)) {
                Add(std::move(entry), available_, availableRows_);
                availablePackages_.push_back(name);
            }
        }
    } catch (const FileError&) {
        loadFailed_ = true;
        throw;
    }
}

void CRoster::LoadInstalled() {
    RemoveAll(installed_, installedRows_);
    installedLoaded_ = false;
    cut_.reset();
    try {
        // Parsed from the very bytes that are stamped, so a save can tell any later change.
        StampedBytes roster = ReadStamped(folder_, kRosterPath);
        rosterFile_ = {roster.stamp, false};
        InputFile file = InputFile::FromBytes(std::move(roster.bytes), kRosterPath);
        SkipCountLine(file);
        std::uint64_t start = file.Tell();
        while (auto entry = ParseOpponent(file, previewLookup_)) {
            Add(std::move(entry), installed_, installedRows_);
            start = file.Tell();
        }
        cut_ = FindCut(file, start, installed_.size());
        if (cut_) {
            throw CutRosterError(*cut_, kRosterPath);
        }
    } catch (const FileError&) {
        loadFailed_ = true;
        throw;
    }
    installedLoaded_ = true;
}

std::optional<RowToShow> CRoster::Install(std::size_t row) {
    if (row >= available_.size()) {
        return std::nullopt;
    }
    // No check for a car already installed: the same car may race several times.
    Add(std::make_unique<COpponent>(available_[row]->Copy()), installed_, installedRows_);
    return RowToShow{Side::Installed, installed_.size() - 1};
}

Removal CRoster::Uninstall(std::size_t row) {
    Removal removal;
    if (row >= installed_.size()) {
        return removal;
    }
    const COpponent& entry = *installed_[row];
    if (!AvailableRowOf(entry.m_strCar)) {
        // The package must be complete on disk before the opponent leaves the roster's lists.
        removal.package = ExportPackage(entry);
        Add(std::make_unique<COpponent>(entry.Copy()), available_, availableRows_);
        availablePackages_.push_back(removal.package);
        removal.show = RowToShow{Side::Available, available_.size() - 1};
    }
    removal.removed = Remove(row, installed_, installedRows_);
    return removal;
}

std::optional<RowToShow> CRoster::MoveUp(std::size_t row) {
    if (row < 1 || row >= installed_.size()) {
        return std::nullopt;
    }
    SwapInstalled(row - 1);
    return RowToShow{Side::Installed, row - 1};
}

std::optional<RowToShow> CRoster::MoveDown(std::size_t row) {
    if (row + 1 >= installed_.size()) {
        return std::nullopt;
    }
    SwapInstalled(row);
    return RowToShow{Side::Installed, row + 1};
}

void CRoster::PutInstalled(std::size_t row, std::unique_ptr<COpponent> entry) {
    row = std::min(row, installed_.size());
    const std::string& car = entry->m_strCar;
    if (installedRows_) {
        installedRows_->InsertRow(static_cast<int>(row), car);
    }
    installed_.insert(installed_.begin() + static_cast<std::ptrdiff_t>(row), std::move(entry));
}

std::unique_ptr<COpponent> CRoster::TakeInstalled(std::size_t row) {
    return row < installed_.size() ? Remove(row, installed_, installedRows_) : nullptr;
}

std::optional<std::size_t> CRoster::AddAvailable(const std::string& name) {
    InputFile file = folder_.Open(name);
    std::unique_ptr<COpponent> entry = ParseOpponent(file, previewLookup_);
    if (!entry) {
        return std::nullopt;
    }
    // Before the first package named after it: a load lists them so, and a package exported
    // since (appended at the end) stays behind it.
    const auto later = std::find_if(
        availablePackages_.begin(), availablePackages_.end(),
        [&name](const std::string& listed) { return LessIgnoringCaseThenBytes(name, listed); });
    const auto row = static_cast<std::size_t>(later - availablePackages_.begin());
    if (availableRows_) {
        availableRows_->InsertRow(static_cast<int>(row), entry->m_strCar);
    }
    available_.insert(available_.begin() + static_cast<std::ptrdiff_t>(row), std::move(entry));
    availablePackages_.insert(later, name);
    return row;
}

std::size_t CRoster::InstallRows(const std::vector<std::size_t>& rows) {
    const std::size_t first = installed_.size();
    std::vector<std::string> cars;
    cars.reserve(rows.size());
    for (const std::size_t row : rows) {
        installed_.push_back(std::make_unique<COpponent>(available_.at(row)->Copy()));
        cars.push_back(installed_.back()->m_strCar);
    }
    if (installedRows_) {
        installedRows_->AppendRows(cars);
    }
    return first;
}

void CRoster::PutInstalledRange(std::size_t first,
                                std::vector<std::unique_ptr<COpponent>> entries) {
    first = std::min(first, installed_.size());
    if (first < installed_.size()) {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            PutInstalled(first + i, std::move(entries[i]));
        }
        return;
    }
    std::vector<std::string> cars;
    cars.reserve(entries.size());
    for (std::unique_ptr<COpponent>& entry : entries) {
        cars.push_back(entry->m_strCar);
        installed_.push_back(std::move(entry));
    }
    if (installedRows_) {
        installedRows_->AppendRows(cars);
    }
}

std::vector<std::unique_ptr<COpponent>> CRoster::TakeInstalledRange(std::size_t first,
                                                                    std::size_t count) {
    first = std::min(first, installed_.size());
    count = std::min(count, installed_.size() - first);
    const auto from = installed_.begin() + static_cast<std::ptrdiff_t>(first);
    const auto to = from + static_cast<std::ptrdiff_t>(count);
    std::vector<std::unique_ptr<COpponent>> taken(std::make_move_iterator(from),
                                                  std::make_move_iterator(to));
    installed_.erase(from, to);
    if (installedRows_ && count > 0) {
        installedRows_->DeleteRows(static_cast<int>(first), static_cast<int>(count));
    }
    return taken;
}

SavedRoster CRoster::Save(WhenChanged whenChanged, History history) {
    if (!IsComplete()) {
        throw FileError(FileCause::Refused, 0, kRosterPath, "save",
                        "the roster was not loaded completely; saving would lose opponents");
    }
    RosterReplacement replacement;
    replacement.write = [this](const std::function<void(std::string_view)>& sink) {
        WriteRoster(installed_, sink);
    };
    replacement.whenChanged = whenChanged;
    replacement.history = history;
    return ReplaceRoster(folder_, replacement, rosterFile_);
}

bool CRoster::ChangedOnDisk() const {
    return StampFile(folder_, kRosterPath).HoldsOtherBytesThan(rosterFile_.stamp);
}

void CRoster::Clear() {
    RemoveAll(available_, availableRows_);
    availablePackages_.clear();
    RemoveAll(installed_, installedRows_);
    installedLoaded_ = false;
    loadFailed_ = false;
    cut_.reset();
}

void CRoster::Add(std::unique_ptr<COpponent> entry, List& list, IListRows* rows) {
    const std::string& car = entry->m_strCar;
    list.push_back(std::move(entry));
    if (rows) {
        rows->AppendRow(car);
    }
}

std::unique_ptr<COpponent> CRoster::Remove(std::size_t index, List& list, IListRows* rows) {
    const auto at = list.begin() + static_cast<std::ptrdiff_t>(index);
    std::unique_ptr<COpponent> entry = std::move(*at);
    list.erase(at);
    if (rows) {
        rows->DeleteRow(static_cast<int>(index));
    }
    return entry;
}

void CRoster::RemoveAll(List& list, IListRows* rows) {
    // From the last row: removing the first one each time moves all the others up, which takes
    // minutes for a roster of 100,000 entries.
    while (!list.empty()) {
        Remove(list.size() - 1, list, rows);
    }
}

void CRoster::SwapInstalled(std::size_t upper) {
    std::swap(installed_[upper], installed_[upper + 1]);
    // As a list box moves a row: the lower one out, then back in above.
    if (installedRows_) {
        installedRows_->DeleteRow(static_cast<int>(upper) + 1);
        installedRows_->InsertRow(static_cast<int>(upper), installed_[upper]->m_strCar);
    }
}

std::string CRoster::ExportPackage(const COpponent& entry) {
    std::string name = FreePackageFileName(folder_, entry.m_strCar);
    AtomicOutputFile file = folder_.ReplaceNew(name);
    file.Write(entry.m_strText);
    file.Commit();
    return name;
}

std::optional<std::size_t> CRoster::AvailableRowOf(std::string_view car) const {
    for (std::size_t row = 0; row < available_.size(); ++row) {
        if (available_[row]->m_strCar == car) {
            return row;
        }
    }
    return std::nullopt;
}

}  // namespace gh
