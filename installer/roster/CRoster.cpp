#include "roster/CRoster.h"

#include <utility>

#include "fileio/FileError.h"
#include "fileio/GamePaths.h"
#include "roster/OpponentParser.h"
#include "roster/PackageName.h"
#include "roster/RosterFormat.h"

namespace gh {

CRoster::CRoster(const GameFolder& folder, IListView& availableView, IListView& installedView,
                 PreviewLookup previewLookup)
    : folder_(folder),
      availableView_(availableView),
      installedView_(installedView),
      previewLookup_(std::move(previewLookup)) {}

void CRoster::LoadAvailable() {
    RemoveAll(available_, availableView_);
    try {
        for (const std::string& name : folder_.FindFiles("", kPackageExtension)) {
            InputFile file = folder_.Open(name);
            // A package holds one car; anything after its first entry is not read.
            if (auto entry = ParseOpponent(file, previewLookup_)) {
                Add(std::move(entry), available_, availableView_);
            }
        }
    } catch (const FileError&) {
        loadFailed_ = true;
        throw;
    }
}

void CRoster::LoadInstalled() {
    RemoveAll(installed_, installedView_);
    installedLoaded_ = false;
    cut_.reset();
    try {
        // Parsed from the very bytes that are stamped, so a save can tell any later change.
        StampedBytes roster = ReadStamped(folder_, kRosterPath);
        rosterStamp_ = roster.stamp;
        InputFile file = InputFile::FromBytes(std::move(roster.bytes), kRosterPath);
        SkipCountLine(file);
        std::uint64_t start = file.Tell();
        while (auto entry = ParseOpponent(file, previewLookup_)) {
            Add(std::move(entry), installed_, installedView_);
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

void CRoster::Install() {
    int s = Selected(available_, availableView_);
    if (s < 0) {
        return;
    }
    // No check for a car already installed: the same car may race several times.
    Add(std::make_unique<COpponent>(available_[s]->Copy()), installed_, installedView_);
    installedView_.SelectRow(static_cast<int>(installed_.size()) - 1);
    installedView_.ShowSelection();
}

std::string CRoster::Uninstall() {
    int s = Selected(installed_, installedView_);
    if (s < 0) {
        return {};
    }
    const COpponent& entry = *installed_[s];
    for (const auto& available : available_) {
        // Byte for byte, letter case included: "Viper" does not stand for "VIPER".
        if (available->m_strCar == entry.m_strCar) {
            Remove(s, installed_, installedView_);
            return {};
        }
    }
    // The package must be complete on disk before the opponent leaves the roster's lists.
    std::string package = ExportPackage(entry);
    Add(std::make_unique<COpponent>(entry.Copy()), available_, availableView_);
    availableView_.SelectRow(static_cast<int>(available_.size()) - 1);
    availableView_.ShowSelection();
    Remove(s, installed_, installedView_);
    return package;
}

void CRoster::MoveUp() {
    int s = Selected(installed_, installedView_);
    if (s < 1) {
        return;
    }
    SwapInstalled(s - 1);
    installedView_.DeleteRow(s);
    installedView_.InsertRow(s - 1, installed_[s - 1]->m_strCar);
    installedView_.SelectRow(s - 1);
    installedView_.ShowSelection();
}

void CRoster::MoveDown() {
    int s = Selected(installed_, installedView_);
    if (s < 0 || static_cast<std::size_t>(s) + 1 >= installed_.size()) {
        return;
    }
    SwapInstalled(s);
    installedView_.DeleteRow(s + 1);
    installedView_.InsertRow(s, installed_[s]->m_strCar);
    installedView_.SelectRow(s + 1);
    installedView_.ShowSelection();
}

void CRoster::Save(WhenChanged whenChanged) {
    if (!IsComplete()) {
        throw FileError(FileCause::Refused, 0, kRosterPath, "save",
                        "the roster was not loaded completely; saving would lose opponents");
    }
    AtomicOutputFile file = folder_.Replace(kRosterPath);
    ContentHash written;
    // Straight into the file's buffer: a roster of thousands of entries is not put together first.
    WriteRoster(installed_, [&file, &written](std::string_view piece) {
        file.Write(piece);
        written.Add(piece);
    });
    if (whenChanged == WhenChanged::Refuse) {
        // Looked at once the new roster is on the disk, the slow part of a save, just before it
        // takes the name: another program's change can slip in only during the rename itself.
        // A refusal removes the new roster again.
        file.Sync();
        if (ChangedOnDisk()) {
            throw FileError(FileCause::Refused, 0, kRosterPath, "save",
                            "another program changed it since it was loaded; saving would lose "
                            "that change");
        }
    }
    try {
        file.Commit();
    } catch (const FileError&) {
        // A commit can fail after its rename (syncing the folder): the file then holds our bytes,
        // which must not count as another program's change at the next save.
        try {
            const FileStamp ours = StampWritten(folder_, kRosterPath, written);
            if (!StampFile(folder_, kRosterPath).HoldsOtherBytesThan(ours)) {
                rosterStamp_ = ours;
            }
        } catch (const FileError&) {
            // The commit's own error is the one to report.
        }
        throw;
    }
    rosterStamp_ = StampWritten(folder_, kRosterPath, written);
}

bool CRoster::ChangedOnDisk() const {
    return StampFile(folder_, kRosterPath).HoldsOtherBytesThan(rosterStamp_);
}

void CRoster::Clear() {
    RemoveAll(available_, availableView_);
    RemoveAll(installed_, installedView_);
    installedLoaded_ = false;
    loadFailed_ = false;
    cut_.reset();
}

void CRoster::Add(std::unique_ptr<COpponent> entry, List& list, IListView& view) {
    const std::string& car = entry->m_strCar;
    list.push_back(std::move(entry));
    view.AppendRow(car);
}

void CRoster::Remove(std::size_t index, List& list, IListView& view) {
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    view.DeleteRow(static_cast<int>(index));
}

void CRoster::RemoveAll(List& list, IListView& view) {
    // From the last row: removing the first one each time moves all the others up, which takes
    // minutes for a roster of 100,000 entries.
    while (!list.empty()) {
        Remove(list.size() - 1, list, view);
    }
}

int CRoster::Selected(const List& list, const IListView& view) {
    int s = view.SelectedRow();
    return s >= 0 && static_cast<std::size_t>(s) < list.size() ? s : -1;
}

void CRoster::SwapInstalled(std::size_t upper) {
    std::swap(installed_[upper], installed_[upper + 1]);
}

std::string CRoster::ExportPackage(const COpponent& entry) {
    std::string name = FreePackageFileName(folder_, entry.m_strCar);
    AtomicOutputFile file = folder_.Replace(name);
    file.Write(entry.m_strText);
    file.Commit();
    return name;
}

}  // namespace gh
