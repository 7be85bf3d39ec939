/*
 * Keeps two lists of opponents, the available cars read from packages and the installed ones read
 * from the roster file, and moves entries between them, reorders them and saves the installed
 * list. Each change is made to the list and reported to its view, if it has one, so that row
 * numbers mean the same in both. The available list has a parallel list of package names, which
 * must grow, shrink and shift with it. The stamp taken when the roster is read is what a later
 * save or change check works against, so loading comes before saving.
 */
#include "roster/CRoster.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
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

// Either view may be null. The twin finder's opener holds a reference to the caller's folder,
// which must therefore outlive this object.
CRoster::CRoster(const GameFolder& folder, PreviewLookup previewLookup, IListRows* availableRows,
                 IListRows* installedRows)
    : folder_(folder),
      previewLookup_(std::move(previewLookup)),
      availableRows_(availableRows),
      installedRows_(installedRows),
      twins_([&folder](const std::string& package) { return folder.Open(package); }) {}

void CRoster::LoadAvailable() {
    RemoveAll(available_, availableRows_);
    availablePackages_.clear();
    twins_.Clear();
    // Set before any package is read; a failure is recorded in loadFailed_ instead.
    availableLoaded_ = true;
    // The view gets all rows at once, also those read before a failure.
    List loaded;
    try {
        for (const std::string& name : folder_.FindFiles("", kPackageExtension)) {
            InputFile file = folder_.Open(name);
            // A package holds one car; anything after its first entry is not read.
            if (auto entry = ParseOpponent(file, previewLookup_)) {
                // Entry and name are added together or not at all: a package without an entry gets
                // neither, so index i means the same car in both lists.
                loaded.push_back(std::move(entry));
                availablePackages_.push_back(name);
            }
        }
    } catch (const FileError&) {
        // The entries read so far must still be added, since their names are already in
        // availablePackages_.
        loadFailed_ = true;
        AddAll(available_, std::move(loaded), availableRows_);
        throw;
    }
    AddAll(available_, std::move(loaded), availableRows_);
}

void CRoster::LoadInstalled() {
    RemoveAll(installed_, installedRows_);
    // Stays false until the very end, so a failure anywhere below leaves the roster marked as not
    // loaded.
    installedLoaded_ = false;
    cut_.reset();
    List loaded;
    try {
        // Parsed from the very bytes that are stamped, so a save can tell any later change.
        StampedBytes roster = ReadStamped(folder_, kRosterPath);
        // This stamp is what ChangedOnDisk compares the file with.
        rosterFile_ = {roster.stamp, false};
        InputFile file = InputFile::FromBytes(std::move(roster.bytes), kRosterPath);
        SkipCountLine(file);
        // Moves on only after a whole entry, so when the loop ends it marks where the last good
        // entry stopped, or the end of the count line if there was none.
        std::uint64_t start = file.Tell();
        while (auto entry = ParseOpponent(file, previewLookup_)) {
            loaded.push_back(std::move(entry));
            start = file.Tell();
        }
        // Looks at what follows the last whole entry, to tell a roster that simply ended from one
        // cut short. The result stays in cut_ after the throw.
        cut_ = FindCut(file, start, loaded.size());
        if (cut_) {
            throw CutRosterError(*cut_, kRosterPath);
        }
    } catch (const FileError&) {
        loadFailed_ = true;
        AddAll(installed_, std::move(loaded), installedRows_);
        throw;
    }
    AddAll(installed_, std::move(loaded), installedRows_);
    installedLoaded_ = true;
}

// The car stays available: the installed list gets a copy at its end, which shares the summary and
// text with the original.
std::optional<RowToShow> CRoster::Install(std::size_t row) {
    if (row >= available_.size()) {
        return std::nullopt;
    }
    // No check for a car already installed: the same car may race several times.
    Add(std::make_unique<COpponent>(available_[row]->Copy()), installed_, installedRows_);
    return RowToShow{Side::Installed, installed_.size() - 1};
}

