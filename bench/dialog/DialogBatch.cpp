#include "dialog/DialogBatch.h"

#include <algorithm>
#include <cctype>
#include <iostream>
#include <memory>
#include <numeric>
#include <stdexcept>

#include <QAbstractItemView>
#include <QApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "session/RosterEditor.h"
#include "support/PeakMemory.h"
#include "ui/ResourceIds.h"
#include "ui/qt/CInstallerDlg.h"
#include "ui/qt/dialogkit/DialogBuilder.h"

namespace gh::bench {
namespace {

namespace fs = std::filesystem;
using qt::CInstallerDlg;

// Letters typed into the find box, one timed keystroke each: every one matches thousands of the
// names, so each selects thousands of scattered rows.
const char* const kFindKeys[] = {"a", "e", "o", "r"};

// Letters typed into the filter box: each is in some of the cars' texts and not in others, so
// each hides thousands of scattered rows and looks through the whole text of each it hides.
const char* const kFilterKeys[] = {"q", "j", "b", "u"};

// Counts the events delivered anywhere in the application while it is installed.
class EventCounter : public QObject {
  public:
    bool eventFilter(QObject*, QEvent*) override {
        ++count;
        return false;
    }
    long count = 0;
};

// Delivers events until a pass finds none left: a list lays itself out and paints after a change
// from posted events and zero timers, which belong to what the player waits for. The bound only
// guards against a timer that never stops.
void Settle() {
    EventCounter counter;
    qApp->installEventFilter(&counter);
    for (int pass = 0; pass < 1000; ++pass) {
        counter.count = 0;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (counter.count == 0) {
            break;
        }
    }
    qApp->removeEventFilter(&counter);
}

// The dialog shown on a folder once for all repetitions; each leaves the lists as it found them.
class ShownDialog {
  public:
    explicit ShownDialog(const fs::path& folder)
        : dialog_(std::make_unique<CInstallerDlg>(folder)) {
        dialog_->show();
        Check(QTest::qWaitForWindowExposed(dialog_.get()), "the dialog is shown");
        Settle();
        installedAtStart_ = Rows(res::kInstalledList);
        availableAtStart_ = Rows(res::kAvailableList);
    }

    // Every step below sends its keys and clicks and then settles; the timed ones settle inside
    // the timer.
    double InstallAll() {
        const double seconds = SecondsOf([&] {
            SelectAll(res::kAvailableList);
            Click(res::kInstallButton);
            Settle();
        });
        Check(Rows(res::kInstalledList) == installedAtStart_ + availableAtStart_,
              "every car installed");
        return seconds;
    }
    double RemoveAll() {
        const double seconds = SecondsOf([&] {
            SelectAll(res::kInstalledList);
            Click(res::kUninstallButton);
            Settle();
        });
        Check(Rows(res::kInstalledList) == 0, "every car removed");
        return seconds;
    }
    // Ctrl+Z, or Ctrl+Y, back to the lists as they were at the start.
    double Undo(bool toStart) {
        const double seconds = SecondsOf([&] {
            Key(res::kInstalledList, Qt::Key_Z);
            Settle();
        });
        Check(!toStart || Rows(res::kInstalledList) == installedAtStart_, "the batch taken back");
        return seconds;
    }
    double Redo() {
        const double seconds = SecondsOf([&] {
            Key(res::kInstalledList, Qt::Key_Y);
            Settle();
        });
        Check(Rows(res::kInstalledList) != installedAtStart_, "the batch made again");
        return seconds;
    }
    void OpenFind() {
        if (dialog_->FindBox() == nullptr) {
            Key(res::kAvailableList, Qt::Key_F);
        }
        Check(dialog_->FindBox() != nullptr, "the find box is open");
        dialog_->FindBox()->setFocus();
    }
    // One keystroke into the (empty) find box; the seconds until every match is selected.
    double FindKeystroke(const char* letter) {
        QLineEdit& box = *dialog_->FindBox();
        box.clear();
        Settle();
        const double seconds = SecondsOf([&] {
            QTest::keyClicks(&box, QString::fromLatin1(letter));
            Settle();
        });
        Check(List(res::kAvailableList).selectionModel()->hasSelection(),
              "the find box selected its matches");
        return seconds;
    }
    // One keystroke into the (empty) filter box of the available list; the seconds until the
    // list shows only the rows that hold the letter. Every row is shown again after it, for the
    // pairs that follow.
    double FilterKeystroke(const char* letter, std::vector<double>& openings) {
        QLineEdit& box = dialog_->FilterBox(res::kAvailableList);
        openings.push_back(SecondsOf([&] {
            Key(res::kAvailableList, Qt::Key_L);
            Settle();
        }));
        Check(!box.isHidden() && box.text().isEmpty(), "the filter box is open and empty");
        Settle();
        const double seconds = SecondsOf([&] {
            QTest::keyClicks(&box, QString::fromLatin1(letter));
            Settle();
        });
        const int shown = Rows(res::kAvailableList);
        Check(shown > 0 && shown < availableAtStart_, "the filter hid some rows, not all");
        // From the menu: Escape would close the find box, which the find pairs leave open, first.
        dialog_->OnSysCommand(res::kFilterAvailableCommand);
        Settle();
        Check(box.isHidden() && Rows(res::kAvailableList) == availableAtStart_,
              "the filter turned off showed every row again");
        return seconds;
    }
    const CRoster& Roster() const { return dialog_->Roster(); }
    int AvailableRows() const { return availableAtStart_; }
    int InstalledRows() const { return installedAtStart_; }

