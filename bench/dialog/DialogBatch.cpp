#include "dialog/DialogBatch.h"

#include <cctype>
#include <iostream>
#include <memory>
#include <stdexcept>

#include <QApplication>
#include <QLineEdit>
#include <QListView>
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
// W3 names, so each selects thousands of scattered rows.
const char* const kFindKeys[] = {"a", "e", "o", "r"};

// The dialog shown on W3 once for all repetitions; each leaves the lists as it found them.
class ShownDialog {
  public:
    explicit ShownDialog(const fs::path& folder)
        : dialog_(std::make_unique<CInstallerDlg>(folder)) {
        dialog_->show();
        Check(QTest::qWaitForWindowExposed(dialog_.get()), "the dialog is shown");
        installedAtStart_ = List(res::kInstalledList).model()->rowCount();
    }

    QListView& List(int id) { return *dialogkit::Control<QListView>(*dialog_, id); }

    void Key(int listId, Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QListView& list = List(listId);
        list.setFocus();
        QTest::keyClick(&list, key, modifiers);
    }
    void SelectAllAvailable() { Key(res::kAvailableList, Qt::Key_A, Qt::ControlModifier); }
    // ">" with every available row selected; returns when the installed list shows them all.
    void InstallAll() {
        QTest::mouseClick(dialogkit::Control<QPushButton>(*dialog_, res::kInstallButton),
                          Qt::LeftButton);
        Check(List(res::kInstalledList).model()->rowCount() ==
                  installedAtStart_ + List(res::kAvailableList).model()->rowCount(),
              "every car installed");
    }
    void Undo() {
        Key(res::kInstalledList, Qt::Key_Z, Qt::ControlModifier);
        Check(List(res::kInstalledList).model()->rowCount() == installedAtStart_,
              "the batch taken back");
    }
    void Redo() {
        Key(res::kInstalledList, Qt::Key_Y, Qt::ControlModifier);
        Check(List(res::kInstalledList).model()->rowCount() > installedAtStart_,
              "the batch made again");
    }
    void OpenFind() {
        if (dialog_->FindBox() == nullptr) {
            Key(res::kAvailableList, Qt::Key_F, Qt::ControlModifier);
        }
        Check(dialog_->FindBox() != nullptr, "the find box is open");
        dialog_->FindBox()->setFocus();
    }
    // One keystroke into the (empty) find box; the seconds until every match is selected.
    double FindKeystroke(const char* letter) {
        QLineEdit& box = *dialog_->FindBox();
        box.clear();
        const double seconds =
            SecondsOf([&] { QTest::keyClicks(&box, QString::fromLatin1(letter)); });
        Check(!List(res::kAvailableList).selectionModel()->selectedRows().isEmpty(),
              "the find box selected its matches");
        return seconds;
    }
    const CRoster& Roster() const { return dialog_->Roster(); }

  private:
    std::unique_ptr<CInstallerDlg> dialog_;
    int installedAtStart_ = 0;
};

// The same edit by the roster editor, with no views at all.
class BareEditor {
  public:
    explicit BareEditor(const fs::path& folder) : editor_(folder) { editor_.Load(); }
    double InstallAll() {
        std::vector<std::size_t> rows(editor_.Roster().Available().size());
        for (std::size_t row = 0; row < rows.size(); ++row) {
            rows[row] = row;
        }
        const double seconds = SecondsOf([&] { editor_.Install(rows); });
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

ShownDialog* batchDialog = nullptr;
std::vector<double> findKeystrokes;  // seconds, each run's
BareEditor* batchEditor = nullptr;

}  // namespace

void ReleaseDialogBatches() {
    delete batchDialog;
    batchDialog = nullptr;
    delete batchEditor;
    batchEditor = nullptr;
    QCoreApplication::processEvents();
}

std::vector<Comparison> RegisterDialogBatches(const fs::path& w3) {
    const fs::path folder = LinkedCopy(w3);
    batchDialog = new ShownDialog(folder);
    batchEditor = new BareEditor(folder);
    static std::size_t keystroke = 0;
    // Select all and ">", timed, then taken back: ours in the first pair, what undo and redo are
    // held against in the others.
    const auto theBatchItself = [] {
        batchDialog->SelectAllAvailable();
        const double seconds = SecondsOf([] { batchDialog->InstallAll(); });
        batchDialog->Undo();
        return seconds;
    };
    RegisterPair("batch-install", theBatchItself, [] { return batchEditor->InstallAll(); });
    RegisterPair(
        "batch-undo",
        [] {
            batchDialog->SelectAllAvailable();
            batchDialog->InstallAll();
            return SecondsOf([] { batchDialog->Undo(); });
        },
        theBatchItself);
    RegisterPair(
        "batch-redo",
        [] {
            batchDialog->SelectAllAvailable();
            batchDialog->InstallAll();
            batchDialog->Undo();
            const double seconds = SecondsOf([] { batchDialog->Redo(); });
            batchDialog->Undo();
            return seconds;
        },
        theBatchItself);
    RegisterPair(
        "find-keystroke",
        [] {
            batchDialog->OpenFind();
            const char* letter = kFindKeys[keystroke++ % std::size(kFindKeys)];
            findKeystrokes.push_back(batchDialog->FindKeystroke(letter));
            return findKeystrokes.back();
        },
        [] {
            return PlainScan(batchDialog->Roster(), kFindKeys[keystroke % std::size(kFindKeys)]);
        });
    return {
        {"dialog: select all 20,000 available rows of W3 and \">\" until the installed list "
         "shows them (offscreen) vs the roster editor making the same installs with no views",
         "batch-install", 1.5},
        {"dialog: Ctrl+Z of that batch vs the batch itself", "batch-undo", 1.0},
        {"dialog: Ctrl+Y of that batch vs the batch itself", "batch-redo", 1.0},
        {"dialog: one keystroke in the find box over 20,000 rows, selecting every match, vs a "
         "plain case-blind scan of the same names",
         "find-keystroke", 3.0},
    };
}

std::vector<std::string> FindKeystrokeLine(const BenchOptions& options, bool& met) {
    if (findKeystrokes.empty()) {
        return {};
    }
    const double median = Median(findKeystrokes);
    const bool isMet = median < 0.016;
    met = met && (options.smoke || isMet);
    return {
        TableLine("dialog: one keystroke in the find box over 20,000 rows, selecting every "
                  "match, against a frame of a 60 Hz screen",
                  Milliseconds(median), "", 0, "< 16 ms",
                  options.smoke ? "(smoke)"
                  : isMet       ? "yes"
                                : "**no**")};
}

int ReportBatchPeak(const fs::path& gameFolder) {
    ShownDialog dialog(gameFolder);
    dialog.SelectAllAvailable();
    dialog.InstallAll();
    dialog.Undo();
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