// Removes an installed car, first making it available again if no available entry has its name. A
// failed export throws before either list has changed.
Removal CRoster::Uninstall(std::size_t row) {
    Removal removal;
    if (row >= installed_.size()) {
        return removal;
    }
    // The reference outlives the additions below, as they touch only the available list; it must
    // not be used after Remove.
    const COpponent& entry = *installed_[row];
    // Cars are matched by name alone. If one is found, no package is written and both package and
    // show stay empty.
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
    // SwapInstalled takes the upper row of a pair, so moving row 3 up swaps rows 2 and 3.
    SwapInstalled({row - 1});
    return RowToShow{Side::Installed, row - 1};
}

std::optional<RowToShow> CRoster::MoveDown(std::size_t row) {
    // Written as row + 1 because size() - 1 would wrap round for an empty list.
    if (row + 1 >= installed_.size()) {
        return std::nullopt;
    }
    SwapInstalled({row});
    return RowToShow{Side::Installed, row + 1};
}

void CRoster::PutInstalled(std::size_t row, std::unique_ptr<COpponent> entry) {
    std::vector<std::unique_ptr<COpponent>> entries;
    entries.push_back(std::move(entry));
    // A row past the end is pulled back to it, which appends the entry.
    PutInstalledRows({std::min(row, installed_.size())}, std::move(entries));
}

std::unique_ptr<COpponent> CRoster::TakeInstalled(std::size_t row) {
    // The range test guarantees that one entry comes back, so front() has something to refer to.
    return row < installed_.size() ? std::move(TakeInstalledRows({row}).front()) : nullptr;
}

// Uninstalls several rows in two phases: packages are written and cars listed as available first,
// and the installed rows are taken out together at the end. Until then installed_ is unchanged, so
// the given row numbers stay right throughout the loop. They must be ascending and distinct, as
// TakeInstalledRows needs them.
Removals CRoster::UninstallRows(const std::vector<std::size_t>& rows,
                                const std::function<void(std::size_t done)>& done) {
    Removals removals;
    // The available cars' names, looked up once each: searching the whole list for every row
    // made removing many rows grow with the square of their number.
    std::unordered_set<std::string_view> availableCars;
    availableCars.reserve(available_.size() + rows.size());
    for (const std::unique_ptr<COpponent>& car : available_) {
        // The set holds views of names inside the entries. Growing available_ moves only the
        // pointers to those entries, so the views stay valid.
        availableCars.insert(car->m_strCar);
    }
    for (const std::size_t row : rows) {
        const COpponent& entry = *installed_.at(row);
        // Every package is complete on disk before its opponent leaves the lists.
        if (!availableCars.contains(entry.m_strCar)) {
            try {
                removals.packages.push_back(ExportPackage(entry));
            } catch (const FileError& error) {
                // The failed row and those after it stay installed, while earlier ones are still
                // removed. With rows 2, 5 and 7 and a failure at 5, only row 2 goes.
                removals.error = error;
                break;
            }
            // Listed at once: a later row of the same car finds it available.
            available_.push_back(std::make_unique<COpponent>(entry.Copy()));
            // The view is taken from the copy just listed, not from the installed entry.
            availableCars.insert(available_.back()->m_strCar);
            availablePackages_.push_back(removals.packages.back());
            removals.shown.push_back(available_.size() - 1);
        }
        // Also reached for a car that was available already: its row goes without a new package.
        removals.rows.push_back(row);
        if (done) {
            done(removals.rows.size());
        }
    }
    // The view hears of the new cars in one call, after the loop, and also when an export failed
    // on the way.
    if (availableRows_ && !removals.shown.empty()) {
        std::vector<std::string> cars;
        cars.reserve(removals.shown.size());
        for (const std::size_t row : removals.shown) {
            cars.push_back(available_[row]->m_strCar);
        }
        availableRows_->AppendRows(cars);
    }
    removals.removed = TakeInstalledRows(removals.rows);
    return removals;
}