  private:
    // Either kind of list view: the lists' rows are what counts, not how a view keeps them.
    QAbstractItemView& List(int id) const {
        return *dialogkit::Control<QAbstractItemView>(*dialog_, id);
    }
    int Rows(int id) const { return List(id).model()->rowCount(); }
    void Key(int listId, Qt::Key key) {
        QAbstractItemView& list = List(listId);
        list.setFocus();
        QTest::keyClick(&list, key, Qt::ControlModifier);
    }
    void SelectAll(int listId) { Key(listId, Qt::Key_A); }
    void Click(int buttonId) {
        QTest::mouseClick(dialogkit::Control<QPushButton>(*dialog_, buttonId), Qt::LeftButton);
    }

    std::unique_ptr<CInstallerDlg> dialog_;
    int installedAtStart_ = 0;
    int availableAtStart_ = 0;
};

// The same edits by the roster editor, with no views at all: the batch each of the dialog's is
// held against, undo and redo included, since either is at most the batch's work again.
class BareEditor {
  public:
    explicit BareEditor(const fs::path& folder) : editor_(folder) { editor_.Load(); }
    double InstallAll() {
        std::vector<std::size_t> rows(editor_.Roster().Available().size());
        std::iota(rows.begin(), rows.end(), std::size_t{0});
        const double seconds = SecondsOf([&] { editor_.Install(rows); });
        editor_.Undo();
        return seconds;
    }
    double RemoveAll() {
        std::vector<std::size_t> rows(editor_.Roster().Installed().size());
        std::iota(rows.begin(), rows.end(), std::size_t{0});
        const double seconds = SecondsOf([&] { editor_.Uninstall(rows); });
        editor_.Undo();
        return seconds;
    }

  private:
    RosterEditor editor_;
};

// A plain case-blind scan of the names for `letter`: what any search of a list must do at least.
double PlainScan(const CRoster& roster, const char* letter) {
    std::size_t found = 0;
    const double seconds = SecondsOf([&] {
        for (const auto& entry : roster.Available()) {
            const std::string& name = entry->m_strCar;
            found += std::search(name.begin(), name.end(), letter, letter + 1, [](char a, char b) {
                         return std::tolower(static_cast<unsigned char>(a)) ==
                                std::tolower(static_cast<unsigned char>(b));
                     }) != name.end();
        }
    });
    Check(found > 0, "the scan found matches");
    return seconds;
}

// The same scan of each car's name and its summary, the text a filter looks through.
double PlainTextScan(const CRoster& roster, const char* letter) {
    std::size_t found = 0;
    const auto blind = [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) ==
               std::tolower(static_cast<unsigned char>(b));
    };
    const double seconds = SecondsOf([&] {
        for (const auto& entry : roster.Available()) {
            const std::string& name = entry->m_strCar;
            const std::string_view summary = entry->m_strSummary;
            found +=
                std::search(name.begin(), name.end(), letter, letter + 1, blind) != name.end() ||
                std::search(summary.begin(), summary.end(), letter, letter + 1, blind) !=
                    summary.end();
        }
    });
    Check(found > 0, "the scan found matches");
    return seconds;
}

// A copy of `folder` whose files are links to the same bytes: quick to make, and a folder of its
// own, so the dialog held open here does not stand in the way of the others opened on `folder`.
fs::path LinkedCopy(const fs::path& folder) {
    const fs::path copy = folder.parent_path() / (folder.filename().string() + "-batches");
    fs::remove_all(copy);
    fs::create_directories(copy);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        const fs::path target = copy / fs::relative(entry.path(), folder);
        if (entry.is_directory()) {
            fs::create_directories(target);
        } else if (entry.is_regular_file()) {
            fs::create_hard_link(entry.path(), target);
        }
    }
    return copy;
}

