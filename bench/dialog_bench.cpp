// bench-dialog --w1 DIR --w3 DIR [--w4 DIR]: showing the installer dialog on W3 (and W4) against
// the core load alone, many rows at once in its lists, drawing a selected entry's picture for the
// first time, and the dialog's peak memory against the bytes of the packages and the roster it
// reads. Run it with QT_QPA_PLATFORM=offscreen where there
// is no display.
//
// The peak is measured in a fresh process (this program again, with --peak-memory DIR), since
// the high-water mark of this one also holds everything the benchmarks did.
#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>

#include <QApplication>
#include <QTest>

#include "dialog/DialogBatch.h"
#include "previews/CarImagePaths.h"
#include "roster/CRoster.h"
#include "support/BenchRun.h"
#include "support/CoreLoad.h"
#include "support/PeakMemory.h"
#include "support/PlainIo.h"
#include "ui/qt/CCarCan.h"
#include "ui/qt/CInstallerDlg.h"

namespace fs = std::filesystem;
using namespace gh;
using namespace gh::bench;
using namespace gh::qt;

namespace {

// Pictures drawn for the first time in one repetition of a full run.
constexpr int kDrawsPerRun = 40;

// Shows the dialog as the program does and waits until it is on the screen with both lists
// loaded; returns the seconds that took. The dialog is closed and destroyed afterwards, untimed.
double ShowDialog(const fs::path& folder, CoreLoadResult* loaded = nullptr) {
    std::unique_ptr<CInstallerDlg> dialog;
    const double seconds = SecondsOf([&] {
        dialog = std::make_unique<CInstallerDlg>(folder);
        dialog->show();
        Check(QTest::qWaitForWindowExposed(dialog.get()), "the dialog is shown");
    });
    if (loaded != nullptr) {
        *loaded = {dialog->Roster().Available().size(), dialog->Roster().Installed().size(),
                   dialog->Previews().Count()};
    }
    dialog->hide();
    dialog.reset();
    QCoreApplication::processEvents();
    return seconds;
}

// The child: one showing of the dialog, then its peak and the pictures it holds.
int ReportPeakMemory(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    CInstallerDlg dialog(argv[2]);
    dialog.show();
    if (!QTest::qWaitForWindowExposed(&dialog)) {
        return 1;
    }
    QCoreApplication::processEvents();
    std::cout << PeakResidentBytes() << " " << dialog.Previews().Count() << "\n";
    return 0;
}

struct PeakMemory {
    std::uint64_t peak = 0;
    int pictures = 0;
};

PeakMemory MeasurePeakInChild(const fs::path& w1) {
    const std::vector<unsigned long long> told = NumbersFromSelf("--peak-memory", w1, 2);
    return {told[0], static_cast<int>(told[1])};
}

double ThreadSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Draws pictures into a preview frame of a dialog shown once on a folder: each repetition draws
// pictures never drawn before, their archives read into the page cache first, untimed.
class FirstDraws {
  public:
    FirstDraws(const fs::path& folder, int perRun)
        : dialog_(std::make_unique<CInstallerDlg>(folder)), game_(folder), perRun_(perRun) {
        dialog_->show();
        Check(QTest::qWaitForWindowExposed(dialog_.get()), "the dialog is shown");
    }

    struct Seconds {
        double wall = 0;
        double processor = 0;  // of this thread alone, which other programs do not inflate
    };

    // Seconds per picture: each drawn for the first time, or (`again`) the last ones once more.
    Seconds Draw(bool again) {
        const ImageList& images = dialog_->Previews().Images();
        if (!again) {
            Check(next_ + perRun_ <= images.Count(), "pictures left to draw");
            for (int index = next_; index < next_ + perRun_; ++index) {
                Check(!images.IsBuilt(index), "a picture not drawn before");
                ReadWholeFile(game_.Resolve(CarImageArchivePath(dialog_->Previews().Name(index))));
            }
        }
        Check(!again || next_ >= perRun_, "pictures drawn before");
        const int first = again ? next_ - perRun_ : next_;
        CCarCan& can = dialog_->AvailableCan();
        const double processorStart = ThreadSeconds();
        const double seconds = SecondsOf([&] {
            for (int index = first; index < first + perRun_; ++index) {
                can.ShowImage(&images, index);
                can.repaint();
            }
        });
        const double processor = ThreadSeconds() - processorStart;
        if (!again) {
            next_ += perRun_;
        }
        return {seconds / perRun_, processor / perRun_};
    }

  private:
    std::unique_ptr<CInstallerDlg> dialog_;
    GameFolder game_;
    int perRun_;
    int next_ = 0;
};

}  // namespace