// Puts entries[i] where it ends up at rows[i], counted in the finished list; rows must be
// ascending and have a number for each entry. This undoes TakeInstalledRows called with the same
// rows.
void CRoster::PutInstalledRows(const std::vector<std::size_t>& rows,
                               std::vector<std::unique_ptr<COpponent>> entries) {
    if (entries.empty()) {
        return;
    }
    std::vector<int> viewRows;
    std::vector<std::string> cars;
    viewRows.reserve(rows.size());
    cars.reserve(entries.size());
    List merged;
    merged.reserve(installed_.size() + entries.size());
    std::size_t next = 0;
    std::size_t old = 0;
    // One pass: each row put in shifts all below it, which for many rows would be quadratic.
    while (next < entries.size() || old < installed_.size()) {
        // Putting X and Y at rows 1 and 3 of A B C gives A X B Y C. Once the old entries run out,
        // the remaining new ones are appended, whatever their row says.
        if (next < entries.size() && (old == installed_.size() || rows[next] <= merged.size())) {
            // The row actually reached, which is smaller than the requested one when that lay past
            // the end.
            viewRows.push_back(static_cast<int>(merged.size()));
            cars.push_back(entries[next]->m_strCar);
            merged.push_back(std::move(entries[next++]));
        } else {
            merged.push_back(std::move(installed_[old++]));
        }
    }
    installed_ = std::move(merged);
    if (installedRows_) {
        installedRows_->InsertRowsAt(viewRows, cars);
    }
}

// Takes out the given rows in one pass and closes the gaps; rows must be ascending and distinct.
// Taking 1 and 3 from A B C D E returns B D and leaves A C E.
std::vector<std::unique_ptr<COpponent>> CRoster::TakeInstalledRows(
    const std::vector<std::size_t>& rows) {
    std::vector<std::unique_ptr<COpponent>> taken;
    taken.reserve(rows.size());
    std::vector<int> viewRows;
    viewRows.reserve(rows.size());
    std::size_t kept = 0;
    std::size_t next = 0;
    for (std::size_t row = 0; row < installed_.size(); ++row) {
        // A number that is out of order or past the end never matches, and it blocks the ones
        // behind it.
        if (next < rows.size() && rows[next] == row) {
            taken.push_back(std::move(installed_[row]));
            viewRows.push_back(static_cast<int>(row));
            ++next;
        } else {
            // Before the first taken row this moves a pointer onto itself, which unique_ptr
            // survives with its value.
            installed_[kept++] = std::move(installed_[row]);
        }
    }
    // Cuts off the emptied pointers left behind the kept entries.
    installed_.resize(kept);
    if (installedRows_ && !viewRows.empty()) {
        installedRows_->DeleteRowsAt(viewRows);
    }
    return taken;
}

// Swaps each given row with the one below it, in the order given, so pairs may overlap: uppers 0
// and 1 turn A B C into B C A. Each returned pair holds the entry that came to the upper row, then
// the one that came to the lower.
std::vector<std::pair<const COpponent*, const COpponent*>> CRoster::SwapInstalled(
    const std::vector<std::size_t>& uppers) {
    std::vector<std::pair<const COpponent*, const COpponent*>> swapped;
    swapped.reserve(uppers.size());
    std::size_t first = installed_.size();
    std::size_t last = 0;
    for (const std::size_t upper : uppers) {
        // at() throws for a pair that reaches past the end of the list.
        std::swap(installed_.at(upper), installed_.at(upper + 1));
        swapped.emplace_back(installed_[upper].get(), installed_[upper + 1].get());
        first = std::min(first, upper);
        last = std::max(last, upper + 1);
    }
    // Without swaps, first and last keep their starting values and the row count below would be
    // meaningless.
    if (installedRows_ && !uppers.empty()) {
        std::vector<std::string> cars;
        cars.reserve(last - first + 1);
        // The view gets one unbroken stretch: for uppers 2 and 6 these are rows 2 to 7, including
        // those that did not change.
        for (std::size_t row = first; row <= last; ++row) {
            cars.push_back(installed_[row]->m_strCar);
        }
        installedRows_->ReplaceRows(static_cast<int>(first), cars);
    }
    return swapped;
}