// One folder's dialog and editor, kept for all repetitions.
struct Batches {
    std::string name;
    std::unique_ptr<ShownDialog> dialog;
    std::unique_ptr<BareEditor> editor;
    std::vector<double> findKeystrokes;  // seconds, each run's
    // Each side of the find pair counts its own runs, so that both scan for the same letter in
    // every repetition whichever of them goes first.
    std::size_t oursFinds = 0;
    std::size_t baselineFinds = 0;
    std::vector<double> filterKeystrokes;
    std::vector<double> filterOpenings;  // Ctrl+L, which folds the list's texts once
    std::size_t oursFilters = 0;
    std::size_t baselineFilters = 0;
};

std::vector<std::unique_ptr<Batches>>& AllBatches() {
    static std::vector<std::unique_ptr<Batches>> all;
    return all;
}

}  // namespace

void ReleaseDialogBatches() {
    for (const std::unique_ptr<Batches>& batches : AllBatches()) {
        batches->dialog.reset();
        batches->editor.reset();
    }
    QCoreApplication::processEvents();
}

std::vector<Comparison> RegisterDialogBatches(const std::string& name, const fs::path& folder) {
    const fs::path copy = LinkedCopy(folder);
    auto owned = std::make_unique<Batches>();
    Batches* b = owned.get();
    b->name = name;
    b->dialog = std::make_unique<ShownDialog>(copy);
    b->editor = std::make_unique<BareEditor>(copy);
    AllBatches().push_back(std::move(owned));
    Check(b->dialog->InstalledRows() > 0 && b->dialog->AvailableRows() > 0, "both lists hold rows");

    const auto editorInstalls = [b] { return b->editor->InstallAll(); };
    const auto editorRemoves = [b] { return b->editor->RemoveAll(); };
    // Removing every row takes the editor itself seconds on W4 (its removals grow faster than
    // the rows do), so those pairs repeat three times there, not nine.
    const int removalRepetitions = name == "W4" ? 3 : 0;
    const std::string tag = "-" + name;
    RegisterPair(
        "batch-install" + tag,
        [b] {
            const double seconds = b->dialog->InstallAll();
            b->dialog->Undo(true);
            return seconds;
        },
        editorInstalls);
    RegisterPair(
        "batch-undo" + tag,
        [b] {
            b->dialog->InstallAll();
            return b->dialog->Undo(true);
        },
        editorInstalls);
    RegisterPair(
        "batch-redo" + tag,
        [b] {
            b->dialog->InstallAll();
            b->dialog->Undo(true);
            const double seconds = b->dialog->Redo();
            b->dialog->Undo(true);
            return seconds;
        },
        editorInstalls);
    RegisterPair(
        "removal" + tag,
        [b] {
            const double seconds = b->dialog->RemoveAll();
            b->dialog->Undo(true);
            return seconds;
        },
        editorRemoves, removalRepetitions);
    RegisterPair(
        "removal-undo" + tag,
        [b] {
            b->dialog->RemoveAll();
            return b->dialog->Undo(true);
        },
        editorRemoves, removalRepetitions);
    RegisterPair(
        "removal-redo" + tag,
        [b] {
            b->dialog->RemoveAll();
            b->dialog->Undo(true);
            const double seconds = b->dialog->Redo();
            b->dialog->Undo(true);
            return seconds;
        },
        editorRemoves, removalRepetitions);
    RegisterPair(
        "find-keystroke" + tag,
        [b] {
            b->dialog->OpenFind();
            const char* letter = kFindKeys[b->oursFinds++ % std::size(kFindKeys)];
            b->findKeystrokes.push_back(b->dialog->FindKeystroke(letter));
            return b->findKeystrokes.back();
        },
        [b] {
            const char* letter = kFindKeys[b->baselineFinds++ % std::size(kFindKeys)];
            return PlainScan(b->dialog->Roster(), letter);
        });
    RegisterPair(
        "filter-keystroke" + tag,
        [b] {
            const char* letter = kFilterKeys[b->oursFilters++ % std::size(kFilterKeys)];
            b->filterKeystrokes.push_back(b->dialog->FilterKeystroke(letter, b->filterOpenings));
            return b->filterKeystrokes.back();
        },
        [b] {
            const char* letter = kFilterKeys[b->baselineFilters++ % std::size(kFilterKeys)];
            return PlainTextScan(b->dialog->Roster(), letter);
        });

    const std::string available = Count(static_cast<std::size_t>(b->dialog->AvailableRows()));
    const std::string installed = Count(static_cast<std::size_t>(b->dialog->InstalledRows()));
    const std::string install =
        "select all (Ctrl+A) " + available + " available rows of " + name + " and \">\"";
    const std::string removal =
        "select all (Ctrl+A) " + installed + " installed rows of " + name + " and \"<\"";
    const std::string settled = ", until no event is left (offscreen)";
    return {
        {"dialog: " + install + settled +
             ", vs the roster editor making the same installs with no views",
         "batch-install" + tag, 1.3},
        {"dialog: Ctrl+Z of that batch" + settled + ", vs the editor's batch of the same installs",
         "batch-undo" + tag, 1.0},
        {"dialog: Ctrl+Y of that batch" + settled + ", vs the editor's batch of the same installs",
         "batch-redo" + tag, 1.0},
        {"dialog: " + removal + settled +
             ", vs the roster editor making the same removals with no views (information)",
         "removal" + tag, 0},
        {"dialog: Ctrl+Z of that removal" + settled +
             ", vs the editor's batch of the same removals",
         "removal-undo" + tag, 1.0},
        {"dialog: Ctrl+Y of that removal" + settled +
             ", vs the editor's batch of the same removals",
         "removal-redo" + tag, 1.0},
        {"dialog: one keystroke in the find box over " + available + " rows of " + name +
             ", selecting every match, vs a plain case-blind scan of the same names for the same "
             "letter",
         "find-keystroke" + tag, 3.0},
        {"dialog: one keystroke in the available list's filter box over " + available +
             " rows of " + name +
             ", until only the rows that hold it show, vs a plain case-blind scan of the same "
             "names and summaries for the same letter",
         "filter-keystroke" + tag, 3.0},
    };
}