// The peak of the dialog shown with both lists loaded.
std::vector<std::string> MeasureDialogMemory(const BenchOptions& options, bool& met) {
    return MeasurePeakMemory(
        options,
        {"dialog-memory", 64 << 20,
         [](const std::string& name, std::size_t) {
             return "peak memory: the dialog shown on " + name +
                    ", in a process of its own (VmHWM) vs the bytes of its packages and roster";
         },
         [](const fs::path& folder) { return MeasurePeakInChild(folder).peak; }},
        met);
}

// Drawing pictures for the first time, against drawing the same ones again; judged on the median
// of the first drawings' time per picture.
std::vector<std::string> MeasureFirstDraws(const BenchOptions& options, const fs::path& folder,
                                           bool& met) {
    const int perRun = options.smoke ? 4 : kDrawsPerRun;
    FirstDraws draws(folder, perRun);
    std::vector<double> first;
    std::vector<double> again;
    std::vector<double> ratios;
    std::vector<double> firstProcessor;
    std::vector<double> againProcessor;
    for (int run = 0; run < (options.smoke ? 3 : 9); ++run) {
        const FirstDraws::Seconds drawn = draws.Draw(false);
        const FirstDraws::Seconds redrawn = draws.Draw(true);
        first.push_back(drawn.wall);
        again.push_back(redrawn.wall);
        ratios.push_back(drawn.wall / redrawn.wall);
        firstProcessor.push_back(drawn.processor);
        againProcessor.push_back(redrawn.processor);
    }
    const double median = Median(first);
    const bool isMet = median <= 0.001;
    met = met && isMet;
    const std::string what =
        "a selected entry's picture drawn into the dialog's preview frame the "
        "first time (six tiles from its archive in the page cache), vs "
        "drawing it again; per picture, " +
        std::to_string(perRun) + " pictures a run";
    return {TableLine("first drawing: " + what, Milliseconds(median), Milliseconds(Median(again)),
                      Median(ratios), "≤ 1 ms",
                      options.smoke ? "(smoke)"
                      : isMet       ? "yes"
                                    : "**no**"),
            TableLine("first drawing, the processor time of the drawing thread alone",
                      Milliseconds(Median(firstProcessor)), Milliseconds(Median(againProcessor)),
                      Median(firstProcessor) / Median(againProcessor), "(information)", "")};
}

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--peak-memory") {
        return ReportPeakMemory(argc, argv);
    }
    if (argc == 3 && std::string(argv[1]) == "--batch-peak-memory") {
        QApplication app(argc, argv);
        QApplication::setStyle(QStringLiteral("Fusion"));
        return ReportBatchPeak(argv[2]);
    }
    const BenchOptions options = ParseOptions(argc, argv, {"w1", "w3"}, {"w4"});
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    try {
        std::vector<Comparison> comparisons;
        std::vector<std::pair<std::string, fs::path>> big = {{"W3", options.folders.at("w3")}};
        if (options.folders.count("w4") != 0) {
            big.emplace_back("W4", options.folders.at("w4"));
        }
        for (const auto& [name, folder] : big) {
            // The first showing also sets up fonts and styles once per process; not what is
            // measured.
            CoreLoadResult shown;
            ShowDialog(folder, &shown);
            const CoreLoadResult core = LoadCore(folder);
            Check(shown.available == core.available && shown.installed == core.installed &&
                      shown.pictures == core.pictures,
                  "the dialog loads what the core loads");
            const std::string pair = name == "W3" ? "dialog" : "dialog-" + name;
            RegisterPair(
                pair, [folder] { return ShowDialog(folder); },
                [folder] { return SecondsOf([&] { LoadCore(folder); }); });
            comparisons.push_back({"dialog: showing \"Gearhoard\" on " + name +
                                       " until it is on the (offscreen) screen with both lists "
                                       "loaded vs the core load alone",
                                   pair, 1.2});
        }
        for (const auto& [name, folder] : big) {
            for (Comparison& batch : RegisterDialogBatches(name, folder)) {
                comparisons.push_back(std::move(batch));
            }
        }
        const fs::path w3 = options.folders.at("w3");
        return RunComparisons(options, comparisons, [&](bool& met) {
            ReleaseDialogBatches();
            std::vector<std::string> lines = FindKeystrokeLines(options, met);
            for (std::string& line : MeasureFirstDraws(options, w3, met)) {
                lines.push_back(std::move(line));
            }
            for (std::string& line : MeasureDialogMemory(options, met)) {
                lines.push_back(std::move(line));
            }
            for (std::string& line : MeasureBatchMemory(options, met)) {
                lines.push_back(std::move(line));
            }
            return lines;
        });
    } catch (const std::exception& error) {
        std::cerr << "bench-dialog: " << error.what() << "\n";
        return 2;
    }
}