// Reads one package and lists its car at the place its file name calls for; returns nothing, with
// the lists unchanged, if it holds no entry.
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
    // The same index serves both lists, which keeps entry and package name paired.
    const auto row = static_cast<std::size_t>(later - availablePackages_.begin());
    const std::string car = entry->m_strCar;
    available_.insert(available_.begin() + static_cast<std::ptrdiff_t>(row), std::move(entry));
    availablePackages_.insert(later, name);
    if (availableRows_) {
        availableRows_->InsertRow(static_cast<int>(row), car);
    }
    return row;
}

// Maps car names to the packages that hold them; an empty `wanted` takes all cars. The keys are
// views into the available entries, so the result must not be used once those entries are gone.
std::unordered_map<std::string_view, std::vector<std::string>> CRoster::PackagesOfCars(
    const std::function<bool(std::string_view car)>& wanted) const {
    std::unordered_map<std::string_view, std::vector<std::string>> packages;
    for (std::size_t row = 0; row < available_.size(); ++row) {
        const std::string_view car = available_[row]->m_strCar;
        if (!wanted || wanted(car)) {
            packages[car].push_back(availablePackages_[row]);
        }
    }
    for (auto& [car, names] : packages) {
        // Row order will not do here, as exported packages stand at the end of the list regardless
        // of name.
        SortPackageNames(names);
    }
    return packages;
}

// Gives all packages of the cars in these rows, including packages whose own rows were not asked
// for.
std::unordered_map<std::string_view, std::vector<std::string>> CRoster::PackagesOfCarsOf(
    const std::vector<std::size_t>& rows) const {
    std::unordered_set<std::string_view> cars;
    for (const std::size_t row : rows) {
        if (row < available_.size()) {
            cars.insert(available_[row]->m_strCar);
        }
    }
    if (cars.empty()) {
        return {};
    }
    return PackagesOfCars([&cars](std::string_view car) { return cars.contains(car); });
}

// The result runs parallel to rows: others[i] belongs to rows[i], and stays empty for a row out of
// range or a car held once.
std::vector<std::vector<std::string>> CRoster::OthersHoldingCarsOf(
    const std::vector<std::size_t>& rows) const {
    const auto packages = PackagesOfCarsOf(rows);
    std::vector<std::vector<std::string>> others(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i] >= available_.size()) {
            continue;
        }
        // at() finds its key, since PackagesOfCarsOf covered the car of each row in range.
        for (const std::string& other : packages.at(available_[rows[i]]->m_strCar)) {
            if (other != availablePackages_[rows[i]]) {
                others[i].push_back(other);
            }
        }
    }
    return others;
}

std::vector<Twin> CRoster::TwinsOf(std::size_t row) const {
    if (row >= available_.size()) {
        return {};
    }
    // Asked at each change of selection: one plain pass, most cars held once.
    const std::string& car = available_[row]->m_strCar;
    std::vector<std::string> packages;
    for (std::size_t other = 0; other < available_.size(); ++other) {
        if (available_[other]->m_strCar == car) {
            packages.push_back(availablePackages_[other]);
        }
    }
    // A car held by a single package cannot have a twin, so the comparison of packages is skipped.
    if (packages.size() < 2) {
        return {};
    }
    SortPackageNames(packages);
    return twins_.TwinsAmong(car, packages, availablePackages_[row]);
}

// Returns whole sets that include at least one of the given rows. If packages 1 and 4 are
// identical, asking for row 1 alone gives both.
std::vector<std::vector<std::size_t>> CRoster::IdenticalSetsOf(
    const std::vector<std::size_t>& rows) const {
    std::unordered_set<std::string_view> asked;
    for (const std::size_t row : rows) {
        if (row < available_.size()) {
            asked.insert(availablePackages_[row]);
        }
    }
    std::vector<std::vector<std::string>> sets;
    for (const auto& [car, packages] : PackagesOfCarsOf(rows)) {
        for (std::vector<std::string>& set : twins_.IdenticalAmong(car, packages)) {
            if (std::any_of(set.begin(), set.end(), [&asked](const std::string& package) {
                    return asked.contains(package);
                })) {
                sets.push_back(std::move(set));
            }
        }
    }
    return RowSets(sets);
}