std::vector<std::string> FindKeystrokeLines(const BenchOptions& options, bool& met) {
    std::vector<std::string> lines;
    for (const std::unique_ptr<Batches>& batches : AllBatches()) {
        if (batches->findKeystrokes.empty()) {
            continue;
        }
        const double median = Median(batches->findKeystrokes);
        const bool isMet = median < 0.016;
        met = met && (options.smoke || isMet);
        lines.push_back(TableLine("dialog: one keystroke in the find box on " + batches->name +
                                      ", selecting every match, against a frame of a 60 Hz screen",
                                  Milliseconds(median), "", 0, "< 16 ms",
                                  options.smoke ? "(smoke)"
                                  : isMet       ? "yes"
                                                : "**no**"));
    }
    for (const std::unique_ptr<Batches>& batches : AllBatches()) {
        if (batches->filterKeystrokes.empty()) {
            continue;
        }
        const double median = Median(batches->filterKeystrokes);
        const bool isMet = median < 0.016;
        met = met && (options.smoke || isMet);
        lines.push_back(TableLine("dialog: one keystroke in the filter box on " + batches->name +
                                      ", until only its rows show, against a frame of a 60 Hz "
                                      "screen",
                                  Milliseconds(median), "", 0, "< 16 ms",
                                  options.smoke ? "(smoke)"
                                  : isMet       ? "yes"
                                                : "**no**"));
        lines.push_back(TableLine("dialog: Ctrl+L opening the filter box on " + batches->name +
                                      ", which keeps a folded copy of each row's text",
                                  Milliseconds(Median(batches->filterOpenings)), "", 0,
                                  "(information)", ""));
    }
    return lines;
}

int ReportBatchPeak(const fs::path& gameFolder) {
    ShownDialog dialog(gameFolder);
    dialog.InstallAll();
    dialog.Undo(true);
    dialog.Redo();
    QCoreApplication::processEvents();
    std::cout << PeakResidentBytes() << "\n";
    return 0;
}

std::vector<std::string> MeasureBatchMemory(const BenchOptions& options, bool& met) {
    return MeasurePeakMemory(
        options,
        {"dialog-batch-memory", 64 << 20,
         [](const std::string& name, std::size_t) {
             return "peak memory: the dialog on " + name +
                    " after select all, \">\", Ctrl+Z and Ctrl+Y, in a process of its own "
                    "(VmHWM) vs the bytes of its packages and roster";
         },
         [](const fs::path& folder) {
             return static_cast<std::uint64_t>(
                 NumbersFromSelf("--batch-peak-memory", folder, 1).front());
         }},
        met);
}

}  // namespace gh::bench