std::vector<std::vector<std::size_t>> CRoster::IdenticalSets() const {
    std::vector<std::vector<std::string>> sets;
    // The empty function stands for no filter, so all available cars are compared.
    for (const auto& [car, packages] : PackagesOfCars({})) {
        for (std::vector<std::string>& set : twins_.IdenticalAmong(car, packages)) {
            sets.push_back(std::move(set));
        }
    }
    return RowSets(sets);
}

std::vector<std::vector<std::size_t>> CRoster::RowSets(
    const std::vector<std::vector<std::string>>& sets) const {
    std::unordered_map<std::string_view, std::size_t> rowOf;
    for (std::size_t row = 0; row < availablePackages_.size(); ++row) {
        rowOf.emplace(availablePackages_[row], row);
    }
    std::vector<std::vector<std::size_t>> rows;
    for (const std::vector<std::string>& set : sets) {
        std::vector<std::size_t>& setRows = rows.emplace_back();
        for (const std::string& package : set) {
            // The names came from availablePackages_, so at() finds them as long as the list has
            // not changed in between.
            setRows.push_back(rowOf.at(package));
        }
    }
    // The sets come out of a hash map in no fixed order. Sorting compares the first rows first, so
    // a set of 1 and 9 precedes one of 4 and 5.
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Moves the package files away first and then drops the rows of those that went. Rows must be
// ascending and distinct, or a moved package could keep its row.
PackagesRemoved CRoster::RemovePackages(const std::vector<std::size_t>& rows) {
    PackagesRemoved removed;
    for (const std::size_t row : rows) {
        if (row >= available_.size()) {
            continue;
        }
        try {
            removed.movedTo.push_back(MoveToRemoved(folder_, availablePackages_[row]));
        } catch (const FileError& error) {
            // Packages moved before the failure still lose their rows below; this one and the
            // later ones keep theirs.
            removed.error = error;
            break;
        }
        removed.rows.push_back(row);
        removed.packages.push_back(availablePackages_[row]);
    }
    std::vector<int> viewRows;
    viewRows.reserve(removed.rows.size());
    std::size_t next = 0;
    std::size_t kept = 0;
    for (std::size_t row = 0; row < available_.size(); ++row) {
        if (next < removed.rows.size() && removed.rows[next] == row) {
            viewRows.push_back(static_cast<int>(row));
            ++next;
            continue;
        }
        // Moving a std::string onto itself may lose its value, so rows that stay in place are left
        // alone.
        if (kept != row) {
            available_[kept] = std::move(available_[row]);
            availablePackages_[kept] = std::move(availablePackages_[row]);
        }
        ++kept;
    }
    available_.resize(kept);
    availablePackages_.resize(kept);
    if (availableRows_ && !viewRows.empty()) {
        availableRows_->DeleteRowsAt(viewRows);
    }
    return removed;
}

// Appends copies in the order given and returns the row of the first; the others follow it
// directly. The available list is not changed.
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
        // Consecutive target rows: three entries put at 4 get rows 4, 5 and 6, and the old row 4
        // becomes row 7.
        std::vector<std::size_t> rows(entries.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            rows[i] = first + i;
        }
        PutInstalledRows(rows, std::move(entries));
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
    // With first limited already, the subtraction cannot wrap. In a list of 10, first 8 and count
    // 5 take 2 entries.
    count = std::min(count, installed_.size() - first);
    const auto from = installed_.begin() + static_cast<std::ptrdiff_t>(first);
    const auto to = from + static_cast<std::ptrdiff_t>(count);
    std::vector<std::unique_ptr<COpponent>> taken(std::make_move_iterator(from),
                                                  std::make_move_iterator(to));
    // Only emptied pointers are erased here, as the entries now belong to `taken`.
    installed_.erase(from, to);
    if (installedRows_ && count > 0) {
        installedRows_->DeleteRows(static_cast<int>(first), static_cast<int>(count));
    }
    return taken;
}

// Refuses to write after an incomplete load, because the file would then be replaced by a shorter
// list.
SavedRoster CRoster::Save(WhenChanged whenChanged, History history) {
    if (!IsComplete()) {
        throw FileError(FileCause::Refused, 0, kRosterPath, "save",
                        "the roster was not loaded completely; saving would lose opponents");
    }
    RosterReplacement replacement;
    // The text is produced only when ReplaceRoster calls this, from installed_ as it is at that
    // moment.
    replacement.write = [this](const std::function<void(std::string_view)>& sink) {
        WriteRoster(installed_, sink);
    };
    replacement.whenChanged = whenChanged;
    replacement.history = history;
    // Passes on the stamp recorded by LoadInstalled along with the caller's choice for a changed
    // file.
    return ReplaceRoster(folder_, replacement, rosterFile_);
}

bool CRoster::ChangedOnDisk() const {
    return StampFile(folder_, kRosterPath).HoldsOtherBytesThan(rosterFile_.stamp);
}

void CRoster::Clear() {
    RemoveAll(available_, availableRows_);
    availablePackages_.clear();
    twins_.Clear();
    availableLoaded_ = false;
    RemoveAll(installed_, installedRows_);
    installedLoaded_ = false;
    // The two loads set this flag but do not reset it, so loading again after a failure needs this
    // call first.
    loadFailed_ = false;
    cut_.reset();
}

void CRoster::Add(std::unique_ptr<COpponent> entry, List& list, IListRows* rows) {
    // Still valid after the move below: the entry itself stays where it is, only its owner
    // changes.
    const std::string& car = entry->m_strCar;
    list.push_back(std::move(entry));
    if (rows) {
        rows->AppendRow(car);
    }
}

std::unique_ptr<COpponent> CRoster::Remove(std::size_t index, List& list, IListRows* rows) {
    const auto at = list.begin() + static_cast<std::ptrdiff_t>(index);
    // Taken out before the erase, which would otherwise destroy the entry. The index must be in
    // range; it is not checked here.
    std::unique_ptr<COpponent> entry = std::move(*at);
    list.erase(at);
    if (rows) {
        rows->DeleteRow(static_cast<int>(index));
    }
    return entry;
}

void CRoster::RemoveAll(List& list, IListRows* rows) {
    if (rows && !list.empty()) {
        // Must come before the clear, as the number of rows is read from the list.
        rows->DeleteRows(0, static_cast<int>(list.size()));
    }
    list.clear();
}

void CRoster::AddAll(List& list, List entries, IListRows* rows) {
    if (entries.empty()) {
        return;
    }
    std::vector<std::string> cars;
    cars.reserve(entries.size());
    list.reserve(list.size() + entries.size());
    for (std::unique_ptr<COpponent>& entry : entries) {
        cars.push_back(entry->m_strCar);
        list.push_back(std::move(entry));
    }
    // A single call for all rows, made once the list holds them.
    if (rows) {
        rows->AppendRows(cars);
    }
}

// Writes the entry's text to a new package under a free name. Returning only after Commit is what
// lets callers drop the installed entry afterwards.
std::string CRoster::ExportPackage(const COpponent& entry) {
    std::string name = FreePackageFileName(folder_, entry.m_strCar);
    AtomicOutputFile file = folder_.ReplaceNew(name);
    file.Write(entry.m_strText);
    file.Commit();
    return name;
}

// Finds the first entry with exactly this name, letter case included. It searches the whole list,
// so UninstallRows uses a set of names instead.
std::optional<std::size_t> CRoster::AvailableRowOf(std::string_view car) const {
    for (std::size_t row = 0; row < available_.size(); ++row) {
        if (available_[row]->m_strCar == car) {
            return row;
        }
    }
    return std::nullopt;
}

}  // namespace gh
